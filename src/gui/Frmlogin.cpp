#include "gui/Frmlogin.h"

#include "gui/QtDialogs.h"
#include "gui/QtLanguage.h"

#include <QEvent>
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// The password field masks with "#".
class HashMaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TfmLogin::TfmLogin(QWidget* owner, Dialogs* dialogs) : TfmLogin(owner, dialogs, LoadDealerTable(DealerTablePath())) {}

TfmLogin::TfmLogin(QWidget* owner, Dialogs* dialogs, std::vector<DealerEntry> table)
    : QDialog(owner), table_(std::move(table)) {
    if (dialogs) {
        dialogs_ = dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    Build();
}

TfmLogin::~TfmLogin() = default;

void TfmLogin::Build() {
    TrTitle(this, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "CustomerID Installation"));
    QFont f("MS Sans Serif");
    f.setPixelSize(11);
    setFont(f);
    // A small dialog of fixed size: nothing in it to make larger, so no
    // maximise button either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(305, 202);
    move(449, 137);

    Label1 = new QLabel(this);
    TrText(Label1, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "Name: "));
    Label1->move(48, 32);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(88, 32, 145, 21);
    Label2 = new QLabel(this);
    TrText(Label2, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "PWD:"));
    Label2->move(48, 72);
    ed_pwd = new QLineEdit(this);
    ed_pwd->setObjectName("ed_pwd");
    ed_pwd->setGeometry(88, 64, 145, 21);
    auto* mask = new HashMaskStyle;
    mask->setParent(ed_pwd);
    ed_pwd->setStyle(mask);
    ed_pwd->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(this);
    TrText(Button1, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "Login"));
    Button1->setGeometry(56, 112, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    TrText(Button2, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "Cancel"));
    Button2->setGeometry(160, 112, 75, 25);
    // Escape is the same as "Cancel" (QDialog's reject), and the button says so.
    TrTip(Button2, "TfmLogin", QT_TRANSLATE_NOOP("TfmLogin", "Cancel (Esc): end without logging in"));

    // The name comes first, then the password.
    setTabOrder(Edit1, ed_pwd);
    setTabOrder(ed_pwd, Button1);
    setTabOrder(Button1, Button2);
    Edit1->setFocus();
    FitLabels();

    connect(Button1, &QPushButton::clicked, this, &TfmLogin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfmLogin::Button2Click);
}

void TfmLogin::Button1Click() {
    const std::string name = UpperText(Edit1->text().toUtf8().toStdString());
    const std::string pwd = UpperText(ed_pwd->text().toUtf8().toStdString());
    tag_ = 0;
    if (Edit1->text().trimmed().isEmpty()) {
        // No dealer has an empty name: say what is missing, not that it is wrong.
        dialogs_->Tell(QT_TRANSLATE_NOOP("Messages", "Enter your dealer name."), QT_TRANSLATE_NOOP("Messages", "INFO"));
        Edit1->setFocus();
        return;
    }
    const int customer = FindDealer(table_, name, pwd);
    if (customer != 0) {
        tag_ = customer;
        accept();
        return;
    }
    dialogs_->Tell(QT_TRANSLATE_NOOP("Messages", "Invalid user, input again"), QT_TRANSLATE_NOOP("Messages", "INFO"));
    // The name stays; the password is typed again from the start.
    ed_pwd->clear();
    ed_pwd->setFocus();
}

void TfmLogin::Button2Click() {
    tag_ = 0;
    reject();
}

// The two labels size themselves to their text, up to the edit fields.
void TfmLogin::FitLabels() {
    // At their place left of the fields when they fit there; a caption wider
    // than that room (another language, another system's font) starts
    // further left, whole, rather than being cut.
    constexpr int kLeft = 48;
    for (QLabel* l : {Label1, Label2}) {
        l->adjustSize();
        const int fieldLeft = Edit1->x();
        l->move(l->width() <= fieldLeft - kLeft ? kLeft : std::max(4, fieldLeft - l->width()), l->y());
    }
}

void TfmLogin::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        RetranslateTree(this);
        FitLabels();
    }
    QDialog::changeEvent(event);
}

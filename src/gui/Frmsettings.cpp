/*
 * Edits the web service address, customer and download pages, CA file, serial ports, trace flag
 * and language, each starting from its stored value. Save collects the field values and may offer
 * to move sibling addresses along with a changed one. SaveSettings then writes only what differs
 * from storage, and ApplySavedSettings updates VHApi before the dialog accepts. Test checks the
 * typed address and asks the service for its version inside QtBusy::Run. jvt_ and shownLanguage_
 * keep the values loaded at construction, so Save can keep a nonzero trace level and tell whether
 * the language was changed.
 */
#include "gui/Frmsettings.h"

#include "gui/QtBusy.h"
#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "app/Settings.h"
#include "app/SettingsEdit.h"
#include "platform/IniFile.h"
#include "platform/PortInfo.h"
#include "service/Ctl_harlin.h"
#include "webprogram/SerialPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Trims, so stored values are compared and saved without surrounding blanks.
std::string S(const QString& s) { return s.trimmed().toStdString(); }

// The result of FindEditableSetting is dereferenced, so each name passed here must be one it
// finds.
std::string Stored(const char* name) { return SettingValue(*FindEditableSetting(name)); }

QLineEdit* Edit(const char* name, const std::string& value) {
    auto* e = new QLineEdit(Q(value));
    e->setObjectName(name);
    e->setMinimumWidth(420);
    return e;
}

// TrText keeps the source text, so RetranslateTree can translate the caption again.
QLabel* Caption(const char* source) {
    auto* l = new QLabel;
    TrText(l, "TfmSettings", source);
    return l;
}

} // namespace

TfmSettings::TfmSettings(QWidget* owner) : QDialog(owner) {
    setObjectName("fmSettings");
    TrTitle(this, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Settings"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    root->addLayout(form);

    ed_vantor = Edit("ed_vantor", Stored("VANTOR"));
    ed_chomepage = Edit("ed_chomepage", Stored("CHOMEPAGE"));
    ed_downloadPage = Edit("ed_downloadPage", Stored("DownloadPage"));
    ed_caFile = Edit("ed_caFile", Stored("CAFILE"));
    TrTip(ed_caFile, "TfmSettings",
          QT_TRANSLATE_NOOP("TfmSettings", "Only for a web service with its own certificate authority (https)"));

    btn_test = new QPushButton;
    btn_test->setObjectName("btn_test");
    TrText(btn_test, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Test"));
    TrTip(btn_test, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Ask the web service for its version"));
    auto* service = new QHBoxLayout;
    service->addWidget(ed_vantor, 1);
    service->addWidget(btn_test);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "Web service address:")), service);
    lb_test = new QLabel;
    lb_test->setObjectName("lb_test");
    lb_test->setTextFormat(Qt::PlainText);
    lb_test->setWordWrap(true);
    form->addRow(QString(), lb_test);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "Customer pages:")), ed_chomepage);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "Download page:")), ed_downloadPage);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "CA file:")), ed_caFile);

    ed_ports = Edit("ed_ports", Stored("PORTS"));
    TrTip(ed_ports, "TfmSettings",
          QT_TRANSLATE_NOOP("TfmSettings", "Serial ports to try first, separated by ;"));
    cb_foundPorts = new QComboBox;
    cb_foundPorts->setObjectName("cb_foundPorts");
    // The whole port name shows: the address field beside it gives way.
    cb_foundPorts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Minimum lets the combo grow to its longest port text while the address field gives way.
    cb_foundPorts->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    uint32_t count = 0;
    // Each port as a person knows it (the cable marked), the port's name as its data.
    for (const std::string& p : SerialPort.EnumPorts(count)) cb_foundPorts->addItem(Q(PortInfoText(p, DescribePort(p))), Q(p));
    btn_addPort = new QPushButton;
    btn_addPort->setObjectName("btn_addPort");
    TrText(btn_addPort, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Add"));
    // With no ports found there is nothing to add.
    btn_addPort->setEnabled(cb_foundPorts->count() > 0);
    auto* ports = new QHBoxLayout;
    ports->addWidget(ed_ports, 1);
    ports->addWidget(cb_foundPorts);
    ports->addWidget(btn_addPort);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "Serial ports:")), ports);

    int jvt = 0;
    // A JVT value that is not an integer reads as 0. A nonzero level is kept in jvt_ so that Save
    // writes it back unchanged.
    jvt_ = ParseIniInteger(Stored("JVT"), jvt) ? jvt : 0;
    cb_trace = new QCheckBox;
    cb_trace->setObjectName("cb_trace");
    TrText(cb_trace, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Write the trace file (ProgressBarImp.txt)"));
    cb_trace->setChecked(jvt_ != 0);
    form->addRow(QString(), cb_trace);

    cb_lang = new QComboBox;
    cb_lang->setObjectName("cb_lang");
    // Each language by its own name, as in the main window, never translated.
    cb_lang->addItems(LanguageNames());
    // An unknown code gives a negative index, which is clamped to the first entry.
    shownLanguage_ = std::max(0, LanguageIndex(VHApi.language));
    cb_lang->setCurrentIndex(shownLanguage_);
    form->addRow(Caption(QT_TRANSLATE_NOOP("TfmSettings", "Language:")), cb_lang);

    lb_problem = new QLabel;
    lb_problem->setObjectName("lb_problem");
    lb_problem->setTextFormat(Qt::PlainText);
    lb_problem->setWordWrap(true);
    lb_problem->setStyleSheet("color: #b00000");
    root->addWidget(lb_problem);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_save = new QPushButton;
    btn_save->setObjectName("btn_save");
    TrText(btn_save, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Save"));
    btn_save->setDefault(true);
    btn_cancel = new QPushButton;
    btn_cancel->setObjectName("btn_cancel");
    TrText(btn_cancel, "TfmSettings", QT_TRANSLATE_NOOP("TfmSettings", "Cancel"));
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_cancel);
    root->addLayout(buttons);

    connect(btn_test, &QPushButton::clicked, this, &TfmSettings::btn_testClick);
    connect(btn_save, &QPushButton::clicked, this, &TfmSettings::btn_saveClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_addPort, &QPushButton::clicked, this, &TfmSettings::btn_addPortClick);
    // Applies the current language to every text marked so far.
    RetranslateTree(this);
}

std::string TfmSettings::language() const {
    // A code the list does not know shows as English and stays until another entry is picked.
    const int i = cb_lang->currentIndex();
    // Returns a list code only when another entry was picked. For example, a stored "xx" shows as
    // entry 0 and stays "xx" until the user moves the combo.
    return i >= 0 && i < 6 && i != shownLanguage_ ? kLanguageCodes[i] : VHApi.language;
}

// The tooltip repeats the text, so a long message that wraps can still be read whole.
void TfmSettings::ShowProblem(const QString& text, QLabel* where) {
    where->setText(text);
    where->setToolTip(PlainTip(text));
}

void TfmSettings::btn_testClick() {
    const std::string address = S(ed_vantor->text());
    // A malformed address is reported at once, without a network query.
    const std::string bad = CheckServiceAddress(address);
    if (!bad.empty()) {
        ShowProblem(tr("Not a web service address: %1").arg(Q(bad)), lb_test);
        return;
    }
    lb_test->setText(tr("Asking the web service …"));
    std::string version, error;
    bool ok = false;
    // Uses the typed address and CA file, so unsaved values can be tested; ok, version and error
    // are filled through the reference capture.
    QtBusy::Run([&] { ok = TestServiceAddress(address, S(ed_caFile->text()), version, error); });
    ShowProblem(ok ? tr("The web service answered: version %1").arg(Q(version))
                   : tr("The web service did not answer: %1").arg(Q(error)),
                lb_test);
}

bool TfmSettings::btn_saveClick() {
    std::string trace = "0";
    // Unchecked saves "0". Checked keeps a stored level such as 5, otherwise "1".
    if (cb_trace->isChecked()) trace = jvt_ != 0 ? std::to_string(jvt_) : "1";
    // Indices 0 to 2 are the three addresses that the move-along code below reads and writes.
    std::pair<const char*, std::string> values[] = {
        {"VANTOR", S(ed_vantor->text())},   {"CHOMEPAGE", S(ed_chomepage->text())},
        {"DownloadPage", S(ed_downloadPage->text())}, {"CAFILE", S(ed_caFile->text())},
        {"PORTS", S(ed_ports->text())},     {"JVT", trace}};
    // The web service, customer pages and download page moved together when
    // they shared a host and the dealer moved only one of them.
    const std::vector<SettingChange> along = AddressesToMoveAlong(
        {{"VANTOR", Stored("VANTOR")}, {"CHOMEPAGE", Stored("CHOMEPAGE")}, {"DownloadPage", Stored("DownloadPage")}},
        {{"VANTOR", values[0].second}, {"CHOMEPAGE", values[1].second}, {"DownloadPage", values[2].second}});
    // along holds suggested new values for the addresses the dealer did not change.
    if (!along.empty()) {
        QStringList lines;
        for (const SettingChange& a : along) lines << Q(a.name + ": " + a.value);
        const QString question =
            tr("The web service, the customer pages and the download page were on one host. Move the others "
               "along?\n\n%1")
                .arg(lines.join("\n"));
        // A set askMoveAlong answers instead of the message box; only Yes moves the others.
        const bool move = askMoveAlong ? askMoveAlong(question)
                                       : QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
        if (move) {
            for (const SettingChange& a : along)
                for (auto& [name, value] : values)
                    if (a.name == name) value = a.value;
            // The fields show the moved values, so the dialog matches what is saved.
            ed_vantor->setText(Q(values[0].second));
            ed_chomepage->setText(Q(values[1].second));
            ed_downloadPage->setText(Q(values[2].second));
        }
    }
    // Only what changed is written: a deployment file the dealer never touched stays as shipped.
    std::vector<SettingChange> changes;
    for (const auto& [name, value] : values)
        if (value != Stored(name)) changes.push_back({name, value});
    // LANG is written only when the combo left the entry it was opened at.
    if (cb_lang->currentIndex() != shownLanguage_) changes.push_back({"LANG", language()});
    std::string error;
    // On failure the dialog stays open, nothing is applied, and the reason shows in red.
    if (!SaveSettings(changes, error)) {
        ShowProblem(tr("Nothing was saved: %1").arg(Q(error)), lb_problem);
        return false;
    }
    // VHApi takes the new values only after a successful save.
    ApplySavedSettings(VHApi);
    accept();
    return true;
}

void TfmSettings::btn_addPortClick() {
    const QString port = cb_foundPorts->currentData().toString();
    if (port.isEmpty()) return;
    // Entries are trimmed before the duplicate test: "COM1; COM3" plus COM3 gives "COM1;COM3".
    QStringList list = ed_ports->text().split(';', Qt::SkipEmptyParts);
    for (QString& p : list) p = p.trimmed();
    if (!list.contains(port)) list.append(port);
    ed_ports->setText(list.join(';'));
}

void TfmSettings::changeEvent(QEvent* event) {
    // Only captions need translating; the fields hold settings data.
    if (event->type() == QEvent::LanguageChange) RetranslateTree(this);
    QDialog::changeEvent(event);
}

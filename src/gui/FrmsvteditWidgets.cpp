// The SVT editor's own small controls: the pedal graph and the radio group.
#include "gui/Frmsvtedit.h"

#include "gui/QtLanguage.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

// The buffer is 180 by 110 and the widget is fixed to that size, so the image is drawn unscaled.
TPedalImage::TPedalImage(QWidget* parent) : QWidget(parent), image(180, 110, QImage::Format_RGB32) {
    image.fill(Qt::white);
    setFixedSize(image.size());
}

void TPedalImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
    p.setPen(QColor(160, 160, 160));
    // Shrunk by one pixel so the right and bottom border edges stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton;
        TrText(b, "TfrmSVT", items[i]);
        // Each button's id is its position, which itemIndex and setItemIndex use.
        group_->addButton(b, i);
        l->addWidget(b);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

// Gives -1 when no button is checked.
int TRadioGroup::itemIndex() const { return group_->checkedId(); }
QRadioButton* TRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }
void TRadioGroup::setItemIndex(int index) {
    // An index with no button does nothing.
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

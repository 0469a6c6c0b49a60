// The SVT editor window when it is shown: which buttons and lists the module's
// firmware and the chosen car allow, the place over its owner, the keys it
// keeps, and its texts in the language of the windows.
#include "gui/Frmsvtedit.h"

#include "gui/FrmsvteditControls.h"
#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "service/Ctl_harlin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using namespace svtedit;

namespace {

constexpr int kCanSwitchFirmware = 0x300;
constexpr int kNoWriteFirmware = 0x107;

// New entries for a list of words; text (English) selects one.
void ReplaceTrItems(QComboBox* c, const QStringList& items, const QString& text) {
    ReplaceItems(c, items, text);
    TrItems(c, "TfrmSVT", items);
}

} // namespace

void TfrmSVT::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateTree(this);
    QDialog::changeEvent(event);
}

void TfrmSVT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window brought back from minimised keeps what was typed into it.
    if (event->spontaneous()) return;
    FormShow();
    // The same place at every showing: over the middle of its owner, by the
    // size the showing gave it.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    CentreOn(this, owner);
    // Once more after the first layout pass, which may still grow it.
    QTimer::singleShot(0, this, [this, owner] { CentreOn(this, owner); });
}

void TfrmSVT::keyPressEvent(QKeyEvent* event) {
    // Escape would drop the whole edit at once; the editor closes only by
    // its "Close" button or the title bar.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSVT::FormShow() {
    Guarded([&] {
        const bool modelChosen = groupIndex >= 0 && modelIndex >= 0;
        btn_FromWeb->setEnabled(modelChosen);
        btn_toWeb->setEnabled(modelChosen);
        btn_SaveModel->setEnabled(modelChosen);

        const bool writable = !(VHApi.engineeringCode == 0 && VHApi.firmwareVersion == kNoWriteFirmware);
        btn_diagnostic->setVisible(writable);
        btn_ToECU->setVisible(writable);

        const bool canSwitches = VHApi.firmwareVersion >= kCanSwitchFirmware;
        cb_can_bspeed->setEnabled(canSwitches);
        cb_can_bbrake->setEnabled(canSwitches);

        ApplyFirmwareClass();
        RecordToControls();
    });
}

// The firmware decides what the limiter lists offer. The window lives across
// connections, so a class that needs nothing special gets the usual lists back.
void TfrmSVT::ApplyFirmwareClass() {
    const int fw = VHApi.firmwareVersion;
    if (IsLowSpeedLimiterFirmware(fw)) {
        cb_FSPLopt->setCurrentIndex(0);
        cb_FSPLopt->setEnabled(false);
        ReplaceItems(ed_alertSpeed, Range(30, 55, 5), "40");
        ReplaceTrItems(cb_spl_select, {QT_TRANSLATE_NOOP("TfrmSVT", "Low speed limiter"), QT_TRANSLATE_NOOP("TfrmSVT", "Low speed limiter")}, "Low speed limiter");
        cb_spl_select->setEnabled(false);
        return;
    }
    cb_FSPLopt->setEnabled(true);
    if (ed_alertSpeed->count() != kAlertItems.size() || ed_alertSpeed->itemText(0) != kAlertItems[0])
        ReplaceItems(ed_alertSpeed, kAlertItems, ed_alertSpeed->currentText());
    if (IsLimiterOnlyFirmware(fw)) {
        ReplaceTrItems(cb_spl_select, {QT_TRANSLATE_NOOP("TfrmSVT", "Speed limiter only"), QT_TRANSLATE_NOOP("TfrmSVT", "Speed limiter only")}, "Speed limiter only");
        cb_spl_select->setEnabled(false);
    } else {
        if (TrSourceItems(cb_spl_select).value(0) != kSplItems[0]) ReplaceTrItems(cb_spl_select, kSplItems, kSplItems[0]);
        cb_spl_select->setEnabled(true);
    }
}

// TForm1: the engineering catalogue scans ("SCAN", "SCAN_SVT") and their buttons.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "service/Ctl_harlin.h"
#include "tools/Uscancandata.h"

#include <QProgressDialog>
#include <QPushButton>

// Both the engineering code and the module id must match.
bool TForm1::EngineeringMode() const {
    return VHApi.engineeringCode == kEngineeringCode && VHApi.moduleId == kEngineeringModuleId;
}

void TForm1::SetEngineeringButtons(bool engineering) {
    btn_Scan->setVisible(engineering);
    btn_scansvt->setVisible(engineering);
    // Engineering mode shows the instruction button; leaving it does not hide it here.
    if (engineering) btn_GetInstruction->show();
}

void TForm1::btn_ScanClick() { RunScan(false); }
void TForm1::btn_scansvtClick() { RunScan(true); }

void TForm1::RunScan(bool svtScan) {
    HandlerScope scope(*this);
    // The mode is checked again on each click, so a visible button does nothing unless both values
    // match.
    if (!scope.entered() || !EngineeringMode()) return;
    // A 0-to-0 range gives a busy bar without a percentage, and the empty cancel text leaves no
    // cancel button.
    QProgressDialog progress(svtScan ? tr("Checking the parameter sets of the catalogue...")
                                     : tr("Scanning the CAN data of the catalogue..."),
                             QString(), 0, 0, this);
    progress.setWindowTitle(svtScan ? tr("SCAN_SVT") : tr("SCAN"));
    progress.setMinimumDuration(0);
    progress.show();
    std::string stopped;
    RunBlocking(svtScan ? QT_TRANSLATE_NOOP("Messages", "Scanning parameter sets")
                        : QT_TRANSLATE_NOOP("Messages", "Scanning CAN data"),
                [svtScan, &stopped] {
        CHNDBScan scan(VHApi);
        // On failure, the scan's fileError is kept; an empty string shows no message.
        if (!(svtScan ? scan.ScanSvt() : scan.Scan())) stopped = scan.fileError;
    });
    progress.close();
    if (!stopped.empty()) dialogs().Tell("The scan stopped: " + stopped, "Error Report");
}

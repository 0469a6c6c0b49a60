// TForm1: the page area: the embedded browser's pages, back and forward, the
// text shown when no page is, and the download page of a newer version.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "gui/QtBrowser.h"
#include "platform/Deployment.h"
#include "service/Ctl_harlin.h"

#include <QPushButton>

void TForm1::Navigate(const std::string& address) { CppWebBrowser1->Navigate(Q(address)); }

// What the page area says when no page is shown.
void TForm1::ShowIdleText() {
    CppWebBrowser1->SetIdleText(
        svtOnly_ ? tr("The web service cannot be reached, so no car can be programmed now. \"Edit\" changes the "
                      "module's parameter set; \"Reflash_List\" asks the web service again.")
                 : tr("Choose the manufacturer and the car model, then press \"Programming\"."));
}

void TForm1::SpeedButton1Click() { CppWebBrowser1->Back(); }
void TForm1::SpeedButton2Click() { CppWebBrowser1->Forward(); }

void TForm1::CppWebBrowser1NavigateComplete2(const QString& address) {
    if (busy()) {
        navigatedPending_ = true;
        navigatedAddress_ = address;
        return;
    }
    if (VHApi.engineeringCode != 0) panels[2]->setText(address);
}

void TForm1::ShowDownloadButton() { btn_download->show(); }

void TForm1::btn_downloadClick() { Navigate(Deployment().downloadPage); }

// TForm1: the status bar's seven panels, the outcome indicator, the step
// under way with its progress, and the caption, as the workflows set them.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "gui/QtBusy.h"
#include "gui/QtLanguage.h"

#include <QColor>
#include <QPushButton>
#include <QLabel>
#include <QProgressBar>

void TForm1::SetPanel(int index, const std::string& text) {
    if (index >= 0 && index < 7) TrText(panels[index], "Messages", Q(text));
}

QString TForm1::panelText(int index) const { return index >= 0 && index < 7 ? panels[index]->text() : QString(); }

void TForm1::SetIndicator(Indicator colour) {
    switch (colour) {
    case Indicator::White:
        sh_indication->setFill(QColor(255, 255, 255));
        break;
    case Indicator::Red:
        sh_indication->setFill(QColor(255, 0, 0));
        break;
    case Indicator::Green:
        sh_indication->setFill(QColor(0, 128, 0));
        break;
    }
}

void TForm1::RunBlocking(const std::string& activity, const std::function<void()>& call) {
    // The step and its bar take their room from the last panel, whose text
    // elides: showing them must not make the window wider than it is allowed
    // to be, or a small screen at 125% would get a window past its edge.
    struct Progress {
        TForm1& form;
        const int lastPanelWidth;
        Progress(TForm1& f, const QString& text) : form(f), lastPanelWidth(f.panels[6]->minimumWidth()) {
            TrText(form.progressText_, "Messages", text);
            form.panels[6]->setMinimumWidth(0);
            form.progressText_->show();
            form.progress_->show();
        }
        ~Progress() {
            form.progressText_->hide();
            form.progress_->hide();
            form.panels[6]->setMinimumWidth(lastPanelWidth);
        }
    } progress(*this, Q(activity));
    QtBusy::Run(call);
}

void TForm1::SetCaption(const std::string& caption) { TrTitle(this, "Messages", Q(caption)); }

void TForm1::ShowWaitingReports(int count, const std::string& problem, int elsewhere) {
    waitingReports_ = count;
    waitingProblem_ = problem;
    waitingElsewhere_ = elsewhere;
    ShowWaitingReportsText();
}

void TForm1::ShowWaitingReportsText() {
    if (waitingReports_ <= 0) {
        lb_reports->hide();
        lb_reports->clear();
        return;
    }
    // Reports that wait for another service than the settings name go only
    // when the dealer says so: the line says where they wait, not that they go.
    // Counted in programmings: a programming's two reports are one car.
    if (waitingElsewhere_ >= waitingReports_) {
        lb_reports->setText(
            waitingReports_ == 1
                ? tr("Reports of 1 programming wait for another web service - \"Reflash_List\" asks where they go")
                : tr("Reports of %1 programmings wait for another web service - \"Reflash_List\" asks where they go")
                      .arg(waitingReports_));
    } else {
        const QString count = waitingReports_ == 1
                                  ? tr("Reports of 1 programming wait for the web service")
                                  : tr("Reports of %1 programmings wait for the web service").arg(waitingReports_);
        lb_reports->setText(count + tr(" - \"Reflash_List\" sends them"));
    }
    // Why they could not go yet, and where else a dealer sends them.
    lb_reports->setToolTip(PlainTip((waitingProblem_.empty() ? QString() : TrMessage(waitingProblem_) + "\n") +
                                    tr("They are also sent at the next start, before the next programming, and "
                                       "by \"mr561ci-cli reports send\".")));
    lb_reports->show();
}

void TForm1::ShowOutcome(const std::string& line, Indicator colour) {
    outcome_ = line;
    outcomeColour_ = colour;
    ShowOutcomeText();
}

void TForm1::ForgetOutcome() {
    ShowOutcome("", Indicator::White);
    SetIndicator(Indicator::White);
    TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Programming"));
}

QString TForm1::outcomeText() const { return lb_outcome->isHidden() ? QString() : lb_outcome->text(); }

void TForm1::ShowOutcomeText() {
    if (outcome_.empty()) {
        lb_outcome->hide();
        lb_outcome->clear();
        return;
    }
    // Dark enough to read on the window's background: green for a car that
    // is programmed, red for one that is not.
    QPalette p = lb_outcome->palette();
    p.setColor(QPalette::WindowText, outcomeColour_ == Indicator::Green ? QColor(0, 100, 0)
                                     : outcomeColour_ == Indicator::Red ? QColor(170, 0, 0)
                                                                        : QColor(40, 40, 40));
    lb_outcome->setPalette(p);
    lb_outcome->setText(TrMessage(outcome_));
    lb_outcome->show();
}

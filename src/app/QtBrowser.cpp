#include "app/QtBrowser.h"

#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

WebEngineBrowser::WebEngineBrowser(QObject* parent) : Browser(parent), view_(new QWebEngineView) {
    connect(view_, &QWebEngineView::loadFinished, this,
            [this](bool) { emit navigateComplete(CurrentAddress()); });
}

QWidget* WebEngineBrowser::widget() { return view_; }

void WebEngineBrowser::Navigate(const QString& address) {
    // An empty address shows an empty page.
    view_->setUrl(address.isEmpty() ? QUrl("about:blank") : QUrl::fromUserInput(address));
}

void WebEngineBrowser::Back() { view_->back(); }
void WebEngineBrowser::Forward() { view_->forward(); }
QString WebEngineBrowser::CurrentAddress() const { return view_->url().toString(); }

RecordingBrowser::RecordingBrowser(QObject* parent) : Browser(parent), label_(new QLabel) {
    label_->setAlignment(Qt::AlignCenter);
    label_->setStyleSheet("background: white; color: #666;");
}

QWidget* RecordingBrowser::widget() { return label_; }

void RecordingBrowser::Navigate(const QString& address) {
    navigations << address;
    history_ = history_.mid(0, position_ + 1);
    history_ << address;
    position_ = static_cast<int>(history_.size()) - 1;
    Show();
}

void RecordingBrowser::Back() {
    if (position_ > 0) {
        --position_;
        Show();
    }
}

void RecordingBrowser::Forward() {
    if (position_ + 1 < history_.size()) {
        ++position_;
        Show();
    }
}

QString RecordingBrowser::CurrentAddress() const { return position_ >= 0 ? history_[position_] : QString(); }

void RecordingBrowser::Show() {
    label_->setText(CurrentAddress());
    // Completion comes later, as a real page load's does.
    QTimer::singleShot(0, this, [this] { emit navigateComplete(CurrentAddress()); });
}

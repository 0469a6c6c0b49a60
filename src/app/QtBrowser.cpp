#include "app/QtBrowser.h"

#include "service/Ctl_harlin.h"
#include "webprogram/TlsTrust.h"

#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#if MR561_WEBENGINE
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

Browser* NewBrowser() { return new WebEngineBrowser; }

WebEngineBrowser::WebEngineBrowser(QObject* parent) : Browser(parent), holder_(new QWidget) {
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* WebEngineBrowser::widget() { return holder_; }

QWebEngineView* WebEngineBrowser::View() {
    if (!view_) {
        view_ = new QWebEngineView(holder_);
        holder_->layout()->addWidget(view_);
        view_->page()->profile()->setHttpAcceptLanguage(language);
        connect(view_, &QWebEngineView::loadFinished, this,
                [this](bool) { emit navigateComplete(CurrentAddress()); });
        // The engine trusts the system's store; a self-hosted service's pages
        // are trusted through the settings' CA file as the web actions are.
        connect(view_->page(), &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
            std::vector<std::string> chain;
            for (const QSslCertificate& c : error.certificateChain()) {
                const QByteArray der = c.toDer();
                chain.emplace_back(der.constData(), static_cast<size_t>(der.size()));
            }
            std::string why;
            if (ChainTrustedByCaFile(chain, error.url().host().toStdString(), VHApi.caFile, why))
                error.acceptCertificate();
            else
                error.rejectCertificate();
        });
    }
    return view_;
}

void WebEngineBrowser::Prepare() { View(); }

void WebEngineBrowser::SetLanguage(const QString& code) {
    language = code;
    // Before the view exists the engine is not started for this: the view takes it when built.
    if (view_) view_->page()->profile()->setHttpAcceptLanguage(code);
}

void WebEngineBrowser::Navigate(const QString& address) {
    // An empty address shows an empty page.
    View()->setUrl(address.isEmpty() ? QUrl("about:blank") : QUrl::fromUserInput(address));
}

void WebEngineBrowser::Back() { View()->back(); }
void WebEngineBrowser::Forward() { View()->forward(); }
QString WebEngineBrowser::CurrentAddress() const { return view_ ? view_->url().toString() : QString(); }
#else
#include "app/QtPageBrowser.h"

Browser* NewBrowser() { return new PageBrowser; }
#endif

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

/*
 * Supplies the page area's browser. With the web engine built in, the view is created only after
 * Prepare. Until then it holds back the last address it was asked for. An empty address shows a
 * local idle page, and certificate errors are accepted only when the settings' CA file vouches for
 * the chain. Without the engine, a PageBrowser is used instead. RecordingBrowser keeps every
 * navigation, has its own back/forward history, shows the address as text and reports completion
 * later from the event loop. The two free helpers recognise web addresses and rewrite a lang query
 * value.
 */
#include "app/QtBrowser.h"

#include "platform/Deployment.h"
#include "service/Ctl_harlin.h"
#include "webprogram/TlsTrust.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

bool CaFileVouchesForPage(const std::vector<std::string>& derChain, const std::string& host) {
    std::string why;
    // The hosts passed on are the API address, the home page and the download page; the reason
    // text filled into why is dropped.
    const std::vector<std::string> service = {VHApi.apiAddress, VHApi.homePageAddress, Deployment().downloadPage};
    return ChainTrustedByCaFile(derChain, host, VHApi.caFile, service, why);
}

#if MR561_WEBENGINE
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

Browser* NewBrowser() { return new WebEngineBrowser; }

// The holder exists from the start with an empty, margin-free layout, so the view can be added
// into it later without replacing the widget callers already placed.
WebEngineBrowser::WebEngineBrowser(QObject* parent) : Browser(parent), holder_(new QWidget) {
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* WebEngineBrowser::widget() { return holder_; }

// Built on first use, and every later call returns the same view; its Accept-Language comes from
// the language stored so far.
QWebEngineView* WebEngineBrowser::View() {
    if (!view_) {
        view_ = new QWebEngineView(holder_);
        holder_->layout()->addWidget(view_);
        view_->page()->profile()->setHttpAcceptLanguage(language);
        connect(view_, &QWebEngineView::loadFinished, this,
                [this](bool) { emit navigateComplete(CurrentAddress()); });
        // The engine trusts the system's store; a self-hosted service's pages
        // are trusted through the settings' CA file as the web actions are,
        // and only on the service's own hosts.
        connect(view_->page(), &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
            std::vector<std::string> chain;
            for (const QSslCertificate& c : error.certificateChain()) {
                const QByteArray der = c.toDer();
                // Each certificate is passed as its raw DER bytes, which may contain zero bytes,
                // so the length is given explicitly.
                chain.emplace_back(der.constData(), static_cast<size_t>(der.size()));
            }
            if (CaFileVouchesForPage(chain, error.url().host().toStdString()))
                error.acceptCertificate();
            else
                error.rejectCertificate();
        });
    }
    return view_;
}

void WebEngineBrowser::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // Runs once; a null pending address means Navigate was never called before, so nothing is
    // loaded.
    const QString pending = pending_;
    View();
    if (!pending.isNull()) Navigate(pending);
}

void WebEngineBrowser::SetLanguage(const QString& code) {
    language = code;
    // Before the view exists the engine is not started for this: the view takes it when built.
    if (view_) view_->page()->profile()->setHttpAcceptLanguage(code);
}

void WebEngineBrowser::Navigate(const QString& address) {
    // Until the window is usable the page waits: the engine is built after that.
    if (!prepared_ && !view_) {
        // A null address is stored as an empty one, so Prepare still sees that a navigation was
        // asked for and shows the idle page.
        pending_ = address.isNull() ? QString("") : address;
        return;
    }
    // An empty address shows the local page that says what to do next.
    idleShown_ = address.isEmpty();
    if (idleShown_) ShowIdlePage();
    else View()->setUrl(QUrl::fromUserInput(address));
}

void WebEngineBrowser::SetIdleText(const QString& text) {
    Browser::SetIdleText(text);
    // Re-renders only while the idle page is the one shown.
    if (idleShown_ && view_) ShowIdlePage();
}

void WebEngineBrowser::ShowIdlePage() {
    const QString page = "<html><body style=\"font-family: sans-serif; color: #444; margin: 3em;\">"
                         "<p style=\"font-size: 15px;\">" +
                         idleText.toHtmlEscaped() + "</p></body></html>";
    View()->setHtml(page, QUrl("about:blank"));
}

void WebEngineBrowser::Back() { View()->back(); }
void WebEngineBrowser::Forward() { View()->forward(); }
// Before the view exists this is the held-back address.
QString WebEngineBrowser::CurrentAddress() const { return view_ ? view_->url().toString() : pending_; }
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
    // Forward entries are dropped: with history a, b, c at position 0, Navigate(d) leaves a, d at
    // position 1, while navigations keeps all four calls.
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

void RecordingBrowser::SetIdleText(const QString& text) {
    Browser::SetIdleText(text);
    // Only an empty current entry shows the idle text; a negative position means nothing was
    // navigated yet.
    if (position_ >= 0 && CurrentAddress().isEmpty()) label_->setText(idleText);
}

QString RecordingBrowser::shownText() const { return label_->text(); }

void RecordingBrowser::Show() {
    label_->setText(CurrentAddress().isEmpty() ? idleText : CurrentAddress());
    // Completion comes later, as a real page load's does.
    QTimer::singleShot(0, this, [this] { emit navigateComplete(CurrentAddress()); });
}

bool IsWebAddress(const QString& address) {
    return address.startsWith("http://", Qt::CaseInsensitive) || address.startsWith("https://", Qt::CaseInsensitive);
}

// Each lang value is replaced and its ? or & prefix kept: "x?lang=en&a=1" with "de" gives
// "x?lang=de&a=1". An address without lang is returned unchanged, with nothing added.
QString WithLanguage(const QString& address, const QString& code) {
    static const QRegularExpression lang("([?&]lang=)[^&#]*", QRegularExpression::CaseInsensitiveOption);
    QString out = address;
    out.replace(lang, "\\1" + code);
    return out;
}

// The module mr561ci-webengine: Qt WebEngine's view behind EngineView, loaded
// by the main window's browser area once the window is usable.
#include "gui/QtEngineView.h"

#include <QPointer>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The page area's pages: web pages only. Its pages read no local file; a
// link the dealer clicks to another host than the service's goes to the
// system's browser; file:, javascript: and data: addresses are never
// opened, but for the program's own local page.
class GuardedPage final : public QWebEnginePage {
public:
    GuardedPage(QObject* parent, const EngineHooks& hooks) : QWebEnginePage(parent), hooks_(hooks) {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }
    // The next data: page is the program's own (set just before setHtml).
    bool ownHtml = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const QString scheme = url.scheme().toLower();
        if (scheme == "data" && ownHtml && isMainFrame) return true;
        if (scheme == "about") return true;
        if (scheme != "http" && scheme != "https") return false;
        if (type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted) return true;
        const int route = hooks_.routeOfLink ? hooks_.routeOfLink(url) : 0;
        if (route == 0) return true;
        if (route == 1 && hooks_.openOutside) hooks_.openOutside(url);
        return false;
    }

private:
    EngineHooks hooks_;
};

class WebEngineView final : public EngineView {
public:
    WebEngineView(QWidget* parent, const EngineHooks& hooks) : view_(new QWebEngineView(parent)), hooks_(hooks) {
        page_ = new GuardedPage(view_, hooks_);
        view_->setPage(page_);
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
            page_->ownHtml = false;
            if (hooks_.loadFinished) hooks_.loadFinished();
        });
        // The engine trusts the system's store; a self-hosted service's pages
        // are trusted through the settings' CA file as the web actions are,
        // and only on the service's own hosts.
        QObject::connect(view_->page(), &QWebEnginePage::certificateError, view_,
                         [this](QWebEngineCertificateError error) {
                             std::vector<std::string> chain;
                             for (const QSslCertificate& c : error.certificateChain()) {
                                 const QByteArray der = c.toDer();
                                 chain.emplace_back(der.constData(), static_cast<size_t>(der.size()));
                             }
                             if (hooks_.vouchesForPage && hooks_.vouchesForPage(chain, error.url().host().toStdString()))
                                 error.acceptCertificate();
                             else
                                 error.rejectCertificate();
                         });
    }
    // The view goes with its parent, or with this object when that goes first.
    ~WebEngineView() override { delete view_.data(); }

    QWidget* widget() override { return view_; }
    void SetUrl(const QUrl& url) override {
        page_->ownHtml = false;
        view_->setUrl(url);
    }
    void SetHtml(const QString& html, const QUrl& base) override {
        page_->ownHtml = true;
        view_->setHtml(html, base);
    }
    void Back() override { view_->back(); }
    void Forward() override { view_->forward(); }
    QUrl Url() const override { return view_ ? view_->url() : QUrl(); }
    void SetAcceptLanguage(const QString& code) override { view_->page()->profile()->setHttpAcceptLanguage(code); }

private:
    QPointer<QWebEngineView> view_;
    EngineHooks hooks_;
    GuardedPage* page_;
};

} // namespace

extern "C" Q_DECL_EXPORT int mr561ci_engine_abi() { return kEngineViewAbi; }

extern "C" Q_DECL_EXPORT EngineView* mr561ci_new_engine_view(QWidget* parent, const EngineHooks& hooks) {
    return new WebEngineView(parent, hooks);
}

// The module mr561ci-webengine: Qt WebEngine's view behind EngineView, loaded
// by the main window's browser area once the window is usable.
#include "gui/QtEngineView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// How long after the dealer's click (or Enter) a navigation it asked for may
// come: the page's own handler may take a moment before it navigates.
constexpr qint64 kClickReachMs = 1500;

// The page area's pages: web pages only. Its pages read no local file; a
// link the dealer clicks to another host than the service's goes to the
// system's browser, once per click; a page's script never opens it, nor
// takes the page area to another host. file:, javascript: and data:
// addresses are never opened, but for the program's own local page.
// Scripts run on https pages; over plain http only when the settings allow.
class GuardedPage final : public QWebEnginePage {
public:
    GuardedPage(QObject* parent, const EngineHooks& hooks) : QWebEnginePage(parent), hooks_(hooks) {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    }
    // The next data: page is the program's own (set just before setHtml).
    bool ownHtml = false;

    // The dealer clicked in the page area or pressed a key that follows a link.
    void DealerClicked() {
        click_.start();
        clickUnused_ = true;
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const QString scheme = url.scheme().toLower();
        if (scheme == "data" && ownHtml && isMainFrame) return Take(url, isMainFrame);
        if (scheme == "about") return Take(url, isMainFrame);
        if (scheme != "http" && scheme != "https") return false;
        // The program's own navigations and the page area's history.
        if (type == NavigationTypeTyped || type == NavigationTypeBackForward || type == NavigationTypeReload ||
            !isMainFrame)
            return Take(url, isMainFrame);
        const int route = hooks_.routeOfLink ? hooks_.routeOfLink(url) : 0;
        if (route == 0) return Take(url, isMainFrame);
        if (route == 1 && ClickToUse()) {
            if (hooks_.openOutside) hooks_.openOutside(url);
            return false;
        }
        if (hooks_.trace)
            hooks_.trace(route == 1 ? "Page area: not opened, no click of the dealer's asked for it: " +
                                          url.toString().toStdString()
                                    : "Page area: refused: " + url.toString().toStdString());
        return false;
    }

private:
    // The page that comes runs its scripts only when its address allows
    // (the switch reaches the page's renderer before the page itself).
    bool Take(const QUrl& url, bool isMainFrame) {
        const QString scheme = url.scheme().toLower();
        if (isMainFrame && (scheme == "http" || scheme == "https"))
            settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                     hooks_.scriptsAllowed && hooks_.scriptsAllowed(url));
        return true;
    }

    // A click opens one page, and only shortly after it was made.
    bool ClickToUse() {
        if (!clickUnused_ || !click_.isValid() || click_.elapsed() > kClickReachMs) return false;
        clickUnused_ = false;
        return true;
    }

    EngineHooks hooks_;
    QElapsedTimer click_;
    bool clickUnused_ = false;
};

// Sees the dealer's own clicks and keys in the view (the engine's widget
// inside it takes them, so they are watched program-wide and kept when
// they land in the view).
class DealerInputWatch final : public QObject {
public:
    DealerInputWatch(QWidget* view, GuardedPage* page) : QObject(view), view_(view), page_(page) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonRelease && t != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !view_ || (widget != view_ && !view_->isAncestorOf(widget))) return false;
        if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        }
        // A synthesized event (a touch turned into a click) is the dealer's too;
        // what a page's script does never comes through here.
        page_->DealerClicked();
        return false;
    }

private:
    QPointer<QWidget> view_;
    GuardedPage* page_;
};

class WebEngineView final : public EngineView {
public:
    WebEngineView(QWidget* parent, const EngineHooks& hooks) : view_(new QWebEngineView(parent)), hooks_(hooks) {
        page_ = new GuardedPage(view_, hooks_);
        view_->setPage(page_);
        new DealerInputWatch(view_, page_);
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

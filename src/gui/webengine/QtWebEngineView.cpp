// The module mr561ci-webengine: Qt WebEngine's view behind EngineView, loaded
// by the main window's browser area once the window is usable.
#include "gui/QtEngineView.h"

#include <QPointer>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

class WebEngineView final : public EngineView {
public:
    WebEngineView(QWidget* parent, const EngineHooks& hooks) : view_(new QWebEngineView(parent)), hooks_(hooks) {
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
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
    void SetUrl(const QUrl& url) override { view_->setUrl(url); }
    void SetHtml(const QString& html, const QUrl& base) override { view_->setHtml(html, base); }
    void Back() override { view_->back(); }
    void Forward() override { view_->forward(); }
    QUrl Url() const override { return view_ ? view_->url() : QUrl(); }
    void SetAcceptLanguage(const QString& code) override { view_->page()->profile()->setHttpAcceptLanguage(code); }

private:
    QPointer<QWebEngineView> view_;
    EngineHooks hooks_;
};

} // namespace

extern "C" Q_DECL_EXPORT int mr561ci_engine_abi() { return kEngineViewAbi; }

extern "C" Q_DECL_EXPORT EngineView* mr561ci_new_engine_view(QWidget* parent, const EngineHooks& hooks) {
    return new WebEngineView(parent, hooks);
}

/*
 * Shows web pages in the browser area without a web engine: `Navigate`, `Follow`, `Back` and
 * `Forward` all go through `Load`, which keeps the history list and starts the page fetch. When a
 * reply finishes, `PageArrived` puts its HTML into the `View`. `View` calls `Resource` for each
 * image, and `Resource` fetches each image once per page. The page's images are stored in
 * `images_`, and `asked_` records which ones have already been requested. Both are emptied on
 * every load, and `current_` is the address that relative links and images resolve against. Every
 * request goes through `Get`, so every request gets the same language header, redirect rule and
 * CA-file check.
 */
#include "gui/QtPageBrowser.h"

#include "service/Ctl_harlin.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool Fetchable(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

// The settings' CA file vouches for a self-hosted service's certificate, as
// it does for the web actions; the system's store is Qt's own.
void TrustCaFile(QNetworkReply* reply) {
    // When Qt reports certificate errors, the peer's chain is passed in DER form to
    // `CaFileVouchesForPage` for this host. Only when it vouches are the errors ignored and the
    // request continues; otherwise Qt's verdict stands and the reply ends in an error.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError>&) {
        std::vector<std::string> chain;
        for (const QSslCertificate& c : reply->sslConfiguration().peerCertificateChain()) {
            const QByteArray der = c.toDer();
            chain.emplace_back(der.constData(), static_cast<size_t>(der.size()));
        }
        if (CaFileVouchesForPage(chain, reply->url().host().toStdString())) reply->ignoreSslErrors();
    });
}

} // namespace

class PageBrowser::View final : public QTextBrowser {
public:
    explicit View(PageBrowser* owner) : owner_(owner) {
        // With its own link handling off, a click only emits `anchorClicked`, which the owner
        // routes through `Follow`, instead of the text browser navigating by itself.
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    // Every resource the document asks for, images above all, comes from the owner's `Resource`.
    QVariant loadResource(int type, const QUrl& name) override { return owner_->Resource(type, name); }

private:
    PageBrowser* owner_;
};

// `holder_` is created without a parent. The layout makes the view, the button and the label its
// children, and `net_` belongs to this object.
PageBrowser::PageBrowser(QObject* parent)
    : Browser(parent), holder_(new QWidget), view_(new View(this)), open_(new QToolButton), status_(new QLabel),
      net_(new QNetworkAccessManager(this)) {
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->addWidget(status_, 1);
    open_->setText(tr("Open in browser"));
    bar->addWidget(open_);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(view_, &QTextBrowser::anchorClicked, this, &PageBrowser::Follow);
    connect(open_, &QToolButton::clicked, this, [this] {
        if (current_.isValid() && Fetchable(current_)) OpenOutside(current_);
    });
}

PageBrowser::~PageBrowser() {
    // The holder is deleted here only when no window ever took it in; otherwise its parent owns
    // it.
    if (!holder_->parent()) delete holder_;
}

QWidget* PageBrowser::widget() { return holder_; }
QTextBrowser* PageBrowser::view() const { return view_; }

QNetworkReply* PageBrowser::Get(const QUrl& address) {
    QNetworkRequest request(address);
    // The `language` set through `SetLanguage` asks the server for pages in the language the
    // windows speak.
    request.setRawHeader("Accept-Language", language.toUtf8());
    // Redirects are followed, except those from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = net_->get(request);
    TrustCaFile(reply);
    return reply;
}

void PageBrowser::Navigate(const QString& address) {
    if (address.isEmpty()) {
        // An empty address shows the short local page that says what to do.
        Load(QUrl(), true);
        return;
    }
    // `fromUserInput` accepts a typed address without a scheme, such as "example.org", and gives
    // it one.
    Load(QUrl::fromUserInput(address), true);
}

void PageBrowser::Follow(const QUrl& link) {
    const QUrl address = current_.resolved(link);
    switch (RouteOfLink(address)) {
    case LinkRoute::Inside: Load(address, true); break;
    case LinkRoute::Outside: OpenOutside(address); break;
    case LinkRoute::Refused: status_->setText(tr("Not opened: %1").arg(address.toString().left(100))); break;
    }
}

void PageBrowser::Back() {
    // The position moves before the load, and the load does not add to the history, so the list
    // stays whole for a later `Forward`.
    if (position_ > 0) Load(history_[--position_], false);
}

void PageBrowser::Forward() {
    if (position_ + 1 < history_.size()) Load(history_[++position_], false);
}

QString PageBrowser::CurrentAddress() const { return current_.toString(); }

void PageBrowser::Load(const QUrl& address, bool addToHistory) {
    if (addToHistory) {
        // A new page drops the forward part. For example, with history [A,B,C] at position 1,
        // loading D gives [A,B,D] at position 2.
        history_ = history_.mid(0, position_ + 1);
        history_ << address;
        position_ = static_cast<int>(history_.size()) - 1;
    }
    if (page_) {
        // The old reply is disconnected before it is aborted, so its `finished` signal does not
        // reach `PageArrived` and show a page the user has left.
        page_->disconnect(this);
        page_->abort();
        page_->deleteLater();
        page_ = nullptr;
    }
    current_ = address;
    // Images of the previous page are forgotten, so the new page asks for its own.
    images_.clear();
    asked_.clear();
    status_->setText(address.toString());
    if (address.isEmpty()) {
        ShowIdlePage();
        // The signal is posted rather than emitted here, so listeners learn of the completed
        // navigation only after `Navigate` has returned, as they do when a fetch finishes.
        QTimer::singleShot(0, this, [this] { emit navigateComplete(CurrentAddress()); });
        return;
    }
    if (!Fetchable(address)) {
        ShowError(address, tr("only http and https addresses are shown here"));
        return;
    }
    page_ = Get(address);
    QNetworkReply* reply = page_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] { PageArrived(reply, address); });
}

void PageBrowser::SetIdleText(const QString& text) {
    Browser::SetIdleText(text);
    if (current_.isEmpty()) ShowIdlePage();
}

void PageBrowser::ShowIdlePage() {
    view_->setHtml(IdlePageHtml(idleText));
}

void PageBrowser::ShowError(const QUrl& address, const QString& cause) {
    view_->setHtml("<h3>" + tr("The page cannot be shown").toHtmlEscaped() + "</h3><p>" +
                   address.toString().toHtmlEscaped() + "</p><p>" + cause.toHtmlEscaped() + "</p>");
    QTimer::singleShot(0, this, [this] { emit navigateComplete(CurrentAddress()); });
}

void PageBrowser::PageArrived(QNetworkReply* reply, const QUrl& address) {
    reply->deleteLater();
    // Only the reply still awaited clears `page_`.
    if (reply == page_) page_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        ShowError(address, reply->errorString());
        return;
    }
    // A redirect moves the page, its relative links and its images.
    current_ = reply->url();
    status_->setText(current_.toString());
    // Images are the page's own: another page's "pic.png" is another image.
    view_->document()->clear();
    // Relative image names resolve against the redirected address.
    view_->document()->setBaseUrl(current_);
    view_->setHtml(QString::fromUtf8(reply->readAll()));
    emit navigateComplete(CurrentAddress());
}

QVariant PageBrowser::Resource(int type, const QUrl& name) {
    const QUrl address = current_.resolved(name);
    // Non-image resources and addresses that are not http or https get an empty result, so the
    // document shows nothing for them.
    if (type != QTextDocument::ImageResource || !Fetchable(address)) return {};
    if (auto it = images_.find(address); it != images_.end()) return QImage::fromData(*it);
    // A pending or failed image is not asked for again while this page is shown.
    if (asked_.contains(address)) return {};
    asked_.insert(address);
    QNetworkReply* reply = Get(address);
    // The page is captured so that a reply arriving after another page was loaded is dropped.
    const QUrl page = current_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, address, name, page] {
        reply->deleteLater();
        if (page != current_ || reply->error() != QNetworkReply::NoError) return;
        images_.insert(address, reply->readAll());
        const QImage image = QImage::fromData(images_.value(address));
        if (image.isNull()) return;
        // The image is stored under the name the document asked with, so its next lookup finds it
        // without calling `Resource` again.
        view_->document()->addResource(QTextDocument::ImageResource, name, image);
        // Lay the page out again with the image's size.
        view_->document()->markContentsDirty(0, view_->document()->characterCount());
    });
    return {};
}

#pragma once
// The browser area without a web engine (the Windows build: Qt WebEngine
// cannot be built there): pages are fetched with Qt's network access and
// shown as rich text, images loaded alongside, links followed inside the
// area. Only http:// and https:// are fetched. It shows no scripts and only
// the CSS that rich text knows; "Open in browser" hands the page to the
// system's browser for what it cannot show.
#include "gui/QtBrowser.h"

#include <QHash>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QToolButton;
class QLabel;

class PageBrowser final : public Browser {
    Q_OBJECT
public:
    explicit PageBrowser(QObject* parent = nullptr);
    ~PageBrowser() override;
    QWidget* widget() override;
    void Navigate(const QString& address) override;
    void Back() override;
    void Forward() override;
    QString CurrentAddress() const override;
    QString viewNote() const override { return "the simple page view"; }
    void SetIdleText(const QString& text) override;

    // The page as shown (for tests and the screenshot check).
    QTextBrowser* view() const;
    QToolButton* openInBrowserButton() const { return open_; }

private:
    class View;
    void ShowIdlePage();
    // Fetches address; addToHistory false when going back or forward.
    void Load(const QUrl& address, bool addToHistory);
    void PageArrived(QNetworkReply* reply, const QUrl& address);
    // An image the page asked for: fetched once, shown when it comes.
    QVariant Resource(int type, const QUrl& address);
    void Follow(const QUrl& link);
    QNetworkReply* Get(const QUrl& address);
    void ShowError(const QUrl& address, const QString& cause);

    QWidget* holder_;
    View* view_;
    QToolButton* open_;
    QLabel* status_;
    QNetworkAccessManager* net_;
    QNetworkReply* page_ = nullptr;
    QList<QUrl> history_;
    int position_ = -1;
    QUrl current_;
    QHash<QUrl, QByteArray> images_;
    QSet<QUrl> asked_;
};

#pragma once
// The embedded web browser of the main window, behind the few operations the
// window uses: navigate, back, forward, current address and the
// navigate-complete signal. WebEngineBrowser is the real one (Qt WebEngine,
// loaded from its own module: QtEngineView.h);
// RecordingBrowser is a light stand-in for window tests that only records
// the addresses it was given.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QLabel;
class QUrl;

// Where a link the dealer clicks in the page area goes: a page of the
// service's hosts (VANTOR, CHOMEPAGE, the download page, the instruction)
// stays inside; another web page opens in the system's browser; file:,
// javascript:, data: and every other scheme go nowhere.
enum class LinkRoute { Inside = 0, Outside = 1, Refused = 2 };
LinkRoute RouteOfLink(const QUrl& link);

class Browser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The widget that shows the pages; the main window takes it into its layout.
    virtual QWidget* widget() = 0;
    virtual void Navigate(const QString& address) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual QString CurrentAddress() const = 0;
    // Called once the start-up has left the window usable: a browser that is
    // slow to build builds itself here and shows the page it was given before.
    virtual void Prepare() {}
    // The language pages are asked for in (the request's Accept-Language),
    // the two-letter code of the windows' language.
    virtual void SetLanguage(const QString& code) { language = code; }
    QString language = "en";
    // What an empty address shows instead of a blank page: a short local
    // page that says what to do. Shown at once when the empty page is up.
    virtual void SetIdleText(const QString& text) { idleText = text; }
    QString idleText;
    // What shows the pages (for the trace and the demo's output).
    virtual QString viewNote() const { return {}; }
    // Hands an address to the system's browser; tests set openExternally
    // to see what would have been opened instead.
    void OpenOutside(const QUrl& address);
    std::function<void(const QUrl&)> openExternally;

signals:
    // A navigation finished (also a failed one); the address is the current one.
    void navigateComplete(const QString& address);
};

// The browser area of the program: WebEngineBrowser where Qt WebEngine is
// built, else PageBrowser (QtPageBrowser.h).
Browser* NewBrowser();

// Whether a page at this address runs its scripts: https pages do; pages
// over plain http only when the settings' PAGESCRIPTS is 1 (a service that
// needs them); nothing else does.
bool PageScriptsAllowed(const QUrl& address);

// A page certificate the system refused is still taken when the settings' CA
// file vouches for its chain (DER, leaf first) and the host is one of the
// service's own (VANTOR, CHOMEPAGE, the download page).
bool CaFileVouchesForPage(const std::vector<std::string>& derChain, const std::string& host);

#if MR561_WEBENGINE
class EngineView;
class PageBrowser;

// Where the engine's module is looked for: beside the program (a build
// folder), then in ../lib/mr561ci (the installed program).
QStringList EngineModulePaths();

class WebEngineBrowser final : public Browser {
    Q_OBJECT
public:
    // modules: the engine module's paths to try, in order.
    explicit WebEngineBrowser(QObject* parent = nullptr, const QStringList& modules = EngineModulePaths());
    ~WebEngineBrowser() override;
    QWidget* widget() override;
    void Navigate(const QString& address) override;
    void Back() override;
    void Forward() override;
    QString CurrentAddress() const override;
    void Prepare() override;
    void SetLanguage(const QString& code) override;
    void SetIdleText(const QString& text) override;

    // What shows the pages, once prepared: Qt WebEngine and its module's
    // file, or the simple page view and why the engine could not be loaded.
    QString viewNote() const override { return engineNote_; }
    bool engineLoaded() const { return view_ != nullptr; }

private:
    void ShowIdlePage();
    // Loads the engine's module and builds its view, once; when that fails
    // the simple page view (QtPageBrowser.h) takes its place.
    void Load();
    EngineView* View();
    bool idleShown_ = false;
    // The engine is loaded once the window is usable (Prepare), into a holder
    // that the window lays out at once; an address given before waits in
    // pending_. Back and forward load it at once.
    QWidget* holder_;
    std::unique_ptr<EngineView> view_;
    PageBrowser* fallback_ = nullptr;
    QStringList modules_;
    QString engineNote_;
    bool loaded_ = false;
    bool prepared_ = false;
    QString pending_;
};
#endif

class RecordingBrowser final : public Browser {
    Q_OBJECT
public:
    explicit RecordingBrowser(QObject* parent = nullptr);
    QWidget* widget() override;
    void Navigate(const QString& address) override;
    void Back() override;
    void Forward() override;
    QString CurrentAddress() const override;
    void SetIdleText(const QString& text) override;
    // What the page area shows now.
    QString shownText() const;

    // Every address given to Navigate, in order.
    QStringList navigations;

private:
    void Show();
    QLabel* label_;
    QStringList history_;
    int position_ = -1;
};

// The short local page an empty address shows: text, escaped, in a quiet paragraph.
QString IdlePageHtml(const QString& text);

// An address the browser fetches from a web server (http or https), not an
// empty page or a page of the program's own.
bool IsWebAddress(const QString& address);
// The address with the language asked for in its "lang=" parameter, when it
// has one; otherwise unchanged (the request's Accept-Language speaks then).
QString WithLanguage(const QString& address, const QString& code);

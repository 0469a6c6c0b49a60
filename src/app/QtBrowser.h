#pragma once
// The embedded web browser of the main window, behind the few operations the
// window uses: navigate, back, forward, current address and the
// navigate-complete signal. WebEngineBrowser is the real one (Qt WebEngine);
// RecordingBrowser is a light stand-in for window tests that only records
// the addresses it was given.
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class QLabel;
class QWebEngineView;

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
    // Called once the window is on the screen, after its start-up has been
    // queued: a browser that is slow to build builds itself here, while the
    // start-up waits on the module.
    virtual void Prepare() {}
    // The language pages are asked for in (the request's Accept-Language),
    // the two-letter code of the windows' language.
    virtual void SetLanguage(const QString& code) { language = code; }
    QString language = "en";

signals:
    // A navigation finished (also a failed one); the address is the current one.
    void navigateComplete(const QString& address);
};

// The browser area of the program: WebEngineBrowser where Qt WebEngine is
// built, else PageBrowser (QtPageBrowser.h).
Browser* NewBrowser();

#if MR561_WEBENGINE
class WebEngineBrowser final : public Browser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(QObject* parent = nullptr);
    QWidget* widget() override;
    void Navigate(const QString& address) override;
    void Back() override;
    void Forward() override;
    QString CurrentAddress() const override;
    void Prepare() override;
    void SetLanguage(const QString& code) override;

private:
    // Building the engine's view takes a good part of the program's start:
    // it is built on first need, in a holder that the window lays out at once.
    QWebEngineView* View();
    QWidget* holder_;
    QWebEngineView* view_ = nullptr;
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

    // Every address given to Navigate, in order.
    QStringList navigations;

private:
    void Show();
    QLabel* label_;
    QStringList history_;
    int position_ = -1;
};

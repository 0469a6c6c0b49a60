#pragma once
// The page engine behind the main window's browser area (Qt WebEngine). It
// lives in a module of its own, mr561ci-webengine, that the program loads once
// the window is usable: the engine's libraries are large, and linking them
// into the program would cost every start the time to load and relocate them
// before the first window. The seam is plain C++ (no signals, no meta
// objects), so that the module needs nothing of the program.
#include <QString>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

class QWidget;

class EngineView {
public:
    virtual ~EngineView() = default;
    // The view, a child of the parent given at creation.
    virtual QWidget* widget() = 0;
    virtual void SetUrl(const QUrl& url) = 0;
    virtual void SetHtml(const QString& html, const QUrl& base) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual QUrl Url() const = 0;
    // The languages pages are asked for in (the requests' Accept-Language).
    virtual void SetAcceptLanguage(const QString& code) = 0;
};

struct EngineHooks {
    // A navigation finished, also a failed one.
    std::function<void()> loadFinished;
    // A page certificate the system refused: true takes it (the settings' CA
    // file vouches for the chain, DER leaf first, on one of the service's hosts).
    std::function<bool(const std::vector<std::string>& derChain, const std::string& host)> vouchesForPage;
    // Where a clicked link goes (LinkRoute of QtBrowser.h: 0 inside, 1 the
    // system's browser, 2 nowhere), and the system's browser itself.
    std::function<int(const QUrl&)> routeOfLink;
    std::function<void(const QUrl&)> openOutside;
    // Whether a page at this address may run its scripts.
    std::function<bool(const QUrl&)> scriptsAllowed;
    // A line for the trace file.
    std::function<void(const std::string&)> trace;
};

// Changed whenever the two classes above change: a module of another build
// is refused rather than called through a different layout.
inline constexpr int kEngineViewAbi = 3;
inline constexpr const char* kEngineModule = "mr561ci-webengine";
inline constexpr const char* kEngineAbiSymbol = "mr561ci_engine_abi";
inline constexpr const char* kNewEngineViewSymbol = "mr561ci_new_engine_view";
using EngineAbiFunction = int (*)();
using NewEngineViewFunction = EngineView* (*)(QWidget* parent, const EngineHooks& hooks);

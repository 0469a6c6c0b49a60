/*
 * Decides where a clicked link goes, whether a page may run scripts and whether the CA file
 * vouches for a refused page, and hands these rules to the engine view as hooks. WebEngineBrowser
 * builds nothing until Prepare: an address given before waits in pending_, then Load tries each
 * engine module in order and builds its view inside holder_, or puts PageBrowser there when none
 * loads. Once loaded, Navigate, Back and Forward go to whichever of view_ and fallback_ Load made.
 * RecordingBrowser keeps a history list with a position and shows the current address in a label,
 * announcing completion later as a page load would.
 */
#include "gui/QtBrowser.h"

#include "platform/Deployment.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "webprogram/TlsTrust.h"

#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// The text is escaped, so markup in the idle text shows as written.
QString IdlePageHtml(const QString& text) {
    return "<html><body style=\"font-family: sans-serif; color: #444; margin: 3em;\">"
           "<p style=\"font-size: 15px;\">" +
           text.toHtmlEscaped() + "</p></body></html>";
}

void Browser::OpenOutside(const QUrl& address) {
    if (openExternally)
        openExternally(address);
    else
        QDesktopServices::openUrl(address);
}

// Both sides are lowered before comparing, so a link to an own host in capitals still stays
// inside. A link with no host never matches, even when an own address fails to parse and yields an
// empty host; it goes outside.
LinkRoute RouteOfLink(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    if (scheme != "http" && scheme != "https") return LinkRoute::Refused;
    const QString host = link.host().toLower();
    // The service's addresses are read at each call, so the route follows their current values.
    for (const std::string& own :
         {VHApi.apiAddress, VHApi.homePageAddress, Deployment().downloadPage, VHApi.instructionLink}) {
        const QString ownHost = QUrl(QString::fromStdString(own)).host().toLower();
        if (!host.isEmpty() && ownHost == host) return LinkRoute::Inside;
    }
    return LinkRoute::Outside;
}

bool PageScriptsAllowed(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (scheme == "https") return true;
    // The settings file is read at each call; a missing PAGESCRIPTS reads as 0. Schemes other than
    // https and http, such as file or about, never run scripts.
    return scheme == "http" && IniFile(SettingsFilePath()).ReadInteger("Server", "PAGESCRIPTS", 0) != 0;
}

bool CaFileVouchesForPage(const std::vector<std::string>& derChain, const std::string& host) {
    std::string why;
    const std::vector<std::string> service = {VHApi.apiAddress, VHApi.homePageAddress, Deployment().downloadPage};
    // The reason for a refusal is not used here. The instruction link counts for routing but is
    // not among the hosts the CA file may vouch for.
    return ChainTrustedByCaFile(derChain, host, VHApi.caFile, service, why);
}

#if MR561_WEBENGINE
#include "gui/QtEngineView.h"
#include "gui/QtPageBrowser.h"
#include "module/Udump.h"

#include <QCoreApplication>
#include <QLibrary>

Browser* NewBrowser() { return new WebEngineBrowser; }

QStringList EngineModulePaths() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + "/" + kEngineModule, dir + "/../lib/mr561ci/" + kEngineModule};
}

WebEngineBrowser::WebEngineBrowser(QObject* parent, const QStringList& modules)
    : Browser(parent), holder_(new QWidget), modules_(modules) {
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The engine's view (or the simple view) goes before the holder it lies in;
// the holder goes with the window that laid it out, or here when none did.
WebEngineBrowser::~WebEngineBrowser() {
    view_.reset();
    delete fallback_;
    if (!holder_->parent()) delete holder_;
}

QWidget* WebEngineBrowser::widget() { return holder_; }

void WebEngineBrowser::Load() {
    // Set before trying, so a failed load is never retried and a second call keeps what the first
    // built.
    if (loaded_) return;
    loaded_ = true;
    QStringList tried;
    for (const QString& path : modules_) {
        // The module stays loaded for the program's life: its view may be in use until the end.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            tried << module.errorString();
            continue;
        }
        const auto abi = reinterpret_cast<EngineAbiFunction>(module.resolve(kEngineAbiSymbol));
        const auto make = reinterpret_cast<NewEngineViewFunction>(module.resolve(kNewEngineViewSymbol));
        // A module without both symbols, or with another ABI number, is skipped and the next path
        // is tried.
        if (!abi || !make || abi() != kEngineViewAbi) {
            tried << module.fileName() + ": another build's engine module";
            continue;
        }
        EngineHooks hooks;
        // The hooks capture this; view_ is reset in the destructor before this goes away.
        hooks.loadFinished = [this] { emit navigateComplete(CurrentAddress()); };
        hooks.vouchesForPage = CaFileVouchesForPage;
        hooks.routeOfLink = [](const QUrl& link) { return static_cast<int>(RouteOfLink(link)); };
        hooks.openOutside = [this](const QUrl& address) { OpenOutside(address); };
        hooks.scriptsAllowed = PageScriptsAllowed;
        hooks.trace = [](const std::string& line) { Dump(line); };
        view_.reset(make(holder_, hooks));
        holder_->layout()->addWidget(view_->widget());
        // The language set before loading reaches the view here.
        view_->SetAcceptLanguage(language);
        engineNote_ = "Qt WebEngine (" + module.fileName() + ")";
        Dump("Page view: " + engineNote_.toStdString());
        return;
    }
    // Without the engine the pages are still shown, in the simple page view.
    fallback_ = new PageBrowser(this);
    fallback_->SetLanguage(language);
    fallback_->SetIdleText(idleText);
    connect(fallback_, &Browser::navigateComplete, this, &Browser::navigateComplete);
    holder_->layout()->addWidget(fallback_->widget());
    // With two failed paths, the note lists both errors separated by "; ".
    engineNote_ = "the simple page view: Qt WebEngine could not be loaded (" + tried.join("; ") + ")";
    Dump("Page view: " + engineNote_.toStdString());
}

EngineView* WebEngineBrowser::View() {
    Load();
    return view_.get();
}

void WebEngineBrowser::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // A null pending_ means nothing was given; an empty one still navigates, to the idle page.
    const QString pending = pending_;
    Load();
    if (!pending.isNull()) Navigate(pending);
}

void WebEngineBrowser::SetLanguage(const QString& code) {
    language = code;
    // Before the engine is loaded nothing is started for this: it takes the language when built.
    if (view_) view_->SetAcceptLanguage(code);
    if (fallback_) fallback_->SetLanguage(code);
}

void WebEngineBrowser::Navigate(const QString& address) {
    // Until the window is usable the page waits: the engine is loaded after that.
    if (!prepared_ && !loaded_) {
        // A null address is stored as "" so that it stays distinct from "nothing waits".
        pending_ = address.isNull() ? QString("") : address;
        return;
    }
    // No view means Load made fallback_ instead.
    if (!View()) return fallback_->Navigate(address);
    // An empty address shows the local page that says what to do next.
    idleShown_ = address.isEmpty();
    if (idleShown_) ShowIdlePage();
    else view_->SetUrl(QUrl::fromUserInput(address));
}

void WebEngineBrowser::SetIdleText(const QString& text) {
    Browser::SetIdleText(text);
    if (fallback_) fallback_->SetIdleText(text);
    if (idleShown_ && view_) ShowIdlePage();
}

void WebEngineBrowser::ShowIdlePage() { view_->SetHtml(IdlePageHtml(idleText), QUrl("about:blank")); }

void WebEngineBrowser::Back() {
    // Before Prepare, View() loads the engine at once.
    if (View()) view_->Back();
    else fallback_->Back();
}

void WebEngineBrowser::Forward() {
    if (View()) view_->Forward();
    else fallback_->Forward();
}

QString WebEngineBrowser::CurrentAddress() const {
    if (view_) return view_->Url().toString();
    if (fallback_) return fallback_->CurrentAddress();
    // Before loading, the address that waits is reported as current.
    return pending_;
}
#else
#include "gui/QtPageBrowser.h"

Browser* NewBrowser() { return new PageBrowser; }
#endif

RecordingBrowser::RecordingBrowser(QObject* parent) : Browser(parent), label_(new QLabel) {
    label_->setAlignment(Qt::AlignCenter);
    // Wrapped as the pages wrap their text: a long idle text never widens the window.
    label_->setWordWrap(true);
    label_->setStyleSheet("background: white; color: #666;");
}

QWidget* RecordingBrowser::widget() { return label_; }

void RecordingBrowser::Navigate(const QString& address) {
    navigations << address;
    // Forward history is dropped: with a, b, c at position 0, navigating to d leaves a, d at
    // position 1.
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
    // A page with an address keeps showing its address; only the empty page takes the new text.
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

QString WithLanguage(const QString& address, const QString& code) {
    // Every lang parameter after ? or & is rewritten: "x?a=1&lang=en#top" with "de" gives
    // "x?a=1&lang=de#top". A "lang=" after another character is left alone.
    static const QRegularExpression lang("([?&]lang=)[^&#]*", QRegularExpression::CaseInsensitiveOption);
    QString out = address;
    out.replace(lang, "\\1" + code);
    return out;
}

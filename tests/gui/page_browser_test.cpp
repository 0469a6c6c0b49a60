// The browser area without a web engine: pages, their images and links come
// over http, only http and https are fetched, and "Open in browser" hands
// the page's address to the system.
#include "GuiTest.h"

#include "gui/QtBrowser.h"
#include "gui/QtPageBrowser.h"
#include "module/Udump.h"
#include "service/Ctl_harlin.h"
#include "support/TestSupport.h"
#include "support/CaptureServer.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

// How long an awaited page, image or signal may take: the waits end at the
// event itself, and a busy machine (the suite run beside a build) takes its
// time; only a page that never comes runs into this.
constexpr int kEventWaitMs = 60000;

std::string Png() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string Path(const std::string& request) {
    const std::string line = CaptureServer::RequestLine(request);
    const size_t a = line.find(' '), b = line.find(' ', a + 1);
    return line.substr(a + 1, b - a - 1);
}

} // namespace

class PageBrowserTest : public QObject {
    Q_OBJECT
private slots:
#if MR561_WEBENGINE
    // Without the engine's module the window still shows its pages: the
    // simple page view takes the engine's place, and the trace says why.
    void withoutTheEngineModuleTheSimpleViewShowsThePages() {
        // The helper path does not exist, so loading the engine is bound to fail and the simple
        // page view must stand in.
        WebEngineBrowser browser(nullptr, {"/nonexistent/mr561ci-webengine"});
        QWidget* holder = browser.widget();
        browser.SetIdleText("Choose a car, then Programming.");
        // Navigating before Prepare decides nothing: the note stays empty, so the choice of view
        // is made only by Prepare.
        browser.Navigate(""); // before the window is usable: waits
        QVERIFY(browser.viewNote().isEmpty());
        // Prepare is where loading is attempted; after it the note names the failure and the path
        // that was tried.
        browser.Prepare();
        QVERIFY(!browser.engineLoaded());
        QVERIFY2(browser.viewNote().startsWith("the simple page view: Qt WebEngine could not be loaded (") &&
                     browser.viewNote().contains("/nonexistent/mr561ci-webengine"),
                 qPrintable(browser.viewNote()));
        auto* page = holder->findChild<QTextBrowser*>();
        QVERIFY(page);
        QVERIFY2(page->toPlainText().contains("Choose a car, then Programming."), qPrintable(page->toPlainText()));
    }

    // The engine itself: a page over plain http runs no script unless the
    // settings allow it; a page's script never opens the system's browser
    // nor takes the page area to another host (the trace says so); the
    // dealer's click opens one page outside, once.
    void scriptsRunOnlyWhereAllowedAndNeverOpenTheBrowser() {
        TempProgramFolder home;
        // Rewrites the whole INI with PAGESCRIPTS set to 0 or 1; the test calls it between
        // navigations and expects each new page to follow the value then written.
        auto settings = [&](int scripts) {
            WriteFile(home.file("mr561ci.INI"), "[Server]\nPAGESCRIPTS=" + std::to_string(scripts) + "\n");
        };
        SetDumpPath(home.file("trace.txt"));
        SetDumpEnabled(true);
        // The link covers the whole view, so the mouse click at (100,100) in a 400x300 widget
        // lands on it.
        const char* fill = "style='display:block;position:fixed;left:0;top:0;width:100%;height:100%'";
        CaptureServer server;
        // The scripted page asks for /ran as an image, which marks that its script ran; clicks its
        // outside link twice; and tries to move to another host after 50 ms. On /click, the user's
        // click is followed 20 ms later by a scripted click on a second link.
        server.SetHandler([&](const std::string& request) -> std::string {
            const std::string path = Path(request);
            // A prefix test, because Path keeps the query: "/scripted?again" still gets the
            // scripted page.
            if (path.rfind("/scripted", 0) == 0)
                return std::string("<!DOCTYPE html><html><body><a id=out href='http://evil.example/scripted' ") + fill +
                       ">out</a><script>new Image().src='/ran';"
                       "document.getElementById('out').click();document.getElementById('out').click();"
                       "setTimeout(function(){location.href='http://moved.example/';},50);</script></body></html>";
            if (path == "/click")
                return std::string("<!DOCTYPE html><html><body><a id=out href='http://evil.example/clicked' ") + fill +
                       " onclick=\"setTimeout(function(){document.getElementById('more').click();},20)\">out</a>"
                       "<a id=more href='http://evil.example/more'>more</a></body></html>";
            return "<p>x</p>";
        });
        VHApi.apiAddress = server.Url("/api");
        VHApi.homePageAddress = VHApi.instructionLink = "";
        // Counts the requests for /ran; each one is one page whose script ran.
        auto ran = [&] {
            size_t n = 0;
            for (const std::string& r : server.Requests()) n += Path(r) == "/ran";
            return n;
        };

        WebEngineBrowser browser(nullptr, {QString(MR561_BINARY_DIR) + "/mr561ci-webengine"});
        std::vector<QUrl> opened;
        // Collects the addresses the browser hands to the system instead of launching anything.
        browser.openExternally = [&](const QUrl& u) { opened.push_back(u); };
        QWidget* holder = browser.widget();
        // The widget is sized and shown so the page lays out and the later click has something to
        // hit.
        holder->resize(400, 300);
        holder->show();
        browser.Prepare();
        QVERIFY2(browser.engineLoaded(), qPrintable(browser.viewNote()));
        QSignalSpy done(&browser, &Browser::navigateComplete);

        settings(0);
        const QString plain = QString::fromStdString(server.Url("/scripted"));
        browser.Navigate(plain);
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kEventWaitMs);
        // The script's own timer is 50 ms, so a wait after navigateComplete is needed before "none
        // ran" means anything.
        QTest::qWait(500);
        QCOMPARE(ran(), size_t(0));

        settings(1);
        done.clear();
        browser.Navigate(plain + "?again");
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kEventWaitMs);
        // Exactly one: the first page with scripts off added none.
        QTRY_COMPARE_WITH_TIMEOUT(ran(), size_t(1), kEventWaitMs);
        QTest::qWait(500);
        // Neither scripted click nor the timed move had any effect: nothing opened outside and the
        // address is unchanged.
        QVERIFY(opened.empty());
        QCOMPARE(browser.CurrentAddress(), plain + "?again");
        const std::string trace = ReadFile(home.file("trace.txt"));
        QVERIFY2(trace.find("not opened, no click of the dealer's asked for it: http://evil.example/scripted") !=
                         std::string::npos &&
                     trace.find("http://moved.example/") != std::string::npos,
                 trace.c_str());

        // Switched off again, the next page runs none (the engine had them on).
        settings(0);
        done.clear();
        browser.Navigate(plain + "?off");
        // Also checking the address ties the signal to this page rather than to a late one from
        // the page before.
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && browser.CurrentAddress() == plain + "?off", kEventWaitMs);
        QTest::qWait(500);
        // Still one: the page after scripts were switched off ran nothing.
        QCOMPARE(ran(), size_t(1));

        settings(1);
        done.clear();
        const QString clickPage = QString::fromStdString(server.Url("/click"));
        browser.Navigate(clickPage);
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && browser.CurrentAddress() == clickPage, kEventWaitMs);
        // The click target is a focus proxy of one of the holder's children; when there are
        // several, the last one found is used.
        QWidget* target = nullptr;
        for (QWidget* w : holder->findChildren<QWidget*>())
            if (w->focusProxy()) target = w->focusProxy();
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 100));
        // Waits for the dealer's click, then waits longer so the scripted click 20 ms later would
        // show up if it were passed on.
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), size_t(1), kEventWaitMs);
        QTest::qWait(500);
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].toString(), QString("http://evil.example/clicked"));
        // Resets the trace globals so later cases do not write into this case's folder.
        SetDumpEnabled(false);
        SetDumpPath("");
    }
#endif
    void pagesImagesLinksAndHistory() {
        CaptureServer server;
        const std::string png = Png();
        server.SetHandler([&](const std::string& request) -> std::string {
            const std::string path = Path(request);
            // The relative src and href resolve against /p/start to /p/pic.png and /p/next; any
            // other path gets "unexpected", which shows a wrong resolution in the text.
            if (path == "/p/start") return "<h1>Welcome</h1><img src='pic.png'><a href='next'>on</a>";
            if (path == "/p/pic.png") return png;
            if (path == "/p/next") return "<p>Second page</p>";
            return "unexpected";
        });
        VHApi.apiAddress = server.Url("/api");
        PageBrowser browser;
        browser.SetLanguage("de");
        browser.widget()->resize(400, 300);
        browser.widget()->show();
        QSignalSpy done(&browser, &Browser::navigateComplete);
        const QString start = QString::fromStdString(server.Url("/p/start"));
        browser.Navigate(start);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kEventWaitMs);
        QCOMPARE(done.at(0).at(0).toString(), start);
        QVERIFY(browser.view()->toPlainText().contains("Welcome"));
        // The language set above goes out as the Accept-Language header, checked here on the last
        // request.
        QVERIFY(server.LastRequest().find("Accept-Language: de\r\n") != std::string::npos);
        // The image comes relative to the page and is laid into it.
        QTRY_VERIFY_WITH_TIMEOUT(!browser.view()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png")).isNull(), kEventWaitMs);

        // Emitting the signal stands for a click on the relative link "next" without any mouse
        // input.
        emit browser.view()->anchorClicked(QUrl("next"));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kEventWaitMs);
        QCOMPARE(browser.CurrentAddress(), QString::fromStdString(server.Url("/p/next")));
        QVERIFY(browser.view()->toPlainText().contains("Second page"));
        auto images = [&] {
            size_t n = 0;
            for (const std::string& r : server.Requests()) n += Path(r) == "/p/pic.png";
            return n;
        };
        // Going back shows the start page again, so a second image request is expected (count 2).
        browser.Back();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 3, kEventWaitMs);
        QCOMPARE(browser.CurrentAddress(), start);
        // The start page shown again asks for its image again.
        QTRY_COMPARE_WITH_TIMEOUT(images(), size_t(2), kEventWaitMs);
        browser.Forward();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 4, kEventWaitMs);
        QVERIFY(browser.view()->toPlainText().contains("Second page"));
        // Forward shows the page without an image, so the count stays at 2.
        QCOMPARE(images(), size_t(2)); // once per showing of the start page
    }

    void onlyHttpAndHttpsAreFetchedOrOpened() {
        PageBrowser browser;
        std::vector<QUrl> opened;
        browser.openExternally = [&](const QUrl& u) { opened.push_back(u); };
        QSignalSpy done(&browser, &Browser::navigateComplete);
        // Each refused address still ends with navigateComplete and a note in the view, and the
        // open button must not pass it on.
        const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x"};
        for (const char* address : refused) {
            browser.Navigate(address);
            QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kEventWaitMs);
            done.clear();
            QVERIFY2(browser.view()->toPlainText().contains("only http and https addresses are shown here"), address);
            browser.openInBrowserButton()->click();
        }
        QVERIFY(opened.empty());

        CaptureServer server;
        // The same body is returned for any path.
        server.Reply("<p>page</p>");
        browser.Navigate(QString::fromStdString(server.Url("/x")));
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kEventWaitMs);
        browser.openInBrowserButton()->click();
        // For a page that was shown, the button hands over exactly its address, once.
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].toString(), QString::fromStdString(server.Url("/x")));
    }

    // A clicked link stays in the page area only on the service's hosts;
    // another web page goes to the system's browser, and file:, javascript:
    // and data: go nowhere.
    void clickedLinksLeaveOnlyForTheSystemsBrowser() {
        CaptureServer server;
        server.Reply("<p>page</p>");
        VHApi.apiAddress = server.Url("/api");
        VHApi.homePageAddress = "https://pages.example/start";
        VHApi.instructionLink = "http://docs.example:8080/manual";
        struct Row {
            const char* link;
            LinkRoute route;
        } rows[] = {
            {"http://127.0.0.1:1/other-port", LinkRoute::Inside},
            {"https://PAGES.example/next", LinkRoute::Inside},
            {"http://docs.example/sheet8", LinkRoute::Inside},
            {"http://evil.example/", LinkRoute::Outside},
            {"https://127.0.0.1.evil.example/", LinkRoute::Outside},
            {"file:///etc/passwd", LinkRoute::Refused},
            {"javascript:alert(1)", LinkRoute::Refused},
            {"data:text/html,x", LinkRoute::Refused},
            {"ftp://127.0.0.1/x", LinkRoute::Refused},
        };
        for (const Row& r : rows) QVERIFY2(RouteOfLink(QUrl(r.link)) == r.route, r.link);

        PageBrowser browser;
        std::vector<QUrl> opened;
        browser.openExternally = [&](const QUrl& u) { opened.push_back(u); };
        QSignalSpy done(&browser, &Browser::navigateComplete);
        const QString start = QString::fromStdString(server.Url("/start"));
        browser.Navigate(start);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kEventWaitMs);
        // Taken before the clicks, so that the count can show none of them fetched anything.
        const size_t requests = server.RequestCount();
        for (const char* link : {"http://evil.example/x", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,x"})
            emit browser.view()->anchorClicked(QUrl(link));
        // Gives any queued navigation time to start before asserting that none did.
        QTest::qWait(50);
        QCOMPARE(done.count(), 1);
        QCOMPARE(browser.CurrentAddress(), start);
        QCOMPARE(server.RequestCount(), requests);
        // Of the four clicks, only the Outside link reaches openExternally; the Refused ones go
        // nowhere.
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].toString(), QString("http://evil.example/x"));
        // The relative link resolves against /start to /next and loads in the page area.
        emit browser.view()->anchorClicked(QUrl("next"));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kEventWaitMs);
        QCOMPARE(browser.CurrentAddress(), QString::fromStdString(server.Url("/next")));
    }

    void aFailedPageNamesTheAddressAndTheCause() {
        // A server opened and destroyed in this scope leaves a port with nothing listening, so the
        // connection attempt is refused.
        uint16_t port;
        {
            CaptureServer closed;
            port = closed.port();
        }
        PageBrowser browser;
        QSignalSpy done(&browser, &Browser::navigateComplete);
        const QString address = QString("http://127.0.0.1:%1/gone").arg(port);
        browser.Navigate(address);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kEventWaitMs);
        const QString text = browser.view()->toPlainText();
        QVERIFY2(text.contains("The page cannot be shown") && text.contains(address), qPrintable(text));
        // The cause is matched loosely, ignoring case, since only the word "refused" is expected
        // in the text.
        QVERIFY2(text.contains("refused", Qt::CaseInsensitive), qPrintable(text));
    }
};

GUI_TEST(PageBrowserTest);
#include "page_browser_test.moc"

// The real mr561-webservice program on a free loopback port, spoken to with
// the downloader's own HTTP client.
#include "ClientTexts.h"

#include "support/TestSupport.h"
#include "web/CXMLFile.h"
#include "webprogram/Request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace clienttexts;

namespace {

// Runs the service binary as a forked child whose config, database, port file and stdout all live
// in the given temporary folder, and reads the port it took from the port file. The destructor
// stops the child if Stop was not called. home_ is a reference, so the TempDir must outlive this
// object.
class ServiceProcess {
public:
    ServiceProcess(const TempDir& home, std::vector<std::string> extra) : home_(home) {
        WriteFile(home.file("deployment.ini"), ReadFile(std::string(MR561_SOURCE_DIR) + "/config/deployment.ini"));
        ::unlink(home.file("port").c_str());
        // With "--port 0" the chosen port is learned only through the file named by --port-file.
        std::vector<std::string> args = {std::string(MR561_BINARY_DIR) + "/mr561-webservice",
                                         "--home", home.path(), "--port", "0", "--port-file", home.file("port"),
                                         "--db", home.file("ws.db"), "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = ::fork();
        // Child side: stdout goes to a file that the test compares later. _exit(127) ends the
        // child if execv fails, without running the parent's destructors.
        if (pid_ == 0) {
            int out = ::open(home.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            std::vector<char*> argv;
            // execv needs a null-terminated array of non-const char*; data() points into the
            // child's copy of args.
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // Waits at most 200 × 25 ms = 5 s. The port is parsed only once the file ends with a
        // newline, so a half-written number is not read. On time-out port_ stays 0, which every
        // test checks with ASSERT_GT.
        for (int i = 0; i < 200 && port_ == 0; ++i) {
            std::string text = ReadFile(home.file("port"));
            if (!text.empty() && text.back() == '\n') port_ = std::stoi(text);
            else std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    ~ServiceProcess() {
        if (pid_ > 0 && !stopped_) Stop();
    }

    int port() const { return port_; }
    std::string Api() const { return "http://127.0.0.1:" + std::to_string(port_) + "/RA5VUVUZ/api/"; }

    // SIGTERM, then the exit status (-1 when it did not end in time).
    int Stop() {
        // Set before signalling, so the destructor never signals again, even when this returns -1.
        stopped_ = true;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            // Polls for up to 5 s. A normal exit gives its status; an end by signal gives -1.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        return -1;
    }

private:
    const TempDir& home_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool stopped_ = false;
};

// Sends the text as the form field A by POST (true) with the downloader's client. It expects the
// transfer itself to succeed, returns the body, and hands back the header on request.
std::string Post(const std::string& url, const std::string& text, std::string* header = nullptr) {
    Request r;
    std::string data = "A=" + text, head, body;
    int rc = r.SendRequest(true, url, data, head, body);
    EXPECT_EQ(rc, 0);
    if (header) *header = head;
    return body;
}

std::string Attr(const std::string& reply, const std::string& element, const std::string& attr) {
    CXMLFile doc;
    doc.Parse(reply);
    CXMLElement* e = doc.FindElement(element);
    return e ? e->GetAttributeText(attr) : "<none>";
}

TEST(WebServiceProgram, ServesTheClientOnAFreePortAndStopsOnSigterm) {
    TempDir home;
    {
        // The texts below carry a fixed time stamp: the strict reading of a
        // real service would refuse it as too old.
        ServiceProcess strict(home, {});
        ASSERT_GT(strict.port(), 0);
        // Without --lenient, the fixed time stamp in the texts is refused.
        EXPECT_EQ(Attr(Post(strict.Api(), SearchText()), "message", "var"), "Invalid time stamp");
        EXPECT_EQ(strict.Stop(), 0);
    }
    {
        ServiceProcess service(home, {"--lenient"});
        ASSERT_GT(service.port(), 0);
        // Even with --quiet, stdout carries exactly one line: "port N".
        EXPECT_EQ(ReadFile(home.file("stdout")), "port " + std::to_string(service.port()) + "\n");

        std::string header;
        std::string catalogue = Post(service.Api(), SearchText(), &header);
        // rfind at position 0 is a prefix test.
        EXPECT_EQ(header.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << header;
        ASSERT_NE(catalogue.find("<manufacturerlist>"), std::string::npos);
        EXPECT_EQ(catalogue.substr(catalogue.size() - 7), "</root>");

        // getcan, accomplish and done, as a programming runs them.
        std::string can = Post(service.Api(), GetCanText("10-101"));
        // The key from the getcan reply is what the accomplish request must quote.
        std::string key = Attr(can, "candata", "accomplishkey");
        ASSERT_FALSE(key.empty()) << can;
        EXPECT_NE(Attr(Post(service.Api(), AccomplishText(key)), "accomplishid", "var"), "<none>");
        // The first done report stored in this database is numbered 1.
        EXPECT_EQ(Attr(Post(service.Api(), DoneText("Alfa Romeo", "Giulietta", "x", "c3Z0")), "doneid", "var"), "1");

        // The same search by GET, the text in the address as it is.
        Request get;
        std::string data, head, body;
        // false selects GET. The search text goes into the query unencoded, and the body must
        // match the POST answer byte for byte.
        ASSERT_EQ(get.SendRequest(false, service.Api() + "?A=" + SearchText(), data, head, body), 0);
        EXPECT_EQ(body, catalogue);

        // A page, and the instruction link's page.
        data.clear();
        ASSERT_EQ(get.SendRequest(false, "http://127.0.0.1:" + std::to_string(service.port()) +
                                             "/RA5VUVUZ/customer/page/1A/", data, head, body), 0);
        EXPECT_NE(body.find("Cruise Point Benelux"), std::string::npos);

        EXPECT_EQ(service.Stop(), 0);
    }
    // A second start takes the same store, with a new published version.
    ServiceProcess again(home, {"--lenient", "--version", "3.70", "--fail-action", "getcan=No such model"});
    ASSERT_GT(again.port(), 0);
    EXPECT_EQ(Attr(Post(again.Api(), GetSvtText("LT", "CF", "Search")), "svtfile", "data"), "3.70");
    EXPECT_EQ(Attr(Post(again.Api(), GetCanText("10-101")), "message", "var"), "No such model");
    EXPECT_EQ(again.Stop(), 0);
}

TEST(WebServiceProgram, RefusesBadOptions) {
    // Each of these option sets must make the program exit with status 2. 70000 lies beyond the
    // 16-bit port range.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          std::vector<std::string>{"--dribble", "x"},
                                          std::vector<std::string>{"--status", "42"},
                                          std::vector<std::string>{"--tls-cert", "/nonexistent.pem"},
                                          std::vector<std::string>{"--tls-cert", "/nonexistent.pem", "--tls-key",
                                                                   "/nonexistent.key"},
                                          std::vector<std::string>{"--bogus"}}) {
        std::string cmd = std::string(MR561_BINARY_DIR) + "/mr561-webservice";
        for (auto& a : args) cmd += " " + a;
        // std::system returns a wait status, so it is decoded with WIFEXITED and WEXITSTATUS.
        int status = std::system((cmd + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << cmd;
    }
}

} // namespace

#include "webprogram/Request.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':';
}

// Digits after optional blanks and sign; none give 0.
uint16_t ParsePort(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        v = (v * 10 + (s[i] - '0')) & 0xFFFF;
    return static_cast<uint16_t>(negative ? 0x10000 - v : v);
}

// One socket, closed on every way out.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

    void Send(std::string_view piece) {
        while (!piece.empty()) {
            ssize_t n = ::send(fd_, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return; // a lost connection shows in the receives
            piece.remove_prefix(static_cast<size_t>(n));
        }
    }

    // Bytes received; 0 at the peer's close, -1 on time-out or error.
    ssize_t Receive(char* buf, size_t max) {
        for (;;) {
            ssize_t n = ::recv(fd_, buf, max, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }

private:
    int fd_;
};

std::optional<in_addr> LookUpIPv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return std::nullopt;
    in_addr addr = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
    ::freeaddrinfo(result);
    return addr;
}

// The Content-Length the header announces, when it holds a plain number.
std::optional<size_t> ContentLength(const std::string& header) {
    static constexpr std::string_view kName = "content-length:";
    size_t lineStart = 0;
    while (lineStart < header.size()) {
        size_t lineEnd = header.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = header.size();
        std::string_view line(header.data() + lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.size() < kName.size()) continue;
        bool match = true;
        for (size_t i = 0; i < kName.size() && match; ++i)
            match = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
        if (!match) continue;
        size_t i = kName.size();
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
        size_t v = 0;
        for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
            v = v * 10 + static_cast<size_t>(line[i] - '0');
            if (v > Request::kMaxBody) v = Request::kMaxBody;
        }
        return v;
    }
    return std::nullopt;
}

} // namespace

Request::Request() : contentType("application/x-www-form-urlencoded") {}

Request::UrlParts Request::SplitUrl(const std::string& url) {
    UrlParts parts;
    const std::string upper = Upper(url);
    size_t rest = 0;
    const size_t colon = upper.find(':');
    if (colon != std::string::npos) {
        parts.scheme = upper.substr(0, colon);
        rest = colon + 1;
    } else {
        parts.scheme = "HTTP";
    }
    if (upper.compare(rest, 2, "//") == 0) rest += 2;
    size_t hostEnd = rest;
    while (hostEnd < upper.size() && IsHostChar(upper[hostEnd])) ++hostEnd;
    parts.host = upper.substr(rest, hostEnd - rest);
    parts.path = url.substr(hostEnd);
    const size_t portColon = parts.host.find(':');
    if (portColon != std::string::npos) {
        parts.port = ParsePort(std::string_view(parts.host).substr(portColon + 1));
        parts.host.resize(portColon);
    }
    if (parts.scheme.size() > kMaxScheme) parts.scheme.resize(kMaxScheme);
    if (parts.host.size() > kMaxHost) parts.host.resize(kMaxHost);
    return parts;
}


// A host that drops the connection attempt silently must not hold the
// program for the system's two-minute connect limit.
static bool ConnectWithin(int fd, const sockaddr_in& sa, int timeoutMs) {
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (rc < 0 && (errno == EINPROGRESS || errno == EINTR)) {
        pollfd p{fd, POLLOUT, 0};
        do {
            rc = ::poll(&p, 1, timeoutMs);
        } while (rc < 0 && errno == EINTR);
        int err = 0;
        socklen_t len = sizeof err;
        if (rc == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) rc = 0;
        else rc = -1;
    }
    fcntl(fd, F_SETFL, flags);
    return rc == 0;
}

int Request::SendRequest(bool post, const std::string& url, std::string& data, std::string& header,
                         std::string& body) {
    std::string extraHeader;
    std::string_view requestBody;
    if (post) {
        extraHeader = "Content-Type: " + contentType + "\r\n";
        requestBody = data;
    }

    const UrlParts parts = SplitUrl(url);
    if (parts.scheme != "HTTP") return 1;

    Socket sock;
    if (sock.fd() < 0) return 3;

    timeval tv{};
    tv.tv_sec = receiveTimeoutMs / 1000;
    tv.tv_usec = (receiveTimeoutMs % 1000) * 1000;
    ::setsockopt(sock.fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);

    // An unknown host fails here: connecting to 0.0.0.0 would reach this machine.
    const std::optional<in_addr> addr = LookUpIPv4(parts.host);
    if (!addr) return 4;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(parts.port);
    sa.sin_addr = *addr;
    if (!ConnectWithin(sock.fd(), sa, connectTimeoutMs)) return 4;

    const std::string path = parts.path.empty() ? "/" : parts.path;
    std::vector<std::string> pieces;
    pieces.push_back(post ? "POST " : "GET ");
    pieces.push_back(path);
    pieces.push_back(" HTTP/1.0\r\n");
    pieces.push_back("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                     "application/vnd.ms-excel, application/msword, "
                     "application/vnd.ms-powerpoint, */*\r\n");
    pieces.push_back("Accept-Language: en-us\r\n");
    pieces.push_back("Accept-Encoding: gzip, deflate\r\n");
    pieces.push_back("User-Agent: Mozilla/4.0\r\n");
    if (!requestBody.empty())
        pieces.push_back("Content-Length: " + std::to_string(requestBody.size()) + "\r\n");
    pieces.push_back("Host: ");
    pieces.push_back(parts.host);
    pieces.push_back("\r\n");
    if (!extraHeader.empty()) pieces.push_back(extraHeader);
    pieces.push_back("\r\n");
    if (!requestBody.empty()) pieces.emplace_back(requestBody);

    std::string requestText;
    for (const std::string& piece : pieces) {
        sock.Send(piece);
        requestText += piece;
    }

    // The header one byte per receive, so that no body byte is taken here.
    std::string responseHeader;
    size_t lineLength = 0; // carriage returns not counted
    while (responseHeader.size() < kMaxHeader) {
        char ch;
        if (sock.Receive(&ch, 1) <= 0) break;
        responseHeader += ch;
        if (ch == '\n') {
            if (lineLength == 0) break;
            lineLength = 0;
        } else if (ch != '\r') {
            ++lineLength;
        }
    }

    // The body until the peer closes, a receive times out or the announced
    // length is in; a short piece is not the end, replies may come in dribbles.
    const size_t limit = ContentLength(responseHeader).value_or(kMaxBody);
    std::string responseBody;
    char buf[1023];
    while (responseBody.size() < limit) {
        const ssize_t n = sock.Receive(buf, std::min(sizeof buf, limit - responseBody.size()));
        if (n <= 0) break;
        responseBody.append(buf, static_cast<size_t>(n));
    }
    const size_t zero = responseBody.find('\0');
    if (zero != std::string::npos) responseBody.resize(zero);

    data = std::move(requestText);
    header = std::move(responseHeader);
    body = std::move(responseBody);
    return 0;
}

int Request::GetHostInfo(std::string& host, std::string& address, std::string& error) {
    char name[128] = {};
    if (::gethostname(name, sizeof name - 1) == 0) host = name;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* result = nullptr;
    const int rc = host.empty() ? EAI_NONAME : ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) {
        if (rc == EAI_NONAME)
            error = "Host not found";
        else if (rc == EAI_NODATA)
            error = "No data record found";
        else
            error = std::to_string(rc);
        return 1;
    }
    if (result->ai_canonname) host = result->ai_canonname;
    for (const addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, dotted,
                    sizeof dotted);
        address = dotted;
    }
    ::freeaddrinfo(result);
    return 0;
}

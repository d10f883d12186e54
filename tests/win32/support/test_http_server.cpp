/*
 * Serves scripted HTTP answers on the loopback address from one background thread, one connection
 * at a time. The constructor binds and listens before it starts the thread; the destructor signals
 * an event and closes the listener before it joins. Tests queue answers and read back requests
 * from their own thread, so a mutex guards the state both sides touch, and sending and waiting run
 * outside it. Later connections wait in the listen backlog while one is served, so a long stall or
 * tail delays them too.
 */
#include "test_http_server.h"

#include <ws2tcpip.h>

namespace mavo::test {

namespace {

struct WinsockStart {
    WinsockStart() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
};

// A client that connects and then never sends (or never reads) must not hold the server, and
// with it the destructor that joins it, until the test's time limit.
constexpr DWORD kConnectionTimeoutMs = 10000;

// The limit holds for each single recv or send, not for the whole connection. When it runs out the
// call fails, and the loops in Handle and SendTail end on that.
void BoundWaits(SOCKET connection) {
    const DWORD timeout = kConnectionTimeoutMs;
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
}

}  // namespace

std::string HttpResponse(std::string_view body, bool withLength, std::string_view status) {
    std::string answer = "HTTP/1.0 " + std::string(status) + "\r\n";
    // Without a length the client can tell the end of the body only by the hang-up. The size is in
    // bytes: "served" gives 6.
    if (withLength) answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += body;
    return answer;
}

HttpAnswer UncachedPage() {
    const std::string body = "<html><body>tutorial</body></html>";
    return {
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
        "Connection: close\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body};
}

// The event is manual-reset: once set it stays set, so a wait in SendTail, the stall and the check
// in Serve all see it.
TestHttpServer::TestHttpServer(std::uint16_t port)
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // A function-local static, so Winsock is started once, before the first socket call.
    static WinsockStart winsock;
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(port);
    int length = sizeof local;
    // A fixed port is taken again right after the last test let it go.
    const BOOL reuse = port != 0;
    if (listener_ != INVALID_SOCKET) {
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
                   sizeof reuse);
    }
    // getsockname puts the port the system picked into `local` when 0 was asked for. Any failure
    // leaves no listener, port 0 and no thread, which listening() shows.
    if (listener_ == INVALID_SOCKET ||
        bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(local.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    // Set before the join, since the thread may be in a stall or a tail and not in accept.
    SetEvent(stop_);
    if (listener_ != INVALID_SOCKET) closesocket(listener_);  // wakes the blocking accept
    if (thread_.joinable()) thread_.join();
    CloseHandle(stop_);
}

std::string TestHttpServer::Address(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void TestHttpServer::Answer(HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

std::vector<std::string> TestHttpServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> TestHttpServer::Paths() {
    std::vector<std::string> paths;
    for (const std::string& request : Requests()) {
        const std::size_t first = request.find(' ');
        // "GET /after HTTP/1.0" gives "/after". Without a first space `first + 1` wraps to 0, the
        // second search fails as well and the request is left out.
        const std::size_t second = request.find(' ', first + 1);
        if (first != std::string::npos && second != std::string::npos) {
            paths.push_back(request.substr(first + 1, second - first - 1));
        }
    }
    return paths;
}

bool TestHttpServer::Stalling() {
    std::lock_guard lock(mutex_);
    return stalling_;
}

std::size_t TestHttpServer::TailBytesSent() {
    std::lock_guard lock(mutex_);
    return tailBytesSent_;
}

void TestHttpServer::SendTail(SOCKET connection, const HttpAnswer& answer) {
    const std::string bytes(answer.endless ? 4096 : 1, 'x');
    // The wait is both the pace and the stop check; with 0 it returns at once, so an endless
    // answer runs at the speed of the client.
    while (WaitForSingleObject(stop_, answer.trickleMilliseconds) == WAIT_TIMEOUT) {
        const int put = send(connection, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (put <= 0) return;
        std::lock_guard lock(mutex_);
        tailBytesSent_ += static_cast<std::size_t>(put);
    }
}

void TestHttpServer::Serve() {
    for (;;) {
        SOCKET connection = accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET) return;
        BoundWaits(connection);
        Handle(connection);
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) return;
    }
}

void TestHttpServer::Handle(SOCKET connection) {
    std::string request;
    char buffer[4096];
    // A hang-up or timeout also ends the reading. What came so far, even nothing, is recorded and
    // uses up an answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    HttpAnswer answer;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (!answers_.empty()) {
            last_ = std::move(answers_.front());
            answers_.pop_front();
        }
        // Copied so that sending needs no lock. Before the first Answer call this is empty, and
        // the client just sees the connection close.
        answer = last_;
        // Set before the bytes go out, so a test that has received them finds Stalling() true.
        stalling_ = answer.stallMilliseconds > 0;
    }
    std::size_t sent = 0;
    while (sent < answer.bytes.size()) {
        const int put = send(connection, answer.bytes.data() + sent,
                             static_cast<int>(answer.bytes.size() - sent), 0);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
    }
    if (answer.trickleMilliseconds > 0 || answer.endless) SendTail(connection, answer);
    if (answer.stallMilliseconds > 0) {
        // The destructor's event cuts the stall short.
        WaitForSingleObject(stop_, answer.stallMilliseconds);
        std::lock_guard lock(mutex_);
        stalling_ = false;
    }
    shutdown(connection, SD_SEND);
    closesocket(connection);
}

}  // namespace mavo::test

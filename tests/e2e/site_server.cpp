/*
 * Serves HTTP on the loopback address from one background thread while the test thread sets the
 * answers. The constructor starts Winsock, gets a listening socket and only then launches the
 * thread; its loop takes one connection at a time, records the requested path and picks the answer
 * by that path. The answer settings and the recorded paths are shared between both threads under
 * mutex_. The destructor raises an atomic flag, which the accept loop and the trickle poll, and
 * joins the thread before it closes the listening socket.
 */
#include "e2e/site_server.h"

#include <ws2tcpip.h>

namespace mavo::e2e {

namespace {

constexpr char kTutorialPage[] =
    "<html><head><title>Mavo-Hosts</title></head><body><p>tutorial</p></body></html>";

std::string Response(const char* status, const std::string& type, const std::string& body) {
    return std::string("HTTP/1.0 ") + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

void SendAll(SOCKET socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so each round goes on at the first unsent one. An
        // error or a timeout drops the rest without a report.
        const int n = send(socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// A client that connects and then never sends (or never reads) must not hold the server, and
// with it the scenario that stops it, until the driver's time limit.
void BoundWaits(SOCKET client) {
    // Winsock takes these timeouts as a DWORD of milliseconds. They bound each single call, not
    // the whole exchange.
    const DWORD timeout = 10000;
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
}

// The request line's path, once the whole header has arrived; empty when it never does.
std::string ReadRequestPath(SOCKET client) {
    std::string request;
    char buffer[2048];
    // The search runs over all bytes so far, so a blank line split between two recv calls is still
    // found.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    const std::size_t end = request.find(' ', start + 1);
    if (end == std::string::npos) return {};
    // For "GET /a HTTP/1.0" start is 3 and end is 6, which gives two characters from index 4:
    // "/a".
    return request.substr(start + 1, end - start - 1);
}

SOCKET Listen(int port) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return listener;
    BOOL reuse = TRUE;  // connections of an earlier scenario may still linger in TIME_WAIT
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
               sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0) {
        // The constructor calls this again and again while the port is taken, so a failed try must
        // not keep its socket.
        closesocket(listener);
        return INVALID_SOCKET;
    }
    return listener;
}

}  // namespace

SiteServer::SiteServer() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    const int port = SitePort();
    if (port <= 0) return;
    // Another program's server may hold the port for a while (tests of the HTTP client use
    // the same one): wait for it rather than fail at once.
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while ((listener_ = Listen(port)) == INVALID_SOCKET && GetTickCount64() < deadline) Sleep(250);
    if (listener_ == INVALID_SOCKET) return;
    // Started last: Serve reads listener_ without the lock, so it must have its final value by
    // now.
    thread_ = std::thread(&SiteServer::Serve, this);
}

SiteServer::~SiteServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    WSACleanup();
}

void SiteServer::AnswerVersion(std::string body) {
    std::lock_guard lock(mutex_);
    version_ = std::move(body);
    // Answer looks at the trickle first, so one left from an earlier call would win over this
    // body.
    trickle_.reset();
}

void SiteServer::AnswerVersionWithNothing() {
    std::lock_guard lock(mutex_);
    // No value differs from an empty body: AnswerVersion("") still sends a 200 header with length
    // 0.
    version_.reset();
    trickle_.reset();
}

void SiteServer::AnswerVersionTrickling(std::string first, char byte, unsigned everyMs) {
    std::lock_guard lock(mutex_);
    version_ = std::move(first);
    // Set under the same lock as version_, because Answer dereferences the version whenever a
    // trickle is present.
    trickle_ = Trickle{byte, everyMs};
}

void SiteServer::SendTrickle(SOCKET client, Trickle trickle) const {
    for (;;) {
        // Waits in steps of 50 ms so that the destructor's join is not held for a whole interval;
        // 1000 ms makes 20 steps, 120 ms rounds up to 150.
        for (unsigned waited = 0; waited < trickle.everyMs; waited += 50) {
            if (stopping_) return;
            Sleep(50);
        }
        if (send(client, &trickle.byte, 1, 0) != 1) return;
    }
}

std::vector<std::string> SiteServer::requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so callers can walk it while the server thread appends.
    return requests_;
}

bool SiteServer::Requested(const std::string& path) const {
    for (const std::string& request : requests()) {
        if (request == path) return true;
    }
    return false;
}

bool SiteServer::WaitForRequest(const std::string& path, unsigned timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!Requested(path)) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
    return true;
}

// One connection at a time is plenty: the program makes one request at start and the browser
// one or two more for the tutorial.
void SiteServer::Serve() {
    while (!stopping_) {
        // select overwrites the set, so it is rebuilt each round; the 50 ms limit lets an idle
        // loop notice stopping_.
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener_, &ready);
        timeval wait{0, 50 * 1000};
        if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) continue;
        BoundWaits(client);
        Answer(client);
        shutdown(client, SD_SEND);
        closesocket(client);
    }
}

void SiteServer::Answer(SOCKET client) {
    const std::string path = ReadRequestPath(client);
    std::optional<std::string> version;
    std::optional<Trickle> trickle;
    {
        // Copies the settings and frees the lock before any sending. An endless trickle under the
        // lock would block every call that sets answers or reads requests.
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        version = version_;
        trickle = trickle_;
    }
    if (path == kVersionPath && trickle) {
        SendAll(client, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + *version);
        SendTrickle(client, *trickle);
    } else if (path == kVersionPath) {
        if (version) SendAll(client, Response("200 OK", "text/plain", *version));
    } else if (path == kTutorialPath) {
        SendAll(client, Response("200 OK", "text/html", kTutorialPage));
    } else {
        SendAll(client, Response("404 Not Found", "text/plain", "not here"));
    }
}

}  // namespace mavo::e2e

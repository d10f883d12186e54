// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one fixed page and
// records the request paths it saw, in order.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mavo::test {

// One background thread answers connections one after another, while the test thread only reads
// port() and paths(). The constructor finishes the listening socket before it starts the thread,
// so Serve works with a listener_ and port_ that no longer change. After that the two threads
// share only stop_, which is atomic, and paths_, which mutex_ guards.
class LoopbackServer {
  public:
    // Listens on `port`, or on a free port when it is 0; port() is 0 when it could not listen.
    explicit LoopbackServer(unsigned short port = 0) {
        WSADATA data;
        // When this fails, started_ stays false and the destructor leaves out WSACleanup, which
        // must pair with a successful WSAStartup.
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
        started_ = true;
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (listener_ == INVALID_SOCKET) return;
        if (port != 0) {
            // We close each answered connection first, so a fixed port of an earlier run may
            // still sit in TIME_WAIT.
            const BOOL reuse = TRUE;
            setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
                       sizeof reuse);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        int length = sizeof address;
        // getsockname reads the address back after bind, because with port 0 the system picks the
        // number during bind. A failure in the chain leaves port_ at 0 and the thread unstarted,
        // and the destructor still closes the socket.
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        stop_ = true;
        // The join comes before closesocket because Serve still uses listener_ in select and
        // accept. An idle thread sees the flag within about 50 ms, the select timeout.
        if (thread_.joinable()) thread_.join();
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
        if (started_) WSACleanup();
    }

    unsigned short port() const { return port_; }
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

  private:
    void Serve() {
        while (!stop_) {
            // select overwrites the set with the sockets that are ready, so it is built anew for
            // each pass.
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(listener_, &readable);
            timeval wait{0, 50 * 1000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
            SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) continue;
            Answer(client);
            closesocket(client);
        }
    }

    void Answer(SOCKET client) {
        std::string request;
        char buffer[2048];
        // A request can arrive in several pieces, so reading goes on until the blank line that
        // ends the headers, or until the client stops sending.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // For "GET /a.zip HTTP/1.1" first is 3 and second is 10, so substr(4, 6) gives "/a.zip".
        // Without a space, first + 1 wraps to 0 and the test below returns without an answer.
        const std::size_t first = request.find(' ');
        const std::size_t second = request.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) return;
        {
            // The path is stored before the answer goes out, so a client that has its page can
            // already find the path in paths().
            std::lock_guard lock(mutex_);
            paths_.push_back(request.substr(first + 1, second - first - 1));
        }
        const std::string body = "<html><body>tutorial</body></html>";
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
            "Connection: close\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        send(client, answer.data(), static_cast<int>(answer.size()), 0);
    }

    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace mavo::test

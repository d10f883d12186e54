// The tests' own HTTP server: a client that goes silent must not hold it.
#include <gtest/gtest.h>

#include <string>

#include "win32/support/test_http_server.h"

namespace mavo::test {
namespace {

// A socket of ours connected to the server, closed with its scope.
class Client {
  public:
    explicit Client(std::uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(port);
        connected_ = socket_ != INVALID_SOCKET &&
                     connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~Client() {
        if (socket_ != INVALID_SOCKET) closesocket(socket_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }

    // Sends the request and reads until the server hangs up, or until `boundMs` passes without
    // a byte.
    std::string Ask(const std::string& request, DWORD boundMs) {
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&boundMs),
                   sizeof boundMs);
        send(socket_, request.data(), static_cast<int>(request.size()), 0);
        std::string answer;
        char buffer[1024];
        for (int got; (got = recv(socket_, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer;
    }

  private:
    SOCKET socket_;
    bool connected_ = false;
};

TEST(TestHttpServer, AClientThatNeverSendsDoesNotHoldTheOthers) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    server.Answer({HttpResponse("served")});
    // The server takes connections in the order they came: the silent one first.
    Client silent(server.port());
    ASSERT_TRUE(silent.connected());
    Client asking(server.port());
    ASSERT_TRUE(asking.connected());
    const std::string answer = asking.Ask("GET /after HTTP/1.0\r\n\r\n", 30000);
    EXPECT_NE(std::string::npos, answer.find("served"))
        << "expected the answer once the silent client was given up, got \"" << answer << "\"";
}

}  // namespace
}  // namespace mavo::test

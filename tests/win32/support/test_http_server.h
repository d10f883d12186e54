// A tiny HTTP server on 127.0.0.1 for the tests: it records each request as it arrives and
// answers it with bytes the test chose, or with silence.
#pragma once

#include <windows.h>
#include <winsock2.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mavo::test {

struct HttpAnswer {
    std::string bytes;            // sent as they are once the request has arrived
    DWORD stallMilliseconds = 0;  // then the server waits this long before it hangs up
    // Then, instead of a stall, one more byte "x" every so often, or with 0 and `endless` as fast
    // as the client takes them, until the client hangs up or the server ends.
    DWORD trickleMilliseconds = 0;
    bool endless = false;
};

// A complete answer: status line, Content-Length (unless left out) and the body.
std::string HttpResponse(std::string_view body, bool withLength = true,
                         std::string_view status = "200 OK");

// A small HTML page that a browser may keep no copy of, so that every navigation asks again.
HttpAnswer UncachedPage();

class TestHttpServer {
  public:
    explicit TestHttpServer(std::uint16_t port = 0);  // 0: any free port
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool listening() const { return listener_ != INVALID_SOCKET; }
    std::uint16_t port() const { return port_; }
    std::string Address(std::string_view path) const;  // "http://127.0.0.1:port" + path

    // Each connection takes the next answer; once they are used up it gets the last one again.
    void Answer(HttpAnswer answer);
    std::vector<std::string> Requests();  // the raw request heads, in order of arrival
    std::vector<std::string> Paths();     // the paths of their request lines
    bool Stalling();                      // a stall is going on at this moment
    std::size_t TailBytesSent();          // bytes of trickles and endless answers so far

  private:
    void Serve();
    void Handle(SOCKET connection);
    void SendTail(SOCKET connection, const HttpAnswer& answer);

    SOCKET listener_ = INVALID_SOCKET;
    std::uint16_t port_ = 0;
    HANDLE stop_;
    std::mutex mutex_;
    std::deque<HttpAnswer> answers_;
    HttpAnswer last_;
    std::vector<std::string> requests_;
    bool stalling_ = false;
    std::size_t tailBytesSent_ = 0;
    std::thread thread_;
};

}  // namespace mavo::test

// The version and tutorial site, served by the driver itself on 127.0.0.1, so every scenario
// decides what the program gets at start.
//
//   SiteServer site;                          // listens on 127.0.0.1:SitePort()
//   site.AnswerVersion("1");                  // the body of /soft/othost/othost.txt
//   site.AnswerVersionWithNothing();          // close the connection without a byte
//   site.AnswerVersionTrickling("2", '.', 1000);  // "2", then a "." every second, endlessly
//   ... start the program ...
//   site.Requested("/soft/othost/jiaocheng.html")
#pragma once

#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "win32/support/site_port.h"

namespace mavo::e2e {

inline constexpr char kVersionPath[] = "/soft/othost/othost.txt";
inline constexpr char kTutorialPath[] = "/soft/othost/jiaocheng.html";

// The port of the site host that the program under test was built with.
using test::SitePort;

class SiteServer {
  public:
    SiteServer();
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    bool listening() const { return listener_ != INVALID_SOCKET; }

    void AnswerVersion(std::string body);
    void AnswerVersionWithNothing();
    // Headers without a length and `first`, then one `byte` every `everyMs` until the client hangs
    // up or the server ends: a site that keeps the request alive for ever.
    void AnswerVersionTrickling(std::string first, char byte, unsigned everyMs);

    // Paths of the requests so far, in order; whether one of them is `path`.
    std::vector<std::string> requests() const;
    bool Requested(const std::string& path) const;
    // Waits up to `timeoutMs` for a request of `path`.
    bool WaitForRequest(const std::string& path, unsigned timeoutMs) const;

  private:
    struct Trickle {
        char byte;
        unsigned everyMs;
    };

    void Serve();
    void Answer(SOCKET client);
    void SendTrickle(SOCKET client, Trickle trickle) const;

    SOCKET listener_ = INVALID_SOCKET;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::optional<std::string> version_;  // nothing: the connection is closed unanswered
    std::optional<Trickle> trickle_;      // after version_, when set
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace mavo::e2e

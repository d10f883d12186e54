// Makes url_recorder.exe (built beside the test programs) the http and https handler of the
// prefix for as long as it lives, so a test can see exactly which address the shell opened.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace mavo::test {

class ShellOpenRecorder {
  public:
    ShellOpenRecorder();
    ~ShellOpenRecorder();  // the handlers the prefix had come back
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    bool ready() const { return ready_; }

    // The address of the next open, as the handler received it (GBK bytes); nothing when no open
    // arrived within `milliseconds`.
    std::optional<std::string> NextAddress(DWORD milliseconds = 10000);
    // The whole command line of the handler, for a failure message.
    const std::string& lastCommandLine() const { return lastCommandLine_; }

  private:
    bool ready_ = false;
    std::wstring recorder_, record_;
    std::optional<std::wstring> oldHttp_, oldHttps_;
    std::string lastCommandLine_;
};

}  // namespace mavo::test

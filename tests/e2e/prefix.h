// What the driver sets up in the Wine prefix before a scenario: the hosts file and a recorder
// in place of the browser.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace mavo::e2e {

// %windir%\system32\drivers\etc\hosts of this prefix: the file the program reads and saves.
std::wstring HostsPath();
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::optional<std::string> ReadBytes(const std::wstring& path);  // nothing when missing
// The file's time of last change, for "not written" checks.
std::optional<FILETIME> LastWrite(const std::wstring& path);

// Makes e2e_url_recorder.exe (beside the driver) the http and https handler of the prefix for
// as long as it lives, so ShellExecute "open" of an address runs it instead of winebrowser.
class UrlRecorder {
  public:
    UrlRecorder();
    ~UrlRecorder();  // the handlers the prefix had come back
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    bool ready() const { return ready_; }
    // The addresses opened so far, in order (UTF-8, as the recorder logged them).
    std::vector<std::string> Opened() const;
    // Waits up to `timeoutMs` for at least `count` opened addresses.
    std::vector<std::string> WaitForOpened(std::size_t count, DWORD timeoutMs) const;

  private:
    bool ready_ = false;
    std::wstring log_;
    std::optional<std::wstring> oldHttp_, oldHttps_;
};

}  // namespace mavo::e2e

// MavoHosts.exe as a child process of the driver, and its windows as a user finds them.
//
//   ProgramUnderTest program;               // CreateProcess of MavoHosts.exe beside the driver
//   HWND main = program.WaitForMainWindow();
//   ClickCentre(program.Unit("读取HOST"));   // unit n of the form is control 1000 + n
//   DWORD code = program.WaitForExit();
#pragma once

#include <windows.h>

#include <string>

namespace mavo::e2e {

inline constexpr wchar_t kMainTitle[] = L"Mavo-Hosts  -  管理编辑软件";
inline constexpr wchar_t kTutorialTitle[] = L"只有你想不到,没有我做不到!";

// A file beside the driver's executable.
std::wstring BesideDriver(const wchar_t* name);

class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const std::wstring& exe = BesideDriver(L"MavoHosts.exe"),
                              const std::wstring& arguments = L"");
    ~ProgramUnderTest();  // a program still running is ended
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool started() const { return process_ != nullptr; }
    HANDLE process() const { return process_; }
    DWORD id() const { return processId_; }

    // The main window once it exists (shown or not); null after the time-out.
    HWND FindMainWindow(DWORD timeoutMs = 20000) const;
    // The main window once it is visible; null after the time-out.
    HWND WaitForMainWindow(DWORD timeoutMs = 20000) const;
    HWND FindWindowTitled(const wchar_t* title, DWORD timeoutMs) const;

    // A unit of MainWindow by its name in the form.
    HWND Unit(const char* name) const;

    // The exit code once the process has ended; STILL_ACTIVE after the time-out.
    DWORD WaitForExit(DWORD timeoutMs = 10000);
    bool running() const;

  private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

}  // namespace mavo::e2e

/*
 * Runs the program as a child process and finds its windows by polling. The constructor stores the
 * process handle and ID on which the other methods rest; after a failed start running() is false,
 * so the window searches give up early. Unit names become control IDs through the form table built
 * into the driver.
 */
#include "e2e/program_under_test.h"

#include "app/main_window.h"
#include "e2e/user.h"
#include "runtime/win32/window_system.h"

namespace mavo::e2e {

std::wstring BesideDriver(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1) + name;
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& exe, const std::wstring& arguments) {
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    const std::wstring folder = exe.substr(0, exe.rfind(L'\\') + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
        return;
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
}

ProgramUnderTest::~ProgramUnderTest() {
    if (process_ == nullptr) return;
    if (running()) {
        // Termination is asynchronous; the wait gives the process time to be gone before the next
        // one starts.
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

bool ProgramUnderTest::running() const {
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

HWND ProgramUnderTest::FindWindowTitled(const wchar_t* title, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = FindTopLevel(processId_, kFormWindowClass, title);
            // An ended process will show no window, so the rest of the time-out is saved.
            return found != nullptr || !running();
        },
        timeoutMs);
    return found;
}

HWND ProgramUnderTest::FindMainWindow(DWORD timeoutMs) const {
    return FindWindowTitled(kMainTitle, timeoutMs);
}

HWND ProgramUnderTest::WaitForMainWindow(DWORD timeoutMs) const {
    HWND main = nullptr;
    WaitFor(
        [&] {
            // Looked up afresh in each round, as the window can exist for a while before it is
            // visible.
            main = FindTopLevel(processId_, kFormWindowClass, kMainTitle);
            return (main != nullptr && IsWindowVisible(main)) || !running();
        },
        timeoutMs);
    return main != nullptr && IsWindowVisible(main) ? main : nullptr;
}

HWND ProgramUnderTest::Unit(const char* name) const {
    HWND main = FindTopLevel(processId_, kFormWindowClass, kMainTitle);
    const int index = FindUnit(kMainWindowForm, name);
    if (main == nullptr || index < 0) return nullptr;
    return GetDlgItem(main, kFirstUnitControlId + index);
}

DWORD ProgramUnderTest::WaitForExit(DWORD timeoutMs) {
    if (process_ == nullptr) return STILL_ACTIVE;
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

}  // namespace mavo::e2e

// The real backend: Win32 windows and controls, WinINet, the shell, JScript and the WebBrowser.
// The overrides are spread over files named for what they do; see the comments below.
#pragma once

#include <windows.h>

#include <memory>

#include "runtime/platform.h"
#include "runtime/win32/scoped_handles.h"

namespace mavo {

class ScriptHost;
class WindowSystem;  // window_system.h: forms as real windows, the message loops

class Win32Platform final : public Platform {
  public:
    explicit Win32Platform(HINSTANCE instance);
    ~Win32Platform() override;

    // win32_platform.cpp
    void InitializeOle() override;
    void MakeExecutableFolderCurrent() override;
    BoxButton RunMessageBox(std::string_view text, std::string_view caption,
                            std::uint32_t flags) override;
    void ShowFatalErrorBox(std::string_view text) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

    // window_system.cpp and the unit files it uses
    bool CreateFormWindow(WindowId window, const FormDef& form, bool modal) override;
    void ShowFormWindow(WindowId window) override;
    void DestroyFormWindow(WindowId window) override;
    bool FormWindowExists(WindowId window) override;
    bool IsFormWindowEnabled(WindowId window) override;
    void EnableFormWindow(WindowId window, bool enable) override;
    Text GetUnitText(WindowId window, int unit) override;
    void SetUnitText(WindowId window, int unit, std::string_view text) override;
    std::int32_t EditTextPositions(WindowId window, int unit) override;
    void SelectEditRange(WindowId window, int unit, std::int32_t start, std::int32_t end) override;
    AddressFields GetAddressFields(WindowId window, int unit) override;
    bool CanFocusUnit(WindowId window, int unit) override;
    void FocusUnit(WindowId window, int unit) override;
    std::intptr_t SendUnitMessage(WindowId window, int unit, std::uint32_t message,
                                  std::intptr_t wParam, std::intptr_t lParam) override;
    void SetStatusPaneText(WindowId window, int unit, int pane, std::string_view text) override;
    bool ScriptAddCode(WindowId window, int unit, std::string_view code) override;
    Text ScriptRun(WindowId window, int unit, std::string_view procedure) override;
    void RunMessageLoop() override;
    void RunModalLoop(WindowId window) override;
    void PostQuit(int exitCode) override;

    // environment.cpp
    Text ReadEnvironmentVariable(std::string_view name) override;
    // files.cpp
    ByteSet* ReadFileBytes(std::string_view path) override;
    bool WriteFileBytes(std::string_view path, std::span<const unsigned char> bytes) override;
    // internet.cpp
    ByteSet* HttpReadFile(std::string_view address) override;
    // shell.cpp
    void OpenWebPage(std::string_view address) override;
    // dll_call.cpp
    void* ResolveDllFunction(const char* dll, const char* function) override;
    std::intptr_t CallDllFunction(void* function, std::span<const std::intptr_t> args,
                                  bool* stackBalanced) override;

    HINSTANCE instance() const { return instance_; }

  private:
    ScriptHost* ScriptOf(WindowId window, int unit);  // unit_access.cpp

    HINSTANCE instance_;
    ScopedOle ole_;  // declared first: OLE controls in the windows go before OLE itself
    std::unique_ptr<WindowSystem> windows_;
};

}  // namespace mavo

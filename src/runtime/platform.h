// The platform interface under the runtime seam: what a backend does for the runtime. The Win32
// backend drives real windows; the headless backend keeps everything in memory for unit tests.
//
// Texts cross as GBK bytes. Values returned as Text or ByteSet* are new on the runtime heap.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/address_text.h"
#include "runtime/form.h"
#include "runtime/value.h"

namespace mavo {

// Button identifiers as the platform's message box reports them.
enum class BoxButton {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Start-up steps of loading the program data.
    virtual void InitializeOle() = 0;
    virtual void MakeExecutableFolderCurrent() = 0;

    // Windows. A window is built hidden with all its units; a modal one is owned by the runtime's
    // own hidden window. A failed build leaves nothing behind.
    virtual bool CreateFormWindow(WindowId window, const FormDef& form, bool modal) = 0;
    virtual void ShowFormWindow(WindowId window) = 0;  // shows, activates, focuses
    virtual void DestroyFormWindow(WindowId window) = 0;
    virtual bool FormWindowExists(WindowId window) = 0;
    virtual bool IsFormWindowEnabled(WindowId window) = 0;
    virtual void EnableFormWindow(WindowId window, bool enable) = 0;

    // Units, by index in their form.
    virtual Text GetUnitText(WindowId window, int unit) = 0;  // absent when empty
    virtual void SetUnitText(WindowId window, int unit, std::string_view text) = 0;
    virtual std::int32_t EditTextPositions(WindowId window, int unit) = 0;
    virtual void SelectEditRange(WindowId window, int unit, std::int32_t start,
                                 std::int32_t end) = 0;
    virtual AddressFields GetAddressFields(WindowId window, int unit) = 0;
    virtual bool CanFocusUnit(WindowId window, int unit) = 0;  // visible and enabled now
    virtual void FocusUnit(WindowId window, int unit) = 0;
    virtual std::intptr_t SendUnitMessage(WindowId window, int unit, std::uint32_t message,
                                          std::intptr_t wParam, std::intptr_t lParam) = 0;
    virtual void SetStatusPaneText(WindowId window, int unit, int pane, std::string_view text) = 0;
    virtual bool ScriptAddCode(WindowId window, int unit, std::string_view code) = 0;
    virtual Text ScriptRun(WindowId window, int unit, std::string_view procedure) = 0;

    // Message loops. RunMessageLoop returns at the quit message; RunModalLoop returns when the
    // window is gone or a quit message arrives, which then stays queued.
    virtual void RunMessageLoop() = 0;
    virtual void RunModalLoop(WindowId window) = 0;
    virtual void PostQuit(int exitCode) = 0;

    // Commands.
    virtual BoxButton RunMessageBox(std::string_view text, std::string_view caption,
                                    std::uint32_t flags) = 0;
    virtual void ShowFatalErrorBox(std::string_view text) = 0;  // "错误", error icon, no owner
    [[noreturn]] virtual void ExitProcess(int exitCode) = 0;
    virtual Text ReadEnvironmentVariable(std::string_view name) = 0;
    virtual ByteSet* ReadFileBytes(std::string_view path) = 0;
    virtual bool WriteFileBytes(std::string_view path, std::span<const unsigned char> bytes) = 0;
    virtual ByteSet* HttpReadFile(std::string_view address) = 0;
    virtual void OpenWebPage(std::string_view address) = 0;

    // Declared Windows functions: the address, or null when the DLL or function is missing; a call
    // reports whether the stack stood where it was before.
    virtual void* ResolveDllFunction(const char* dll, const char* function) = 0;
    virtual std::intptr_t CallDllFunction(void* function, std::span<const std::intptr_t> args,
                                          bool* stackBalanced) = 0;
};

}  // namespace mavo

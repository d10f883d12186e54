// Answers a message box from a second thread while the thread under test waits inside it.
//
//   MessageBoxWatcher watcher(L"信息：", BoxAnswer::Cancel);
//   ... code that shows the box ...
//   const SeenBox box = watcher.Wait();   // what the box showed; found is false on a time-out
//
// The box is found by its caption among the dialog windows (class #32770) of one process: this
// one, or a child that the test started (the box of its fatal error, say).
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace mavo::test {

enum class BoxAnswer {
    Ok,        // presses OK
    Cancel,    // presses Cancel
    Yes,       // presses Yes
    No,        // presses No
    Escape,    // the Esc key, sent to the box's focused button
    CloseBox,  // the close box: WM_SYSCOMMAND SC_CLOSE, as a click on it sends
    None,      // reads the box and leaves it open
};

struct SeenBox {
    bool found = false;
    std::wstring caption;
    std::wstring text;                  // the message
    std::vector<std::wstring> buttons;  // captions, in window order
    LONG_PTR style = 0;                 // the box window's style bits
    HWND owner = nullptr;               // GetWindow(box, GW_OWNER)
    bool hasErrorIcon = false;          // an icon static is shown (any icon)
};

class MessageBoxWatcher {
  public:
    MessageBoxWatcher(std::wstring caption, BoxAnswer answer, DWORD timeoutMs = 20000)
        : MessageBoxWatcher(GetCurrentProcessId(), std::move(caption), answer, timeoutMs) {}
    MessageBoxWatcher(DWORD processId, std::wstring caption, BoxAnswer answer,
                      DWORD timeoutMs = 20000);
    ~MessageBoxWatcher();  // waits for the thread
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // Waits until the box has been seen and answered, or the time-out passed.
    SeenBox Wait();

  private:
    void Run(DWORD processId, std::wstring caption, BoxAnswer answer, DWORD timeoutMs);

    std::thread thread_;
    SeenBox seen_;
};

// Reads an open box without answering it; found is false for a null box.
SeenBox ReadMessageBox(HWND box);
// The box of process `processId` with this caption, or null.
HWND FindMessageBox(DWORD processId, const std::wstring& caption);

}  // namespace mavo::test

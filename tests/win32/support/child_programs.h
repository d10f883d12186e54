// Small programs that this test executable runs as child processes, for what can only be seen
// from outside a process: its exit code and whether its exit routine ran.
//
//   HANDLE child = StartChild(L"normal", logPath);   // this executable with --child=normal
//   ... close its window or answer its box ...
//   DWORD code = WaitForChild(child, 10000);         // STILL_ACTIVE when it did not end
//
// Children: "normal" shows the window titled kChildWindowTitle and ends when it is closed;
// "fatal" raises runtime error 6 after registering its exit routine; "fatal-message" ends with
// the runtime's own error "载入启动窗口失败"; "wrong-property" writes a property that its window's
// button does not have; "program" runs the real ProgramStart with the real program data,
// answering the update prompt with Cancel; "missing-function" and "missing-library" call a
// declared function that cannot be found; "stack-cdecl" (a cdecl function) and
// "stack-extra-argument" (a Windows function given one argument too many) make a declared call
// that leaves the stack out of place; "out-of-memory" asks a standard container for
// kHugeRequest bytes, and "heap-out-of-memory" asks the runtime heap for 5000 bytes under a test
// limit of 4096. Each exit routine call appends the line "exit" to the log file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <limits>
#include <string>

namespace mavo::test {

inline constexpr int kNoChild = -0x4D41;
inline constexpr wchar_t kChildWindowTitle[] = L"Mavo-Hosts child";
// More than any process can be given, in either bitness, and still a size a vector may ask for.
inline constexpr std::size_t kHugeRequest = std::numeric_limits<std::size_t>::max() / 2;

// Runs the child that --child=NAME asks for and gives its exit code; kNoChild without one.
int RunChildProgramIfAsked(int argc, char** argv);

// Starts this executable as the child `name`, its exit routine logging to `logPath`.
HANDLE StartChild(const std::wstring& name, const std::wstring& logPath);
// Waits for the child's end and closes its handle; a child that does not end in time is
// terminated and STILL_ACTIVE is given.
DWORD WaitForChild(HANDLE process, DWORD timeoutMs);

// A fresh file name in the temporary folder; the file is removed first.
std::wstring TempFilePath(const wchar_t* stem);
std::string ReadWholeFile(const std::wstring& path);

}  // namespace mavo::test

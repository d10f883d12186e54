/*
 * Lets the test executable start itself again as a separate process that plays one small program,
 * so that tests can watch its exit code, windows and log from outside. StartChild passes the
 * program's name and a log path on the command line; in the new process RunChildProgramIfAsked
 * reads them, picks a start function with matching program data and runs it in a Runtime. The
 * start functions load the program data and register the exit routine before they do what their
 * case is about. Back in the test, WaitForChild must come before the log is read, and it uses up
 * the process handle.
 */
#include "win32/support/child_programs.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "runtime/fatal_error.h"
#include "runtime/library_commands.h"
#include "runtime/runtime.h"
#include "runtime/unit.h"
#include "runtime/value.h"
#include "runtime/win32/win32_platform.h"
#include "win32/support/message_box_watcher.h"

namespace mavo::test {

namespace {

// Set from the command line before a start function runs. LogExit takes no arguments, so it gets
// the path from here.
std::string g_logPath;

constexpr UnitDef kChildUnits[] = {
    {"按钮1", UnitType::Button, nullptr, {10, 10, 80, 24}, kVisible | kTabStop, "按钮"},
};
const FormDef kChildForm{
    "ChildWindow",
    {.title = "Mavo-Hosts child",
     .width = 300,
     .height = 200,
     .minimizeBox = true,
     .maximizeBox = false,
     .dragByClientArea = false,
     .escCloses = true},
    kChildUnits,
    {},
};
constexpr const FormDef* kChildForms[] = {&kChildForm};
const ProgramData kChildData{kChildForms, {}};
// Each of these two tables has one thing wrong: here the library exists but the function doesn't,
// and in the next the library itself is absent.
constexpr DllDeclaration kMissingFunction[] = {{"kernel32.dll", "NoSuchFunction"}};
constexpr DllDeclaration kMissingLibrary[] = {{"no-such-library.dll", "GetCurrentProcess"}};
const ProgramData kMissingFunctionData{kChildForms, kMissingFunction};
const ProgramData kMissingLibraryData{kChildForms, kMissingLibrary};
// The order matters, because CallDllCommand picks a declaration by its index: 0 is wsprintfA and 1
// is MulDiv.
constexpr DllDeclaration kMisfits[] = {{"user32.dll", "wsprintfA"}, {"kernel32.dll", "MulDiv"}};
const ProgramData kMisfitData{kChildForms, kMisfits};

void LogExit() {
    // Append mode keeps earlier lines, so a second call of the routine would show as a second
    // "exit". Binary mode writes the line end as a single byte.
    if (FILE* log = std::fopen(g_logPath.c_str(), "ab")) {
        std::fputs("exit\n", log);
        std::fclose(log);
    }
}

// Ends when the message loop does, which happens after the test has closed the window. Its return
// value is the exit code 0 that the tests expect.
int NormalStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    LoadStartWindow(WindowId{0});
    RunMessageLoop();
    return 0;
}

// There is no return here: the run has to end inside ReportRuntimeError, after its box has been
// answered. The 6 is the error code shown in the box.
int FatalStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    ReportRuntimeError(6);
}

int FatalMessageStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    FatalError("载入启动窗口失败");
}

// Writes a content to the window's button, which has no such property.
int WrongPropertyStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    LoadStartWindow(WindowId{0});
    WriteUnitProperty({WindowId{0}, "按钮1"}, Property::Content, "文字");
    return 0;
}

int OutOfMemoryStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    volatile std::size_t size = kHugeRequest;  // not known to the compiler, which could drop it
    std::vector<char> bytes;
    // The request is too large to be met, so the allocation fails here and the return below is not
    // reached. The test expects the same kHugeRequest in the error text.
    bytes.resize(size);
    return bytes[0];
}

int HeapOutOfMemoryStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    // The limit lies below the 5000 bytes requested next, so the failure comes at a known size
    // without using up real memory.
    SetHeapLimitForTests(4096);
    FreeValue(AllocValue(5000));
    return 0;
}

// Serves both the missing function and the missing library. It calls declaration 0, and the
// program data chosen with it decides which of the two that is.
int DeclaredCallStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    CallDllCommand(0, {});
    return 0;
}

// wsprintfA takes a variable number of arguments, so its caller removes them: declared as a
// Windows function it leaves the stack three words below where it was.
int CdeclCallStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    // Room enough for the printed "42" and its terminator.
    char printed[16];
    CallDllCommand(
        0, {reinterpret_cast<std::intptr_t>(printed), reinterpret_cast<std::intptr_t>("%d"), 42});
    return 0;
}

// MulDiv takes three arguments off the stack; given four, it leaves one behind.
int ExtraArgumentStart() {
    RuntimeService(Service::LoadProgramData);
    RuntimeService(Service::RegisterExitRoutine, LogExit);
    // MulDiv computes 10 * 6 / 4 = 15 from the first three numbers; the 99 is the extra one.
    CallDllCommand(1, {10, 6, 4, 99});
    return 0;
}

}  // namespace

// Gives kNoChild when no child or an unknown one is named, so the caller can go on as a normal
// test run. If an option is repeated, the last one counts.
int RunChildProgramIfAsked(int argc, char** argv) {
    std::string child;
    for (int i = 1; i < argc; ++i) {
        // The 8 and 6 are the lengths of the prefixes, so "--child=fatal" leaves "fatal".
        if (std::strncmp(argv[i], "--child=", 8) == 0) child = argv[i] + 8;
        if (std::strncmp(argv[i], "--log=", 6) == 0) g_logPath = argv[i] + 6;
    }
    int (*start)() = nullptr;
    if (child == "normal") start = NormalStart;
    if (child == "fatal") start = FatalStart;
    if (child == "fatal-message") start = FatalMessageStart;
    if (child == "wrong-property") start = WrongPropertyStart;
    if (child == "out-of-memory") start = OutOfMemoryStart;
    if (child == "heap-out-of-memory") start = HeapOutOfMemoryStart;
    if (child == "program") {
        // The real program data; the version check's update prompt gets Cancel.
        MessageBoxWatcher prompt(L"禾木博客=提示", BoxAnswer::Cancel);
        // Declared after the watcher, the runtime is destroyed first, so the prompt is watched for
        // the whole run.
        Runtime runtime(std::make_unique<Win32Platform>(GetModuleHandleW(nullptr)), kProgramData);
        return runtime.RunApplication(ProgramStart);
    }
    const ProgramData* data = &kChildData;
    if (child == "missing-function") {
        start = DeclaredCallStart;
        data = &kMissingFunctionData;
    }
    if (child == "missing-library") {
        start = DeclaredCallStart;
        data = &kMissingLibraryData;
    }
    if (child == "stack-cdecl") {
        start = CdeclCallStart;
        data = &kMisfitData;
    }
    if (child == "stack-extra-argument") {
        start = ExtraArgumentStart;
        data = &kMisfitData;
    }
    if (start == nullptr) return kNoChild;
    // The runtime gets one of the constants above, which live as long as the process.
    Runtime runtime(std::make_unique<Win32Platform>(GetModuleHandleW(nullptr)), *data);
    return runtime.RunApplication(start);
}

// Gives the process handle, which the caller must pass to WaitForChild, or nullptr when the start
// fails. The program path and the whole log option are in quotes because both may contain spaces;
// the name is not, so it must have none.
HANDLE StartChild(const std::wstring& name, const std::wstring& logPath) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --child=" + name + L" \"--log=" + logPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Takes over the handle and closes it, also after a timeout. STILL_ACTIVE means that there was no
// process or that it did not end in time and was killed, so a hanging child is not left behind and
// can't pass for one that ended with 0.
DWORD WaitForChild(HANDLE process, DWORD timeoutMs) {
    if (process == nullptr) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process, &code);
    } else {
        TerminateProcess(process, 1);
        code = STILL_ACTIVE;
    }
    CloseHandle(process);
    return code;
}

// The process ID and the tick count keep runs apart, as in mavo-normal-4321-987654.txt.
std::wstring TempFilePath(const wchar_t* stem) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + stem + L"-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount64()) + L".txt";
    // LogExit appends, so lines left in an older file of this name would be counted as well.
    DeleteFileW(path.c_str());
    return path;
}

// A file that can't be opened gives an empty string, the same as an empty file. For the tests both
// mean that the exit routine wrote nothing.
std::string ReadWholeFile(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile still succeeds but delivers 0 bytes, so both conditions are
    // needed to stop.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

}  // namespace mavo::test

/*
 * Plays one fixed session for a caller that takes pictures. The site gets its answer before the
 * program starts; then each window is brought up, left to settle and held through a handshake of
 * two files. A failed step prints its reason and returns 1, and the destructor of ProgramUnderTest
 * ends a program left running.
 */
#include "e2e/pose.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "e2e/prefix.h"
#include "e2e/program_under_test.h"
#include "e2e/site_server.h"
#include "e2e/user.h"

namespace mavo::e2e {

namespace {

std::wstring Folder(int argc, char** argv) {
    // Stops one argument early, so a trailing --pose without a folder yields an empty name, which
    // RunPose answers with the usage text.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pose") == 0) return FromGbk(argv[i + 1]);
    }
    return {};
}

// Tells the caller that the state stands and waits until it took the picture.
bool Hold(const std::wstring& folder, const wchar_t* state) {
    const std::wstring base = folder + L"\\" + state;
    // The file's existence is the whole signal. A .taken file already in the folder would end the
    // wait at once.
    WriteBytes(base + L".ready", "");
    const std::wstring taken = base + L".taken";
    return WaitFor([&] { return GetFileAttributesW(taken.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   60000);
}

int Fail(const char* what) {
    std::fprintf(stderr, "pose: %s\n", what);
    return 1;
}

}  // namespace

int RunPose(int argc, char** argv) {
    const std::wstring folder = Folder(argc, argv);
    if (folder.empty()) return Fail("usage: e2e_tests.exe --pose DIR");
    SiteServer site;
    if (!site.listening()) return Fail("cannot serve the version site on 127.0.0.1");
    site.AnswerVersion("1");

    ProgramUnderTest program;
    HWND main = program.WaitForMainWindow();
    if (main == nullptr) return Fail("MavoHosts.exe did not show its window");
    BringToFront(main);
    Settle(main, 500);
    if (!Hold(folder, L"main")) return Fail("no picture of the main window was taken");

    ClickCentre(program.Unit("关于软件"));
    HWND tutorial = program.FindWindowTitled(kTutorialTitle, 20000);
    if (tutorial == nullptr) return Fail("the tutorial did not open");
    Settle(tutorial, 1000);
    if (!Hold(folder, L"tutorial")) return Fail("no picture of the tutorial was taken");

    PostMessageW(tutorial, WM_CLOSE, 0, 0);
    WaitFor([tutorial] { return !IsWindow(tutorial); });
    PostMessageW(main, WM_CLOSE, 0, 0);
    // A time-out gives STILL_ACTIVE, so a program that does not end counts as a failure too.
    return program.WaitForExit() == 0 ? 0 : Fail("MavoHosts.exe did not end with exit code 0");
}

}  // namespace mavo::e2e

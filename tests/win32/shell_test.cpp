// OpenWebPage: the shell opens the address with the registered http handler.
#include <gtest/gtest.h>

#include "runtime/win32/shell.h"
#include "win32/support/shell_open_recorder.h"

namespace mavo::test {
namespace {

// The addresses carry escapes such as %0D%0A, %22 and %20, which must arrive exactly as written.
// Decoded on the way, they would become line ends, quotes and spaces and change the command line
// that the handler receives.
TEST(OpenWebPage, TheShellHandsTheAddressToTheHttpHandler) {
    ShellOpenRecorder recorder;
    ASSERT_TRUE(recorder.ready());
    for (const char* address :
         {"http://127.0.0.1:47801/1%0D%0A.zip", "http://127.0.0.1:47801/.zip",
          "http://127.0.0.1:47801/soft/othost/v2.1.zip", "http://127.0.0.1:47801/x%3Fx%3D1%23y.zip",
          "https://127.0.0.1:47801/a%22%20b%27.zip", "http://127.0.0.1:47801/%B0%E6%B1%BE.zip"}) {
        OpenAddressWithShell(address);
        const std::optional<std::string> opened = recorder.NextAddress();
        ASSERT_TRUE(opened.has_value()) << address;
        EXPECT_EQ(address, *opened) << recorder.lastCommandLine();
    }
}

TEST(OpenWebPage, AnInternetExplorerWindowDoesNotStopTheOpen) {
    ShellOpenRecorder recorder;
    ASSERT_TRUE(recorder.ready());
    // The window is never made visible; its title alone is enough for a search by title to find
    // it.
    HWND owner = CreateWindowExW(0, L"STATIC", L"Microsoft Internet Explorer", WS_OVERLAPPED, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    // Makes sure that such a search finds this window and not another one with the same title, so
    // the test really has the case it is about.
    ASSERT_EQ(owner, FindWindowW(nullptr, L"Microsoft Internet Explorer"));
    OpenAddressWithShell("http://127.0.0.1:47801/.zip");
    const std::optional<std::string> opened = recorder.NextAddress();
    // The window is destroyed before the assertion, because a failed ASSERT leaves the function at
    // once.
    DestroyWindow(owner);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ("http://127.0.0.1:47801/.zip", *opened);
}

}  // namespace
}  // namespace mavo::test

// The WebBrowser control in our OLE site, on its own in a plain window of the test's.
#include "win32/support/test_http_server.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>
#include <oleauto.h>
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/win32/browser_host.h"
#include "runtime/win32/browser_site.h"
#include "runtime/win32/web_browser_host.h"

namespace mavo {
namespace {

// The backend initialises OLE once per run; these tests build the control without it.
class OleEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

// The variable exists so that the call runs during static initialisation, before the tests start.
// Googletest owns and deletes the environment.
const auto* const oleEnvironment = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

// A RECT holds edges, not sizes: 380 wide and 168 high from (7, 18) gives right 387 and bottom
// 186.
constexpr RECT kBounds{7, 18, 7 + 380, 18 + 168};
constexpr wchar_t kTutorialPath[] = L"/soft/othost/jiaocheng.html";

// Lets the control's own work run until `done` says so or `rounds` waits of 50 ms have passed.
template <typename Done>
bool PumpUntil(Done done, int rounds = 200) {
    for (int round = 0; round < rounds; ++round) {
        if (done()) return true;
        // With no handles to wait for, this returns on new input or after 50 ms. A busy queue
        // therefore shortens a round, and 200 rounds wait at most about ten seconds.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        // The queue is emptied completely, because the wait above does not wake for messages that
        // were already there when the queue was last examined.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The last round's messages may have met the condition, so it is tested once more.
    return done();
}

// Gives posted work (such as a window's final messages) a moment to run.
void PumpPending() {
    // The condition never holds, so all four rounds run, waiting up to about 200 ms.
    PumpUntil([] { return false; }, 4);
}

std::vector<HWND> DirectChildren(HWND parent) {
    std::vector<HWND> children;
    // Walks siblings only, so windows nested inside the control are not counted.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

class BrowserHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"BrowserHostTestWindow";
        // The class stays registered for the whole process. From the second test on this call
        // fails, which is harmless because the window below finds the existing class.
        RegisterClassW(&windowClass);
        // Without WS_VISIBLE the parent starts hidden; NavigatesWhileTheParentIsStillHidden
        // depends on that.
        parent_ = CreateWindowExW(0, L"BrowserHostTestWindow", L"browser host test",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 400, 270,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, parent_);
    }
    void TearDown() override {
        // A test may have destroyed the parent itself. Hosts are locals of the test body and are
        // gone by now, so any site object still counted has leaked.
        if (IsWindow(parent_)) DestroyWindow(parent_);
        EXPECT_EQ(0, BrowserSiteObjectsAlive()) << "site objects left after teardown";
    }

    std::unique_ptr<BrowserHost> CreateAt(const std::wstring& address) {
        return BrowserHost::Create(parent_, kBounds, address);
    }
    static std::wstring AddressOn(unsigned short port) {
        return L"http://127.0.0.1:" + std::to_wstring(port) + kTutorialPath;
    }

    HWND parent_ = nullptr;
};

TEST_F(BrowserHostTest, PlacesTheControlInsideTheParentAtTheRectangle) {
    // Only the window matters here, so the test does not wait for this address to load.
    auto host = CreateAt(L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, host);

    const std::vector<HWND> children = DirectChildren(parent_);
    ASSERT_EQ(1u, children.size()) << "the control's window should be the parent's only child";
    HWND control = children[0];
    EXPECT_TRUE(host->Contains(control));
    // IsWindowVisible also looks at the ancestors and is false under a hidden parent, so the next
    // line checks the control's own style bit.
    EXPECT_TRUE(IsWindowVisible(control) || !IsWindowVisible(parent_));
    EXPECT_NE(0, GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) << "control window hidden";

    RECT placed;
    GetWindowRect(control, &placed);
    // GetWindowRect gives screen coordinates. Mapping the RECT as two points turns them into the
    // parent's client coordinates, in which kBounds is given.
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(kBounds.left, placed.left);
    EXPECT_EQ(kBounds.top, placed.top);
    EXPECT_EQ(kBounds.right, placed.right);
    EXPECT_EQ(kBounds.bottom, placed.bottom);
}

TEST_F(BrowserHostTest, ContainsOnlyTheControlAndItsInnerWindows) {
    auto host = CreateAt(L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, host);
    // static_cast checks nothing at run time; it relies on Create returning a WebBrowserHost.
    HWND control = static_cast<WebBrowserHost&>(*host).window();
    ASSERT_NE(nullptr, control);

    EXPECT_FALSE(host->Contains(nullptr));
    EXPECT_FALSE(host->Contains(parent_));
    EXPECT_FALSE(host->Contains(GetDesktopWindow()));
    for (HWND inner = GetWindow(control, GW_CHILD); inner != nullptr;
         inner = GetWindow(inner, GW_HWNDNEXT)) {
        EXPECT_TRUE(host->Contains(inner)) << "inner window " << inner;
    }
    // Sharing the parent is not enough: Contains must follow the control's own window tree.
    HWND sibling = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent_, nullptr,
                                   nullptr, nullptr);
    EXPECT_FALSE(host->Contains(sibling));
}

TEST_F(BrowserHostTest, TurnsOfflineBrowsingAndSilentOff) {
    auto host = CreateAt(L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, host);
    IWebBrowser2* browser = static_cast<WebBrowserHost&>(*host).browser();
    ASSERT_NE(nullptr, browser);

    // Both flags start at the opposite value, so a getter that wrote nothing would fail the test.
    VARIANT_BOOL offline = VARIANT_TRUE;
    ASSERT_EQ(S_OK, browser->get_Offline(&offline));
    EXPECT_EQ(VARIANT_FALSE, offline);
    VARIANT_BOOL silent = VARIANT_TRUE;
    ASSERT_EQ(S_OK, browser->get_Silent(&silent));
    EXPECT_EQ(VARIANT_FALSE, silent);
}

// Wine's control has no HTML engine here, yet it fetches the page before it finds nothing to
// show it with: the request on the wire is what we can see of the navigation.
TEST_F(BrowserHostTest, RequestsTheStartAddressFromTheServer) {
    // Declared before the host, the server is destroyed after it and outlives the browser's
    // requests. Its answer is set first because creating the host starts the navigation.
    test::TestHttpServer server;
    server.Answer(test::UncachedPage());
    ASSERT_NE(0, server.port());
    auto host = CreateAt(AddressOn(server.port()));
    ASSERT_NE(nullptr, host);

    // An ASSERT, because front() on an empty list below would be undefined.
    ASSERT_TRUE(PumpUntil([&] { return !server.Paths().empty(); }))
        << "the browser never asked the server for the start address";
    EXPECT_EQ("/soft/othost/jiaocheng.html", server.Paths().front());

    BSTR location = nullptr;
    ASSERT_EQ(S_OK, static_cast<WebBrowserHost&>(*host).browser()->get_LocationURL(&location));
    // A null BSTR is a valid empty string, but std::wstring cannot be built from null. The caller
    // owns the BSTR and frees it.
    EXPECT_EQ(AddressOn(server.port()), std::wstring(location != nullptr ? location : L""));
    SysFreeString(location);
}

TEST_F(BrowserHostTest, NavigatesWhileTheParentIsStillHidden) {
    test::TestHttpServer server;
    server.Answer(test::UncachedPage());
    ASSERT_NE(0, server.port());
    ASSERT_FALSE(IsWindowVisible(parent_));
    auto host = CreateAt(AddressOn(server.port()));
    ASSERT_NE(nullptr, host);
    EXPECT_TRUE(PumpUntil([&] { return !server.Paths().empty(); }));
    EXPECT_FALSE(IsWindowVisible(parent_));
}

TEST_F(BrowserHostTest, FocusPutsTheKeyboardFocusIntoTheControl) {
    ShowWindow(parent_, SW_SHOW);
    SetForegroundWindow(parent_);
    // The focus starts on the parent, so the check passes only if Focus() moves it.
    SetFocus(parent_);
    auto host = CreateAt(L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, host);
    host->Focus();
    EXPECT_TRUE(host->Contains(GetFocus())) << "focus is on " << GetFocus();
}

TEST_F(BrowserHostTest, TeardownDestroysTheControlWindowAndDropsTheSite) {
    test::TestHttpServer server;
    server.Answer(test::UncachedPage());
    auto host = CreateAt(AddressOn(server.port()));
    ASSERT_NE(nullptr, host);
    HWND control = static_cast<WebBrowserHost&>(*host).window();
    ASSERT_TRUE(IsWindow(control));
    // Shows that the counter does rise; otherwise the zero after teardown would prove nothing.
    EXPECT_GT(BrowserSiteObjectsAlive(), 0);
    // The result is ignored: the wait gives the navigation time to begin before teardown, but no
    // request is required.
    PumpUntil([&] { return !server.Paths().empty(); });

    host.reset();
    // Pumping lets the final window messages and the releases they cause finish before the checks.
    PumpPending();
    EXPECT_FALSE(IsWindow(control)) << "the control's window outlived its host";
    EXPECT_EQ(0, BrowserSiteObjectsAlive());
    EXPECT_TRUE(IsWindow(parent_));
}

TEST_F(BrowserHostTest, TeardownAfterTheParentIsGoneIsQuiet) {
    auto host = CreateAt(L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, host);
    // Windows destroys child windows with their parent, so the host is torn down after its
    // control's window has already gone.
    DestroyWindow(parent_);
    host.reset();
    PumpPending();
    EXPECT_EQ(0, BrowserSiteObjectsAlive());
}

TEST_F(BrowserHostTest, SeveralHostsComeAndGoIndependently) {
    auto first = CreateAt(L"http://127.0.0.1:9/");
    auto second = BrowserHost::Create(parent_, RECT{0, 0, 50, 50}, L"http://127.0.0.1:9/");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    HWND secondWindow = static_cast<WebBrowserHost&>(*second).window();
    // Destroying the first host must leave the second one's window and its tracking intact, though
    // both share a parent.
    first.reset();
    EXPECT_TRUE(IsWindow(secondWindow));
    EXPECT_TRUE(second->Contains(secondWindow));
    second.reset();
    EXPECT_FALSE(IsWindow(secondWindow));
}

TEST_F(BrowserHostTest, ANullParentGivesNoHost) {
    EXPECT_EQ(nullptr, BrowserHost::Create(nullptr, kBounds, L"http://127.0.0.1:9/"));
    EXPECT_EQ(0, BrowserSiteObjectsAlive());
}

TEST_F(BrowserHostTest, ADestroyedParentGivesNoHost) {
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                nullptr);
    // The handle is now stale but not null, so a null test alone would not catch it. Create must
    // return no host and leave no site object behind.
    DestroyWindow(gone);
    EXPECT_EQ(nullptr, BrowserHost::Create(gone, kBounds, L"http://127.0.0.1:9/"));
    EXPECT_EQ(0, BrowserSiteObjectsAlive());
}

}  // namespace
}  // namespace mavo

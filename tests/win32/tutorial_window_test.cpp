// TutorialWindow through the real runtime and backend: opened by a real click on 关于软件, worked
// from a second thread while the test's thread sits in the modal loop, as a user would.
#include "win32/support/test_http_server.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/tutorial_window.h"
#include "build_settings.h"
#include "runtime/core_commands.h"
#include "runtime/win32/browser_site.h"
#include "runtime/win32/window_system.h"
#include "win32/support/find_window.h"
#include "win32/support/input.h"
#include "win32/support/painting.h"
#include "win32/support/site_port.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {

namespace {

// These are atomic because the handlers write them on the test's thread while the driver thread
// reads them.
std::atomic<int> tutorialClicks{0};  // entries into the click handler
std::atomic<bool> tutorialReturned{false};
std::atomic<bool> tutorialGoneAtReturn{false};
std::atomic<int> youkuClicks{0};

// Searches by class and title within this process, so it works from either thread and needs no
// handle from the runtime. Null means that no tutorial exists, shown or hidden.
HWND FindTutorial() {
    return FindTopLevel(GetCurrentProcessId(), kFormWindowClass,
                        Wide(kTutorialWindowForm.window.title));
}

int CountTutorials() {
    return static_cast<int>(
        TopLevelsOf(GetCurrentProcessId(), kFormWindowClass, Wide(kTutorialWindowForm.window.title))
            .size());
}

// The form's own handler, wrapped so the test sees when it is entered and when it returns.
void RecordingTutorialClick() {
    ++tutorialClicks;
    tutorialReturned = false;
    // Stays in here for as long as the tutorial's modal loop runs, so the lines below record the
    // state right after the close.
    OnTutorialClicked();
    tutorialGoneAtReturn = FindTutorial() == nullptr;
    // Set last: whoever sees it true can also rely on tutorialGoneAtReturn.
    tutorialReturned = true;
}

void CountingYoukuClick() {
    ++youkuClicks;
}

// These replace the form's own bindings. The preset button only counts, so a click on it has no
// other effect in the tests.
const Binding kBindings[] = {
    {"关于软件", kEventClick, RecordingTutorialClick},
    {"优酷", kEventClick, CountingYoukuClick},
};
const FormDef kMain = TestForm(kMainWindowForm, kBindings);  // no version check at creation
const FormDef* const kForms[] = {&kMain, &kTutorialWindowForm};

// Sleeps on the driver thread until `done` or about `ms` milliseconds passed.
bool WaitFor(const std::function<bool()>& done, DWORD ms = 5000) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    while (!done()) {
        // `done` is asked before the clock, so a condition that already holds succeeds even with a
        // limit of 0.
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
    return true;
}

// The browser control's own window inside the tutorial.
HWND BrowserWindowOf(HWND tutorial) {
    // Looks at direct children only; null until the control has made its window.
    return FindWindowExW(tutorial, nullptr, L"Shell Embedding", nullptr);
}

HWND FocusOfThread(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would answer for the calling thread only, and the driver thread asks about the
    // window's thread.
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

bool InBrowser(HWND tutorial, HWND window) {
    HWND browser = BrowserWindowOf(tutorial);
    // The focus usually sits in a window nested inside the control, so descendants count as well.
    return browser != nullptr && window != nullptr &&
           (window == browser || IsChild(browser, window));
}

POINT CentreOfUnit(HWND unit) {
    RECT rect;
    GetWindowRect(unit, &rect);
    // In screen coordinates: edges at 100 and 180 give 140.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Gives each test a loaded MainWindow and a way to work the tutorial while it is modal. The test's
// thread owns the windows and must keep pumping; what a user would do runs on the driver thread of
// RunOpenTutorial.
class TutorialWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counters are globals and outlive a test, so each one starts them anew.
        tutorialClicks = 0;
        tutorialReturned = false;
        tutorialGoneAtReturn = false;
        youkuClicks = 0;
        app.Load(MainWindow);
        main = app.Top(MainWindow);
        ASSERT_NE(nullptr, main);
        guiThread = GetCurrentThreadId();
    }
    void TearDown() override {
        EXPECT_EQ(nullptr, FindTutorial()) << "a tutorial window was left open";
    }

    // Clicks 关于软件 for real and runs `whileOpen` on a second thread once the tutorial is
    // there, while this thread pumps (and so sits in the modal loop). A tutorial still open when
    // `whileOpen` ends is closed by its close box's message. False when it never opened.
    bool RunOpenTutorial(const std::function<void(HWND tutorial)>& whileOpen, int clicks = 1) {
        // Compared again below, to tell whether this call's clicks reached the handler at all.
        const int clicksBefore = tutorialClicks;
        std::atomic<bool> opened{false};
        std::atomic<bool> finished{false};
        // The handler does not return while the tutorial is open, so only another thread can act
        // on the window in that time.
        std::thread driver([&] {
            // The window exists, hidden, while its units are still being built: wait until it
            // is shown.
            if (WaitFor([] { return IsWindowVisible(FindTutorial()) != FALSE; })) {
                opened = true;
                HWND tutorial = FindTutorial();
                whileOpen(tutorial);
                // `whileOpen` may have closed it already, as the Esc tests do.
                if (IsWindow(tutorial)) PostMessageW(tutorial, WM_CLOSE, 0, 0);
            }
            finished = true;
        });
        if (BringToFront(main)) {
            // All clicks are queued at once: the later ones arrive while the first is handled.
            for (int click = 0; click < clicks; ++click) {
                MouseClick(CentreOfUnit(app.Unit(MainWindow, "关于软件")));
            }
        }
        // The click is dispatched in here, and the modal loop then runs nested inside this call.
        // Once the driver is done, the wait ends at once if nothing opened or no click was
        // counted; otherwise it goes on until the handler has returned.
        PumpUntil(
            [&] {
                return finished && (!opened || tutorialClicks == clicksBefore || tutorialReturned);
            },
            30000);
        // Joined only after the pumping: the driver sends messages to windows of this thread, for
        // instance through TextOf, and would wait on them while this thread waited on it.
        driver.join();
        PumpMessages(100);
        return opened;
    }

    Win32App app{kForms};
    HWND main = nullptr;
    DWORD guiThread = 0;
};

}  // namespace

TEST_F(TutorialWindowTest, OpensCentredWithTitleSizeAndFixedFrame) {
    // The lambda runs on the driver thread and only collects values; the checks follow once the
    // window is closed. A fatal assertion inside the lambda would leave just the lambda, not the
    // test.
    std::wstring title;
    RECT outer{};
    LONG_PTR style = 0, exStyle = 0;
    HWND owner = nullptr, parent = nullptr;
    bool ownerVisible = true;
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        title = TextOf(tutorial);
        GetWindowRect(tutorial, &outer);
        style = GetWindowLongPtrW(tutorial, GWL_STYLE);
        exStyle = GetWindowLongPtrW(tutorial, GWL_EXSTYLE);
        owner = GetWindow(tutorial, GW_OWNER);
        // GA_PARENT gives the desktop for a top-level window, where GetParent could give the
        // owner.
        parent = GetAncestor(tutorial, GA_PARENT);
        ownerVisible = owner != nullptr && IsWindowVisible(owner);
    })) << "no tutorial window appeared";

    EXPECT_EQ(L"只有你想不到,没有我做不到!", title);
    EXPECT_EQ(400, outer.right - outer.left) << "outer width";
    EXPECT_EQ(270, outer.bottom - outer.top) << "outer height";
    // Centred on the whole primary screen, taskbar included: at 1920 by 1080 the corner is at 760,
    // 405.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 400) / 2, outer.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 270) / 2, outer.top);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "close box";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not resize";
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_EQ(GetDesktopWindow(), parent) << "a top-level window";
    // No taskbar button: owned by a window that is never shown, and not forced onto the taskbar.
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    // Fatal, because a missing owner would pass both checks below without proving anything.
    ASSERT_NE(nullptr, owner);
    EXPECT_NE(main, owner) << "MainWindow must not own the tutorial";
    EXPECT_FALSE(ownerVisible);
}

TEST_F(TutorialWindowTest, HoldsTheBrowserAndTheContactLine) {
    const int labelIndex = FindUnit(kTutorialWindowForm, "标签1");
    RECT browserRect{};
    std::wstring label;
    bool browserFound = false;
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        HWND browser = BrowserWindowOf(tutorial);
        browserFound = browser != nullptr;
        if (browser != nullptr) {
            GetWindowRect(browser, &browserRect);
            // A RECT is passed as its two corner points, which turns screen coordinates into those
            // of the tutorial's client area, the ones the form uses.
            MapWindowPoints(nullptr, tutorial, reinterpret_cast<POINT*>(&browserRect), 2);
        }
        label = TextOf(GetDlgItem(tutorial, kFirstUnitControlId + labelIndex));
    }));

    ASSERT_TRUE(browserFound) << "no WebBrowser control in the tutorial";
    EXPECT_EQ(7, browserRect.left);
    EXPECT_EQ(18, browserRect.top);
    EXPECT_EQ(380, browserRect.right - browserRect.left);
    EXPECT_EQ(168, browserRect.bottom - browserRect.top);
    const std::wstring email = Wide(MAVO_CONTACT_EMAIL);
    // Keeps the subtraction in the next check from wrapping around when the label is too short.
    ASSERT_GE(label.size(), email.size());
    EXPECT_EQ(email, label.substr(label.size() - email.size())) << "label: " << label.size();
    EXPECT_EQ(Wide("如果有更好,更全的Hosts,欢迎向我提供!    Email:" MAVO_CONTACT_EMAIL), label);
}

TEST_F(TutorialWindowTest, UnitsLieInTheFormsStackingAndTheBrowserIsNotClippedAway) {
    struct Seen {
        std::string name;
        RECT client{};
        ClientClip clip;
    };
    std::vector<Seen> children;  // from the top
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        // GW_CHILD starts at the top of the stacking order and GW_HWNDNEXT goes down, so
        // `children` is filled from top to bottom.
        for (HWND child = GetWindow(tutorial, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            Seen seen;
            const int unit = GetDlgCtrlID(child) - kFirstUnitControlId;
            // The browser is recognised by its window and the other units by control id, whose
            // offset is the index in the form. A child that fits neither gets a name that breaks
            // the order check.
            if (child == BrowserWindowOf(tutorial)) {
                seen.name = "超文本浏览框1";
            } else if (unit >= 0 && unit < static_cast<int>(kTutorialWindowForm.units.size())) {
                seen.name = kTutorialWindowForm.units[static_cast<std::size_t>(unit)].name;
            } else {
                seen.name = "a window of no unit";
            }
            GetClientRect(child, &seen.client);
            seen.clip = ClipOfClientArea(child);
            children.push_back(seen);
        }
    }));

    std::vector<std::string> order;
    for (const Seen& seen : children) order.push_back(seen.name);
    // What stands in a group box lies directly above it, in the form's order.
    EXPECT_EQ(order, (std::vector<std::string>{"标签1", "分组框2", "超文本浏览框1", "分组框1"}));
    for (const Seen& seen : children) {
        SCOPED_TRACE(seen.name);
        EXPECT_NE(NULLREGION, seen.clip.region) << "nothing of it can be painted";
        // A clip box smaller than the client area means that a sibling or the parent's edge cuts
        // part of the unit off.
        EXPECT_TRUE(EqualRect(&seen.client, &seen.clip.box))
            << "clip box " << seen.clip.box.left << "," << seen.clip.box.top << " to "
            << seen.clip.box.right << "," << seen.clip.box.bottom;
        if (seen.name == "超文本浏览框1") {
            EXPECT_EQ(380, seen.clip.box.right - seen.clip.box.left);
            EXPECT_EQ(168, seen.clip.box.bottom - seen.clip.box.top);
        }
    }
}

TEST_F(TutorialWindowTest, MainWindowTakesNoInputWhileItIsOpen) {
    // The starting values are all failing ones, so a step that never ran cannot pass for a
    // success.
    bool mainEnabled = true;
    int youkuDuring = -1;
    int tutorialsAfterSecondClick = -1;
    int clicksDuring = -1;
    bool returnedWhileOpen = true;
    ASSERT_TRUE(RunOpenTutorial([&](HWND) {
        // The tutorial can be visible a moment before MainWindow is disabled. The result is
        // dropped because the next line reads the state itself.
        WaitFor([&] { return !IsWindowEnabled(main); }, 2000);
        mainEnabled = IsWindowEnabled(main);
        MouseClick(CentreOfUnit(app.Unit(MainWindow, "优酷")));
        MouseClick(CentreOfUnit(app.Unit(MainWindow, "关于软件")));
        PostMessageW(main, WM_CLOSE, 0, 0);  // as taskkill asks: unheeded like its close box
        // Nothing should happen, so there is no condition to wait for; the pause gives the clicks
        // and the close message time to take effect if they are going to.
        Sleep(500);
        youkuDuring = youkuClicks;
        clicksDuring = tutorialClicks;
        tutorialsAfterSecondClick = CountTutorials();
        returnedWhileOpen = tutorialReturned;
    }));

    EXPECT_FALSE(mainEnabled) << "MainWindow enabled while the tutorial is open";
    EXPECT_EQ(0, youkuDuring) << "a preset button took a click";
    EXPECT_EQ(1, clicksDuring) << "关于软件 took a second click";
    EXPECT_EQ(1, tutorialsAfterSecondClick);
    EXPECT_FALSE(returnedWhileOpen) << "the click handler returned before the close";
    // Read after RunOpenTutorial, so the close has happened; the copy taken while it was open had
    // to be false.
    EXPECT_TRUE(tutorialReturned);
    EXPECT_TRUE(tutorialGoneAtReturn) << "the click handler returned with the tutorial open";

    // Right after the close MainWindow takes input again.
    ASSERT_TRUE(IsWindow(main)) << "the close request to the disabled MainWindow was heeded";
    EXPECT_TRUE(app.runtime().IsLoaded(MainWindow));
    EXPECT_TRUE(IsWindowEnabled(main));
    ASSERT_TRUE(BringToFront(main));
    // The same button that had to ignore its click above must take this one, which shows that the
    // earlier silence came from the disabling and not from a missed click.
    MouseClick(CentreOfUnit(app.Unit(MainWindow, "优酷")));
    EXPECT_TRUE(PumpUntil([] { return youkuClicks == 1; }, 3000)) << "MainWindow still deaf";
}

TEST_F(TutorialWindowTest, TwoQuickClicksOpenOneTutorial) {
    int tutorialsOpen = -1;
    ASSERT_TRUE(RunOpenTutorial(
        [&](HWND) {
            Sleep(500);
            tutorialsOpen = CountTutorials();
        },
        2));
    // Leaves time for a second click that was held back during the modal loop to open another
    // tutorial before the checks.
    PumpMessages(300);
    EXPECT_EQ(1, tutorialsOpen);
    EXPECT_EQ(nullptr, FindTutorial()) << "a second tutorial came after the first was closed";
    EXPECT_TRUE(IsWindowEnabled(main)) << "MainWindow stays disabled after the close";
    EXPECT_FALSE(app.runtime().IsLoaded(TutorialWindow));
}

TEST_F(TutorialWindowTest, TheFocusStartsInTheBrowserAndEscClosesFromThere) {
    bool focusInBrowser = false, foreground = false, closedByEsc = false;
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        foreground = WaitFor([&] { return GetForegroundWindow() == tutorial; }, 3000);
        // Waited for before Esc is pressed, so that the key is tried with the focus inside the
        // browser and not on the tutorial's own frame.
        focusInBrowser =
            WaitFor([&] { return InBrowser(tutorial, FocusOfThread(guiThread)); }, 3000);
        PressKey(VK_ESCAPE);
        closedByEsc = WaitFor([&] { return !IsWindow(tutorial); }, 3000);
    }));
    EXPECT_TRUE(foreground) << "the tutorial did not become active";
    EXPECT_TRUE(focusInBrowser) << "the focus is not in the browser";
    EXPECT_TRUE(closedByEsc) << "Esc did not close the tutorial";
    EXPECT_TRUE(tutorialReturned);
    // A count above 0 would mean that a reference to the site is still held after the window is
    // gone.
    EXPECT_EQ(0, BrowserSiteObjectsAlive()) << "the browser's site outlived the window";
}

TEST_F(TutorialWindowTest, ShiftEscDoesNotClose) {
    bool openAfterShiftEsc = false, focusInBrowser = false, closedByEsc = false;
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        WaitFor([&] { return InBrowser(tutorial, FocusOfThread(guiThread)); }, 3000);
        PressKey(VK_ESCAPE, {VK_SHIFT});
        Sleep(500);
        openAfterShiftEsc = IsWindow(tutorial) && IsWindowVisible(tutorial);
        focusInBrowser = InBrowser(tutorial, FocusOfThread(guiThread));
        // The plain Esc proves that keys do reach the window; without it, the tutorial staying
        // open above could just mean that no key arrived.
        PressKey(VK_ESCAPE);
        closedByEsc = WaitFor([&] { return !IsWindow(tutorial); }, 3000);
    }));
    EXPECT_TRUE(openAfterShiftEsc) << "Shift+Esc closed the tutorial";
    EXPECT_TRUE(focusInBrowser);
    EXPECT_TRUE(closedByEsc);
}

TEST_F(TutorialWindowTest, TabAndShiftTabLeaveTheFocusInTheBrowser) {
    bool afterTab = false, afterShiftTab = false, stillOpen = false;
    ASSERT_TRUE(RunOpenTutorial([&](HWND tutorial) {
        WaitFor([&] { return InBrowser(tutorial, FocusOfThread(guiThread)); }, 3000);
        PressKey(VK_TAB);
        // The focus is expected not to move, so a fixed pause stands in for a condition.
        Sleep(300);
        afterTab = InBrowser(tutorial, FocusOfThread(guiThread));
        PressKey(VK_TAB, {VK_SHIFT});
        Sleep(300);
        afterShiftTab = InBrowser(tutorial, FocusOfThread(guiThread));
        // Without a tutorial both focus checks would fail too; this tells a closed window from a
        // focus that moved.
        stillOpen = IsWindow(tutorial);
    }));
    EXPECT_TRUE(afterTab) << "Tab moved the focus out of the browser";
    EXPECT_TRUE(afterShiftTab) << "Shift+Tab moved the focus out of the browser";
    EXPECT_TRUE(stillOpen);
}

TEST_F(TutorialWindowTest, EveryOpeningRequestsTheTutorialPage) {
    const auto port = static_cast<std::uint16_t>(SitePort());
    if (port == 0) GTEST_SKIP() << "not on this build: its site host is not on 127.0.0.1";
    TestHttpServer site(port);
    // One answer is enough for both openings, since the server repeats its last one. The page
    // forbids caching, so the second opening has to ask again.
    site.Answer(UncachedPage());
    // If the port could not be taken, port() stays 0 and the test stops here.
    ASSERT_EQ(port, site.port()) << "cannot listen on the site's port";

    for (std::size_t opening = 1; opening <= 2; ++opening) {
        bool requested = false;
        ASSERT_TRUE(RunOpenTutorial([&](HWND) {
            // The server keeps its list across openings: the second one passes only when a second
            // request has come in.
            requested = WaitFor([&] { return site.Paths().size() >= opening; }, 10000);
        }));
        EXPECT_TRUE(requested) << "opening " << opening << " did not ask the site";
    }
    for (const std::string& path : site.Paths()) {
        // A request for anything else on this host fails the test as well.
        EXPECT_EQ("/soft/othost/jiaocheng.html", path);
    }
}

// Loads driven from the test itself, without the button.
class TutorialLoadTest : public ::testing::Test {
  protected:
    // No window is loaded here, so each test decides whether MainWindow exists before the tutorial
    // is asked for.
    Win32App app{kForms};
};

TEST_F(TutorialLoadTest, AParentThatIsNotLoadedBuildsNothing) {
    // MainWindow was never loaded in this test, so the parent passed here is missing.
    EXPECT_FALSE(LoadWindow(TutorialWindow, &MainWindow, true));
    EXPECT_FALSE(app.runtime().IsLoaded(TutorialWindow));
    EXPECT_EQ(nullptr, FindTutorial());
    EXPECT_EQ(0, BrowserSiteObjectsAlive()) << "a browser was built";
}

// Stands for a handler that a message pumped while the tutorial is being built runs: when the
// first unit of a tutorial window is created, the hook loads the tutorial once more.
struct LoadDuringBuild {
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        // HCBT_CREATEWND comes while a window is being created, so the nested load runs in the
        // middle of the tutorial's build.
        if (code == HCBT_CREATEWND && !tried) {
            const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            // The null check matters: a top-level window without a parent would otherwise match
            // while FindTutorial() finds nothing.
            if (create->lpcs->hwndParent != nullptr && create->lpcs->hwndParent == FindTutorial()) {
                // Set before the nested load, which could create windows itself and enter this
                // hook again.
                tried = true;
                nestedResult = LoadWindow(TutorialWindow, &MainWindow, true) ? 1 : 0;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Static because Windows passes a hook procedure no pointer of the caller's. -1 means that no
    // nested load was tried, 0 that it was refused, 1 that it went through.
    static inline bool tried = false;
    static inline int nestedResult = -1;
};

TEST_F(TutorialLoadTest, ALoadOfTheWindowBeingBuiltIsRefused) {
    app.Load(MainWindow);
    HWND main = app.Top(MainWindow);
    ASSERT_NE(nullptr, main);
    LoadDuringBuild::tried = false;
    LoadDuringBuild::nestedResult = -1;
    // Limited to this thread and with the procedure in this process, so no module handle is
    // needed.
    HHOOK hook = SetWindowsHookExW(WH_CBT, LoadDuringBuild::Hook, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);

    // Closes every tutorial that is shown, counting how many there were at most.
    std::atomic<bool> loadReturned{false};
    std::atomic<int> mostTutorials{0};
    std::thread closer([&] {
        // Goes on until the load returns, so that a second tutorial, if one came, would be closed
        // too and not keep LoadWindow waiting.
        while (!loadReturned) {
            HWND tutorial = FindTutorial();
            if (tutorial != nullptr && IsWindowVisible(tutorial)) {
                // Gives a second tutorial time to appear before the count.
                Sleep(300);
                mostTutorials = std::max(mostTutorials.load(), CountTutorials());
                PostMessageW(tutorial, WM_CLOSE, 0, 0);
            }
            Sleep(50);
        }
    });
    const bool loaded = LoadWindow(TutorialWindow, &MainWindow, true);
    // Must come before the join, as the closer's loop ends only on this flag.
    loadReturned = true;
    closer.join();
    UnhookWindowsHookEx(hook);

    EXPECT_TRUE(LoadDuringBuild::tried) << "the hook never saw the tutorial's units built";
    EXPECT_EQ(0, LoadDuringBuild::nestedResult) << "the load during the build was not refused";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(1, mostTutorials.load());
    EXPECT_EQ(nullptr, FindTutorial());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(app.runtime().IsLoaded(TutorialWindow));
}

TEST_F(TutorialLoadTest, AWindowDisabledBeforeTheLoadStaysDisabled) {
    app.Load(MainWindow);
    HWND main = app.Top(MainWindow);
    ASSERT_NE(nullptr, main);
    // Disabled by the test and not by the modal load, which must therefore leave it that way on
    // return.
    EnableWindow(main, FALSE);

    std::atomic<bool> seenDisabled{false};
    std::thread closer([&] {
        if (WaitFor([] { return FindTutorial() != nullptr; })) {
            // Read without waiting, since MainWindow was disabled before the load began.
            seenDisabled = !IsWindowEnabled(main);
            PostMessageW(FindTutorial(), WM_CLOSE, 0, 0);
        }
    });
    const bool loaded = LoadWindow(TutorialWindow, &MainWindow, true);  // returns after the close
    closer.join();

    EXPECT_TRUE(loaded);
    EXPECT_EQ(nullptr, FindTutorial());
    EXPECT_TRUE(seenDisabled);
    EXPECT_FALSE(IsWindowEnabled(main)) << "the modal load enabled a window it had not disabled";
}

TEST_F(TutorialLoadTest, AnEnabledParentIsEnabledAgainWhenTheLoadReturns) {
    app.Load(MainWindow);
    HWND main = app.Top(MainWindow);
    ASSERT_NE(nullptr, main);

    std::atomic<bool> seenDisabled{false};
    std::thread closer([&] {
        if (WaitFor([] { return FindTutorial() != nullptr; })) {
            // Waits, unlike the test above: the tutorial's window can exist before the load has
            // disabled its parent. Closing only after that makes sure there is a disabled state to
            // undo.
            seenDisabled = WaitFor([&] { return !IsWindowEnabled(main); }, 2000);
            PostMessageW(FindTutorial(), WM_CLOSE, 0, 0);
        }
    });
    const bool loaded = LoadWindow(TutorialWindow, &MainWindow, true);
    closer.join();

    EXPECT_TRUE(loaded);
    EXPECT_TRUE(seenDisabled);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(app.runtime().IsLoaded(TutorialWindow));
}

}  // namespace mavo::test

/*
 * Carries one run of the program through a test. SetUp checks only the site; the test then sets
 * the version answer and calls Start or StartShown, which write the hosts file before the process
 * begins. TearDown closes what program_ and main_ still hold.
 */
#include "e2e/session.h"

#include "build_settings.h"

namespace mavo::e2e {

void Session::SetUp() {
    ASSERT_NE(0, SitePort()) << "the driver needs the build whose site host is 127.0.0.1:PORT "
                                "(cmake --preset win64-test), got \""
                             << MAVO_SITE_HOST << "\"";
    ASSERT_TRUE(site_.listening()) << "cannot listen on 127.0.0.1:" << SitePort();
}

void Session::TearDown() {
    if (program_ && program_->running() && main_ != nullptr && IsWindow(main_)) {
        // Asks for a normal end first; reset() uses force only if five seconds were not enough.
        PostMessageW(main_, WM_CLOSE, 0, 0);
        program_->WaitForExit(5000);
    }
    program_.reset();  // ends it when it is still running
}

void Session::Start(const std::string& hostsBytes) {
    ASSERT_TRUE(WriteBytes(HostsPath(), hostsBytes));
    program_ = std::make_unique<ProgramUnderTest>();
    ASSERT_TRUE(program_->started()) << "cannot start " << ToGbk(BesideDriver(L"MavoHosts.exe"));
}

HWND Session::StartShown(const std::string& hostsBytes) {
    Start(hostsBytes);
    // A fatal assertion in Start returns only from Start, so the failure has to be passed on here.
    if (HasFatalFailure()) return nullptr;
    main_ = program_->WaitForMainWindow();
    EXPECT_NE(nullptr, main_) << "the main window was not shown";
    if (main_ != nullptr) {
        BringToFront(main_);
        Settle(main_);
    }
    return main_;
}

void Session::Click(const char* name) {
    ClickCentre(Unit(name));
    Settle(main_);
}

bool Session::ClickAndWaitForChange(const char* name, DWORD timeoutMs) {
    // Read before the click: afterwards it might already hold the change, and the wait would run
    // out.
    const std::wstring before = Hosts();
    ClickCentre(Unit(name));
    const bool changed = WaitFor([&] { return Hosts() != before; }, timeoutMs);
    Settle(main_);
    return changed;
}

bool Session::WaitForStatusChange(const std::wstring& before, DWORD timeoutMs) {
    return WaitFor([&] { return Status() != before; }, timeoutMs);
}

std::string KnownHostsBytes() {
    return ToGbk(
        L"# 本机的hosts文件, 由测试写入\r\n"
        L"127.0.0.1       localhost\r\n"
        L"::1             localhost\r\n"
        L"10.0.0.7        打印机.lan");
}

}  // namespace mavo::e2e

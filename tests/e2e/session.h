// One run of MavoHosts.exe from outside: the site answering as the test says, a known hosts
// file, the program started, and the helpers a scenario reads like a user's steps with.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e/message_boxes.h"
#include "e2e/prefix.h"
#include "e2e/program_under_test.h"
#include "e2e/site_server.h"
#include "e2e/user.h"

namespace mavo::e2e {

class Session : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the hosts file and starts the program; the site's version answer is set before.
    void Start(const std::string& hostsBytes);
    // Start, then wait for the main window to be shown (a failed assertion when it is not).
    HWND StartShown(const std::string& hostsBytes);

    HWND Unit(const char* name) const { return program_->Unit(name); }
    std::wstring Hosts() const { return TextOf(Unit("编辑框1")); }
    std::wstring Status() const { return StatusPaneText(Unit("状态条1")); }
    // A real click on the unit, then a wait until the program is idle again.
    void Click(const char* name);
    // A real click, then a wait until the hosts box differs from what it held before.
    bool ClickAndWaitForChange(const char* name, DWORD timeoutMs = 20000);
    bool WaitForStatusChange(const std::wstring& before, DWORD timeoutMs = 10000);
    // The message boxes of the program under test (message_boxes.h).
    HWND WaitForMessageBox(const wchar_t* caption, DWORD timeoutMs = 10000) const {
        return e2e::WaitForMessageBox(program_->id(), caption, timeoutMs);
    }
    bool MessageBoxOpen(const wchar_t* caption) const {
        return e2e::MessageBoxOpen(program_->id(), caption);
    }

    SiteServer site_;
    std::unique_ptr<ProgramUnderTest> program_;
    HWND main_ = nullptr;
};

// A small hosts file as a user's machine may hold it: a Chinese comment, CR LF line ends.
std::string KnownHostsBytes();

}  // namespace mavo::e2e

// ReadEnvironmentVariable of the real backend: the environment as the process found it.
//
// Values that must be there when the process starts are tested in a child: the test starts this
// same program with an environment of its own making and the marker below, and the child runs the
// EnvironmentAtStart tests against it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo::test {
namespace {

using namespace std::string_literals;

constexpr wchar_t kChildMarker[] = L"MAVO_ENVIRONMENT_CHILD";

bool InChild() {
    return GetEnvironmentVariableW(kChildMarker, nullptr, 0) != 0;
}

class EnvironmentTest : public ::testing::Test {
  protected:
    // The value as a string, or nothing for an absent text; the text is released.
    std::optional<std::string> Read(const std::string& name) {
        Text value = platform.ReadEnvironmentVariable(name);
        if (value == nullptr) return std::nullopt;
        std::string copy(value);
        FreeValue(value);
        return copy;
    }

    Win32Platform platform{GetModuleHandleW(nullptr)};
};

std::string SystemValue(const wchar_t* name) {
    wchar_t value[32767];
    const DWORD length = GetEnvironmentVariableW(name, value, 32767);
    return WideToGbk(std::wstring_view(value, length));
}

TEST_F(EnvironmentTest, NamesMatchWithoutLetterCase) {
    const std::string windows = SystemValue(L"windir");
    ASSERT_FALSE(windows.empty());
    for (const char* name : {"windir", "WINDIR", "WinDir", "wINDIr"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(windows, Read(name));
    }
}

TEST_F(EnvironmentTest, UnknownAndEmptyNamesGiveNothing) {
    for (const char* name : {"", "MAVO_NEVER_SET_ANYWHERE", "windir ", " windir", "windi", "="}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::nullopt, Read(name));
    }
}

TEST_F(EnvironmentTest, ChangesAfterTheStartAreNotSeen) {
    const std::string windows = SystemValue(L"windir");
    ASSERT_TRUE(SetEnvironmentVariableW(L"MAVO_SET_AFTER_START", L"late"));
    ASSERT_TRUE(SetEnvironmentVariableW(L"windir", L"D:\\elsewhere"));

    EXPECT_EQ(std::nullopt, Read("MAVO_SET_AFTER_START"));
    EXPECT_EQ(windows, Read("windir"));

    SetEnvironmentVariableW(L"MAVO_SET_AFTER_START", nullptr);
    SetEnvironmentVariableW(L"windir", GbkToWide(windows).c_str());
}

TEST_F(EnvironmentTest, TheResultIsANewTextEachTime) {
    const std::size_t live = LiveValueCount();
    Text first = platform.ReadEnvironmentVariable("windir");
    Text second = platform.ReadEnvironmentVariable("windir");
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(live + 2, LiveValueCount());
    FreeValue(first);
    FreeValue(second);
    EXPECT_EQ(live, LiveValueCount());
}

// What the child is started with, on top of the parent's own environment.
struct StartVariable {
    const wchar_t* name;
    const wchar_t* value;
};
constexpr StartVariable kStartVariables[] = {
    {L"Mavo_Mixed_Case", L"mixed"},
    {L"MAVO_EMPTY", L""},
    {L"MAVO_GBK", L"中文值 C:\\主机"},
    {L"MAVO_NOT_IN_GBK", L"a\u00e9\uD55Cb"},  // é is in GBK, the Hangul syllable is not
    {L"MAVO_CHANGED_BY_CHILD", L"before"},
};

std::wstring ChildEnvironment() {
    std::wstring block;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        block.append(entry).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
    block.append(kChildMarker).append(L"=1").push_back(L'\0');
    for (const StartVariable& v : kStartVariables) {
        block.append(v.name).append(L"=").append(v.value).push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

// Starts this program with the start variables and runs the child tests that `filter` names;
// gives the child's exit code.
DWORD RunChild(const wchar_t* filter) {
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return 1000;
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_filter=" + filter;
    std::wstring environment = ChildEnvironment();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &child)) {
        return 1001;
    }
    DWORD exitCode = 1002;
    if (WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(child.hProcess, &exitCode);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return exitCode;
}

TEST(Environment, ValuesAtTheStartAsAChildSeesThem) {
    if (InChild()) GTEST_SKIP() << "this is the child";
    // The second run makes the change before anything was ever read: the values must still be
    // those of the start, not those of the first read.
    for (const wchar_t* filter :
         {L"EnvironmentAtStart.*", L"EnvironmentAtStart.ChangesAfterTheStartAreNotSeen"}) {
        SCOPED_TRACE(WideToGbk(filter));
        EXPECT_EQ(0u, RunChild(filter)) << "the child's tests failed; see its output";
    }
}

class EnvironmentAtStart : public EnvironmentTest {
  protected:
    void SetUp() override {
        if (!InChild()) GTEST_SKIP() << "runs in the child of Environment.ValuesAtTheStart...";
    }
};

TEST_F(EnvironmentAtStart, NamesMatchWithoutLetterCase) {
    for (const char* name : {"Mavo_Mixed_Case", "MAVO_MIXED_CASE", "mavo_mixed_case"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("mixed"s, Read(name));
    }
}

TEST_F(EnvironmentAtStart, AnEmptyValueGivesNothing) {
    EXPECT_EQ(std::nullopt, Read("MAVO_EMPTY"));
}

TEST_F(EnvironmentAtStart, ValuesComeAsGbk) {
    EXPECT_EQ("\xD6\xD0\xCE\xC4\xD6\xB5 C:\\\xD6\xF7\xBB\xFA"s, Read("MAVO_GBK"));
    // A character beyond code page 936 comes as GB18030 writes it, as in every text.
    EXPECT_EQ(
        "a\xA8\xA6\x83\x36\x84\x33"
        "b"s,
        Read("MAVO_NOT_IN_GBK"));
}

TEST_F(EnvironmentAtStart, ChangesAfterTheStartAreNotSeen) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"MAVO_CHANGED_BY_CHILD", L"after"));
    ASSERT_TRUE(SetEnvironmentVariableW(L"MAVO_EMPTY", L"filled"));
    EXPECT_EQ("before"s, Read("MAVO_CHANGED_BY_CHILD"));
    EXPECT_EQ(std::nullopt, Read("MAVO_EMPTY"));
}

}  // namespace
}  // namespace mavo::test

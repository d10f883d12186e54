// The JScript engine hosted through Active Scripting.
#include <gtest/gtest.h>

#include <ole2.h>

#include <cstdio>
#include <optional>
#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/script_host.h"
#include "status/status_message.h"

namespace mavo::test {
namespace {

// Pads each part to two digits, so 9:05:07 becomes "09:05:07", the form that the script's result
// is compared with.
std::wstring TimeText(const SYSTEMTIME& t) {
    wchar_t text[16];
    swprintf(text, 16, L"%02u:%02u:%02u", t.wHour, t.wMinute, t.wSecond);
    return text;
}

class ScriptHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // OLE has to be initialised on this thread before the script engine is created.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        host = ScriptHost::Create();
        ASSERT_NE(nullptr, host) << "no JScript engine";
    }
    void TearDown() override {
        // The host must go before OleUninitialize. Left to the fixture's destructor, it would be
        // released only after TearDown, when OLE is already shut down.
        host.reset();
        OleUninitialize();
    }

    // Runs count_date_time and checks that it gave the local time of the run.
    void ExpectLocalTime() {
        SYSTEMTIME before, after;
        GetLocalTime(&before);
        const std::optional<std::wstring> time = host->Run(L"count_date_time");
        GetLocalTime(&after);
        // Stops here when the run gave nothing, because the lines below read the value.
        ASSERT_TRUE(time.has_value());
        // The clock may tick between the two readings; the run gives one of them.
        EXPECT_TRUE(*time == TimeText(before) || *time == TimeText(after))
            << "expected " << WideToGbk(TimeText(before)) << ", got " << WideToGbk(*time);
    }

    std::unique_ptr<ScriptHost> host;
};

TEST_F(ScriptHostTest, TheTimeScriptGivesTheLocalTime) {
    ASSERT_TRUE(host->AddCode(GbkToWide(kTimeScript)));
    ExpectLocalTime();
}

TEST_F(ScriptHostTest, AddingTheCodeAgainStillWorks) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same function is defined again in the same engine on each pass, and it must still
        // run after the second and third time.
        ASSERT_TRUE(host->AddCode(GbkToWide(kTimeScript)));
        ExpectLocalTime();
    }
}

TEST_F(ScriptHostTest, AddingCodeRedefinesAFunction) {
    ASSERT_TRUE(host->AddCode(L"function answer() { return 'first'; }"));
    EXPECT_EQ(L"first", host->Run(L"answer"));
    // Both definitions go into one engine, where the later one replaces the earlier. The run in
    // between shows that the first was really in force.
    ASSERT_TRUE(host->AddCode(L"function answer() { return 'second'; }"));
    EXPECT_EQ(L"second", host->Run(L"answer"));
}

TEST_F(ScriptHostTest, OnlyTheExactNameRuns) {
    ASSERT_TRUE(host->AddCode(GbkToWide(kTimeScript)));
    // The names differ from count_date_time by a missing part, a trailing space or letter case
    // alone. None may run, so the lookup must neither trim nor ignore case.
    for (const wchar_t* name : {L"", L"count_date", L"count_date_time ", L"COUNT_DATE_TIME",
                                L"Count_date_time", L"count_date_timE", L"no_such_function"}) {
        SCOPED_TRACE(WideToGbk(name));
        EXPECT_EQ(std::nullopt, host->Run(name));
    }
}

TEST_F(ScriptHostTest, NothingRunsBeforeAnyCode) {
    EXPECT_EQ(std::nullopt, host->Run(L"count_date_time"));
}

TEST_F(ScriptHostTest, CodeWithASyntaxErrorIsRejected) {
    // Each piece fails while it is being parsed, so AddCode has to report it without a run.
    for (const wchar_t* code : {L"function (", L"}", L"var x = ;", L"function f() { return 1;",
                                L"count_date_time(\"unclosed)"}) {
        SCOPED_TRACE(WideToGbk(code));
        EXPECT_FALSE(host->AddCode(code));
    }
    // The engine stays usable.
    ASSERT_TRUE(host->AddCode(GbkToWide(kTimeScript)));
    ExpectLocalTime();
}

// A number is converted to its text, and a function without a return value gives an empty string.
// That differs from std::nullopt, which stands for a run that failed or a name that was not found.
TEST_F(ScriptHostTest, ResultsComeAsText) {
    ASSERT_TRUE(
        host->AddCode(L"function number() { return 42; }\r\n"
                      L"function chinese() { return '\u4e2d\u6587'; }\r\n"
                      L"function nothing() { }"));
    EXPECT_EQ(L"42", host->Run(L"number"));
    EXPECT_EQ(L"\u4e2d\u6587", host->Run(L"chinese"));
    EXPECT_EQ(L"", host->Run(L"nothing"));
}

TEST_F(ScriptHostTest, AnErrorInTheRunGivesNothing) {
    ASSERT_TRUE(
        host->AddCode(L"function fails() { throw new Error('no'); }\r\n"
                      L"function undefinedName() { return missing_variable; }\r\n"
                      L"var notAFunction = 5;"));
    // The first two names fail while their function runs; the third exists but holds the number 5,
    // which can't be called. In each case the caller gets no value, and the same host must run the
    // time script afterwards.
    for (const wchar_t* name : {L"fails", L"undefinedName", L"notAFunction"}) {
        SCOPED_TRACE(WideToGbk(name));
        EXPECT_EQ(std::nullopt, host->Run(name));
    }
    ASSERT_TRUE(host->AddCode(GbkToWide(kTimeScript)));
    ExpectLocalTime();
}

// Statements outside a function run while the code is being added, so the thrown error makes
// AddCode itself fail.
TEST_F(ScriptHostTest, AnErrorWhileAddingIsReported) {
    EXPECT_FALSE(host->AddCode(L"throw new Error('at the top');"));
}

}  // namespace
}  // namespace mavo::test

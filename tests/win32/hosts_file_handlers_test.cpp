// Reading and saving the hosts file through the real runtime, the real handlers and the real
// backend: the hosts file under the test prefix's Windows folder, the box, the status pane.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "app/main_window.h"
#include "hosts/hosts_handlers.h"
#include "runtime/win32/gbk.h"
#include "win32/support/input.h"
#include "win32/support/temp_folder.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {
namespace {

using namespace std::string_literals;

constexpr Binding kBindings[] = {
    {"读取HOST", 0, OnReadHostsClicked},
    {"保存设置", 0, OnSaveHostsClicked},
};
const FormDef kForm = TestForm(kMainWindowForm, kBindings);  // no version check at creation
const FormDef* const kForms[] = {&kForm};

std::wstring HostsPath() {
    wchar_t windows[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"windir", windows, MAX_PATH);
    return std::wstring(windows, length) + L"\\system32\\drivers\\etc\\hosts";
}

std::wstring TimeText(const SYSTEMTIME& t) {
    wchar_t text[16];
    swprintf(text, 16, L"%02u:%02u:%02u", t.wHour, t.wMinute, t.wSecond);
    return text;
}

class HostsFileHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = FileBytes(path_);
        savedAttributes_ = GetFileAttributesW(path_.c_str());
        app_.Load(MainWindow);
        ASSERT_NE(nullptr, Box());
    }
    void TearDown() override {
        // The prefix's hosts file is shared by every test: put it back as it was.
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (saved_) {
            PutFile(path_, *saved_);
            SetFileAttributesW(path_.c_str(), savedAttributes_);
        } else {
            DeleteFileW(path_.c_str());
        }
    }

    HWND Box() { return app_.Unit(MainWindow, "编辑框1"); }
    // The box's text as GBK bytes, through the same lossless conversion the backend uses.
    std::string BoxText() { return WideToGbk(TextOf(Box())); }
    void SetBoxText(const std::string& gbk) { SetWindowTextW(Box(), GbkToWide(gbk).c_str()); }
    std::wstring Pane() { return StatusPaneText(app_.Unit(MainWindow, "状态条1")); }
    // Real typing, as an input method delivers characters the keyboard does not have.
    bool Type(const std::wstring& text) {
        if (!BringToFront(app_.Top(MainWindow))) return false;
        SetFocus(Box());
        TypeText(text);
        return PumpUntil([&] { return TextOf(Box()).size() >= text.size(); });
    }
    void Click(const char* button) {
        SendMessageW(app_.Unit(MainWindow, button), BM_CLICK, 0, 0);
        PumpMessages(20);
    }
    void ClickRead() { Click("读取HOST"); }
    // Saves and checks the status message: a space, the local time of the save, a space and
    // `status`.
    void ClickSaveExpecting(const wchar_t* status) {
        SYSTEMTIME before, after;
        GetLocalTime(&before);
        Click("保存设置");
        GetLocalTime(&after);
        const std::wstring pane = Pane();
        const std::wstring tail = std::wstring(L" ") + status;
        EXPECT_TRUE(pane == L" " + TimeText(before) + tail || pane == L" " + TimeText(after) + tail)
            << "expected \" " << WideToGbk(TimeText(before)) << WideToGbk(tail) << "\", got \""
            << WideToGbk(pane) << "\"";
    }
    FILETIME LastWrite() {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    const std::wstring path_ = HostsPath();
    std::optional<std::string> saved_;
    DWORD savedAttributes_ = INVALID_FILE_ATTRIBUTES;
    Win32App app_{kForms};
};

struct ReadCase {
    const char* what;
    std::optional<std::string> file;  // nothing: no hosts file
    bool locked;
    std::string box;
};

TEST_F(HostsFileHandlersTest, ReadingFillsTheBoxWithTheFileText) {
    const ReadCase cases[] = {
        {"CR LF lines", "127.0.0.1 localhost\r\n::1 localhost\r\n"s, false,
         "127.0.0.1 localhost\r\n::1 localhost\r\n"s},
        {"GBK comment", "# \xD6\xF7\xBB\xFA\r\n127.0.0.1 a\r\n"s, false,
         "# \xD6\xF7\xBB\xFA\r\n127.0.0.1 a\r\n"s},
        {"bytes that are not GBK", "\x80\xFF \x81\r\n"s, false, "\x80\xFF \x81\r\n"s},
        {"UTF-8 BOM", "\xEF\xBB\xBF# x\r\n"s, false, "\xEF\xBB\xBF# x\r\n"s},
        {"bare LF", "a\nb\n"s, false, "a\nb\n"s},
        {"NUL in the middle", "before\0after"s, false, "before"s},
        {"UTF-16", "\xFF\xFE#\0x\0"s, false, "\xFF\xFE#"s},
        {"empty", ""s, false, ""s},
        {"missing", std::nullopt, false, ""s},
        {"locked", "127.0.0.1 a\r\n"s, true, ""s},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoxText("what the box held before");
        DeleteFileW(path_.c_str());
        if (c.file) {
            ASSERT_TRUE(PutFile(path_, *c.file));
        }
        {
            std::optional<HeldFile> lock;
            if (c.locked) {
                lock.emplace(path_, GENERIC_READ, 0);
                ASSERT_TRUE(lock->held());
            }
            ClickRead();
        }
        EXPECT_EQ(c.box, BoxText());
        EXPECT_EQ(c.file, FileBytes(path_));  // reading changes nothing
        // The caret at the end of a text this short, nothing selected.
        DWORD start = 0, end = 0;
        SendMessageW(Box(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const auto length = static_cast<DWORD>(GetWindowTextLengthW(Box()));
        EXPECT_EQ(length, start);
        EXPECT_EQ(length, end);
    }
}

TEST_F(HostsFileHandlersTest, SavingWritesTheBoxByteForByte) {
    ASSERT_TRUE(PutFile(path_, "old\r\n"));
    SetBoxText("127.0.0.1 \xD6\xF7\xBB\xFA\r\n127.0.0.1 b");
    ClickSaveExpecting(L"文件保存成功");
    EXPECT_EQ("127.0.0.1 \xD6\xF7\xBB\xFA\r\n127.0.0.1 b"s, FileBytes(path_));
    EXPECT_EQ("127.0.0.1 \xD6\xF7\xBB\xFA\r\n127.0.0.1 b"s, BoxText());
}

// What code page 936 cannot hold reaches the file as GB18030 and reads back as it was typed;
// saving it again finds no change.
TEST_F(HostsFileHandlersTest, TypedCharactersBeyondCodePage936AreSavedAndReadBack) {
    ASSERT_TRUE(PutFile(path_, "old\r\n"));
    SetBoxText("");
    const std::wstring typed = L"# \xD55C x \xD83D\xDE00 \x4E2D";
    ASSERT_TRUE(Type(typed));
    ASSERT_EQ(WideToGbk(typed), WideToGbk(TextOf(Box())));
    ClickSaveExpecting(L"文件保存成功");
    EXPECT_EQ("# \x83\x36\x84\x33 x \x94\x39\xFC\x36 \xD6\xD0"s, FileBytes(path_));

    SetBoxText("something else");
    ClickRead();
    EXPECT_TRUE(typed == TextOf(Box())) << "the box after reading: " << BoxText();

    const FILETIME before = LastWrite();
    Sleep(50);
    ClickSaveExpecting(L"内容未改变");
    const FILETIME after = LastWrite();
    EXPECT_EQ(0, CompareFileTime(&before, &after));
}

TEST_F(HostsFileHandlersTest, ReadingAndSavingKeepsBytesThatAreNotGbk) {
    ASSERT_TRUE(PutFile(path_, "\x80\xFF\xFE\r\n"));
    ClickRead();
    SetBoxText(BoxText() + "127.0.0.1 a\r\n");
    ClickSaveExpecting(L"文件保存成功");
    EXPECT_EQ("\x80\xFF\xFE\r\n127.0.0.1 a\r\n"s, FileBytes(path_));
}

// GB18030 has four bytes for a few private-use characters that code page 936 writes as pairs;
// a file that holds such four bytes keeps them when it is read, edited and saved.
TEST_F(HostsFileHandlersTest, ReadingAndSavingKeepsFourBytesThatCodePage936WritesAsAPair) {
    const std::string file = "# \x83\x36\xC7\x39 \x83\x36\x84\x33\r\n";
    ASSERT_TRUE(PutFile(path_, file));
    ClickRead();
    SetBoxText(BoxText() + "127.0.0.1 a\r\n");
    ClickSaveExpecting(L"文件保存成功");
    EXPECT_EQ(file + "127.0.0.1 a\r\n", FileBytes(path_));
}

TEST_F(HostsFileHandlersTest, AnUnchangedBoxIsNotWritten) {
    ASSERT_TRUE(PutFile(path_, "127.0.0.1 a\r\n"));
    ClickRead();
    const FILETIME before = LastWrite();
    Sleep(50);
    ClickSaveExpecting(L"内容未改变");
    const FILETIME after = LastWrite();
    EXPECT_EQ(0, CompareFileTime(&before, &after));
    EXPECT_EQ("127.0.0.1 a\r\n"s, FileBytes(path_));
}

TEST_F(HostsFileHandlersTest, BytesAfterANulTakeNoPartInTheComparison) {
    ASSERT_TRUE(PutFile(path_, "kept\0hidden"s));
    ClickRead();
    ClickSaveExpecting(L"内容未改变");
    EXPECT_EQ("kept\0hidden"s, FileBytes(path_));
}

TEST_F(HostsFileHandlersTest, TwoSavesInARow) {
    ASSERT_TRUE(PutFile(path_, "old"));
    SetBoxText("new");
    ClickSaveExpecting(L"文件保存成功");
    ClickSaveExpecting(L"内容未改变");
    EXPECT_EQ("new"s, FileBytes(path_));
}

TEST_F(HostsFileHandlersTest, AMissingFileIsCreated) {
    DeleteFileW(path_.c_str());
    SetBoxText("\r\n");
    ClickSaveExpecting(L"文件保存成功");
    EXPECT_EQ("\r\n"s, FileBytes(path_));
}

TEST_F(HostsFileHandlersTest, AnEmptyBoxDoesNothing) {
    ASSERT_TRUE(PutFile(path_, "old"));
    SetBoxText("");
    Click("保存设置");
    EXPECT_EQ(L"", Pane());
    EXPECT_EQ("old"s, FileBytes(path_));
}

struct FailedSaveCase {
    const char* what;
    DWORD attributes;
    bool locked;
};

TEST_F(HostsFileHandlersTest, AFileThatCannotBeWrittenStaysAsItWas) {
    const FailedSaveCase cases[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY, false},
        {"held without sharing", 0, true},
    };
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(PutFile(path_, "old\r\n"));
        if (c.attributes != 0) {
            ASSERT_TRUE(SetFileAttributesW(path_.c_str(), c.attributes));
        }
        SetBoxText("new\r\n");
        {
            std::optional<HeldFile> lock;
            if (c.locked) {
                lock.emplace(path_, GENERIC_READ, 0);
                ASSERT_TRUE(lock->held());
            }
            ClickSaveExpecting(L"文件保存失败");
        }
        EXPECT_EQ("old\r\n"s, FileBytes(path_));
    }
}

}  // namespace
}  // namespace mavo::test

// Texts, selections, addresses and panes on real controls: those of MainWindow, and of small
// forms for what MainWindow has only one of.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/main_window.h"
#include "runtime/core_commands.h"
#include "runtime/library_commands.h"
#include "runtime/unit.h"
#include "runtime/value.h"
#include "runtime/win32/gbk.h"
#include "unit/small_form.h"
#include "win32/support/win32_app.h"
#include "win32/support/window_text.h"

namespace mavo::test {

namespace {

// Writes unit properties of loaded forms and checks the result with window messages sent straight
// to the controls, so the runtime's own reading is not the only witness. The main fixture builds
// and loads MainWindow anew for each test, and the loops inside a test put the edit box back to a
// known text and selection before each case. The last two tests load a small form instead and
// check initial addresses and status panes.
const FormDef kForm = TestForm(kMainWindowForm, {});
const FormDef* const kForms[] = {&kForm};

// Holds what replacing a text can disturb besides the text itself: selection, scroll position,
// modify flag and undo. The append test compares the fields one by one, so a failure names the one
// that differs.
struct EditState {
    std::wstring text;
    DWORD selStart, selEnd;
    LRESULT firstLine, modified, canUndo;
    bool operator==(const EditState&) const = default;
};

EditState StateOf(HWND edit) {
    EditState state{TextOf(edit), 0, 0, 0, 0, 0};
    // The positions are fetched through pointers because the return value of EM_GETSEL has only 16
    // bits for each, too few for the longer texts used here.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&state.selStart),
                 reinterpret_cast<LPARAM>(&state.selEnd));
    state.firstLine = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    state.modified = SendMessageW(edit, EM_GETMODIFY, 0, 0);
    state.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0);
    return state;
}

// Each line takes 32 bytes, 30 letters plus CR LF, so Lines(10, 'z') is 320 bytes. The text ends
// with a line break, which leaves an empty last line.
std::string Lines(int count, char letter) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(30, letter) + "\r\n";
    return text;
}

class UnitTextsTest : public ::testing::Test {
  protected:
    void SetUp() override { app.Load(MainWindow); }
    HWND Hosts() const { return app.Unit(MainWindow, "编辑框1"); }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0, end = 0;
        SendMessageW(Hosts(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    Win32App app{kForms};
};

}  // namespace

TEST_F(UnitTextsTest, ContentRoundTripsEveryByteThroughARealEditBox) {
    // Every single byte after a space, and every lead byte with every trail byte.
    std::string bytes;
    // Starts at 1 because a zero byte would end the C string. The spaces keep neighbours from
    // pairing up: a lead byte such as 0x81 is followed by 0x20, which is no GBK trail byte, so it
    // has to survive alone.
    for (int b = 1; b < 256; ++b) {
        bytes += ' ';
        bytes += static_cast<char>(b);
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        // The range includes 0x7F, which is no valid trail byte, so broken pairs must come back
        // unchanged too. With 126 lead bytes and 191 trail bytes the whole text is 510 + 48132 =
        // 48642 bytes.
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            bytes += static_cast<char>(lead);
            bytes += static_cast<char>(trail);
        }
    }
    WriteUnitProperty(main_window::编辑框1, Property::Content, bytes.c_str());
    Text back = ReadUnitProperty(main_window::编辑框1, Property::Content);
    // Stops here on null, because building a std::string from a null pointer is undefined. The
    // text belongs to the caller after the read and is released with FreeValue.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back).size(), bytes.size());
    EXPECT_TRUE(std::string(back) == bytes) << "bytes changed on the way through the control";
    FreeValue(back);
}

// An empty text comes back as a null pointer, not as "", so callers must test the pointer before
// using it. There is then nothing to free.
TEST_F(UnitTextsTest, EmptyContentReadsAsAbsent) {
    EXPECT_EQ(ReadUnitProperty(main_window::编辑框1, Property::Content), nullptr);
}

TEST_F(UnitTextsTest, AppendingGivesWhatAFullWriteGives) {
    struct Case {
        std::string before, after;
    };
    // The first case is long enough to scroll, so a jump in the first visible line would show. The
    // others cover an unchanged text, a short append, a change in the first letter and a text that
    // gets shorter.
    const Case cases[] = {
        {Lines(200, 'a'), Lines(200, 'a') + "\r\n\r\n127.0.0.1 tail.example"},
        {"abc", "abc"},
        {"abc", "abcdef"},
        {"abc", "xbcdef"},  // not an append: a full write
        {Lines(50, 'b'), "short"},
    };
    HWND edit = Hosts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.substr(0, 40));
        // Reference: a full WM_SETTEXT after the same preparation.
        SetWindowTextW(edit, GbkToWide(c.before).c_str());
        // For the short "abc" both positions are clamped to the text end, 3, so those cases start
        // with a caret there and not with a range.
        SendMessageW(edit, EM_SETSEL, 5, 9);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        SetWindowTextW(edit, GbkToWide(c.after).c_str());
        const EditState full = StateOf(edit);

        // The reference run left the new text in the box, so the old text, selection and scroll
        // position are set up again. Both runs must start alike for the comparison to mean
        // anything.
        SetWindowTextW(edit, GbkToWide(c.before).c_str());
        SendMessageW(edit, EM_SETSEL, 5, 9);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        // SetWindowTextW leaves the flag clear. Setting it makes a write that merely leaves the
        // flag alone differ from the reference.
        SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
        WriteUnitProperty(main_window::编辑框1, Property::Content, c.after.c_str());
        const EditState written = StateOf(edit);
        EXPECT_TRUE(written.text == full.text) << "content";
        EXPECT_EQ(written.selStart, full.selStart) << "expected caret " << full.selStart;
        EXPECT_EQ(written.selEnd, full.selEnd);
        EXPECT_EQ(written.firstLine, full.firstLine) << "first visible line";
        EXPECT_EQ(written.modified, full.modified) << "modify flag";
        EXPECT_EQ(written.canUndo, full.canUndo) << "undo";
    }
}

TEST_F(UnitTextsTest, SelectionWritesSelectOnTheControl) {
    struct Case {
        int length;          // text length
        bool selectAll;      // Ctrl+A (selection length -1) first
        std::int32_t start;  // then this selection start
        DWORD from, to;      // expected EM_GETSEL
    };
    // A start past the end is clamped to the text length, -1 puts the caret at the end, and other
    // negative starts count as 0. The stored length is then added: after Ctrl+A on 10500 bytes,
    // 9999 + 10500 is clamped to 10500, and start -5 on 100 bytes gives 0 to 100. The 99999 case
    // needs positions wider than 16 bits.
    const Case cases[] = {{100, false, 9999, 100, 100},
                          {12000, false, 9999, 9999, 9999},
                          {10500, true, 9999, 9999, 10500},
                          {100, false, -1, 100, 100},
                          {100, true, -5, 0, 100},
                          {100, false, -5, 0, 0},
                          {200000, false, 99999, 99999, 99999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", start " << c.start);
        // A fresh stored selection for every case.
        CurrentRuntime().StoredSelection(MainWindow, app.Index(MainWindow, "编辑框1")) = {};
        // Short lines: one long wrapped line makes the control crawl under Wine.
        std::string text;
        // Adds whole lines of 50 bytes, so every length in the table must be a multiple of 50. The
        // assertion below catches one that is not.
        while (text.size() < static_cast<std::size_t>(c.length))
            text += std::string(48, 'x') + "\r\n";
        ASSERT_EQ(text.size(), static_cast<std::size_t>(c.length));
        WriteUnitProperty(main_window::编辑框1, Property::Content, text.c_str());
        if (c.selectAll) {
            WriteUnitProperty(main_window::编辑框1, Property::SelectionLength, -1);
            const auto [from, to] = Selection();
            EXPECT_EQ(from, 0u);
            EXPECT_EQ(to, static_cast<DWORD>(c.length)) << "Ctrl+A selects the whole text";
        }
        WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, c.start);
        const auto [from, to] = Selection();
        EXPECT_EQ(from, c.from) << "expected start " << c.from << ", got " << from;
        EXPECT_EQ(to, c.to) << "expected end " << c.to << ", got " << to;
    }
}

TEST_F(UnitTextsTest, StoredLengthSurvivesAContentWrite) {
    std::string longText;
    while (longText.size() < 12000) longText += std::string(48, 'y') + "\r\n";
    WriteUnitProperty(main_window::编辑框1, Property::Content, Lines(10, 'z').c_str());
    // The -1 is resolved at once against the current text, ten lines of 32 bytes, so 320 is what
    // gets stored. It does not stay a marker for "to the end", which would select up to 12000
    // further down.
    WriteUnitProperty(main_window::编辑框1, Property::SelectionLength, -1);
    WriteUnitProperty(main_window::编辑框1, Property::Content, longText.c_str());
    WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, 9999);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{9999}, DWORD{9999 + 320}));
    // A start of -1 also drops the stored length to 0. That is why the same start of 9999 now
    // gives a bare caret instead of 320 selected characters.
    WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, -1);
    WriteUnitProperty(main_window::编辑框1, Property::SelectionStart, 9999);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{9999}, DWORD{9999}));
}

TEST_F(UnitTextsTest, LabelCaptionAndStatusPane) {
    WriteUnitProperty(main_window::更新, Property::Caption, "1.25 版本");
    EXPECT_EQ(TextOf(app.Unit(MainWindow, "更新")), L"1.25 版本");
    Text caption = ReadUnitProperty(main_window::更新, Property::Caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "1.25 版本");
    FreeValue(caption);

    SetStatusPaneText(main_window::状态条1, 0, " 12:00:00 文件保存成功");
    EXPECT_EQ(StatusPaneText(app.Unit(MainWindow, "状态条1")), L" 12:00:00 文件保存成功");
    RECT bar;
    GetWindowRect(app.Unit(MainWindow, "状态条1"), &bar);
    EXPECT_EQ(bar.right - bar.left, 140) << "the bar keeps its width";
}

TEST_F(UnitTextsTest, AddressReadsFieldsWithBlanks) {
    HWND box = app.Unit(MainWindow, "IP编辑框1");
    // Read before anything is written, so this is the address the box has right after the form is
    // loaded.
    Text address = ReadUnitProperty(main_window::IP编辑框1, Property::Address);
    ASSERT_NE(address, nullptr);
    EXPECT_STREQ(address, "127.0.0.1");
    FreeValue(address);

    SendMessageW(box, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 20, 30, 40));
    EXPECT_EQ(CurrentRuntime().platform().GetAddressFields(MainWindow,
                                                           app.Index(MainWindow, "IP编辑框1")),
              (std::array<int, 4>{10, 20, 30, 40}));
    // A blank field is reported as -1, which keeps it apart from a real 0. With all four fields
    // blank the address property reads as null.
    SendMessageW(box, IPM_CLEARADDRESS, 0, 0);
    EXPECT_EQ(CurrentRuntime().platform().GetAddressFields(MainWindow,
                                                           app.Index(MainWindow, "IP编辑框1")),
              (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(ReadUnitProperty(main_window::IP编辑框1, Property::Address), nullptr);
}

TEST_F(UnitTextsTest, SendUnitMessageReachesTheControl) {
    SendUnitMessage(main_window::编辑框1, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                    MAKELONG(3, 3));
    // The left margin is in the low word and the right one in the high word, the same packing as
    // in the message above.
    const LRESULT margins = SendMessageW(Hosts(), EM_GETMARGINS, 0, 0);
    EXPECT_EQ(LOWORD(margins), 3);
    EXPECT_EQ(HIWORD(margins), 3);
}

}  // namespace mavo::test

namespace mavo::test {

namespace {

class SmallFormTest : public ::testing::Test {
  protected:
    void SetUp() override { app.Load(kSmallWindow); }
    Win32App app{kSmallForms};
};

}  // namespace

TEST_F(SmallFormTest, OnlyAnInitialAddressOfFourFieldsFrom0To255FillsTheBox) {
    ExpectInitialAddresses();
}

TEST_F(SmallFormTest, TheFormGivesEachBarItsPanesAndOnlyThoseTakeText) {
    HWND two = app.Unit(kSmallWindow, "two panes"), one = app.Unit(kSmallWindow, "one pane");
    // With a count of 0 and no buffer, SB_GETPARTS just returns how many parts the bar has.
    EXPECT_EQ(SendMessageW(two, SB_GETPARTS, 0, 0), 2);
    EXPECT_EQ(SendMessageW(one, SB_GETPARTS, 0, 0), 1);
    // Each expected text is made of the bar's name and the pane index, so a text that lands in the
    // wrong bar or pane shows up below.
    WriteEveryPane();
    EXPECT_EQ(StatusPaneText(two, 0), L"two panes 0");
    EXPECT_EQ(StatusPaneText(two, 1), L"two panes 1");
    EXPECT_EQ(StatusPaneText(one, 0), L"one pane 0");
}

}  // namespace mavo::test

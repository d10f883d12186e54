/*
 * Clicks the save button of the main window against a platform whose files, environment and clock
 * are plain test data, then checks the hosts file and the status pane. The fixture sets the
 * environment and clock before loading the window and empties the box afterwards. Each test then
 * seeds the file, fills the box, clicks and reads the pane. With a script engine the pane reads
 * space, time, space, message, so the fixed clock lets whole strings be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "headless_app.h"

namespace mavo::test {
namespace {

const std::string kHostsPath = "C:\\WINDOWS\\system32\\drivers\\etc\\hosts";

class SaveHosts : public HeadlessApp {
  protected:
    void SetUp() override {
        platform->environment["windir"] = "C:\\WINDOWS";
        platform->clock = std::array<int, 3>{9, 5, 3};
        LoadMain();
        // Loading may leave text in the box; AnEmptyBoxDoesNothing relies on it being empty and
        // sets none itself.
        Hosts().clear();
    }
};

TEST_F(SaveHosts, AnEmptyBoxDoesNothing) {
    // A recognisable old text shows that the click leaves the pane alone instead of writing an
    // empty message.
    Unit("状态条1").panes[0] = "earlier";
    platform->files[kHostsPath] = "old";
    Click("保存设置");
    EXPECT_EQ("earlier", Pane());
    EXPECT_EQ("old", platform->files[kHostsPath]);
}

struct SaveCase {
    const char* name;
    // nullopt means that no file exists, which differs from a file with empty content.
    std::optional<std::string> file;
    std::string box;
    bool writable;
    std::string pane;
    std::optional<std::string> fileAfter;
};

TEST_F(SaveHosts, ComparesWritesAndReports) {
    const SaveCase cases[] = {
        {"unchanged", std::string("a\r\nb"), "a\r\nb", true, " 09:05:03 内容未改变", "a\r\nb"},
        {"changed", std::string("a"), "a\r\nb", true, " 09:05:03 文件保存成功", "a\r\nb"},
        {"missing file created", std::nullopt, "x", true, " 09:05:03 文件保存成功", "x"},
        {"empty file", std::string(), "x", true, " 09:05:03 文件保存成功", "x"},
        {"only cr lf", std::string("old"), "\r\n", true, " 09:05:03 文件保存成功", "\r\n"},
        {"nul in the file: only the part before it compares", std::string("ab\0cd", 5), "ab", true,
         " 09:05:03 内容未改变", std::string("ab\0cd", 5)},
        {"not writable", std::string("old"), "new", false, " 09:05:03 文件保存失败", "old"},
    };
    for (const SaveCase& c : cases) {
        // The cases share one platform, so an earlier case's file or write block would otherwise
        // carry over.
        platform->files.clear();
        platform->unwritableFiles.clear();
        if (c.file) platform->files[kHostsPath] = *c.file;
        if (!c.writable) platform->unwritableFiles.insert(kHostsPath);
        Hosts() = c.box;
        Click("保存设置");
        EXPECT_EQ(c.pane, Pane()) << c.name;
        const auto file = platform->files.find(kHostsPath);
        // Being an ASSERT, this stops the test before file->second could be read through the end
        // iterator.
        ASSERT_EQ(c.fileAfter.has_value(), file != platform->files.end()) << c.name;
        if (c.fileAfter) {
            EXPECT_EQ(*c.fileAfter, file->second) << c.name;
        }
        EXPECT_EQ(c.box, Hosts()) << c.name << ": saving leaves the box alone";
    }
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

TEST_F(SaveHosts, TwoSavesInARowWriteOnce) {
    platform->files[kHostsPath] = "old";
    Hosts() = "new";
    Click("保存设置");
    EXPECT_EQ(" 09:05:03 文件保存成功", Pane());
    Click("保存设置");
    EXPECT_EQ(" 09:05:03 内容未改变", Pane());
}

TEST_F(SaveHosts, ReadsAndWritesTheFileUnderWindir) {
    // The variable changes after the window has loaded, so the path must be worked out at the
    // click, not kept from startup.
    platform->environment["windir"] = "D:\\Windows";
    const std::string elsewhere = "D:\\Windows\\system32\\drivers\\etc\\hosts";
    platform->files[elsewhere] = "old";
    Hosts() = "old";
    Click("保存设置");
    EXPECT_EQ(" 09:05:03 内容未改变", Pane());
    Hosts() = "new";
    Click("保存设置");
    EXPECT_EQ("new", platform->files[elsewhere]);
    // count() looks without inserting; operator[] would create the very entry that must be absent.
    EXPECT_EQ(0u, platform->files.count(kHostsPath));
}

struct ClockCase {
    std::array<int, 3> clock;
    const char* text;
};

TEST_F(SaveHosts, TheTimeHasTwoDigitsEach) {
    const ClockCase cases[] = {{{9, 5, 3}, "09:05:03"},
                               {{0, 0, 0}, "00:00:00"},
                               {{23, 59, 59}, "23:59:59"},
                               {{10, 10, 10}, "10:10:10"}};
    platform->files[kHostsPath] = "same";
    Hosts() = "same";
    for (const ClockCase& c : cases) {
        platform->clock = c.clock;
        Click("保存设置");
        EXPECT_EQ(std::string(" ") + c.text + " 内容未改变", Pane());
    }
}

TEST_F(SaveHosts, WithoutAScriptEngineThePaneStartsWithTwoSpaces) {
    // Without the engine the time is empty, and the spaces on either side of it meet: " " + "" + "
    // 内容未改变".
    Unit("脚本组件1").script.reset();
    platform->files[kHostsPath] = "same";
    Hosts() = "same";
    Click("保存设置");
    EXPECT_EQ("  内容未改变", Pane());
}

}  // namespace
}  // namespace mavo::test

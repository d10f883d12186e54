/*
 * Checks the two buttons that replace the whole hosts box: 读取HOST, which loads the hosts file, and
 * 恢复默认, which puts in the sample text after a question. Environment, files and the answer to the
 * question are set on the headless platform before the click, and the box and caret are read
 * afterwards. The sample text itself is checked byte by byte at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "headless_app.h"
#include "hosts/sample_hosts.h"

namespace mavo::test {
namespace {

// The path expected both when windir names this folder and when windir is empty.
const std::string kHostsPath = "C:\\WINDOWS\\system32\\drivers\\etc\\hosts";

class ReadHosts : public HeadlessApp {
  protected:
    void SetUp() override {
        platform->environment["windir"] = "C:\\WINDOWS";
        LoadMain();
    }
};

// An absent windir means that the variable is not set under that spelling.
struct WindirCase {
    const char* name;
    std::optional<std::string> windir;
    std::string pathRead;
};

// Only the expected path exists as a file, so its text reaches the box only if exactly that path
// was read. The value of windir is joined as it stands: "D:\Win\" yields a doubled backslash.
TEST_F(ReadHosts, PathComesFromWindirOrTheWindowsFolder) {
    const WindirCase cases[] = {
        {"set", "C:\\WINDOWS", kHostsPath},
        {"other letter case of the name", std::nullopt, kHostsPath},
        {"trailing backslash", "D:\\Win\\", "D:\\Win\\\\system32\\drivers\\etc\\hosts"},
        {"elsewhere", "E:\\WINNT", "E:\\WINNT\\system32\\drivers\\etc\\hosts"},
        {"empty", "", kHostsPath},
    };
    for (const WindirCase& c : cases) {
        // Clears what SetUp and the previous case left, or the lookup could find the wrong
        // spelling.
        platform->environment.clear();
        if (c.windir) platform->environment["windir"] = *c.windir;
        if (std::string(c.name) == "other letter case of the name") {
            platform->environment["WINDIR"] = "C:\\WINDOWS";
        }
        platform->files = {{c.pathRead, "127.0.0.1 a"}};
        Click("读取HOST");
        EXPECT_EQ("127.0.0.1 a", Hosts()) << c.name;
    }
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

struct FileCase {
    const char* name;
    std::optional<std::string> file;
    std::string box;
};

// The box ends at the first zero byte: "ab\0cd" shows "ab", and UTF-16 text stops after its first
// letter. Nothing else is converted, neither a byte order mark nor a bare LF. The literals with
// zeros need an explicit length, since std::string would otherwise stop at the zero itself.
TEST_F(ReadHosts, TheBoxGetsTheBytesUpToTheFirstNul) {
    const FileCase cases[] = {
        {"plain", std::string("127.0.0.1 x\r\n"), "127.0.0.1 x\r\n"},
        {"missing", std::nullopt, ""},
        {"empty", std::string(), ""},
        {"nul in the middle", std::string("ab\0cd", 5), "ab"},
        {"leading nul", std::string("\0ab", 3), ""},
        {"utf-8 bom kept", std::string("\xEF\xBB\xBFhost"), "\xEF\xBB\xBFhost"},
        {"utf-16 stops early", std::string("\xFF\xFEh\0o\0", 6), "\xFF\xFEh"},
        {"bare lf unchanged", std::string("a\nb\n"), "a\nb\n"},
    };
    for (const FileCase& c : cases) {
        // Shows that a missing or empty file still replaces the text and that unsaved edits go
        // without a question.
        Hosts() = "edits not saved";
        platform->files.clear();
        if (c.file) platform->files[kHostsPath] = *c.file;
        Click("读取HOST");
        EXPECT_EQ(c.box, Hosts()) << c.name;
        EXPECT_TRUE(platform->boxes.empty()) << c.name << ": reading shows nothing";
    }
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

// The file exists but cannot be read, and the outcome is the same as for a missing one.
TEST_F(ReadHosts, AnUnreadableFileEmptiesTheBox) {
    platform->files[kHostsPath] = "x";
    platform->unreadableFiles.insert(kHostsPath);
    Hosts() = "before";
    Click("读取HOST");
    EXPECT_EQ("", Hosts());
}

// The caret goes to 99999, ten times as far as after a preset. With 500 bytes it stops at the end,
// with 120000 it stays short of it.
TEST_F(ReadHosts, TheCaretGoesTo99999) {
    platform->files[kHostsPath] = std::string(500, 'a');
    Click("读取HOST");
    EXPECT_EQ(std::make_pair(500, 500), HostsSelection());
    platform->files[kHostsPath] = std::string(120000, 'a');
    Click("读取HOST");
    EXPECT_EQ(std::make_pair(99999, 99999), HostsSelection());
}

class RestoreDefault : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
};

TEST_F(RestoreDefault, AsksAndOnOkPutsInTheSample) {
    Hosts() = "mine";
    platform->boxAnswers = {BoxButton::Ok};
    Click("恢复默认");
    ASSERT_EQ(1u, platform->boxes.size());
    EXPECT_EQ(
        "!!!!!本操作是将HOST恢复至系统初始状态!!!!!\r\n若之前HOST内容非系统默认请勿使用本功能",
        platform->boxes[0].text);
    // Counts bytes in the program's code page: 31 Chinese characters of two bytes and 20 ASCII
    // bytes make 82. A source compiled with UTF-8 literals would give three bytes per character
    // and fail here.
    EXPECT_EQ(82u, platform->boxes[0].text.size());
    EXPECT_EQ("信息：", platform->boxes[0].caption);
    // 0x2000 is the task-modal bit, and 1 asks for OK and Cancel.
    EXPECT_EQ(0x2001u, platform->boxes[0].flags);
    EXPECT_EQ(kSampleHostsText, Hosts());
    // Unlike reading, restoring leaves the caret at the start.
    EXPECT_EQ(std::make_pair(0, 0), HostsSelection());
    EXPECT_TRUE(platform->files.empty()) << "restoring saves nothing";
}

TEST_F(RestoreDefault, CancelChangesNothing) {
    Hosts() = "mine";
    platform->boxAnswers = {BoxButton::Cancel};
    Click("恢复默认");
    EXPECT_EQ("mine", Hosts());
}

// Each line must be a lone "#" or start with "# ", so a break at the very end, which would add an
// empty line, fails too.
TEST(SampleHostsText, Has820AsciiBytesIn20CommentLines) {
    const std::string text = kSampleHostsText;
    EXPECT_EQ(820u, text.size());
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    ASSERT_EQ(20u, lines.size());
    int lone = 0;
    for (const std::string& line : lines) {
        if (line == "#") {
            ++lone;
        } else {
            EXPECT_EQ(0u, line.rfind("# ", 0)) << line;
        }
        for (unsigned char c : line) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(c) << " in " << line;
        }
    }
    EXPECT_EQ(5, lone);
    // These are line numbers counted from 1, hence the i - 1.
    for (int i : {2, 4, 10, 13, 15}) EXPECT_EQ("#", lines[i - 1]) << "line " << i;
    // The last two lines keep "localhost" in the same column.
    EXPECT_EQ(lines[18].find("localhost"), lines[19].find("localhost"));
    EXPECT_NE(std::string::npos, lines[18].find("127.0.0.1"));
    EXPECT_NE(std::string::npos, lines[19].find("::1"));
}

}  // namespace
}  // namespace mavo::test

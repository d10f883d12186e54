/*
 * Checks the built-in blocks of host lines as data, then the buttons that append them to the hosts
 * box. The data tests split a block into lines and look at counts, form and a few special entries.
 * The button tests fill the box, click and compare the whole text, including the guard that
 * refuses an empty box or the untouched welcome text. Caret positions after an append are checked
 * as well.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "build_settings.h"
#include "headless_app.h"
#include "hosts/block_presets.h"
#include "hosts/sample_hosts.h"

namespace mavo::test {
namespace {

// Splits at CR LF and keeps empty pieces: "a\r\n" gives "a" and "", and an empty text gives one
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        // When no break is left, end is npos and end - start is still huge, so substr takes the
        // rest of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

// Returns what follows the address on each matching line and drops the others, among them the
// empty lines at a block's start.
std::vector<std::string> HostLines(const std::string& block) {
    std::vector<std::string> hosts;
    for (const std::string& line : Lines(block)) {
        if (line.rfind("127.0.0.1 ", 0) == 0) hosts.push_back(line.substr(10));
    }
    return hosts;
}

struct BlockShape {
    const char* name;
    const char* block;
    std::size_t hostLines;
};

// The order is that of the joined block, and the all-in-one test depends on it.
const BlockShape kBlocks[] = {
    {"Youku", kYoukuBlock, 15},   {"Tudou", kTudouBlock, 11},     {"Qiyi", kQiyiBlock, 2},
    {"LeTV", kLetvBlock, 1},      {"Sohu", kSohuBlock, 1},        {"Xunlei", kXunleiBlock, 7},
    {"Baidu", kBaiduAdsBlock, 9}, {"Google", kGoogleAdsBlock, 3},
};

TEST(BlockPresets, EveryBlockHasItsShape) {
    for (const BlockShape& b : kBlocks) {
        const std::string block = b.block;
        EXPECT_EQ(0u, block.rfind("\r\n\r\n", 0)) << b.name;
        const bool endsWithBreak = block.size() >= 2 && block.substr(block.size() - 2) == "\r\n";
        // Google's block is the only one that ends in a break; the comparison holds both ways, so
        // a break added to another block fails as well.
        EXPECT_EQ(std::string(b.name) == "Google", endsWithBreak) << b.name;
        const std::vector<std::string> hosts = HostLines(block);
        EXPECT_EQ(b.hostLines, hosts.size()) << b.name;
        // Skips the four bytes of the two leading breaks just checked.
        for (const std::string& line : Lines(block.substr(4))) {
            if (line.empty()) continue;  // only after the Google block's final break
            EXPECT_EQ(0u, line.rfind("127.0.0.1 ", 0)) << b.name << ": " << line;
            // Searching from 10 leaves out the one space after the address. No tab, comment or
            // second space may follow the host.
            EXPECT_EQ(std::string::npos, line.find_first_of("\t#", 10)) << line;
            EXPECT_EQ(std::string::npos, line.find(' ', 10)) << line;
        }
        // The unsigned type matters: as a signed char, a byte of 0x80 or more would be negative
        // and pass.
        for (unsigned char c : block) EXPECT_LT(c, 0x80) << b.name;
    }
}

// Pins entries that look like slips but belong to the data, so that tidying them up fails here.
// They are found by their index among the host lines.
TEST(BlockPresets, SpecialLinesStandWhereTheyBelong) {
    const auto youku = HostLines(kYoukuBlock);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(youku[1][0]))) << youku[1];
    for (std::size_t i = 0; i < youku.size(); ++i) {
        if (i != 1) {
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(youku[i][0]))) << youku[i];
        }
    }
    // The entry starts with "*." and ends in a star that has no dot before it.
    const std::string wildcard = HostLines(kTudouBlock)[4];
    EXPECT_EQ("*.", wildcard.substr(0, 2));
    EXPECT_EQ('*', wildcard.back());
    EXPECT_NE('.', wildcard[wildcard.size() - 2]);
    const auto xunlei = HostLines(kXunleiBlock);
    // These two hosts have a first label of eight digits that begins with 20.
    for (std::size_t i : {5u, 6u}) {
        const std::string label = xunlei[i].substr(0, xunlei[i].find('.'));
        EXPECT_EQ(8u, label.size()) << xunlei[i];
        EXPECT_EQ(std::string::npos, label.find_first_not_of("0123456789")) << xunlei[i];
        EXPECT_EQ("20", label.substr(0, 2));
    }
    const auto baidu = HostLines(kBaiduAdsBlock);
    // Entries 5 and 6 name a file with a path, ending in .php; the others must contain no slash.
    for (std::size_t i = 0; i < baidu.size(); ++i) {
        const bool file = i == 5 || i == 6;
        EXPECT_EQ(file, baidu[i].find('/') != std::string::npos) << baidu[i];
        if (file) {
            EXPECT_EQ(".php", baidu[i].substr(baidu[i].size() - 4));
        }
    }
}

TEST(BlockPresets, AllInOneIsTheEightJoinedInOrder) {
    std::string joined;
    for (const BlockShape& b : kBlocks) joined += b.block;
    EXPECT_EQ(joined, kAllPresetsBlock);
    // 15 + 11 + 2 + 1 + 1 + 7 + 9 + 3 = 49.
    EXPECT_EQ(49u, HostLines(kAllPresetsBlock).size());
}

TEST(WelcomeText, HasElevenLinesEndingInTheContactAddress) {
    const std::vector<std::string> lines = Lines(kWelcomeText);
    ASSERT_EQ(11u, lines.size());
    EXPECT_EQ("软件名称: Mavo - Host编辑管理", lines[0]);
    EXPECT_EQ("软件作用: 简单修改Hosts,达到所需要的功能!", lines[2]);
    EXPECT_EQ("软件好处: 轻量级,无须安装,无须时刻运行!", lines[4]);
    EXPECT_EQ("软件目的: 娱乐大众方便大众!", lines[6]);
    EXPECT_EQ("软件作者: Ot", lines[8]);
    EXPECT_EQ(std::string("作者提示: 由于某些广告联盟采样不足,所以并不是拦截掉了所有广告,如果有新的"
                          "HOST出现,而且你刚好知道,那么你可以告诉我.Email  To:") +
                  MAVO_CONTACT_EMAIL,
              lines[10]);
    // The odd indices are the empty lines between the five headings and the final note.
    for (std::size_t i = 1; i < 11; i += 2) EXPECT_EQ("", lines[i]);
}

class Presets : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
};

struct GuardCase {
    const char* name;
    std::string box;
    bool refused;
};

// The welcome text is compared whole: one byte more or less lets the append through, and so do
// blanks or a bare break. A refused click shows one box and leaves the text alone; an accepted one
// shows none.
TEST_F(Presets, RefuseOnlyAnEmptyBoxOrExactlyTheWelcomeText) {
    const std::string welcome = kWelcomeText;
    const GuardCase cases[] = {
        {"empty", "", true},
        {"welcome", welcome, true},
        {"welcome plus a byte", welcome + "x", false},
        {"welcome less a byte", welcome.substr(0, welcome.size() - 1), false},
        {"welcome plus cr lf", welcome + "\r\n", false},
        {"spaces", "   ", false},
        {"cr lf", "\r\n", false},
        {"sample", kSampleHostsText, false},
    };
    for (const GuardCase& c : cases) {
        Hosts() = c.box;
        // Boxes pile up on the platform, so each case starts its count afresh.
        platform->boxes.clear();
        Click("优酷");
        if (c.refused) {
            ASSERT_EQ(1u, platform->boxes.size()) << c.name;
            EXPECT_EQ("请先读取本地HOST配置!", platform->boxes[0].text);
            EXPECT_EQ("信息：", platform->boxes[0].caption);
            EXPECT_EQ(0x2000u, platform->boxes[0].flags);
            EXPECT_EQ(c.box, Hosts()) << c.name;
        } else {
            EXPECT_TRUE(platform->boxes.empty()) << c.name;
            EXPECT_EQ(c.box + kYoukuBlock, Hosts()) << c.name;
        }
    }
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

struct ButtonCase {
    const char* unit;
    const char* block;
};

TEST_F(Presets, EachButtonAppendsItsBlock) {
    const ButtonCase cases[] = {
        {"优酷", kYoukuBlock},    {"土豆", kTudouBlock},      {"奇艺", kQiyiBlock},
        {"乐视", kLetvBlock},     {"搜狐", kSohuBlock},       {"迅雷看看", kXunleiBlock},
        {"百度", kBaiduAdsBlock}, {"CNTV2", kGoogleAdsBlock}, {"一键添加", kAllPresetsBlock},
    };
    for (const ButtonCase& c : cases) {
        Hosts() = "base";
        Click(c.unit);
        EXPECT_EQ(std::string("base") + c.block, Hosts()) << c.unit;
    }
}

// The two ways of adding must not drift apart, down to the breaks between blocks.
TEST_F(Presets, EightClicksInOrderEqualTheAllInOneButton) {
    Hosts() = "x";
    for (const char* unit : {"优酷", "土豆", "奇艺", "乐视", "搜狐", "迅雷看看", "百度", "CNTV2"}) {
        Click(unit);
    }
    const std::string eight = Hosts();
    Hosts() = "x";
    Click("一键添加");
    EXPECT_EQ(eight, Hosts());
}

// A block brings two breaks of its own and the text's end is not looked at. After "a" that makes
// one empty line, after "a\r\n" two. The same happens after Google's block, whose final break adds
// to Sohu's two.
TEST_F(Presets, EmptyLinesBeforeABlockDependOnTheTextsEnd) {
    Hosts() = "a";
    Click("乐视");
    EXPECT_EQ("a\r\n\r\n127.0.0.1 pro.letv.com", Hosts());
    Hosts() = "a\r\n";
    Click("乐视");
    EXPECT_EQ("a\r\n\r\n\r\n127.0.0.1 pro.letv.com", Hosts());
    Click("CNTV2");
    Click("搜狐");
    EXPECT_NE(std::string::npos,
              Hosts().find("partner.googleadservices.com\r\n\r\n\r\n127.0.0.1 v.aty"));
}

// The caret is set to 9999, not to the text's real end. A shorter text holds it at its end; a
// longer one leaves it in the middle.
TEST_F(Presets, TheCaretGoesTo9999) {
    Hosts() = "short";
    Click("搜狐");
    const int end = static_cast<int>(Hosts().size());
    EXPECT_EQ(std::make_pair(end, end), HostsSelection());
    Hosts() = std::string(12000, 'a');
    Click("搜狐");
    EXPECT_EQ(std::make_pair(9999, 9999), HostsSelection());
}

// With everything selected beforehand the result is not a bare caret at 9999 but a selection from
// there to the end of the lengthened text.
TEST_F(Presets, ASelectAllBeforeAnAppendSelectsFrom9999ToTheEnd) {
    Hosts() = std::string(10500, 'a');
    Key('A', kModCtrl);
    Click("搜狐");
    const int end = static_cast<int>(Hosts().size());
    EXPECT_EQ(std::make_pair(9999, end), HostsSelection());
}

TEST_F(Presets, AppendingNeverTouchesTheFile) {
    Hosts() = "x";
    Click("一键添加");
    EXPECT_TRUE(platform->files.empty());
}

}  // namespace
}  // namespace mavo::test

/*
 * Checks the form tables against written-out layouts: where each unit stands in the client area,
 * and in which order the Tab key visits the units. Both rest on the order of units in a form,
 * since placements are compared by index and Tab runs through the form from its end. The last test
 * pins the rounding used to centre a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/tutorial_window.h"
#include "runtime/form.h"

namespace mavo {
namespace {

// One expected unit, with left, top, width and height relative to the client area.
struct Placement {
    const char* unit;
    Rect inClientArea;
};

TEST(MainWindowForm, UnitsStandAtTheirClientAreaPositions) {
    const Placement placements[] = {
        {"一键添加1", {408, 256, 130, 55}}, {"CNTV2", {473, 128, 64, 24}},
        {"百度", {398, 128, 64, 24}},       {"更新", {523, 519, 20, 20}},
        {"当前版本", {466, 517, 55, 24}},   {"一键添加", {408, 200, 120, 24}},
        {"关于软件", {424, 472, 80, 30}},   {"迅雷看看", {473, 96, 64, 24}},
        {"搜狐", {398, 96, 64, 24}},        {"乐视", {473, 64, 64, 24}},
        {"奇艺", {398, 64, 64, 24}},        {"土豆", {473, 30, 64, 24}},
        {"读取HOST", {423, 366, 80, 30}},   {"恢复默认", {424, 437, 80, 30}},
        {"保存设置", {423, 402, 80, 30}},   {"分组框3", {8, 551, 544, 41}},
        {"优酷", {398, 31, 64, 24}},        {"分组框2", {384, 10, 168, 533}},
        {"添加", {343, 567, 32, 19}},       {"编辑框2", {128, 569, 200, 16}},
        {"IP编辑框1", {17, 569, 104, 17}},  {"状态条1", {393, 565, 140, 20}},
        {"脚本组件1", {339, 39, 26, 26}},   {"分组框1", {3, 1, 555, 599}},
        {"编辑框1", {9, 16, 369, 528}},
    };
    // The sizes must match first, because the loop uses one index for both lists.
    ASSERT_EQ(std::size(placements), kMainWindowForm.units.size());
    for (std::size_t i = 0; i < std::size(placements); ++i) {
        const Placement& p = placements[i];
        // Checks the name at each index too, so a reordered form shows up as such and not only as
        // wrong positions.
        EXPECT_STREQ(p.unit, kMainWindowForm.units[i].name) << "form order at " << i;
        const Rect r = ClientRect(kMainWindowForm, static_cast<int>(i));
        EXPECT_EQ(p.inClientArea.left, r.left) << p.unit;
        EXPECT_EQ(p.inClientArea.top, r.top) << p.unit;
        EXPECT_EQ(p.inClientArea.width, r.width) << p.unit;
        EXPECT_EQ(p.inClientArea.height, r.height) << p.unit;
    }
}

// Names here serve only as failure labels, so the rows must follow the form order; only left and
// top are compared.
TEST(TutorialWindowForm, UnitsStandAtTheirClientAreaPositions) {
    const Placement placements[] = {
        {"标签1", {20, 207, 355, 16}},
        {"分组框2", {8, 191, 380, 40}},
        {"超文本浏览框1", {7, 18, 380, 168}},
        {"分组框1", {2, 2, 390, 235}},
    };
    ASSERT_EQ(std::size(placements), kTutorialWindowForm.units.size());
    for (std::size_t i = 0; i < std::size(placements); ++i) {
        const Rect r = ClientRect(kTutorialWindowForm, static_cast<int>(i));
        EXPECT_EQ(placements[i].inClientArea.left, r.left) << placements[i].unit;
        EXPECT_EQ(placements[i].inClientArea.top, r.top) << placements[i].unit;
    }
}

std::vector<std::string> TabWalk(const FormDef& form, bool backwards) {
    std::vector<std::string> walk;
    // -1 means no unit yet: forwards the walk then begins at the first stop, backwards at the
    // last.
    int unit = -1;
    // The main form has 17 stops, so 18 steps go round once and show the wrap.
    for (int step = 0; step < 18; ++step) {
        // The form knows only the tab order; whether a unit can take the focus is the caller's
        // answer, here taken from its initial flags.
        unit = NextTabStop(form, unit, backwards, [&](int candidate) {
            return (form.units[candidate].flags & kDisabled) == 0;
        });
        walk.push_back(form.units[unit].name);
    }
    return walk;
}

// 编辑框1 is last in the form, at index 24, and comes first; CNTV2 at index 1 comes last. Units that
// are no stops, such as 更新 and the group boxes, are passed over.
TEST(MainWindowForm, TabOrderIsTheReverseOfTheFormAndWraps) {
    const std::vector<std::string> order = {
        "编辑框1",  "IP编辑框1", "编辑框2",  "添加", "优酷", "保存设置",
        "恢复默认", "读取HOST",  "土豆",     "奇艺", "乐视", "搜狐",
        "迅雷看看", "关于软件",  "一键添加", "百度", "CNTV2"};
    std::vector<std::string> forwards = order;
    forwards.push_back("编辑框1");
    EXPECT_EQ(forwards, TabWalk(kMainWindowForm, false));

    std::vector<std::string> backwards(order.rbegin(), order.rend());
    backwards.push_back("CNTV2");
    EXPECT_EQ(backwards, TabWalk(kMainWindowForm, true));
    EXPECT_STREQ("编辑框1", kMainWindowForm.units[FirstTabStop(kMainWindowForm)].name);
}

TEST(TutorialWindowForm, TheBrowserIsTheOnlyTabStop) {
    const int browser = FindUnit(kTutorialWindowForm, "超文本浏览框1");
    EXPECT_EQ(browser, FirstTabStop(kTutorialWindowForm));
    // With a single stop the search has to come round to the unit it started from, in both
    // directions.
    EXPECT_EQ(browser, NextTabStop(kTutorialWindowForm, browser, false, [](int) { return true; }));
    EXPECT_EQ(browser, NextTabStop(kTutorialWindowForm, browser, true, [](int) { return true; }));
}

// Half of the outer size less the window's: (1280 - 567) / 2 is 356.5 and gives 356. For 560 the
// difference is -7, which gives -3, where rounding down would give -4. A window larger than the
// space thus starts outside it and is not moved to 0.
TEST(CentredPosition, HalvesTowardZeroAndMayBeNegative) {
    EXPECT_EQ(356, CentredPosition(1280, 567));
    EXPECT_EQ(197, CentredPosition(1024, 629));
    EXPECT_EQ(-3, CentredPosition(560, 567));
    EXPECT_EQ(-5, CentredPosition(390, 400));
    EXPECT_EQ(0, CentredPosition(568, 567));
}

}  // namespace
}  // namespace mavo

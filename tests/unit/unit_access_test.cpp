#include <gtest/gtest.h>

#include "headless_app.h"
#include "runtime/unit.h"

namespace mavo::test {
namespace {

using main_window::更新;
using main_window::编辑框1;

class UnitAccess : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
};

struct EqualsCase {
    const char* content;
    const char* text;
    bool equal;
};

TEST_F(UnitAccess, UnitTextEqualsComparesAFreshCopyAndReleasesIt) {
    const EqualsCase cases[] = {
        {"", kEmptyText, true}, {"", nullptr, true},      {"abc", "abc", true},
        {"abc", "abd", false},  {"abc", "ab", false},     {"ab", "abc", false},
        {"abc", "ABC", false},  {" ", kEmptyText, false}, {"主机", "主机", true},
    };
    for (const EqualsCase& c : cases) {
        Hosts() = c.content;
        EXPECT_EQ(c.equal, UnitTextEquals(编辑框1, Property::Content, c.text))
            << '"' << c.content << "\" against \"" << (c.text != nullptr ? c.text : "(absent)")
            << '"';
        EXPECT_EQ(c.content, Hosts()) << "the unit is left as it was";
    }
    Unit("更新").text = "1";
    EXPECT_TRUE(UnitTextEquals(更新, Property::Caption, "1"));
    EXPECT_FALSE(UnitTextEquals(更新, Property::Caption, "1\r\n"));
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

}  // namespace
}  // namespace mavo::test

/*
 * Checks how the address fields and the host name box are turned into a line appended to the hosts
 * text by 添加, and what Ctrl+A selects in that text. Each test sets the units' state directly,
 * fires the click or key, and reads the text and selection back from the headless platform. The
 * file on disk plays no part.
 */
#include <gtest/gtest.h>

#include <string>

#include "headless_app.h"

namespace mavo::test {
namespace {

// The hosts box is emptied after loading so that the text put there at start does not get into the
// expected results.
class ManualEntry : public HeadlessApp {
  protected:
    void SetUp() override {
        LoadMain();
        Hosts().clear();
    }
    std::array<int, 4>& Fields() { return Unit("IP编辑框1").fields; }
};

// The host name box is left as loading set it, and the click neither appends nor shows a message.
TEST_F(ManualEntry, AnEmptyHostNameChangesNothing) {
    Hosts() = "keep";
    Click("添加");
    EXPECT_EQ("keep", Hosts());
    EXPECT_TRUE(platform->boxes.empty());
}

struct AddressCase {
    const char* name;
    std::array<int, 4> fields;
    const char* addressPart;
};

TEST_F(ManualEntry, TheLineIsBreakAddressSevenSpacesAndHost) {
    const AddressCase cases[] = {
        {"untouched", {127, 0, 0, 1}, "127.0.0.1"},
        {"all blank", {-1, -1, -1, -1}, " 127.0.0.1"},
        {"first field only", {10, -1, -1, -1}, "10.0.0.0"},
        {"zeros", {0, 0, 0, 0}, "0.0.0.0"},
        {"last field only", {-1, -1, -1, 255}, "0.0.0.255"},
    };
    Unit("编辑框2").text = "ads.example.com";
    for (const AddressCase& c : cases) {
        Hosts() = "base";
        Fields() = c.fields;
        Click("添加");
        EXPECT_EQ(std::string("base\r\n") + c.addressPart + "       ads.example.com", Hosts())
            << c.name;
    }
    // No runtime value may be left over from the clicks above.
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

TEST_F(ManualEntry, HostNamesGoInByteForByte) {
    for (const char* host : {"  spaced host  ", "   ", "#comment", "主机.例子"}) {
        Hosts() = "";
        Unit("编辑框2").text = host;
        Click("添加");
        EXPECT_EQ(std::string("\r\n127.0.0.1       ") + host, Hosts());
    }
}

// The text already ends in a break and the new line brings its own, so an empty line appears
// before the first entry. The select-all beforehand must not make the append replace the text, and
// the host name stays in its box for the second click.
TEST_F(ManualEntry, TwoClicksAppendTheLineTwiceAndTheCaretEndsAtTheEnd) {
    Hosts() = std::string(120000, 'a') + "\r\n";
    Unit("编辑框2").text = "h";
    Key('A', kModCtrl);
    Click("添加");
    Click("添加");
    EXPECT_EQ(std::string(120000, 'a') + "\r\n\r\n127.0.0.1       h\r\n127.0.0.1       h", Hosts());
    const int end = static_cast<int>(Hosts().size());
    EXPECT_EQ(std::make_pair(end, end), HostsSelection());
    EXPECT_EQ("h", Unit("编辑框2").text);
}

struct ModifierCase {
    int modifiers;
    bool selects;
};

// Runs through all eight combinations of the three modifier bits. Only 1, Ctrl by itself, selects;
// the rest leave the caret at 2. Ctrl+B at the end shows that the key matters as well.
TEST_F(ManualEntry, OnlyCtrlAloneWithASelectsAll) {
    const ModifierCase cases[] = {{0, false}, {1, true},  {2, false}, {3, false},
                                  {4, false}, {5, false}, {6, false}, {7, false}};
    for (const ModifierCase& c : cases) {
        Hosts() = "some text";
        Unit("编辑框1").selStart = Unit("编辑框1").selEnd = 2;
        Key('A', c.modifiers);
        EXPECT_EQ(c.selects ? std::make_pair(0, 9) : std::make_pair(2, 2), HostsSelection())
            << "modifiers " << c.modifiers;
    }
    Hosts() = "some text";
    Unit("编辑框1").selStart = Unit("编辑框1").selEnd = 2;
    Key('B', kModCtrl);
    EXPECT_EQ(std::make_pair(2, 2), HostsSelection());
}

TEST_F(ManualEntry, SelectAllOnAnEmptyBoxSelectsNothing) {
    Key('A', kModCtrl);
    EXPECT_EQ(std::make_pair(0, 0), HostsSelection());
}

}  // namespace
}  // namespace mavo::test

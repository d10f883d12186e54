/*
 * Checks the conversion between address text and four number fields in both directions, then the
 * initial addresses of a form loaded on the headless platform. The first two tests are tables of
 * cases run through one function each; the last builds a runtime and loads a small window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "runtime/address_text.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/runtime.h"
#include "runtime/startup_services.h"
#include "small_form.h"

namespace mavo::test {
namespace {

struct ParseCase {
    const char* text;
    std::optional<AddressFields> fields;
};

// Leading zeros are allowed and stay decimal, so "010" is 10 and not octal 8, but a field has at
// most three digits: "0004" is refused although its value would fit.
TEST(AddressText, ParsesFourNumbersFromZeroTo255JoinedByDotsAndNothingElse) {
    const ParseCase cases[] = {
        {"127.0.0.1", AddressFields{127, 0, 0, 1}},
        {"0.0.0.0", AddressFields{0, 0, 0, 0}},
        {"255.255.255.255", AddressFields{255, 255, 255, 255}},
        {"001.02.3.010", AddressFields{1, 2, 3, 10}},
        {"256.0.0.1", std::nullopt},
        {"1.2.3.256", std::nullopt},
        {"1.2.3.999", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"1..2.3", std::nullopt},
        {".1.2.3", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1. 2.3.4", std::nullopt},
        {"+1.2.3.4", std::nullopt},
        {"-1.2.3.4", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"1,2,3,4", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        // Streaming a null char pointer is undefined, so the absent text gets a name of its own.
        EXPECT_EQ(c.fields, ParseAddressText(c.text)) << (c.text != nullptr ? c.text : "(absent)");
    }
}

struct FormatCase {
    AddressFields fields;
    const char* text;  // nullptr: absent
};

TEST(AddressText, GivesTheFieldsWithBlanksAsZeroAndNothingWhenAllAreBlank) {
    const FormatCase cases[] = {
        {{127, 0, 0, 1}, "127.0.0.1"},
        {{10, -1, -1, -1}, "10.0.0.0"},
        {{-1, -1, -1, 255}, "0.0.0.255"},
        {{0, 0, 0, 0}, "0.0.0.0"},
        {{255, 255, 255, 255}, "255.255.255.255"},
        {{-1, -1, -1, -1}, nullptr},
    };
    for (const FormatCase& c : cases) {
        Text text = AddressText(c.fields);
        if (c.text == nullptr) {
            EXPECT_EQ(nullptr, text);
        } else {
            EXPECT_STREQ(c.text, text);
        }
        // The caller owns the returned text; the absent result goes through the same release.
        FreeValue(text);
    }
}

TEST(AddressText, AnInitialAddressOutsideTheRangeLeavesTheHeadlessBoxBlank) {
    // The runtime is created before the load steps, which are not handed it, and lives until the
    // checks are done.
    Runtime runtime(std::make_unique<HeadlessPlatform>(), ProgramData{kSmallForms, {}});
    RuntimeService(Service::LoadProgramData);
    LoadStartWindow(kSmallWindow);
    ExpectInitialAddresses();
}

}  // namespace
}  // namespace mavo::test

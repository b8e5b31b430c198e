#include "exchange/address.h"

#include <gtest/gtest.h>
#include <ostream>

namespace gs {
namespace {

struct MaskCase {
    const char* name;
    std::string address;
    std::string masked;
    std::string password; // what must not show, "" for none
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class MaskedAddress : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskedAddress, HidesThePassword) {
    std::string masked = maskedAddress(GetParam().address);
    EXPECT_EQ(masked, GetParam().masked);
    if (!GetParam().password.empty()) {
        EXPECT_EQ(masked.find(GetParam().password), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedAddress,
    testing::Values(
        MaskCase{"WithScheme", "ftp://ann:secret@host/dir", "ftp://ann:***@host/dir", "secret"},
        MaskCase{"UpperCaseScheme", "FTP://ann:secret@host", "FTP://ann:***@host", "secret"},
        MaskCase{"WithoutScheme", "ann:secret@host/dir", "ann:***@host/dir", "secret"},
        MaskCase{"WithPort", "ann:secret@host:2121/dir", "ann:***@host:2121/dir", "secret"},
        MaskCase{"OtherScheme", "http://ann:secret@127.0.0.1/pool", "http://ann:***@127.0.0.1/pool",
                 "secret"},
        MaskCase{"Space", "ann:my secret@host/dir", "ann:***@host/dir", "my secret"},
        MaskCase{"Parentheses", "ann:(secret)@host/dir", "ann:***@host/dir", "(secret)"},
        MaskCase{"Quote", "ann:se\"cret@host/dir", "ann:***@host/dir", "se\"cret"},
        MaskCase{"AllOfThem", "ftp://ann:( \"my\" secret )@host:21/my dir",
                 "ftp://ann:***@host:21/my dir", "( \"my\" secret )"},
        MaskCase{"Colon", "ann:se:cret@host", "ann:***@host", "se:cret"},
        MaskCase{"PercentSign", "ann:se%20cret@host", "ann:***@host", "se%20cret"},
        // Read otherwise by libcurl, or not at all: the whole user part goes.
        MaskCase{"At", "ann:p@ss word@host/dir", "***@host/dir", "p@ss word"},
        MaskCase{"Hash", "ann:12#x@host/dir", "***@host/dir", "12#x"},
        MaskCase{"Slash", "ann:pa/ss@host/dir", "***@host/dir", "pa/ss"},
        MaskCase{"NoHost", "ann:secret@/pool", "***@/pool", "secret"},
        MaskCase{"NoHostWithScheme", "ftp://ann:secret@/pool", "ftp://***@/pool", "secret"},
        MaskCase{"SpaceInHost", "ann:secret@127.0.0 .1/pool", "***@127.0.0 .1/pool", "secret"},
        MaskCase{"AtInThePath", "ann:secret@host/my@dir", "***@dir", "secret"},
        // Nothing to hide.
        MaskCase{"UserWithoutPassword", "ftp://ann@host/dir", "ftp://ann@host/dir", ""},
        MaskCase{"EmptyPassword", "ann:@host", "ann:@host", ""},
        MaskCase{"NoUser", "ftp://host:21/dir", "ftp://host:21/dir", ""},
        MaskCase{"NoAt", "127.0.0 .1/pool", "127.0.0 .1/pool", ""}, MaskCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithoutPassword, ReplacesEveryOccurrenceOfTheAddressPassword) {
    EXPECT_EQ(
        withoutPassword("530 \"my (secret)\" is not my (secret)", "ftp://ann:my (secret)@host/dir"),
        "530 \"***\" is not ***");
    EXPECT_EQ(withoutPassword("Listing ftp://host/dir failed", "ann:p@ss@host/dir"),
              "Listing ftp://host/dir failed");
    // Hiding "12" would garble the address and every number, and say
    // nothing.
    EXPECT_EQ(withoutPassword("127.0.0.1 refused 12 times", "ann:12@127.0.0.1"),
              "127.0.0.1 refused 12 times");
}

} // namespace
} // namespace gs

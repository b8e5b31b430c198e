// The names the exchange reads: addresses, listings and file names.

#include "exchange/listing.h"
#include "net/address.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using Names = std::vector<std::string>;

TEST(MaskedAddress, HidesThePassword) {
    struct Case {
        const char* name;
        std::string address;
        std::string masked;
    };
    // What the mask leaves: never the password.
    const Case cases[] = {
        {"WithScheme", "ftp://ann:secret@host/dir", "ftp://ann:***@host/dir"},
        {"WithoutScheme", "ann:secret@host/dir", "ann:***@host/dir"},
        {"OtherScheme", "http://ann:secret@127.0.0.1/pool", "http://ann:***@127.0.0.1/pool"},
        {"AllOfThem", "ftp://ann:( \"my\" secret )@host:21/my dir", "ftp://ann:***@host:21/my dir"},
        {"Colon", "ann:se:cret@host", "ann:***@host"},
        {"PercentSign", "ann:se%20cret@host", "ann:***@host"},
        // Read otherwise by libcurl, or not at all: the whole user part goes.
        {"At", "ann:p@ss word@host/dir", "***@host/dir"},
        {"Hash", "ann:12#x@host/dir", "***@host/dir"},
        {"Slash", "ann:pa/ss@host/dir", "***@host/dir"},
        {"NoHost", "ann:secret@/pool", "***@/pool"},
        {"NoHostWithScheme", "ftp://ann:secret@/pool", "ftp://***@/pool"},
        {"SpaceInHost", "ann:secret@127.0.0 .1/pool", "***@127.0.0 .1/pool"},
        {"AtInThePath", "ann:secret@host/my@dir", "***@dir"},
        // Nothing to hide.
        {"UserWithoutPassword", "ftp://ann@host/dir", "ftp://ann@host/dir"},
        {"EmptyPassword", "ann:@host", "ann:@host"},
        {"NoAt", "127.0.0 .1/pool", "127.0.0 .1/pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maskedAddress(c.address), c.masked);
    }
}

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

TEST(ParseListing, OffersTheNamesEndedByCarriageReturns) {
    struct Case {
        const char* name;
        std::string listing;
        Names offered;
    };
    const Case cases[] = {
        {"CrLfLines", "Al2010.dat\r\nscoresheet97.mdb\r\n", {"Al2010.dat", "scoresheet97.mdb"}},
        {"LastLineWithoutCrIsLost", "Al2010.dat\r\nBo2010.dat", {"Al2010.dat"}},
        {"LfOnlyLinesOfferNothing", "Al2010.dat\nBo2010.dat\n", {}},
        {"BareCrEndsAName", "Al2010.dat\rBo2010.dat\r", {"Al2010.dat", "Bo2010.dat"}},
        {"BlankLinesAreSkipped", "\r\n\r\nAl2010.dat\r\n\r\n", {"Al2010.dat"}},
        {"LfBeforeCrDropsTheName", "Al2010.dat\n\r", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseListing(c.listing), c.offered) << c.name;
}

TEST(PlainFileName, AcceptsOnlyOneFileOfAFolder) {
    for (const char* plain :
         {"Al2010.dat", "scoresheet97.mdb", ".Al2010.dat", "Al Bo2010.dat", "J\xe9r\xf4me2010.dat"})
        EXPECT_TRUE(isPlainFileName(plain)) << plain;
    for (const char* path : {"", ".", "..", "../x.dat", "a..b.dat", "pool/x.dat", "/etc/passwd",
                             "pool\\x.dat", "x.dat\r", "x.dat\nDELE y", "x\t.dat", "x\x7f.dat"})
        EXPECT_FALSE(isPlainFileName(path)) << path;
}

} // namespace
} // namespace gs

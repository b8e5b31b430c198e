#include "exchange/address.h"

#include <gtest/gtest.h>
#include <ostream>

namespace gs {
namespace {

struct MaskCase {
    const char* name;
    std::string text;
    std::string masked;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class MaskAddressPassword : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskAddressPassword, HidesOnlyThePassword) {
    EXPECT_EQ(maskAddressPassword(GetParam().text), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskAddressPassword,
    testing::Values(
        MaskCase{"WithScheme", "ftp://ann:secret@host/dir", "ftp://ann:***@host/dir"},
        MaskCase{"UpperCaseScheme", "FTP://ann:secret@host", "FTP://ann:***@host"},
        MaskCase{"WithoutScheme", "ann:secret@host/dir", "ann:***@host/dir"},
        MaskCase{"WithPort", "ann:secret@host:2121/dir", "ann:***@host:2121/dir"},
        MaskCase{"BadUrlMessage", "Bad URL ann:secret@host/dir", "Bad URL ann:***@host/dir"},
        MaskCase{"InsideParentheses", "Could not reach (ftp://ann:secret@host/dir): refused",
                 "Could not reach (ftp://ann:***@host/dir): refused"},
        MaskCase{"Quoted", "address \"ann:secret@host\" refused",
                 "address \"ann:***@host\" refused"},
        MaskCase{"TwoAddresses", "a:b@one and ftp://c:d@two", "a:***@one and ftp://c:***@two"},
        MaskCase{"PasswordWithAt", "ann:p@ss@host/dir", "ann:***@host/dir"},
        MaskCase{"PasswordWithColon", "ann:se:cret@host", "ann:***@host"},
        MaskCase{"UserWithoutPassword", "ftp://ann@host/dir", "ftp://ann@host/dir"},
        MaskCase{"EmptyPassword", "ann:@host", "ann:@host"},
        MaskCase{"NoUser", "ftp://host:21/dir", "ftp://host:21/dir"},
        MaskCase{"MailAddress", "write to ftp@example.com", "write to ftp@example.com"},
        MaskCase{"MultiLine", "Bad URL\r\nann:secret@host", "Bad URL\r\nann:***@host"},
        MaskCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gs

#include "platform/ValueText.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tw {
namespace {

struct ValueCase {
    const char* text;
    int expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ReadValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadValueText, ReadsTheLeadingNumber) {
    EXPECT_EQ(readValueText(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValueText,
    ::testing::Values(
        // Plain numbers and what follows them.
        ValueCase{"127", 127}, ValueCase{"-63", -63}, ValueCase{"+5", 5}, ValueCase{"  42", 42},
        ValueCase{"12ab", 12}, ValueCase{"7-", 7}, ValueCase{"3.", 3}, ValueCase{".5", 0},
        ValueCase{".51", 1},
        // No number at all reads as 0.
        ValueCase{"", 0}, ValueCase{"-", 0}, ValueCase{"+", 0}, ValueCase{".", 0},
        ValueCase{"abc", 0}, ValueCase{"-.", 0}, ValueCase{"inf", 0}, ValueCase{"nan", 0},
        // Halves go to the even neighbour, other fractions to the nearest.
        ValueCase{"12.5", 12}, ValueCase{"13.5", 14}, ValueCase{"0.5", 0}, ValueCase{"1.5", 2},
        ValueCase{"-0.5", 0}, ValueCase{"-1.5", -2}, ValueCase{"-2.5", -2}, ValueCase{"2.49", 2},
        ValueCase{"-2.51", -3},
        // Exponents, also the old D form; an exponent without digits is not read.
        ValueCase{"1e2", 100}, ValueCase{"1E+2", 100}, ValueCase{"25e-1", 2},
        ValueCase{"1D3", 1000}, ValueCase{"1e", 1}, ValueCase{"2e+", 2},
        // Any size saturates at the 16-bit bounds.
        ValueCase{"32767", 32767}, ValueCase{"32768", 32767}, ValueCase{"99999", 32767},
        ValueCase{"-32768", -32768}, ValueCase{"-40000", -32768}, ValueCase{"9E99", 32767},
        ValueCase{"9e999", 32767}, ValueCase{"-9e999", -32768}, ValueCase{"1e-999", 0},
        ValueCase{"0e999", 0}));

TEST(ReadValueText, ReadsAVeryLongRunOfDigits) {
    EXPECT_EQ(readValueText(std::string(400, '9')), 32767);
    EXPECT_EQ(readValueText("-" + std::string(400, '9')), -32768);
    EXPECT_EQ(readValueText("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(readValueText("0." + std::string(400, '0') + "1e405"), 10000);
    EXPECT_EQ(readValueText(std::string(400, '9') + "e-500"), 0);
    EXPECT_EQ(readValueText("1e99999999999999999999"), 32767);
}

} // namespace
} // namespace tw

/*
 * Checks the text forms of numbers and the rule for typed-in numbers: shown values are rounded
 * with exact ties going to the even neighbour, non-finite values are held at the largest finite
 * double of their sign, NaN shows as 0, and typed text that cannot be read, or lies beyond the
 * finite range, gives 0.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace proviantor;

TEST(NumberText, FmtNum) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3.0, "3"},     {2500.0, "2500"}, {2.5, "2.5"},       {2.25, "2.25"},     {0.125, "0.12"},
        {0.375, "0.38"}, {1.999, "2"},     {0.004, "0"},       {-0.004, "0"},      {173626, "173626"},
        {-3, "-3"},     {0.062, "0.06"},  {1e20, "100000000000000000000"},        {2.85, "2.85"},
    };
    // At most two decimals with trailing zeros dropped; 0.125 and 0.375 are exact binary ties, so
    // they give 0.12 and 0.38; a value that rounds to zero loses its sign, so -0.004 gives "0".
    for (const auto& c : cases) EXPECT_EQ(fmt_num(c.value), c.text) << c.value;
    EXPECT_EQ(fmt_num(std::nullopt), "");
    // A figure beyond the finite range shows the largest finite value of its sign.
    const std::string largest = fmt_num(std::numeric_limits<double>::max());
    // The largest double written out in full, with no exponent, has 309 digits.
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 10), "1797693134");
    EXPECT_EQ(fmt_num(std::numeric_limits<double>::infinity()), largest);
    EXPECT_EQ(fmt_num(-std::numeric_limits<double>::infinity()), "-" + largest);
    EXPECT_EQ(fmt_num(std::nan("")), "0");
}

TEST(NumberText, WholeNumberText) {
    const std::pair<double, const char*> cases[] = {
        {2.7, "2"}, {-2.7, "-2"}, {-0.0, "0"}, {-0.4, "0"}, {1e6, "1000000"},
        {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"},
    };
    // The fraction is cut toward zero, so -2.7 gives "-2"; -0.0, -0.4, infinity and NaN all give
    // "0".
    for (const auto& [value, text] : cases) EXPECT_EQ(whole_number_text(value), text) << value;
}

TEST(NumberText, RoundingFromTheExactValue) {
    // 0.0625 is exact in binary, so it is a true tie and goes to the even 0.062.
    EXPECT_EQ(round_to_places(0.0625, 3), 0.062);
    EXPECT_EQ(round_to_places(0.0635, 3), 0.064);  // 0.0635 is stored slightly above the tie
    EXPECT_EQ(round_to_places(1234.5678, 2), 1234.57);
    EXPECT_EQ(round_to_places(2.675, 2), 2.67);  // stored just below 2.675
    EXPECT_EQ(round_half_even(352.5), 352);
    EXPECT_EQ(round_half_even(353.5), 354);
    EXPECT_EQ(round_half_even(-0.5), 0);
}

TEST(NumberText, DecimalEntryRule) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"2,5", 2.5},     {"  2.5  ", 2.5},  {"2.500", 2.5},   {"1.000,5", 0},    {"1e3", 1000},
        {"-3", -3},       {"abc", 0},        {"", 0},          {"inf", 0},        {"nan", 0},
        {"Infinity", 0},  {"-NaN", 0},       {"5.", 5},        {".5", 0.5},       {",5", 0.5},
        {"1_000", 1000},  {"1__000", 0},     {"_1", 0},        {"1_", 0},         {"+7", 7},
        {"1e400", 0},     {"-1e400", 0},     {"1e-400", 0},    {"1E+2", 100},     {"e5", 0},
        {".", 0},         {"1e", 0},         {"1 000", 0},     {"\t12\n", 12},    {"\xC2\xA0" "3\xC2\xA0", 3},
        {"0x10", 0},      {"--1", 0},        {"1.5.2", 0},     {"1_0.2_5e1_0", 10.25e10},
    };
    // A comma or a dot marks the decimals, and mixing both gives 0; surrounding white space,
    // including the UTF-8 no-break space, is trimmed; a single underscore may stand only between
    // digits.
    for (const auto& c : cases) EXPECT_EQ(parse_decimal_entry(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ThousandsDot) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{950, "950"},          {4100, "4.100"},    {1234567, "1.234.567"}, {27600, "27.600"},
                          {999.5, "1.000"},       {1000.5, "1.000"},  {0, "0"},               {8750.0, "8.750"},
                          {-4100, "-4.100"},      {1e21, "1.000.000.000.000.000.000.000"}};
    // Whole units with exact ties going to even: 999.5 gives 1.000, and 1000.5 also gives 1.000.
    for (const auto& c : cases) EXPECT_EQ(thousands_dot(c.value), c.text) << c.value;
    EXPECT_EQ(thousands_dot(std::numeric_limits<double>::infinity()),
              thousands_dot(std::numeric_limits<double>::max()));
    EXPECT_EQ(thousands_dot(std::numeric_limits<double>::infinity()).substr(0, 12), "179.769.313.");
    // With decimals, infinity is likewise held at the largest double, followed by ".0".
    EXPECT_EQ(fixed_decimals(std::numeric_limits<double>::infinity(), 1),
              fmt_num(std::numeric_limits<double>::max()) + ".0");
}

/*
 * Tests for writing JSON values as text: the exact layout of the default state, the chosen line
 * break, the shortest form of reals, which characters get escaped, and a parsed file carried
 * through merge_state that must come back unchanged.
 */
#include "default_state_text.h"
#include "model/json_text.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

using namespace proviantor;

TEST(JsonText, DefaultStateIsWrittenExactly) {
    EXPECT_EQ(to_json_text(default_state().json(), "\n"), test_support::DEFAULT_STATE_TEXT);
    std::string crlf = to_json_text(default_state().json(), "\r\n");
    // The break before a member is the whole given separator, so the bare "\n" sits exactly one
    // byte after the "\r" of the "\r\n" match.
    EXPECT_EQ(crlf.find("\n  \"stock\""), crlf.find("\r\n  \"stock\"") + 1);
    // No line break follows the closing brace, which the round-trip file below relies on.
    EXPECT_EQ(crlf.back(), '}');
}

TEST(JsonText, RealsTakeTheShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole reals keep a ".0" up to 9999999999999998.0 and switch to exponents at 1e16; small ones
    // stay plain down to 0.0001 and switch at 1e-05, with exponents of at least two digits.
    const Case cases[] = {
        {2500.0, "2500.0"},   {1.0, "1.0"},         {0.0, "0.0"},        {-0.0, "-0.0"},
        {0.1, "0.1"},         {0.0001, "0.0001"},   {0.00001, "1e-05"},  {0.000123, "0.000123"},
        {1.5e-7, "1.5e-07"},  {1e15, "1000000000000000.0"},              {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},  {9999999999999998.0, "9999999999999998.0"}, {123456.789, "123456.789"},
        {1e308, "1e+308"},    {5e-324, "5e-324"},   {-2.5, "-2.5"},      {173626.08695652173, "173626.08695652173"},
    };
    for (const auto& c : cases) EXPECT_EQ(real_text(c.value), c.text) << c.text;
}

TEST(JsonText, EscapesOnlyQuotesBackslashesAndControls) {
    nlohmann::ordered_json text = std::string("Grüße \"x\" \\ \b\f\n\r\t\x01\x1f\x7f ♀");
    EXPECT_EQ(to_json_text(text), "\"Grüße \\\"x\\\" \\\\ \\b\\f\\n\\r\\t\\u0001\\u001f\x7f ♀\"");
}

// Unknown members such as "alien", "note" and "future" must survive in place, and each number
// keeps how it was written: "reis": 0 stays whole while "nudeln": 2500.0 stays real.
TEST(JsonText, FileWithUnknownMembersComesBackByteForByte) {
    const std::string file = R"({
  "customItems": [
    {
      "id": "custom_1",
      "name": "Müsli „extra“",
      "category": "Hülsenfrüchte",
      "unit": "Stk",
      "kcal100": 12.5,
      "weekQty": 3,
      "isCustom": true,
      "note": null
    }
  ],
  "stock": {
    "nudeln": 2500.0,
    "reis": 0,
    "zz": 1e-05
  },
  "kcalOverride": {},
  "household": {
    "saeugling": 0,
    "kleinkind": 0,
    "kind46": 0,
    "kind79": 0,
    "kind1012": 0,
    "jugend_m1314": 0,
    "jugend_w1314": 0,
    "jugend_m1518": 0,
    "jugend_w1518": 0,
    "erw_m1925": 0,
    "erw_w1925": 0,
    "erw_m2650": 1,
    "erw_w2650": 0,
    "erw_m5165": 0,
    "erw_w5165": 0,
    "erw_m65p": 0,
    "erw_w65p": 0,
    "alien": 3
  },
  "weeks": null,
  "selected": {
    "reis": false
  },
  "shopQty": {
    "a": 0.0001,
    "b": 1000000000000000.0,
    "c": 1e+16
  },
  "shopQtyManual": {},
  "itemUnitPref": {
    "nudeln": "g"
  },
  "fontScale": 1.5,
  "scrollSpeed": 1.0,
  "appearanceMode": "Dark",
  "roundQty": false,
  "future": {
    "nested": [
      1,
      [],
      {},
      "tab\there"
    ]
  }
})";
    auto parsed = parse_json_text(file);
    ASSERT_TRUE(parsed);
    auto state = merge_state(*parsed);
    ASSERT_TRUE(state);
    EXPECT_EQ(to_json_text(state->json(), "\n"), file);
}

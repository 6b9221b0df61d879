/*
 * Tests the listing helpers: lower-casing UTF-8 text, filtering foods by a search term and a
 * category chip, grouping by category and subcategory, and putting categories in list order. Each
 * test starts from default_state, adds own foods through named_own_food, and compares names in
 * order, so order is part of every expectation.
 */
#include "model/listing.h"

#include "model/calculations.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

using namespace proviantor;

namespace {

// Keeps the items' order, so comparisons check order as well as membership.
std::vector<std::string> names(const std::vector<FoodItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.name);
    return result;
}

FoodItem named_own_food(const char* id, const char* name, const char* category) {
    // Only id, name and category vary; every own food in these tests is otherwise the same.
    return FoodItem{id, name, category, std::nullopt, "g", Num::real(100), Num::real(10), std::nullopt, true};
}

}  // namespace

TEST(Listing, UnicodeLowerCase) {
    EXPECT_EQ(unicode_lower("NÜSSE ÄÖÜ ẞ Straße"), "nüsse äöü ß straße");
    EXPECT_EQ(unicode_lower("ÉÀÇŁŚŽ ΑΒΓΏ ПРИВЕТ Ёж"), "éàçłśž αβγώ привет ёж");
    EXPECT_EQ(unicode_lower("Ąą Ĳ Ŋ Ÿ"), "ąą ĳ ŋ ÿ");
    // "\xff\xfe" is no UTF-8, and the sign and the CJK characters have no lower case.
    EXPECT_EQ(unicode_lower("abc \xff\xfe ♀ 日本"), "abc \xff\xfe ♀ 日本") << "other bytes pass unchanged";
    // An overlong line break, a surrogate and a code point beyond Unicode are no UTF-8 either.
    EXPECT_EQ(unicode_lower("A\xc0\x8a \xed\xa0\x80 \xf4\x90\x80\x80"), "a\xc0\x8a \xed\xa0\x80 \xf4\x90\x80\x80");
}

TEST(Listing, FilterBySearchTextAndChip) {
    PlanState state = default_state();
    state.add_custom_item(named_own_food("custom_1", "Eigenbrot", "Getreide & Beilagen"));
    state.add_custom_item(named_own_food("custom_2", "Dose", "Getränke"));
    struct Case {
        std::optional<std::string_view> term;
        std::optional<std::string_view> chip;
        std::vector<std::string> expected;
    };
    // Terms are trimmed and matched without case, against names only: "getränke" finds no drink
    // without the chip, and "(eigen)" misses "Eigenbrot". Added foods follow the built-in ones.
    const Case cases[] = {
        {"NÜSSE", std::nullopt, {"Walnüsse", "Erdnüsse", "Haselnüsse"}},
        {" reis ", std::nullopt, {"Reis"}},
        {"getränke", std::nullopt, {}},
        {"tee", "Getränke", {"Tee"}},
        {"eigen", std::nullopt, {"Eigenbrot"}},
        {"(eigen)", std::nullopt, {}},
        {std::nullopt, "Getränke", {"Trinkwasser", "Kaffee", "Tee", "Fruchtsaft (haltbar)", "Dose"}},
    };
    // A missing term shows as "-" in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(names(filter_items(state, c.term, c.chip)), c.expected) << c.term.value_or("-");
    // An empty term keeps every item, both added foods included.
    EXPECT_EQ(filter_items(state, "", std::nullopt).size(), 56u);
}

// A term of plain letters also finds names with letters beyond ASCII before, in or after the match,
// including one whose lower case is plain ("İ" is "i").
TEST(Listing, PlainTermsFindNamesWithOtherLetters) {
    PlanState state = default_state();
    state.add_custom_item(named_own_food("custom_1", "İZMİR-Datteln", "Nüsse & Trockenfrüchte"));
    const std::string_view nuts = "Nüsse & Trockenfrüchte";
    EXPECT_EQ(names(filter_items(state, "izmir", nuts)), std::vector<std::string>{"İZMİR-Datteln"});
    // The upper-case term is lowered too and matches right after the "ü".
    EXPECT_EQ(names(filter_items(state, "SSE", nuts)), (std::vector<std::string>{"Walnüsse", "Erdnüsse", "Haselnüsse"}));
    // The built-in food comes before the added one.
    EXPECT_EQ(names(filter_items(state, "DATT", nuts)), (std::vector<std::string>{"Datteln", "İZMİR-Datteln"}));
    // One wrong letter finds nothing, so the match is not loose.
    EXPECT_TRUE(filter_items(state, "izmiz", nuts).empty());
}

TEST(Listing, GroupingKeepsFirstOccurrenceAndTheListOrder) {
    PlanState state = default_state();
    state.add_custom_item(named_own_food("custom_1", "Bohnenmix", "Hülsenfrüchte"));
    state.add_custom_item(named_own_food("custom_2", "Fremd", "Anderswo"));
    // Only Hülsenfrüchte pass the chip, hence a single category entry.
    auto grouping = group_items(filter_items(state, std::nullopt, "Hülsenfrüchte"));
    ASSERT_EQ(grouping.size(), 1u);
    const auto& groups = grouping[0].groups;
    // Subcategories appear in the order of their first item; the added food, having none, forms
    // its own group at the end.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].subcategory, "Linsen");
    EXPECT_EQ(groups[1].subcategory, "Bohnen & Erbsen");
    EXPECT_FALSE(groups[2].subcategory);
    EXPECT_EQ(names(groups[2].items), std::vector<std::string>{"Bohnenmix"});

    // Input out of order: categories come back in the order of CATEGORIES, the outsider nowhere.
    auto items = all_items(state);
    std::reverse(items.begin(), items.end());
    auto all = group_items(items);
    // group_items keeps the unknown category "Anderswo" as a twelfth entry; list_order drops it
    // and sorts the rest by CATEGORIES.
    EXPECT_EQ(all.size(), 12u);
    auto ordered = list_order(all);
    ASSERT_EQ(ordered.size(), 11u);
    for (std::size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(ordered[i]->category, CATEGORIES[i]);
    EXPECT_EQ(ordered[1]->groups[0].subcategory, std::nullopt) << "reversed input: the user food comes first";
}

/*
 * Checks the built-in tables against fixed facts. DEFAULT_ITEMS holds 54 foods with ids unique
 * across foods and person types, each in a known category, in the block order of CATEGORIES.
 * GROUP_MEMBERS splits the 17 PERSON_TYPES over the five GROUPS in table order, with a distinct
 * person_type_text inside each group.
 */
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace proviantor;

TEST(Catalogue, TablesHoldTheDocumentedFacts) {
    const auto& items = DEFAULT_ITEMS();
    ASSERT_EQ(items.size(), 54u);
    // 46 foods in g plus 8 in ml make all 54, so no food uses any other unit.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i.unit == "g"; }), 46);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i.unit == "ml"; }), 8);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i.kcal100.value == 0; }), 6);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i.waterMl100.has_value(); }), 14);

    std::set<std::string> ids;
    for (const auto& item : items) {
        ids.insert(item.id);
        EXPECT_TRUE(is_category(item.category)) << item.id;
        EXPECT_FALSE(item.isCustom);
    }
    for (const auto& type : PERSON_TYPES) ids.insert(std::string(type.id));
    // The set drops repeats, so 71 entries remain only if no id occurs twice in either table or in
    // both.
    EXPECT_EQ(ids.size(), 54u + 17u) << "ids must be unique across foods and person types";

    // The foods stand in blocks of their category, in the order of CATEGORIES.
    std::size_t category_index = 0;
    // category_index only moves forward. An item whose category lies before the current one in
    // CATEGORIES, or that breaks up its category's block, runs the index to the end and fails the
    // assertion.
    for (const auto& item : items) {
        while (category_index < CATEGORIES.size() && CATEGORIES[category_index] != item.category) ++category_index;
        ASSERT_LT(category_index, CATEGORIES.size()) << item.id << " out of category order";
    }
    EXPECT_EQ(items.front().id, "nudeln");
    EXPECT_EQ(items.back().name, "Kartoffeln (kühl & dunkel gelagert)");
    EXPECT_EQ(CATEGORIES[3], "Konserven – Fisch & Fleisch");
}

TEST(Catalogue, GroupMembersAreInTableOrderWithUniqueTexts) {
    const auto& groups = GROUP_MEMBERS();
    ASSERT_EQ(groups.size(), 5u);
    const char* firsts[] = {"saeugling", "kind46", "jugend_m1314", "erw_m1925", "erw_m65p"};
    std::size_t total = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].group, GROUPS[g]);
        EXPECT_EQ(groups[g].members.front()->id, firsts[g]);
        std::set<std::string> texts;
        for (const PersonType* type : groups[g].members) texts.insert(person_type_text(*type));
        EXPECT_EQ(texts.size(), groups[g].members.size()) << groups[g].group;
        total += groups[g].members.size();
    }
    EXPECT_EQ(total, 17u);
    EXPECT_EQ(groups[3].members.size(), 6u);
    EXPECT_EQ(person_type_text(*find_person_type("kind79")), "Kind (7–9 Jahre)");
    // The man of 26 to 50 carries exactly the reference kcal that the rest of the model compares
    // against.
    EXPECT_EQ(find_person_type("erw_m2650")->kcal, REFERENCE_KCAL);
}

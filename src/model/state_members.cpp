/*
 * Builds the table of known state members once, on the first call, and hands it out as a span;
 * member_info reads a row by the enum's value, so the rows must stay in the order of StateMember.
 */
#include "model/state_members.h"

#include "model/catalogue.h"

#include <string>
#include <vector>

namespace proviantor {

using Json = nlohmann::ordered_json;

Json default_household() {
    Json household = Json::object();
    // Each person type becomes a key with the count 0, in the order of PERSON_TYPES, which the
    // ordered JSON keeps.
    for (const PersonType& type : PERSON_TYPES) household[std::string(type.id)] = 0;
    return household;
}

std::span<const StateMemberInfo> state_members() {
    using enum StateMember;
    using Kind = MemberKind;
    // Names the last field of the rows below, so that a true there reads as what it means.
    constexpr bool FOOD_ENTRIES = true;
    static const std::vector<StateMemberInfo> members{
        {CustomItems, "customItems", Kind::List, Json::array(), false},
        {Stock, "stock", Kind::Map, Json::object(), FOOD_ENTRIES},
        {KcalOverride, "kcalOverride", Kind::Map, Json::object(), FOOD_ENTRIES},
        {Household, "household", Kind::Map, default_household(), false},
        {Weeks, "weeks", Kind::Number, Json(4), false},  // whole; null reads as 0
        {Selected, "selected", Kind::Map, Json::object(), FOOD_ENTRIES},
        {ShopQty, "shopQty", Kind::Map, Json::object(), FOOD_ENTRIES},
        {ShopQtyManual, "shopQtyManual", Kind::Map, Json::object(), FOOD_ENTRIES},
        {ItemUnitPref, "itemUnitPref", Kind::Map, Json::object(), FOOD_ENTRIES},
        {FontScale, "fontScale", Kind::Number, Json(1.5), false},
        {ScrollSpeed, "scrollSpeed", Kind::Number, Json(1.0), false},
        {AppearanceMode, "appearanceMode", Kind::Text, Json("System"), false},
        {RoundQty, "roundQty", Kind::Boolean, Json(true), false},
        {BestBefore, "bestBefore", Kind::Map, std::nullopt, FOOD_ENTRIES},
        {BestBeforeReminded, "bestBeforeReminded", Kind::Map, std::nullopt, FOOD_ENTRIES},
        {BestBeforeCalendar, "bestBeforeCalendar", Kind::Map, std::nullopt, false},  // keyed by event
    };
    return members;
}

// StateMember::Household has the value 3, so this returns the fourth row, "household"; a row moved
// out of order would give another member's key and default.
const StateMemberInfo& member_info(StateMember member) { return state_members()[std::size_t(member)]; }

}  // namespace proviantor

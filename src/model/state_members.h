#pragma once
// The members of the state file that the program knows, in one table: each one's key, the kind of
// its value, its value in a new plan, and whether the user's own foods have entries in it. Reading,
// writing, the new plan and the removal of a food all go by this table.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <span>

namespace proviantor {

// In the order of the file of a new plan; the members that a new plan lacks come last.
enum class StateMember {
    CustomItems,
    Stock,
    KcalOverride,
    Household,
    Weeks,
    Selected,
    ShopQty,
    ShopQtyManual,
    ItemUnitPref,
    FontScale,
    ScrollSpeed,
    AppearanceMode,
    RoundQty,
    BestBefore,
    BestBeforeReminded,
    BestBeforeCalendar,
};
inline constexpr std::size_t STATE_MEMBER_COUNT = std::size_t(StateMember::BestBeforeCalendar) + 1;

enum class MemberKind {
    List,     // a list of records
    Map,      // an object keyed by id
    Number,
    Boolean,
    Text,
};

struct StateMemberInfo {
    StateMember member;
    const char* key;
    MemberKind kind;
    // The value in a new plan; nothing: the member comes with its first entry and goes with its last.
    std::optional<nlohmann::ordered_json> default_value;
    // A map keyed by food id: a food of the user's own that is deleted takes its entry along.
    bool food_entries;
};

// Every known member, in the order of StateMember.
std::span<const StateMemberInfo> state_members();
const StateMemberInfo& member_info(StateMember member);
inline const char* member_key(StateMember member) { return member_info(member).key; }

// The household of a new plan: every person type, with none of them.
nlohmann::ordered_json default_household();

}  // namespace proviantor

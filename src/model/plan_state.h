#pragma once
// The persisted plan: one JSON object that keeps member order, unknown members and the kind of
// every number. Typed readers never throw: a finite number is read exactly as stored, however
// large; a value of the wrong type reads as that member's default. Writers change one entry.

#include "look/appearance_mode.h"
#include "model/catalogue.h"
#include "model/date_text.h"
#include "model/number.h"
#include "model/state_members.h"
#include "model/text_map.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

using Json = nlohmann::ordered_json;

// An amount of a food's stock, in base units, with its best-before date.
struct Pack {
    double amount = 0;
    Date date{};
};

class PlanState {
public:
    PlanState();  // the default state
    explicit PlanState(Json data);
    // Copies and moves take the data alone: the lookup caches point into their own object's data.
    PlanState(const PlanState& other) : data_(other.data_) {}
    PlanState(PlanState&& other) noexcept : data_(std::move(other.data_)) { other.changed(); }
    PlanState& operator=(const PlanState& other);
    PlanState& operator=(PlanState&& other) noexcept;

    const Json& json() const { return data_; }
    // Moves the data out; the state is an empty object afterwards.
    Json release_json();
    // The member's value as stored; nothing when the state has no such member.
    const Json* stored(StateMember member) const;
    // The file's text of the state, as to_json_text gives it. The text of each top-level member
    // is kept until that member changes, so a commit writes anew only the map it changed.
    std::string json_text() const;
    // Each top-level member's key and the text of its value as json_text writes it, in file order.
    // The texts are the ones json_text keeps; they stay valid until the state changes.
    struct MemberText {
        const std::string& key;
        const std::string& text;
    };
    std::vector<MemberText> member_texts() const;

    // --- maps keyed by food id ---
    Num stock(std::string_view food_id) const;  // whole 0 without an entry
    void set_stock(const std::string& food_id, Num amount);

    std::optional<Num> kcal_override(std::string_view food_id) const;
    void set_kcal_override(const std::string& food_id, Num kcal);
    void remove_kcal_override(const std::string& food_id);

    bool selected(std::string_view food_id) const;
    void set_selected(const std::string& food_id, bool on);

    std::optional<Num> shop_qty(std::string_view food_id) const;
    void set_shop_qty(const std::string& food_id, Num amount);

    bool shop_qty_manual(std::string_view food_id) const;
    void set_shop_qty_manual(const std::string& food_id);

    std::string unit_pref(std::string_view food_id) const;  // empty without an entry
    void set_unit_pref(const std::string& food_id, const std::string& unit);

    // "bestBefore": food id -> a date text (for the whole stock) or a list of packs, each
    // {"amount": base units, "date": date text}. The member is added with the first date and
    // dropped with the last; entries of another kind stay as they are.
    std::string best_before_text(std::string_view food_id) const;  // empty without a text entry
    // The food's entry as stored, of whatever kind; nothing without one.
    const Json* best_before_entry(std::string_view food_id) const;
    void set_best_before_text(const std::string& food_id, const std::string& date_text);
    struct StoredPack {
        double amount;
        std::string date;
    };
    void set_best_before_packs(const std::string& food_id, const std::vector<StoredPack>& packs);
    // The food's entry as read: one date for the whole stock (`whole`, one pack of amount 0), or
    // the records of a list that have an amount above 0 and a date, in date order. Nothing when
    // the entry gives no date. Each entry is read once until it changes: a plan of many foods
    // reads every one each time it is drawn.
    struct ReadDates {
        bool whole = false;
        std::vector<Pack> packs;
    };
    const ReadDates* best_before_dates(std::string_view food_id) const;
    void remove_best_before(const std::string& food_id);

    // "bestBeforeReminded": food id -> the state the user was last reminded of. Added with the
    // first entry and dropped with the last, as "bestBefore".
    std::string reminded(std::string_view food_id) const;  // empty without a text entry
    std::vector<std::string> reminded_ids() const;         // the ids with a text entry, in file order
    void set_reminded(const std::string& food_id, const std::string& state);
    void remove_reminded(const std::string& food_id);

    // "bestBeforeCalendar": UID -> {"sequence", "stamp", "day", "title", "content"} of each event
    // of the last calendar export, so that the next one knows which events changed and which are
    // gone. Written whole after an export; no events remove the member.
    struct CalendarRecord {
        std::string uid;
        int sequence = 0;      // 0 where the file holds no whole number from 0 to 2^31 - 1
        std::string stamp;     // the event's DTSTAMP, "20270301T120000Z"
        std::string day;       // "2027-04-03"
        std::string title;
        std::string content;   // a digest of what the event said
    };
    std::vector<CalendarRecord> calendar_records() const;  // texts of the wrong type read as empty
    void set_calendar_records(const std::vector<CalendarRecord>& records);

    // --- household ---
    double household_count(std::string_view type_id) const;  // 0 without an entry
    void set_household_count(const std::string& type_id, double count);  // stored whole
    // Every value of the household map, unknown ids included, in file order.
    std::vector<double> household_values() const;

    // --- the user's own foods ---
    const std::vector<FoodItem>& custom_items() const;
    // The same foods, kept alive for as long as the caller holds them, through later changes.
    std::shared_ptr<const std::vector<FoodItem>> shared_custom_items() const;
    void add_custom_item(const FoodItem& item);
    // Removes the food and its entries in every map of food entries (see state_members()).
    void delete_custom_item(const std::string& food_id);

    // --- plain settings ---
    bool weeks_is_null() const;
    double weeks() const;  // null counts as 0
    void set_weeks(long long weeks);
    double font_scale() const;
    void set_font_scale(double scale);
    double scroll_speed() const;
    void set_scroll_speed(double speed);
    AppearanceMode appearance_mode() const;  // "System" where the file holds no mode it knows
    void set_appearance_mode(AppearanceMode mode);
    bool round_qty() const;
    void set_round_qty(bool on);

private:
    const Json* map_entry(StateMember map, std::string_view id) const;
    // Sets one entry of a map; the map becomes an object first if it is none.
    void set_entry(StateMember map, const std::string& id, Json value);
    Json& writable_map(StateMember map);
    // The member, for a change of its value; added at the end when the state has none.
    Json& member_for_change(StateMember member);
    // Removes one entry of a map that exists only while it has entries.
    void remove_optional_entry(StateMember map, const std::string& id);
    // A number setting as stored, or its default where the file holds no number there.
    double number_setting(StateMember member) const;
    void changed();
    // After a change of one top-level member (`added`: the member is new).
    void member_changed(std::string_view name, bool added);

    Json data_;
    // Lookups over the maps, made lazily after a change, because ordered_json finds keys by a
    // linear scan. A map's lookup holds positions in the map's members, which stay valid while
    // entries are only added to it and no member is added to the state.
    struct MapIndex {
        Json::object_t::Container* members = nullptr;  // nothing: the state has no such map
        TextMap<std::size_t> positions;                // the first position of each key
        // "bestBefore" only: its entries as read, by position, made when first asked for.
        std::vector<std::optional<ReadDates>> read_dates;
        std::size_t next = 0;          // the entry after the last one found
        bool unique_keys = true;
        std::optional<std::size_t> find(std::string_view id);
    };
    MapIndex& map_index(StateMember map) const;
    mutable std::array<std::optional<MapIndex>, STATE_MEMBER_COUNT> index_;
    mutable std::shared_ptr<const std::vector<FoodItem>> custom_items_;
    mutable std::vector<std::optional<std::string>> member_texts_;  // per top-level member, in order
};

// The JSON value of a number; a whole one beyond 64 bits keeps its exact digits.
Json to_json(Num n);
// A number of the JSON value (big whole numbers included), or nothing when the value is no number
// or not finite.
std::optional<Num> json_number(const Json& value);

}  // namespace proviantor

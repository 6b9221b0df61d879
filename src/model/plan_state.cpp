/*
 * Reads and writes the plan's typed members on one ordered JSON object, and keeps lazily built
 * caches in step with every change. Readers of the food maps go through map_entry, which builds a
 * lookup of key positions for each map on first use and points straight into data_'s vector of
 * members; best_before_dates adds a cache of parsed packs per entry on top. Writers do one of
 * three things: set_entry changes one entry in place, keeping the lookups and dropping one
 * member's cached text; member_for_change adds a member; or changed() drops every lookup, the
 * custom food list and all member texts. json_text and member_texts share the text cache, which is
 * filled by position on demand. Code that changes data_ must call changed() or member_changed, or
 * the caches go on describing the old data.
 */
#include "model/plan_state.h"

#include "model/json_reader.h"
#include "model/json_text.h"
#include "model/number_text.h"
#include "model/state_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace proviantor {

namespace {

// The value of a member in a new plan (a member that a new plan has).
const Json& default_of(StateMember member) { return *member_info(member).default_value; }

// A null pointer, a non-number and a non-finite value all read as nothing.
std::optional<Num> stored_number(const Json* value) { return value ? json_number(*value) : std::nullopt; }

// Only a string member counts: a missing key or a number gives the fallback, so a record without
// "unit" gets "Stk".
std::string text_member(const Json& record, const char* key, std::string fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A missing key, a non-number or a non-finite value all read as whole 0, so callers cannot tell
// absent from zero.
Num number_member(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) return Num::whole(0);
    return json_number(*it).value_or(Num::whole(0));
}

// A user food from its record; members of the wrong type read as empty text or 0.
FoodItem custom_item_from_json(const Json& record) {
    FoodItem item;
    // A non-object record returns a default FoodItem before isCustom is set.
    if (!record.is_object()) return item;
    item.id = text_member(record, "id", "");
    item.name = text_member(record, "name", "");
    item.category = text_member(record, "category", "");
    item.unit = text_member(record, "unit", "Stk");
    item.kcal100 = number_member(record, "kcal100");
    item.weekQty = number_member(record, "weekQty");
    item.isCustom = true;
    // Only a true mark counts; without it, or with any other value, the food is ready to eat.
    auto cooking = record.find("needsCooking");
    item.needsCooking = cooking != record.end() && cooking->is_boolean() && cooking->get<bool>();
    // Its cooking water: a finite number above 0, else none.
    if (item.needsCooking) {
        // number_member's 0 for a missing or bad value fails the test below, as does any negative
        // amount.
        const double water = number_member(record, "cookingWaterMl100").value;
        if (water > 0) item.cookingWaterMl100 = water;
    }
    return item;
}

}  // namespace

// Real and non-finite numbers stay doubles; a whole one is truncated and fits int64 below 2^63 in
// magnitude. For example, whole 3 is written as 3 and real 3 as 3.0, while whole 1e20 exceeds 2^63
// and goes to big_whole_json.
Json to_json(Num n) {
    if (n.is_real || !std::isfinite(n.value)) return Json(n.value);
    const double whole = std::trunc(n.value);
    if (std::fabs(whole) < 0x1p63) return Json(static_cast<std::int64_t>(whole));
    return big_whole_json(fixed_decimals(whole, 0));  // beyond 64 bits: its exact digits
}

// Keeps the kind of number: a float gives a real, an integer gives a whole. Anything else is tried
// as a big whole number's digits, and a parse error or an infinite result gives nothing.
std::optional<Num> json_number(const Json& value) {
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        return Num::real(v);
    }
    if (value.is_number_integer()) return Num::whole(value.get<double>());
    if (const auto digits = big_whole_digits(value)) {
        double v = 0;
        const auto result = std::from_chars(digits->data(), digits->data() + digits->size(), v);
        if (result.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        return Num::whole(v);
    }
    return std::nullopt;
}

// Delegates, so the default state passes through the same object check.
PlanState::PlanState() : PlanState(default_state().json()) {}

PlanState::PlanState(Json data) : data_(std::move(data)) {
    // Every reader below assumes data_ is an object, so any other value is replaced by the default
    // state.
    if (!data_.is_object()) data_ = default_state().json();
}

// Copies only the data, then drops this object's caches, which pointed into the replaced data.
PlanState& PlanState::operator=(const PlanState& other) {
    if (this != &other) {
        data_ = other.data_;
        changed();
    }
    return *this;
}

// The member storage now belongs to this object, so both objects' lookups are dropped: other's
// lookups would otherwise point into this one's data.
PlanState& PlanState::operator=(PlanState&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        changed();
        other.changed();
    }
    return *this;
}

// The pointer stays valid until a change adds or removes a top-level member.
const Json* PlanState::stored(StateMember member) const {
    const auto found = data_.find(member_key(member));
    return found == data_.end() ? nullptr : &*found;
}

// custom_items_ is only released, so callers holding shared_custom_items keep their copy.
void PlanState::changed() {
    for (auto& index : index_) index.reset();
    custom_items_.reset();
    member_texts_.clear();
}

// The texts are cached by position. An added member clears them all; otherwise only the named
// member's slot is reset, found by a linear scan. An unknown name reaches the end and resets
// nothing.
void PlanState::member_changed(std::string_view name, bool added) {
    if (added) {
        member_texts_.clear();  // the members after it moved
        return;
    }
    std::size_t position = 0;
    for (auto it = data_.begin(); it != data_.end() && it.key() != name; ++it) ++position;
    if (position < member_texts_.size()) member_texts_[position].reset();
}

// A size mismatch means the texts no longer line up with the members, so all of them are made
// anew. Otherwise only slots reset since the last call are rendered again.
std::string PlanState::json_text() const {
    if (member_texts_.size() != data_.size()) member_texts_.assign(data_.size(), std::nullopt);
    return object_json_text(data_, [this](std::size_t position, const Json& value) -> const std::string& {
        std::optional<std::string>& text = member_texts_[position];
        if (!text) text = member_value_text(value);
        return *text;
    });
}

// Leaves an empty object rather than the default state.
Json PlanState::release_json() {
    Json data = std::move(data_);
    data_ = Json::object();
    changed();
    return data;
}

// The returned references point into member_texts_ and data_'s keys. The vector is sized before
// the loop so these references are not moved while it runs.
std::vector<PlanState::MemberText> PlanState::member_texts() const {
    if (member_texts_.size() != data_.size()) member_texts_.assign(data_.size(), std::nullopt);
    std::vector<MemberText> texts;
    texts.reserve(data_.size());
    std::size_t position = 0;
    for (auto member = data_.begin(); member != data_.end(); ++member) {
        std::optional<std::string>& text = member_texts_[position++];
        if (!text) text = member_value_text(member.value());
        texts.push_back({member.key(), *text});
    }
    return texts;
}

namespace {

using Members = Json::object_t::Container;  // an ordered map is a vector of (key, value)

}  // namespace

// Builds the lookup on first use after a change. The cache is mutable, so a const reader can fill
// it. When the member is absent or not an object, members stays null and every find gives nothing.
PlanState::MapIndex& PlanState::map_index(StateMember map) const {
    std::optional<MapIndex>& index = index_[std::size_t(map)];
    if (!index) {
        index = MapIndex{};
        auto found = data_.find(member_key(map));
        if (found != data_.end() && found->is_object()) {
            // An entry of data_, which this state owns and changes through the lookup.
            index->members = const_cast<Members*>(static_cast<const Members*>(&found->get_ref<const Json::object_t&>()));
            // The first position of a key wins, as a lookup in the file order would find it.
            index->positions.reserve(index->members->size());
            // Keys [a, b, a] give positions a→0 and b→1, with unique_keys false.
            for (std::size_t i = 0; i < index->members->size(); ++i)
                if (!index->positions.try_emplace((*index->members)[i].first, i).second) index->unique_keys = false;
        }
    }
    return *index;
}

// Nothing when the map does not exist.
std::optional<std::size_t> PlanState::MapIndex::find(std::string_view id) {
    if (!members) return std::nullopt;
    // A plan or a list asks for the foods mostly in the map's own order: the entry after the last
    // one found is tried first (where a key is there twice, the first one counts: no shortcut).
    if (unique_keys && next < members->size() && (*members)[next].first == id) return next++;
    // After a hit at position 4, next is 5, so a following request for entry 5's key skips the
    // hash lookup.
    const auto found = positions.find(id);
    if (found == positions.end()) return std::nullopt;
    next = found->second + 1;
    return found->second;
}

// The pointer stays valid until the state changes.
const Json* PlanState::map_entry(StateMember map, std::string_view id) const {
    MapIndex& index = map_index(map);
    const std::optional<std::size_t> position = index.find(id);
    return position ? &(*index.members)[*position].second : nullptr;
}

void PlanState::set_entry(StateMember map, const std::string& id, Json value) {
    // An entry that exists changes in place, which keeps every lookup and cache valid (a commit
    // in a long list sets one value). A new one goes to the end of its map and into the map's
    // lookup, so that many new entries in a row (select all) take time in step with their number.
    MapIndex& existing = map_index(map);
    if (const auto position = existing.find(id)) {
        (*existing.members)[*position].second = std::move(value);
        // Only "bestBefore" fills read_dates; resetting this slot makes best_before_dates parse
        // the new value.
        if (*position < existing.read_dates.size()) existing.read_dates[*position].reset();
        // The vector of members did not move, so the lookups stay valid; only this member's cached
        // text goes.
        member_changed(member_key(map), false);
        return;
    }
    // If the member is added here, every lookup is reset.
    Json& object = member_for_change(map);
    if (!object.is_object()) object = Json::object();
    auto& members = static_cast<Members&>(object.get_ref<Json::object_t&>());
    // No duplicate check is needed because find just missed. A reallocation keeps positions, and
    // `members` points at the vector, not its buffer.
    members.emplace_back(id, std::move(value));
    // If the lookups were reset above, this rebuilds one that already holds the new entry, and
    // try_emplace then does nothing.
    MapIndex& index = map_index(map);
    if (index.members == &members) index.positions.try_emplace(id, members.size() - 1);
    else index_[std::size_t(map)].reset();  // a map made just now
}

// operator[] appends a null member when the key is missing; for example, a size of 9 before and 10
// after means it was added.
Json& PlanState::member_for_change(StateMember member) {
    const std::size_t members_before = data_.size();
    Json& value = data_[member_key(member)];
    const bool added = data_.size() != members_before;
    // The members are a vector of (key, value): one more may move every value, and the lookups
    // hold addresses in them.
    if (added)
        for (auto& index : index_) index.reset();
    // Drops the cached text of the member the caller is about to change.
    member_changed(member_key(member), added);
    return value;
}

// The caller may erase or reorder entries, which moves positions, so every cache goes before the
// reference is handed out.
Json& PlanState::writable_map(StateMember map) {
    changed();
    Json& object = data_[member_key(map)];
    if (!object.is_object()) object = Json::object();
    return object;
}

// A missing entry or a non-number both read as whole 0.
Num PlanState::stock(std::string_view food_id) const {
    return stored_number(map_entry(StateMember::Stock, food_id)).value_or(Num::whole(0));
}

// to_json keeps whether the amount is whole or real.
void PlanState::set_stock(const std::string& food_id, Num amount) { set_entry(StateMember::Stock, food_id, to_json(amount)); }

std::optional<Num> PlanState::kcal_override(std::string_view food_id) const {
    return stored_number(map_entry(StateMember::KcalOverride, food_id));
}

void PlanState::set_kcal_override(const std::string& food_id, Num kcal) {
    set_entry(StateMember::KcalOverride, food_id, to_json(kcal));
}

// Through writable_map, an absent or non-object member becomes an empty object even when nothing
// is erased.
void PlanState::remove_kcal_override(const std::string& food_id) { writable_map(StateMember::KcalOverride).erase(food_id); }

// Only a stored true counts; a missing entry, 1 or "true" read as false.
bool PlanState::selected(std::string_view food_id) const {
    const Json* v = map_entry(StateMember::Selected, food_id);
    return v && v->is_boolean() && v->get<bool>();
}

void PlanState::set_selected(const std::string& food_id, bool on) { set_entry(StateMember::Selected, food_id, on); }

std::optional<Num> PlanState::shop_qty(std::string_view food_id) const {
    return stored_number(map_entry(StateMember::ShopQty, food_id));
}

void PlanState::set_shop_qty(const std::string& food_id, Num amount) {
    set_entry(StateMember::ShopQty, food_id, to_json(amount));
}

// The presence of any entry counts, whatever its value.
bool PlanState::shop_qty_manual(std::string_view food_id) const {
    return map_entry(StateMember::ShopQtyManual, food_id) != nullptr;
}

void PlanState::set_shop_qty_manual(const std::string& food_id) { set_entry(StateMember::ShopQtyManual, food_id, true); }

std::string PlanState::unit_pref(std::string_view food_id) const {
    const Json* v = map_entry(StateMember::ItemUnitPref, food_id);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

void PlanState::set_unit_pref(const std::string& food_id, const std::string& unit) {
    set_entry(StateMember::ItemUnitPref, food_id, unit);
}

std::string PlanState::best_before_text(std::string_view food_id) const {
    // A list of packs reads as empty text here.
    const Json* v = map_entry(StateMember::BestBefore, food_id);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

const Json* PlanState::best_before_entry(std::string_view food_id) const { return map_entry(StateMember::BestBefore, food_id); }

void PlanState::set_best_before_text(const std::string& food_id, const std::string& date_text) {
    set_entry(StateMember::BestBefore, food_id, date_text);
}

// Amounts are always written as real numbers and packs keep the caller's order; listed_packs sorts
// on reading only when needed. An empty list is stored but reads as no dates.
void PlanState::set_best_before_packs(const std::string& food_id, const std::vector<StoredPack>& packs) {
    Json list = Json::array();
    for (const StoredPack& pack : packs) {
        Json record = Json::object();
        record["amount"] = to_json(Num::real(pack.amount));
        record["date"] = pack.date;
        list.push_back(std::move(record));
    }
    set_entry(StateMember::BestBefore, food_id, std::move(list));
}

namespace {

// The records of a list of packs that have an amount above 0 and a date, in date order.
std::vector<Pack> listed_packs(const Json& list) {
    // Records that are not objects are skipped.
    std::vector<Pack> packs;
    packs.reserve(list.size());
    for (const Json& record : list) {
        if (!record.is_object()) continue;
        // One pass over the record's members (its keys are unique) finds both.
        const Json* amount = nullptr;
        const Json* date = nullptr;
        for (const auto& [key, value] : record.get_ref<const Json::object_t&>()) {
            if (key == "amount") amount = &value;
            else if (key == "date") date = &value;
        }
        // Skips a record without an amount, without a date, or whose date is not text.
        if (!amount || !date || !date->is_string()) continue;
        const std::optional<Num> value = json_number(*amount);
        const std::optional<Date> day = parse_iso_date(date->get_ref<const std::string&>());
        // An amount of 0 or -1, a non-number amount or an unparsable date skips the record.
        if (!value || !(value->value > 0) || !day) continue;
        packs.push_back({value->value, *day});
    }
    // Stored lists are in date order already: only others pay for a sort (which takes memory).
    const auto earlier = [](const Pack& a, const Pack& b) { return a.date < b.date; };
    // The sort is stable, so records with the same date keep their stored order: dates 5, 3a, 3b
    // read as 3a, 3b, 5.
    if (!std::is_sorted(packs.begin(), packs.end(), earlier)) std::stable_sort(packs.begin(), packs.end(), earlier);
    return packs;
}

// An entry that gives no date reads as no packs.
PlanState::ReadDates read_dates(const Json& entry) {
    // A text entry is one date for the whole stock, marked whole, with one pack of amount 0.
    if (entry.is_string()) {
        const std::optional<Date> date = parse_iso_date(entry.get_ref<const std::string&>());
        if (!date) return {};
        return {true, {{0, *date}}};
    }
    // A number, object or other kind reads as no packs.
    if (!entry.is_array()) return {};
    return {false, listed_packs(entry)};
}

}  // namespace

// Parses each entry at most once until it changes, keeping the result in the lookup of
// "bestBefore".
const PlanState::ReadDates* PlanState::best_before_dates(std::string_view food_id) const {
    MapIndex& index = map_index(StateMember::BestBefore);
    const auto position = index.find(food_id);
    if (!position) return nullptr;
    // Entries appended after the slots were sized have none yet; resize adds empty slots for them.
    if (index.read_dates.size() < index.members->size()) index.read_dates.resize(index.members->size());
    std::optional<ReadDates>& dates = index.read_dates[*position];
    if (!dates) dates = read_dates((*index.members)[*position].second);
    // The pointer lives in the lookup and holds until a change resets the lookups or this entry.
    return dates->packs.empty() ? nullptr : &*dates;
}

void PlanState::remove_best_before(const std::string& food_id) { remove_optional_entry(StateMember::BestBefore, food_id); }

std::string PlanState::reminded(std::string_view food_id) const {
    const Json* v = map_entry(StateMember::BestBeforeReminded, food_id);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Walks the map's members in file order, skipping entries that are not text and empty texts.
std::vector<std::string> PlanState::reminded_ids() const {
    std::vector<std::string> ids;
    const MapIndex& index = map_index(StateMember::BestBeforeReminded);
    if (!index.members) return ids;
    for (const auto& [id, note] : *index.members)
        if (note.is_string() && !note.get_ref<const std::string&>().empty()) ids.push_back(id);
    return ids;
}

void PlanState::set_reminded(const std::string& food_id, const std::string& state) {
    set_entry(StateMember::BestBeforeReminded, food_id, state);
}

void PlanState::remove_reminded(const std::string& food_id) { remove_optional_entry(StateMember::BestBeforeReminded, food_id); }

// An absent map, a non-object value or a missing id leaves the state and its caches untouched.
void PlanState::remove_optional_entry(StateMember member, const std::string& id) {
    auto map = data_.find(member_key(member));
    if (map == data_.end() || !map->is_object() || !map->contains(id)) return;
    // The erase moves later entries, so the caches go first.
    changed();
    map->erase(id);
    if (map->empty()) data_.erase(map);  // a plan that never used the map has no member
}

namespace {

// A sequence number as stored: a whole number that an event's SEQUENCE can take, else 0.
int stored_sequence(const Json& record) {
    // A missing member reads as 0.
    const auto member = record.find("sequence");
    if (member == record.end()) return 0;
    const std::optional<Num> number = json_number(*member);
    // For example, 7 gives 7, while 3.0 stored as a float, -1 or 2147483648 all give 0.
    if (!number || number->is_real || !(number->value >= 0) || !(number->value <= 2147483647.0)) return 0;
    return static_cast<int>(number->value);
}

}  // namespace

// Reads by a linear walk; records that are not objects are skipped.
std::vector<PlanState::CalendarRecord> PlanState::calendar_records() const {
    std::vector<CalendarRecord> records;
    const Json* map = stored(StateMember::BestBeforeCalendar);
    if (!map || !map->is_object()) return records;
    for (const auto& [uid, record] : map->items()) {
        if (!record.is_object()) continue;
        records.push_back({uid, stored_sequence(record), text_member(record, "stamp", ""), text_member(record, "day", ""),
                           text_member(record, "title", ""), text_member(record, "content", "")});
    }
    return records;
}

// Rebuilds the whole member. A uid given twice keeps the later record's values in the earlier
// one's place.
void PlanState::set_calendar_records(const std::vector<CalendarRecord>& records) {
    changed();
    if (records.empty()) {
        data_.erase(member_key(StateMember::BestBeforeCalendar));
        return;
    }
    Json map = Json::object();
    for (const CalendarRecord& record : records) {
        Json value = Json::object();
        value["sequence"] = record.sequence;
        value["stamp"] = record.stamp;
        value["day"] = record.day;
        value["title"] = record.title;
        value["content"] = record.content;
        map[record.uid] = std::move(value);
    }
    // The member is replaced whole; if it was absent, it is added at the end.
    data_[member_key(StateMember::BestBeforeCalendar)] = std::move(map);
}

// A missing entry or a non-number reads as 0.
double PlanState::household_count(std::string_view type_id) const {
    auto n = stored_number(map_entry(StateMember::Household, type_id));
    return n ? n->value : 0.0;
}

void PlanState::set_household_count(const std::string& type_id, double count) {
    // Num::whole makes to_json truncate, so 2.7 is stored as 2.
    writable_map(StateMember::Household)[type_id] = to_json(Num::whole(count));
}

// A non-number entry counts as 0, so there is one value per entry.
std::vector<double> PlanState::household_values() const {
    std::vector<double> values;
    const Json* map = stored(StateMember::Household);
    if (!map || !map->is_object()) return values;
    for (const Json& v : *map) {
        auto n = json_number(v);
        values.push_back(n ? n->value : 0.0);
    }
    return values;
}

// The reference holds only until the next change; shared_custom_items gives a copy that outlives
// it.
const std::vector<FoodItem>& PlanState::custom_items() const { return *shared_custom_items(); }

// The list is built once after each change; records are turned into FoodItems by
// custom_item_from_json.
std::shared_ptr<const std::vector<FoodItem>> PlanState::shared_custom_items() const {
    if (!custom_items_) {
        auto items = std::make_shared<std::vector<FoodItem>>();
        const Json* list = stored(StateMember::CustomItems);
        if (list && list->is_array())
            for (const Json& record : *list) items->push_back(custom_item_from_json(record));
        custom_items_ = std::move(items);
    }
    return custom_items_;
}

// member_for_change handles the lookups and the texts, so only the food list is dropped here.
void PlanState::add_custom_item(const FoodItem& item) {
    custom_items_.reset();  // the maps and their lookups stay as they are
    Json& list = member_for_change(StateMember::CustomItems);
    // A non-array value is replaced by an empty list.
    if (!list.is_array()) list = Json::array();
    Json record = Json::object();
    record["id"] = item.id;
    record["name"] = item.name;
    record["category"] = item.category;
    record["unit"] = item.unit;
    record["kcal100"] = to_json(item.kcal100);
    record["weekQty"] = to_json(item.weekQty);
    record["isCustom"] = true;
    if (item.needsCooking) record["needsCooking"] = true;  // written only when set
    // Cooking water is written under the same conditions custom_item_from_json reads it, so a
    // saved food reads back the same.
    if (item.needsCooking && item.cookingWaterMl100 > 0) record["cookingWaterMl100"] = to_json(Num::real(item.cookingWaterMl100));
    list.push_back(std::move(record));
}

// The list and the maps are rewritten below, so all caches go first.
void PlanState::delete_custom_item(const std::string& food_id) {
    changed();
    auto list = data_.find(member_key(StateMember::CustomItems));
    if (list != data_.end() && list->is_array()) {
        Json kept = Json::array();
        for (Json& record : *list) {
            // contains guards the non-const operator[], so no "id" is inserted. Every record with
            // this id is dropped; records that are not objects stay.
            bool match = record.is_object() && record.contains("id") && record["id"] == food_id;
            if (!match) kept.push_back(std::move(record));
        }
        *list = std::move(kept);
    }
    // Maps without a default go through remove_optional_entry, which drops them once they are
    // empty; maps with a default are kept even when empty.
    for (const StateMemberInfo& member : state_members()) {
        if (!member.food_entries) continue;
        if (!member.default_value) {
            remove_optional_entry(member.member, food_id);
            continue;
        }
        auto map = data_.find(member.key);
        if (map != data_.end() && map->is_object()) map->erase(food_id);
    }
}

// Only an explicit null counts; an absent member gives false.
bool PlanState::weeks_is_null() const {
    const Json* weeks = stored(StateMember::Weeks);
    return weeks && weeks->is_null();
}

// An absent member gives the default, unlike null, which gives 0.
double PlanState::weeks() const {
    const Json* weeks = stored(StateMember::Weeks);
    if (weeks && weeks->is_null()) return 0;
    return number_setting(StateMember::Weeks);
}

// Stored as a whole integer, replacing any null.
void PlanState::set_weeks(long long weeks) {
    changed();
    data_[member_key(StateMember::Weeks)] = weeks;
}

// Falls back to the member's default value when the value is absent or not a number.
double PlanState::number_setting(StateMember member) const {
    const Json* value = stored(member);
    const std::optional<Num> number = value ? json_number(*value) : std::nullopt;
    return number ? number->value : default_of(member).get<double>();
}

double PlanState::font_scale() const { return number_setting(StateMember::FontScale); }

void PlanState::set_font_scale(double scale) {
    changed();
    data_[member_key(StateMember::FontScale)] = scale;
}

double PlanState::scroll_speed() const { return number_setting(StateMember::ScrollSpeed); }

void PlanState::set_scroll_speed(double speed) {
    changed();
    data_[member_key(StateMember::ScrollSpeed)] = speed;
}

AppearanceMode PlanState::appearance_mode() const {
    const Json* mode = stored(StateMember::AppearanceMode);
    // A value that is not text reads as the default mode's text.
    const Json& text = mode && mode->is_string() ? *mode : default_of(StateMember::AppearanceMode);
    return appearance_mode_of(text.get_ref<const std::string&>());
}

void PlanState::set_appearance_mode(AppearanceMode mode) {
    changed();
    data_[member_key(StateMember::AppearanceMode)] = std::string(appearance_mode_text(mode));
}

bool PlanState::round_qty() const {
    const Json* on = stored(StateMember::RoundQty);
    // A value that is not a bool, such as 1, reads as the default.
    return (on && on->is_boolean() ? *on : default_of(StateMember::RoundQty)).get<bool>();
}

void PlanState::set_round_qty(bool on) {
    changed();
    data_[member_key(StateMember::RoundQty)] = on;
}

}  // namespace proviantor

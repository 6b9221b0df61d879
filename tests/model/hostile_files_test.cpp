// Hand-edited, damaged and malicious state files, read the two ways a file becomes a state: by
// load_state at start and by parse_json_text + merge_state as the import does. Whatever comes in,
// loading works, every figure and its text stays finite and clean, every change still works, and
// a save writes back the members that nobody touched as they were.

#include "calculation_sweep.h"
#include "model/json_text.h"
#include "model/state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

using namespace proviantor;
using test_support::read_file;
using test_support::unreadable_copies;
using test_support::write_file;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Texts of many megabytes must not be printed whole when they differ.
::testing::AssertionResult same_text(const std::string& actual, const std::string& expected) {
    // Equal texts pass at once; only a difference builds the short report.
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // The excerpt starts 40 bytes before the difference, never below 0. A difference at byte 100
    // shows bytes 60 to 139 of each text, and substr cuts it short where a text ends.
    std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure() << "texts of " << actual.size() << " and " << expected.size()
                                         << " bytes differ at byte " << at << ":\n  written:  "
                                         << actual.substr(from, 80) << "\n  expected: " << expected.substr(from, 80);
}

// Each line ends with a newline, so an empty list joins to an empty text and a comparison with ""
// passes only when there is nothing to report.
std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// The default state's text with one top-level member set to the value of `value_text`.
std::string file_form_with(const std::string& member, const std::string& value_text) {
    // Starting from the default state's JSON and writing it with to_json_text gives the form that
    // a save writes, so FileForm cases built here can be expected back byte for byte.
    Json doc = default_state().json();
    doc[member] = Json::parse(value_text);
    return to_json_text(doc);
}

// All opens come first, then all closes: nested("[", "]", 3) gives [[[]]].
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// How the loader is expected to treat a hostile file; the test's branches follow it.
enum class Outcome {
    FileForm,     // loads; a save writes the text back byte for byte
    Loads,        // loads; a save writes every member of the file back with its value
    Unreadable,   // the default state; the file is left as it is and copied aside
};

struct HostileFile {
    std::string name;
    std::function<std::string()> text;  // built on demand: some are 50 MB
    Outcome outcome;
    // Left null where the outcome already says all that is checked.
    std::function<void(const PlanState&)> check = nullptr;  // what the loaded state reads
};

// gtest prints a parameter through PrintTo, so a failing case shows its name and not its text.
void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

// The readers of a state whose members hold nothing usable give the defaults.
void reads_as_default(const PlanState& state, double weeks = 4) {
    EXPECT_EQ(state.weeks(), weeks);
    EXPECT_EQ(state.font_scale(), 1.5);
    EXPECT_EQ(state.scroll_speed(), 1.0);
    EXPECT_EQ(state.appearance_mode(), AppearanceMode::System);
    EXPECT_TRUE(state.round_qty());
    EXPECT_EQ(total_person_count(state), 0);
    EXPECT_EQ(total_stock_kcal(state), 0.0);
    // Only the built-in foods are present: none of the hostile values may add a user food.
    EXPECT_EQ(all_items(state).size(), DEFAULT_ITEMS().size());
    for (const FoodItem& item : DEFAULT_ITEMS()) {
        EXPECT_EQ(state.stock(item.id), Num::whole(0)) << item.id;
        EXPECT_EQ(item_kcal(state, item), item.kcal100) << item.id;
        EXPECT_FALSE(state.selected(item.id)) << item.id;
        EXPECT_FALSE(state.shop_qty(item.id)) << item.id;
        // With no unit preference, each food is shown in its default unit.
        EXPECT_EQ(item_display_unit(state, item), item_default_unit(item)) << item.id;
    }
}

// Every known member holding a value of each type that it must not have.
std::vector<HostileFile> wrong_typed_members() {
    // The order of Kind must match kind_names, which gives each case's name its type.
    enum Kind { Text, List, Object, Null, Flag, Number };
    const char* const kind_names[] = {"text", "list", "object", "null", "flag", "number"};
    // Twelve values: two of each type, one null and three numbers, among them empty text, an empty
    // list, an empty object and 0.
    const std::vector<std::pair<std::string, Kind>> wrong_values = {
        {R"("4")", Text},   {R"("")", Text},  {R"([1, "a", null])", List}, {"[]", List},
        {R"({"nudeln": 1})", Object}, {"{}", Object}, {"null", Null},      {"true", Flag},
        {"false", Flag},    {"7", Number},    {"0", Number},               {"2.5", Number},
    };
    // Each known member, with the type it holds in a saved state.
    const std::vector<std::pair<std::string, Kind>> members = {
        {"customItems", List}, {"stock", Object},    {"kcalOverride", Object},   {"household", Object},
        {"weeks", Number},     {"selected", Object}, {"shopQty", Object},        {"shopQtyManual", Object},
        {"itemUnitPref", Object}, {"fontScale", Number}, {"scrollSpeed", Number}, {"appearanceMode", Text},
        {"roundQty", Flag},
    };
    std::vector<HostileFile> files;
    for (const auto& [member, kind] : members) {
        for (const auto& [value, value_kind] : wrong_values) {
            // Only values of another type are used. A number member gets 9 of the 12 values and
            // every other member gets 10, so the 13 members make 127 cases.
            if (value_kind == kind) continue;
            Outcome outcome = member == "household"      ? Outcome::Unreadable  // the merge refuses it
                              : member == "itemUnitPref" ? Outcome::Loads       // replaced by an empty map
                                                         : Outcome::FileForm;
            // For the null period the defaults are checked with 0 weeks; every other case uses 4.
            double weeks = member == "weeks" && value == "null" ? 0 : 4;  // a null period counts 0 weeks
            // Appending files.size() keeps names unique where two values share a type, as 7 and 0
            // do; the first case is customItems_as_text_0. The init-captures copy member and
            // value, so the text can be built after the loop.
            files.push_back({member + "_as_" + kind_names[value_kind] + "_" + std::to_string(files.size()),
                             [member = member, value = value] { return file_form_with(member, value); }, outcome,
                             [weeks](const PlanState& state) { reads_as_default(state, weeks); }});
        }
    }
    return files;
}

std::vector<HostileFile> wrong_typed_entries() {
    return {
        {"map_entries_of_every_wrong_type",
         [] {
             Json doc = default_state().json();
             const Json wrong = Json::parse(R"({"nudeln": "2500", "reis": [1], "mehl": {"a": 1}, "gries": null,
                                                "haferflocken": true, "zwieback": false, "trinkwasser": ""})");
             // The same object of mixed wrong types goes into each of the five maps and is then
             // adjusted per map below.
             for (const char* map : {"stock", "kcalOverride", "shopQty", "selected", "itemUnitPref"}) doc[map] = wrong;
             doc["selected"].erase("haferflocken");  // flags are the right type here
             doc["selected"].erase("zwieback");
             // A number where a flag belongs.
             doc["selected"]["linsen_rot"] = 1;
             // A unit name that no food knows.
             doc["itemUnitPref"]["kichererbsen"] = "lbs";
             doc["itemUnitPref"]["trinkwasser"] = "kg";  // a unit of another base unit
             doc["shopQtyManual"] = Json::parse(R"({"nudeln": false, "reis": 0, "mehl": null})");
             // Head counts of every type except a number; the file still loads and reads as an
             // empty household.
             doc["household"] = Json::parse(R"({"erw_m2650": "2", "erw_w2650": true, "kind46": null, "kind79": [],
                                                 "kind1012": {}, "saeugling": false})");
             return to_json_text(doc);
         },
         Outcome::Loads,
         [](const PlanState& state) {
             reads_as_default(state);
             // Only the presence of a manual mark counts, whatever it holds.
             EXPECT_TRUE(state.shop_qty_manual("reis"));
             // The kg preference is not used for drinking water, which is shown in l instead.
             EXPECT_EQ(item_display_unit(state, *get_item(state, "trinkwasser")), "l");
         }},
        {"custom_items_of_every_wrong_shape",
         [] {
             // Eight entries: one object whose every field has a wrong type, five that are no
             // object at all, one of extreme numbers and one that reuses a built-in id.
             return file_form_with("customItems", R"([
                 {"id": 5, "name": null, "category": [], "unit": {}, "kcal100": "350", "weekQty": true, "isCustom": "yes"},
                 "text", 3, null, [], {},
                 {"id": "gross", "name": "Groß", "category": "Getränke", "unit": "ml", "kcal100": 1e308,
                  "weekQty": -1e308, "isCustom": false, "waterMl100": 1e308},
                 {"id": "nudeln", "name": "Doppelt", "category": "Keine", "unit": "kg", "kcal100": -5, "weekQty": 0.5}
             ])");
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             auto items = state.custom_items();
             // Every entry becomes an item, even the five that are no object, so the extreme one
             // sits at index 6 and the duplicate at 7.
             ASSERT_EQ(items.size(), 8u);
             // Fields of a wrong type read as their defaults: an empty id, unit Stk and 0 kcal.
             EXPECT_EQ(items[0].id, "");
             EXPECT_EQ(items[0].unit, "Stk");
             EXPECT_EQ(items[0].kcal100, Num::whole(0));
             EXPECT_EQ(items[6].kcal100, Num::real(1e308)) << "used as stored";
             EXPECT_EQ(items[6].weekQty, Num::real(-1e308));
             EXPECT_FALSE(items[6].waterMl100) << "a user food never brings cooking water";
             EXPECT_EQ(items[7].kcal100, Num::whole(-5));
             // items[7] still carries the id nudeln, but a lookup by id answers with the built-in
             // entry.
             EXPECT_EQ(get_item(state, "nudeln")->name, "Nudeln") << "the built-in food comes first";
         }},
    };
}

constexpr double MAX = std::numeric_limits<double>::max();

// The rule for stored numbers: every finite number is used exactly as stored, however large, and
// stays in the file as it was; only the arithmetic on it is held finite (finite.h).
std::vector<HostileFile> extreme_numbers() {
    // A household text with every person type at 10^18; a comma goes before an entry once the text
    // holds more than its opening brace.
    std::string all_counts_1e18 = "{";
    for (const PersonType& type : PERSON_TYPES)
        all_counts_1e18 += (all_counts_1e18.size() > 1 ? ", \"" : "\"") + std::string(type.id) + "\": 1000000000000000000";
    all_counts_1e18 += "}";

    return {
        {"stock_extremes",
         [] {
             return file_form_with("stock", R"({"nudeln": 1e308, "reis": -1e308, "mehl": 1e-320, "trinkwasser": 1e12,
                                               "gries": 1000000000001, "haferflocken": -0.0, "zwieback": 4.9e-324})");
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(state.stock("nudeln"), Num::real(1e308));
             EXPECT_EQ(state.stock("reis"), Num::real(-1e308));
             // 1e-320 lies below the normal double range and is still kept as stored, not rounded
             // to 0.
             EXPECT_EQ(state.stock("mehl"), Num::real(1e-320));
             EXPECT_EQ(state.stock("trinkwasser"), Num::real(1e12));
             // A whole number stays whole: Num::whole, not Num::real.
             EXPECT_EQ(state.stock("gries"), Num::whole(1000000000001));
             // The stored water equals the drinking water's 1e12, with nothing added from the
             // other stocked foods.
             EXPECT_EQ(stored_water_ml(state), 1e12);
         }},
        {"household_counts_of_1e18", [all_counts_1e18] { return file_form_with("household", all_counts_1e18); },
         Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(state.household_count("erw_m2650"), 1e18);
             // 17 person types at 10^18 each.
             EXPECT_EQ(total_person_count(state), 17e18);
         }},
        {"weeks_of_1e300", [] { return file_form_with("weeks", "1e300"); }, Outcome::FileForm,
         [](const PlanState& state) { EXPECT_EQ(state.weeks(), 1e300); }},
        {"weeks_negative_and_fractional", [] { return file_form_with("weeks", "-2.5"); }, Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(state.weeks(), -2.5);
             // With a negative period, no food is needed at all.
             for (const FoodItem& item : all_items(state)) EXPECT_EQ(needed_qty(state, item), 0) << item.id;
         }},
        {"every_other_number_at_1e308",
         [] {
             Json doc = default_state().json();
             doc["kcalOverride"] = Json::parse(R"({"nudeln": 1e308, "reis": -1e308})");
             doc["shopQty"] = Json::parse(R"({"nudeln": 1e308, "reis": -1e308})");
             doc["fontScale"] = 1e308;
             doc["scrollSpeed"] = -1e308;
             return to_json_text(doc);
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             // A negative override is used as the food's kcal as it stands.
             EXPECT_EQ(item_kcal(state, *get_item(state, "reis")), Num::real(-1e308));
             EXPECT_EQ(state.shop_qty("nudeln"), Num::real(1e308));
             EXPECT_EQ(state.font_scale(), 1e308);
             EXPECT_EQ(state.scroll_speed(), -1e308);
         }},
        // Figures that leave the finite range are held at the largest finite value of their sign.
        {"every_number_at_the_largest_double",
         [] {
             Json doc = default_state().json();
             // Every count, stock, override and shop amount is set to the largest double, so any
             // sum or product of them leaves the finite range.
             for (const PersonType& type : PERSON_TYPES) doc["household"][std::string(type.id)] = MAX;
             for (const FoodItem& item : DEFAULT_ITEMS()) {
                 doc["stock"][item.id] = MAX;
                 doc["kcalOverride"][item.id] = MAX;
                 doc["shopQty"][item.id] = MAX;
             }
             doc["weeks"] = MAX;
             return to_json_text(doc);
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(total_person_count(state), MAX);
             EXPECT_EQ(total_daily_kcal(state), MAX);
             EXPECT_EQ(total_stock_kcal(state), MAX);
             // The target for drinking water is held at MAX too.
             EXPECT_EQ(target_qty(state, *get_item(state, "trinkwasser")), MAX);
             // The largest double written out in full: 309 digits.
             EXPECT_EQ(fmt_num(total_stock_kcal(state)),
                       "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
                       "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
                       "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
                       "124858368");
             // 309 digits make exactly 103 groups of three, so the dotted form starts with the
             // full group 179.
             EXPECT_EQ(thousands_dot(total_stock_kcal(state)).substr(0, 8), "179.769.");
         }},
        {"everything_at_its_bound",
         [] {
             Json doc = default_state().json();
             // 10^6 persons of each of the 17 types gives the 17e6 checked below. Stocks and shop
             // amounts are 10^12, overrides 10^6, and the period is 5200 weeks.
             for (const PersonType& type : PERSON_TYPES) doc["household"][std::string(type.id)] = 1000000;
             for (const FoodItem& item : DEFAULT_ITEMS()) {
                 doc["stock"][item.id] = 1e12;
                 doc["kcalOverride"][item.id] = 1e6;
                 doc["shopQty"][item.id] = 1e12;
             }
             doc["weeks"] = 5200;
             doc["customItems"] = Json::parse(R"([{"id": "eigen_1", "name": "Viel", "category": "Getränke",
                 "unit": "g", "kcal100": 1e6, "weekQty": 1e12, "isCustom": true}])");
             return to_json_text(doc);
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(state.weeks(), 5200);
             EXPECT_EQ(total_person_count(state), 17e6);
             EXPECT_GT(target_qty(state, *get_item(state, "eigen_1")), 1e22);
         }},
        // The reader refuses a number too large for a double: the whole file is unreadable, and kept.
        {"stock_of_1e400", [] { return R"({"weeks": 2, "stock": {"nudeln": 1e400}})"; }, Outcome::Unreadable},
        {"stock_of_minus_1e400", [] { return R"({"stock": {"nudeln": -1e400}})"; }, Outcome::Unreadable},
        // Too small a number reads as 0.0, which a save then writes.
        {"stock_of_1e_minus_400", [] { return R"({"stock": {"nudeln": 1e-400}})"; }, Outcome::Loads,
         [](const PlanState& state) { EXPECT_EQ(state.stock("nudeln"), Num::real(0)); }},
        // Whole numbers of any size come back exactly as written; wider than 64 bits they count
        // as the nearest double.
        {"integers_beyond_64_bits",
         [] {
             // Written with "\n" line breaks so the inserts below can find and place text by plain
             // string positions; with_native_newlines converts it at the end.
             std::string text = to_json_text(default_state().json(), "\n");
             const std::string last_type = "\"erw_w65p\": 0";
             // An unknown person type with a 23-digit count, placed right after the last known one
             // inside household.
             text.insert(text.find(last_type) + last_type.size(), ",\n    \"alien\": 99999999999999999999999");
             // text.size() - 2 is just before the closing "\n}", so these become the last
             // top-level members. They hold values one past the 64-bit limits, the limits
             // themselves, and a list with a 300-digit whole number.
             text.insert(text.size() - 2, ",\n  \"zz\": 100000000000000000000,\n  \"zz2\": -9223372036854775809,"
                                          "\n  \"zz4\": 18446744073709551616,\n  \"u64\": 18446744073709551615,"
                                          "\n  \"i64\": -9223372036854775808,\n  \"list\": [\n    " +
                                              std::string(300, '9') + ",\n    -0.5\n  ]");
             const std::string big_stock = "\"stock\": {\n    \"nudeln\": 123456789012345678901234567890\n  }";
             // "stock": {} is exactly 11 characters, so the empty stock is swapped for one with a
             // 30-digit amount of nudeln.
             text.replace(text.find("\"stock\": {}"), 11, big_stock);
             // The text is compared with what a save writes, so it takes the platform's line
             // breaks.
             return test_support::with_native_newlines(text);
         },
         Outcome::FileForm,
         [](const PlanState& state) {
             EXPECT_EQ(state.stock("nudeln"), Num::whole(123456789012345678901234567890.0));
             // Every known count is 0, so the total is the unknown type's 23-digit count read as
             // the nearest double.
             EXPECT_EQ(total_person_count(state), 1e23);
         }},
    };
}

std::string fifty_megabytes() {
    const std::string piece = "Vorrat für Notfälle ✓ \\\"Wasser\\\" \\u0001 ";
    std::string blob;
    // 50u << 20 is 52428800 bytes. The loop stops at the first piece that reaches it, so the blob
    // ends slightly past that size.
    blob.reserve(50u << 20);
    while (blob.size() < (50u << 20)) blob += piece;
    std::string text = to_json_text(default_state().json(), "\n");
    // Inserted before the closing "\n}" as the last member.
    text.insert(text.size() - 2, ",\n  \"blob\": \"" + blob + "\"");
    return test_support::with_native_newlines(text);
}

std::vector<HostileFile> deep_and_large() {
    // Depth counts the top object too: the state object plus 511 lists is 512 levels and loads,
    // while 512 lists make 513 and are refused. The bracket case puts 100000 [ inside a string,
    // after an escaped backslash and an escaped quote.
    return {
        {"member_nested_100000_lists_deep", [] { return "{\"deep\": " + nested("[", "]", 100000) + "}"; },
         Outcome::Unreadable},
        {"member_nested_100000_objects_deep",
         [] { return "{\"deep\": " + nested("{\"a\": ", "}", 100000) + "}"; }, Outcome::Unreadable},
        {"member_nested_513_deep", [] { return "{\"deep\": " + nested("[", "]", 512) + "}"; }, Outcome::Unreadable},
        {"member_nested_512_deep", [] { return file_form_with("deep", nested("[", "]", 511)); }, Outcome::FileForm},
        {"brackets_inside_texts_do_not_nest",
         [] { return file_form_with("note", "\"\\\\\\\"" + std::string(100000, '[') + "\""); }, Outcome::FileForm},
        {"fifty_megabyte_unknown_member", fifty_megabytes, Outcome::FileForm},
        {"many_user_foods",
         [] {
             Json doc = default_state().json();
             // 5000 user foods, alternating between Stk and g, each stocked with its own index.
             for (int i = 0; i < 5000; ++i) {
                 std::string id = "eigen_" + std::to_string(i);
                 doc["customItems"].push_back({{"id", id}, {"name", "Essen " + id}, {"category", "Getränke"},
                                               {"unit", i % 2 ? "g" : "Stk"}, {"kcal100", 100}, {"weekQty", 10.5},
                                               {"isCustom", true}});
                 doc["stock"][id] = i;
             }
             return to_json_text(doc);
         },
         Outcome::FileForm},
    };
}

std::vector<HostileFile> not_a_state() {
    // For the duplicate members, the later stock object replaces the earlier one as a whole, which
    // is why nudeln reads 0 below.
    return {
        {"empty_file", [] { return ""; }, Outcome::Unreadable},
        {"null_at_the_top", [] { return "null"; }, Outcome::Unreadable},
        {"number_at_the_top", [] { return "42"; }, Outcome::Unreadable},
        {"cut_off_file", [] { return file_form_with("weeks", "3").substr(0, 200); }, Outcome::Unreadable},
        {"trailing_garbage", [] { return file_form_with("weeks", "3") + "\n}"; }, Outcome::Unreadable},
        {"lone_surrogate_escape", [] { return R"({"note": "\ud800"})"; }, Outcome::Unreadable},
        {"nul_byte_inside", [] { return "{\"weeks\": 3,\0 \"x\": 1}"s; }, Outcome::Unreadable},
        {"control_characters_and_escapes",
         [] { return file_form_with("n\0te"s, R"("\u0000\u001f\b\f\n\r\t\"\\ / ü € 😀")"); }, Outcome::FileForm},
        {"duplicate_members", [] { return R"({"weeks": 2, "stock": {"nudeln": 1}, "weeks": 3, "stock": {"reis": 2}})"; },
         Outcome::Loads,
         [](const PlanState& state) {
             EXPECT_EQ(state.weeks(), 3) << "the last value counts";
             EXPECT_EQ(state.stock("reis"), Num::whole(2));
             EXPECT_EQ(state.stock("nudeln"), Num::whole(0));
         }},
    };
}

// Joins the five groups into one list of parameters for the suite; each name must be unique across
// all of them.
std::vector<HostileFile> all_hostile_files() {
    std::vector<HostileFile> files;
    for (auto group : {wrong_typed_members(), wrong_typed_entries(), extreme_numbers(), deep_and_large(), not_a_state()})
        files.insert(files.end(), group.begin(), group.end());
    return files;
}

// Every operation that changes the state, applied to whatever was loaded, must take effect.
void every_change_works(PlanState state) {
    const FoodItem nudeln = *get_item(state, "nudeln");
    state.set_stock("nudeln", Num::real(2500));
    state.set_kcal_override("reis", Num::whole(300));
    state.set_selected("mehl", true);
    state.set_shop_qty("mehl", Num::whole(500));
    state.set_shop_qty_manual("mehl");
    state.set_unit_pref("nudeln", "kg");
    // One cycle step from the kg preference leads to g.
    EXPECT_EQ(cycle_item_unit(state, nudeln), "g");
    state.set_household_count("erw_m2650", 2);
    state.set_weeks(3);
    state.set_font_scale(2.0);
    state.set_scroll_speed(0.5);
    state.set_appearance_mode(AppearanceMode::Dark);
    state.set_round_qty(false);
    const FoodItem own{"eigen_neu", "Eigenes", "Getränke", std::nullopt, "Stk", Num::real(10), Num::real(2),
                       std::nullopt, true};
    state.add_custom_item(own);
    state.set_stock(own.id, Num::real(4));

    EXPECT_EQ(state.stock("nudeln"), Num::real(2500));
    EXPECT_EQ(item_kcal(state, *get_item(state, "reis")), Num::whole(300));
    EXPECT_TRUE(state.selected("mehl"));
    EXPECT_EQ(state.shop_qty("mehl"), Num::whole(500));
    EXPECT_TRUE(state.shop_qty_manual("mehl"));
    EXPECT_EQ(item_display_unit(state, nudeln), "g");
    EXPECT_EQ(state.household_count("erw_m2650"), 2);
    EXPECT_EQ(state.weeks(), 3);
    EXPECT_EQ(state.font_scale(), 2.0);
    EXPECT_EQ(state.scroll_speed(), 0.5);
    EXPECT_EQ(state.appearance_mode(), AppearanceMode::Dark);
    EXPECT_FALSE(state.round_qty());
    ASSERT_TRUE(get_item(state, own.id));
    EXPECT_EQ(item_stock(state, *get_item(state, own.id)), Num::real(4));
    // The changed state must give calculation_problems nothing to report.
    EXPECT_EQ(join(test_support::calculation_problems(state)), "");

    // Deleting the own food also drops its stock entry.
    state.delete_custom_item(own.id);
    EXPECT_FALSE(get_item(state, own.id));
    EXPECT_EQ(state.stock(own.id), Num::whole(0));
}

// Every member of the file comes back with its value; the household keeps the file's counts over
// the defaults, and an itemUnitPref that is no map is the one member replaced.
void members_come_back(const Json& file, const Json& written) {
    for (auto it = file.begin(); it != file.end(); ++it) {
        const std::string& key = it.key();
        ASSERT_TRUE(written.contains(key)) << key;
        // Only the key must be present for a non-object itemUnitPref.
        if (key == "itemUnitPref" && !it->is_object()) continue;
        if (key == "household") {
            // Only the file's own entries are compared, so extra entries in the written household
            // do not fail.
            for (auto count = it->begin(); count != it->end(); ++count)
                EXPECT_EQ(written.at(key).at(count.key()), count.value()) << key << "." << count.key();
            continue;
        }
        EXPECT_EQ(written.at(key), it.value()) << key;
    }
}

class HostileFileTest : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileTest, LoadsSafelyAndWritesBackWhatNobodyTouched) {
    const HostileFile& hostile = GetParam();
    test_support::TempHome home;
    // Built once, since some texts are 50 MB, and used both for the file and for the import's
    // parse.
    const std::string text = hostile.text();
    write_file(STATE_FILE(), text);

    PlanState state = load_state();
    // The import's way: the same parse and merge, without the file.
    std::optional<Json> parsed = parse_json_text(text);
    // A text that does not parse is refused before merge_state is reached.
    std::optional<PlanState> imported = parsed ? merge_state(*parsed) : std::nullopt;

    if (hostile.outcome == Outcome::Unreadable) {
        EXPECT_FALSE(imported) << "the import refuses it too";
        EXPECT_EQ(state.json(), default_state().json());
        EXPECT_TRUE(same_text(read_file(STATE_FILE()), text)) << "the file itself stays untouched";
        EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty()) << "reading writes nothing";
        // Saving over an unreadable file keeps exactly one copy of it, under the path that
        // set_aside reports.
        const SavedOverUnreadable saved = save_state_over_unreadable(state);
        auto copies = unreadable_copies(STATE_DIR());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0], saved.set_aside);
        EXPECT_TRUE(same_text(read_file(copies[0]), text)) << "the save set the file aside whole";
        return;
    }

    ASSERT_TRUE(imported) << "the import reads it as load_state did";
    // Both ways of reading must give the same state.
    EXPECT_TRUE(imported->json() == state.json());
    EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty());
    if (hostile.check) hostile.check(state);
    EXPECT_EQ(join(test_support::calculation_problems(state)), "");
    // Runs on a copy; the save below writes the state as loaded.
    every_change_works(state);

    save_state(state);
    const std::string written = read_file(STATE_FILE());
    // For FileForm, the save must reproduce the file's bytes exactly.
    if (hostile.outcome == Outcome::FileForm) {
        EXPECT_TRUE(same_text(written, text));
        return;
    }
    auto written_json = parse_json_text(written);
    ASSERT_TRUE(written_json);
    // Compared with the parsed file rather than its text, because a Loads file is not written back
    // byte for byte.
    members_come_back(*parsed, *written_json);
    // What was written reads back as the same state and is written the same way again.
    PlanState reloaded = load_state();
    EXPECT_TRUE(reloaded.json() == state.json());
    save_state(reloaded);
    // A second save of the reloaded state must write the same bytes as the first.
    EXPECT_TRUE(same_text(read_file(STATE_FILE()), written));
}

// Each case's name becomes the test name, so the names are unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(all_hostile_files()),
                         [](const auto& info) { return info.param.name; });

// A state that was read (its lookups cached) and then copied must read its own data, also after
// the original changes or is gone.
TEST(LoadedStateCopy, ReadsItsOwnDataAfterTheOriginalChangesOrIsGone) {
    test_support::TempHome home;
    write_file(STATE_FILE(), R"({"stock": {"nudeln": 2500.0}, "household": {"erw_m2650": 2}})");
    // load_state reads the file written just above. The state is kept on the heap so it can be
    // destroyed while the copies live on.
    auto original = std::make_unique<PlanState>(load_state());
    ASSERT_EQ(original->stock("nudeln"), Num::real(2500));
    ASSERT_EQ(original->household_count("erw_m2650"), 2);

    // One copy is made by construction and one by assignment over a state that already held other
    // data.
    PlanState copied = *original;
    PlanState assigned = default_state();
    ASSERT_EQ(assigned.stock("nudeln"), Num::whole(0));
    assigned = *original;
    // Changing the original afterwards must not show in either copy.
    original->set_stock("nudeln", Num::whole(1));
    original->set_household_count("erw_m2650", 5);
    for (const PlanState* state : {&copied, &assigned}) {
        EXPECT_EQ(state->stock("nudeln"), Num::real(2500));
        EXPECT_EQ(state->household_count("erw_m2650"), 2);
    }
    // Destroying the original must leave both copies readable.
    original.reset();
    EXPECT_EQ(copied.stock("nudeln"), Num::real(2500));
    EXPECT_EQ(assigned.household_count("erw_m2650"), 2);

    // Moving keeps the data; the moved-from copy is not read again.
    PlanState moved = std::move(copied);
    EXPECT_EQ(moved.stock("nudeln"), Num::real(2500));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.stock("nudeln"), Num::real(2500));
}

}  // namespace

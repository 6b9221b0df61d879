#include "model/state_file.h"

#include "default_state_text.h"
#include "json_reference.h"
#include "model/file_reading.h"
#include "model/json_reader.h"
#include "model/json_text.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace proviantor;
using test_support::read_file;
using test_support::unreadable_copies;
using test_support::write_file;
namespace fs = std::filesystem;

TEST(StateFile, MissingFileGivesDefaultsAndWritesNothing) {
    test_support::TempHome home;
    PlanState state = load_state();
    EXPECT_EQ(state.json(), default_state().json());
    EXPECT_FALSE(fs::exists(STATE_DIR()));
    EXPECT_EQ(STATE_FILE(), home.path() / ".proviantor" / "data.json");
}

TEST(StateFile, PartialFileIsMergedOverTheDefaults) {
    test_support::TempHome home;
    write_file(STATE_FILE(), R"({"top": [1], "weeks": 2, "household": {"alien": 2, "erw_w2650": 1},
                                "itemUnitPref": "kg", "stock": {"nudeln": 2500.0}})");
    PlanState state = load_state();
    EXPECT_EQ(state.weeks(), 2);
    EXPECT_EQ(state.household_count("erw_w2650"), 1);
    EXPECT_EQ(state.household_count("erw_m2650"), 0);
    EXPECT_TRUE(state.json()["itemUnitPref"].is_object());
    EXPECT_EQ(state.stock("nudeln"), Num::real(2500));

    // Known members keep their place, the unknown one follows "roundQty"; the household keeps the
    // 17 types in table order and the unknown id after them.
    std::vector<std::string> keys;
    for (auto it = state.json().begin(); it != state.json().end(); ++it) keys.push_back(it.key());
    ASSERT_EQ(keys.size(), 14u);
    EXPECT_EQ(keys[12], "roundQty");
    EXPECT_EQ(keys[13], "top");
    const auto& household = state.json()["household"];
    EXPECT_EQ(household.size(), 18u);
    EXPECT_EQ(household.begin().key(), "saeugling");
    EXPECT_EQ(std::prev(household.end()).key(), "alien");

    save_state(state);
    std::string text = read_file(STATE_FILE());
    EXPECT_NE(text.find("\"weeks\": 2,"), std::string::npos);
    EXPECT_NE(text.find("\"itemUnitPref\": {},"), std::string::npos);
    EXPECT_NE(text.find(test_support::with_native_newlines("\"erw_w65p\": 0,\n    \"alien\": 2\n  }")), std::string::npos);
    EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty());
}

TEST(StateFile, MergeRejectsWhatIsNoStateAndKeepsNullWeeks) {
    EXPECT_FALSE(merge_state(Json::array()));
    EXPECT_FALSE(merge_state(Json("text")));
    EXPECT_FALSE(merge_state(Json::parse(R"({"household": [1, 2]})")));
    auto state = merge_state(Json::parse(R"({"weeks": null})"));
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->weeks_is_null());
    EXPECT_EQ(state->weeks(), 0);
    EXPECT_NE(to_json_text(state->json()).find("\"weeks\": null,"), std::string::npos);
}

TEST(StateFile, ParseErrorsSayWhereTheTextBroke) {
    struct Case {
        std::string text;
        std::size_t line, column;
        bool bad_utf8;
    };
    const Case cases[] = {
        {"{\n  \"weeks\": 4,\n  \"stock\": {x}\n}", 3, 13, false},
        {"{\"weeks\": 4}\n}", 2, 1, false},
        {"", 1, 1, false},
        {"{\n  \"name\": \"Grüße\",\n", 3, 1, false},            // ended too early
        {"{\"name\": \"Müsli\xFF\"}", 1, 16, true},               // columns count characters
        {"[1,\n 2,\n\t3.]", 3, 4, false},
    };
    for (const Case& c : cases) {
        JsonSyntaxError where;
        EXPECT_FALSE(parse_json_text(c.text, &where)) << c.text;
        EXPECT_EQ(where.line, c.line) << c.text;
        EXPECT_EQ(where.column, c.column) << c.text;
        EXPECT_EQ(where.bad_utf8, c.bad_utf8) << c.text;
        EXPECT_FALSE(where.too_deep) << c.text;
    }
    JsonSyntaxError where;
    EXPECT_FALSE(parse_json_text(std::string(513, '[') + std::string(513, ']'), &where));
    EXPECT_TRUE(where.too_deep);
}

// A state "file" that is a folder has no size to read by: loading gives the defaults.
TEST(StateFile, FolderInPlaceOfTheFileGivesDefaults) {
    test_support::TempHome home;
    fs::create_directories(STATE_FILE());
    std::string text_read = "x";
    EXPECT_EQ(load_state(&text_read).json(), default_state().json());
    EXPECT_EQ(text_read, "");
}

// A file that cannot be read is left as it is: reading writes nothing, and only a save sets it
// aside, under a second name (a hard link: no copy, the same bytes on the disk).
TEST(StateFile, AnUnreadableFileStaysUntilASaveSetsItAside) {
    const std::string bad_files[] = {"{not json", "[1, 2]", R"({"household": 3})", "{\"x\": \"\xff\"}",
                                     std::string(600, '[') + std::string(600, ']'), "", std::string("{\0}", 3)};
    for (const auto& bad : bad_files) {
        SCOPED_TRACE(bad.substr(0, 20));
        test_support::TempHome home;
        write_file(STATE_FILE(), bad);
#ifndef _WIN32
        const auto before = file_stamp(STATE_FILE());
#endif
        PlanState state = load_state();
        EXPECT_EQ(state.json(), default_state().json());
        EXPECT_EQ(read_file(STATE_FILE()), bad) << "the file itself stays untouched";
        EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty()) << "reading makes no copy";

        state.set_weeks(6);
        const SavedOverUnreadable saved = save_state_over_unreadable(state);
        EXPECT_EQ(saved.set_aside.filename(), "data.json.unreadable-20250307-091405");
        EXPECT_EQ(read_file(saved.set_aside), bad);
        EXPECT_EQ(read_file(STATE_FILE()), saved.text);
        EXPECT_EQ(load_state().weeks(), 6);
#ifndef _WIN32
        EXPECT_EQ(file_stamp(saved.set_aside)->inode, before->inode) << "set aside, not copied";
#endif
    }
}

TEST(StateFile, SaveIsAtomicAndReportsFailures) {
    test_support::TempHome home;
    PlanState state = default_state();
    state.set_stock("nudeln", Num::real(2500));
    save_state(state);
    std::string expected = test_support::DEFAULT_STATE_TEXT;
    const std::string no_stock = "\"stock\": {},";
    expected.replace(expected.find(no_stock), no_stock.size(), "\"stock\": {\n    \"nudeln\": 2500.0\n  },");
    EXPECT_EQ(read_file(STATE_FILE()), test_support::with_native_newlines(expected));
    for (const auto& entry : fs::directory_iterator(STATE_DIR()))
        EXPECT_EQ(entry.path().filename(), "data.json") << "no temporary file is left behind";

    // The data folder's place is taken by a plain file: the folder cannot be made.
    fs::remove_all(STATE_DIR());
    write_file(STATE_DIR(), "in the way");
    try {
        save_state(state);
        FAIL() << "a save into a blocked folder must fail";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(".proviantor"), std::string::npos) << error.what();
    }

    // The state file's place is taken by a folder: the rename fails and nothing is half written.
    fs::remove(STATE_DIR());
    fs::create_directories(STATE_FILE());
    EXPECT_THROW(save_state(state), SaveError);
    EXPECT_TRUE(fs::is_directory(STATE_FILE()));
}

TEST(StateFile, DefaultStatesAreIndependent) {
    PlanState a = default_state();
    PlanState b = default_state();
    a.set_household_count("kind46", 2);
    a.set_weeks(9);
    EXPECT_EQ(b.household_count("kind46"), 0);
    EXPECT_EQ(b.weeks(), 4);
    EXPECT_EQ(default_household().size(), 17u);
}

TEST(StateFile, ReaderKeepsOrderKindsAndTheFirstPlaceWithTheLastValueOfARepeatedMember) {
    // A map bigger than a few members, with a member repeated at its start and end.
    std::string big = R"({"k0": 1, )";
    for (int i = 1; i < 40; ++i) big += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ".5, ";
    big += R"("k0": {"x": 1, "y": [1, 2.0, "z"], "x": null}, "k39": -0.0})";
    const std::string texts[] = {
        big,
        R"({"weeks": 2, "stock": {"nudeln": 1}, "weeks": 3, "stock": {"reis": 2}})",
        R"([{"a": 1, "a": 2}, [], {}, 18446744073709551615, -9223372036854775808, 1e300, "\u00e4"])",
        R"("text")",
        "42",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::optional<Json> read = parse_json_text(text);
        const Json expected = Json::parse(text);  // the library's own reader
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, expected);
        EXPECT_EQ(to_json_text(*read), to_json_text(expected));
    }
    for (const char* broken : {"", "{", R"({"a": 1,})", "[1, 2", "1e999", R"({"a" 1})", "nul", "[1] x"})
        EXPECT_FALSE(parse_json_text(broken).has_value()) << broken;
    // A NUL byte is no end of the text: what follows it is read, and so is the NUL.
    JsonSyntaxError where;
    EXPECT_FALSE(parse_json_text(std::string("{}\0{", 4), &where).has_value());
    EXPECT_EQ(where.column, 3u);
}

// The reader reads what the JSON library reads, at the corners of the grammar.
TEST(StateFile, ReaderAgreesWithTheLibraryAtTheCornersOfTheGrammar) {
    const std::string texts[] = {
        // white space, byte order mark, literals
        " \t\r\n{ } ", "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \xEF\xBB\xBF{}", "\f{}", "true", "false", "null", "tru",
        "nulll", "True", "[true,false,null]", "[,]", "[1,]", "[1 2]", "{\"a\":1 \"b\":2}", "{1:2}", "{\"a\"}",
        // numbers
        "0", "-0", "-0.0", "01", "-", "-a", "1.", ".5", "1e", "1e+", "1E-2", "2.5e3", "1.0e0", "+1", "0x10",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551616", "123456789012345678901234567890", "1e308", "1.8e308", "-1e400", "1e-400",
        "-1e-400", "4.9e-324", "2e-324", "3e-324", "0.0000000000000000000001e-300", "1000000000e300",
        "0.00001e310", "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        // strings: escapes, surrogates, control characters, UTF-8
        R"("\" \\ \/ \b \f \n \r \t")", R"("\u0000")", R"("\u00E4\u00e4")", R"("\ud83d\ude00")", R"("\ud83d")",
        R"("\ud83dx")", R"("\ud83d\u0041")", R"("\ude00")", R"("\u12g4")", R"("\x")", R"("\)", "\"a\tb\"",
        "\"a\x01\"", "\"\x7f\"", "\"Grüße ♀ 😀\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xC2\x80\"", "\"\xE0\x9F\xBF\"",
        "\"\xE0\xA0\x80\"", "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF0\x90\x80\x80\"",
        "\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\xC3\"", "\"\xC3",
        "\"abc", "{\"a\":\"b\"", "[\"\xE2\x82\"]",
    };
    for (const std::string& text : texts) {
        const auto difference = test_support::differs_from_library(text);
        EXPECT_FALSE(difference.has_value()) << text << ": " << difference.value_or("");
    }
}

// The state's text keeps the text of unchanged members between saves; after every kind of change
// it is still exactly the text of the whole state.
TEST(StateFile, KeptMemberTextsFollowEveryChange) {
    // Starts without bestBefore, itemUnitPref as no map and a member unknown to the program.
    PlanState state = *merge_state(Json::parse(R"({"itemUnitPref": 3, "extra": [1, {"a": 2}], "stock": {"reis": 1}})"));
    const FoodItem own{"custom_1", "Müsli „extra“", "Getreide & Beilagen", std::nullopt, "Stk",
                       Num::real(12.5), Num::whole(3), std::nullopt, true};
    const std::function<void()> changes[] = {
        [&] { state.set_stock("reis", Num::real(2.5)); },           // an entry in place
        [&] { state.set_stock("nudeln", Num::whole(400)); },        // a new entry
        [&] { state.set_unit_pref("reis", "kg"); },                 // a map that was none
        [&] { state.set_best_before_text("reis", "2027-01-31"); },  // a member that is new
        [&] { state.set_best_before_text("reis", "2027-02-28"); },
        [&] { state.add_custom_item(own); },
        [&] { state.set_selected("custom_1", true); },
        [&] { state.set_shop_qty("custom_1", Num::whole(7)); },
        [&] { state.set_kcal_override("custom_1", Num::real(99.5)); },
        [&] { state.remove_kcal_override("custom_1"); },
        [&] { state.set_household_count("kind46", 2); },
        [&] { state.set_weeks(9); },
        [&] { state.remove_best_before("reis"); },                  // the member goes again
        [&] { state.set_shop_qty_manual("reis"); },
        [&] { state.delete_custom_item("custom_1"); },
        [&] { state = PlanState(default_state().json()); },
        [&] { state.set_stock("reis", Num::whole(5)); },
    };
    EXPECT_EQ(state.json_text(), to_json_text(state.json()));
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_EQ(state.json_text(), to_json_text(state.json())) << "after change " << i;
    }
}

// The table of members is looked up by position: each row stands where its name says, once.
TEST(StateFile, EachKnownMemberHasOneRowInItsPlace) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < state_members().size(); ++i) {
        EXPECT_EQ(std::size_t(state_members()[i].member), i);
        EXPECT_TRUE(keys.insert(state_members()[i].key).second) << state_members()[i].key;
    }
    EXPECT_EQ(state_members().size(), STATE_MEMBER_COUNT);
    EXPECT_STREQ(member_key(StateMember::BestBeforeReminded), "bestBeforeReminded");
}

// A plan read from a file has no room for another member: the first date moves every member's
// value, and the lookups made before find the entries all the same.
TEST(StateFile, EntriesAreFoundAfterTheFirstDateAddsAMember) {
    PlanState state = *merge_state(Json::parse(R"({"stock": {"reis": 1, "mehl": 4}, "selected": {"reis": true}})"));
    EXPECT_EQ(state.stock("mehl"), Num::whole(4));  // the lookups are made
    EXPECT_TRUE(state.selected("reis"));
    state.set_best_before_text("reis", "2027-01-31");
    state.set_stock("reis", Num::whole(2));
    state.set_stock("nudeln", Num::whole(3));
    state.set_selected("reis", false);
    EXPECT_EQ(state.json()["stock"], Json::parse(R"({"reis": 2, "mehl": 4, "nudeln": 3})"));
    EXPECT_EQ(state.json()["selected"], Json::parse(R"({"reis": false})"));
    EXPECT_EQ(state.best_before_text("reis"), "2027-01-31");
}

// Deleting a food of the user's own takes its entry out of every map of foods (a map that exists
// only while it has entries goes with its last one) and leaves every other member as it was.
TEST(StateFile, DeletingAnOwnFoodTakesItsEntriesFromEveryMapOfFoods) {
    PlanState state = *merge_state(Json::parse(R"({"note": {"custom_1": 1}, "bestBeforeCalendar": {"custom_1": {}}})"));
    for (const char* id : {"custom_1", "custom_2"}) {
        state.add_custom_item(FoodItem{id, "Eigenes", "Getränke", std::nullopt, "Stk", Num::whole(100), Num::whole(1),
                                       std::nullopt, true});
        state.set_stock(id, Num::whole(2));
        state.set_kcal_override(id, Num::whole(50));
        state.set_selected(id, true);
        state.set_shop_qty(id, Num::whole(3));
        state.set_shop_qty_manual(id);
        state.set_unit_pref(id, "Stk");
        state.set_best_before_text(id, "2027-01-31");
        state.set_reminded(id, "soon");
    }
    const char* const food_maps[] = {"stock",         "kcalOverride", "selected",   "shopQty",
                                     "shopQtyManual", "itemUnitPref", "bestBefore", "bestBeforeReminded"};
    state.delete_custom_item("custom_1");
    ASSERT_EQ(state.json()["customItems"].size(), 1u);
    EXPECT_EQ(state.json()["customItems"][0]["id"], "custom_2");
    for (const char* map : food_maps) {
        SCOPED_TRACE(map);
        EXPECT_FALSE(state.json()[map].contains("custom_1"));
        EXPECT_TRUE(state.json()[map].contains("custom_2"));
    }
    EXPECT_EQ(state.json()["note"], Json::parse(R"({"custom_1": 1})"));
    EXPECT_EQ(state.json()["bestBeforeCalendar"], Json::parse(R"({"custom_1": {}})")) << "keyed by event, not by food";

    state.delete_custom_item("custom_2");
    EXPECT_FALSE(state.json().contains("bestBefore"));
    EXPECT_FALSE(state.json().contains("bestBeforeReminded"));
    EXPECT_EQ(state.json()["stock"], Json::object()) << "a map of a new plan stays, empty";
}

// A file over the size limit is not read, and not copied: a save sets it aside as it is.
TEST(StateFile, AFileOverTheLimitIsNotReadButKept) {
    test_support::TempHome home;
    const std::string plan = to_json_text(default_state().json());
    write_file(STATE_FILE(), plan);
    const StateFileRead read = read_state_file(plan.size() - 1);
    EXPECT_EQ(read.outcome, StateFileRead::Outcome::Unreadable);
    EXPECT_EQ(read.problem.kind, StateProblem::Kind::TooLarge);
    EXPECT_EQ(read.text, "");
    EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty());
    EXPECT_EQ(read_state_file(plan.size()).outcome, StateFileRead::Outcome::Read);
    EXPECT_EQ(MAX_READ_BYTES, std::uintmax_t{64} << 20) << "far beyond any household, far below what stalls the program";

    const SavedOverUnreadable saved = save_state_over_unreadable(default_state());
    ASSERT_EQ(unreadable_copies(STATE_DIR()).size(), 1u);
    EXPECT_EQ(read_file(saved.set_aside), plan);
}

// What another program writes in the place of the file: a state that can be read replaces the
// plan; anything else leaves the plan and the file as they were and says why, and the next save
// sets the file aside before it writes the plan back.
TEST(StateFile, AnUnreadableChangeNeverReplacesThePlan) {
    test_support::TempHome home;
    PlanState plan = default_state();
    plan.set_household_count("erw_m2650", 2);
    plan.set_stock("nudeln", Num::real(2500));
    const std::string plan_text = save_state(plan);

    const struct {
        std::string text;
        StateProblem::Kind kind;
    } broken[] = {
        {R"({"household": {"erw_m2650": 3}, "weeks": 7,)", StateProblem::Kind::Syntax},
        {"", StateProblem::Kind::Syntax},
        {plan_text.substr(0, plan_text.size() / 2), StateProblem::Kind::Syntax},
        {"[1, 2]", StateProblem::Kind::NotAnObject},
        {R"({"household": 3})", StateProblem::Kind::HouseholdNotObject},
    };
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        SCOPED_TRACE(i);
        // Replaced as a synchronising tool does: a new file renamed over the old one.
        write_file(STATE_DIR() / "incoming", broken[i].text);
        fs::rename(STATE_DIR() / "incoming", STATE_FILE());
        const StateFileRead read = reload_state(plan);
        EXPECT_EQ(read.outcome, StateFileRead::Outcome::Unreadable);
        EXPECT_EQ(read.problem.kind, broken[i].kind);
        EXPECT_EQ(plan.json_text(), plan_text) << "the plan in memory stays";
        EXPECT_EQ(read_file(STATE_FILE()), broken[i].text) << "reading changes nothing";
        const SavedOverUnreadable saved = save_state_over_unreadable(plan);
        EXPECT_EQ(saved.text, plan_text);
        EXPECT_EQ(read_file(saved.set_aside), broken[i].text);
        EXPECT_EQ(read_file(STATE_FILE()), plan_text) << "the next save writes the plan back";
    }
    EXPECT_EQ(unreadable_copies(STATE_DIR()).size(), std::size(broken));

    PlanState changed = plan;
    changed.set_weeks(9);
    write_file(STATE_FILE(), changed.json_text());
    EXPECT_EQ(reload_state(plan).outcome, StateFileRead::Outcome::Read);
    EXPECT_EQ(plan.weeks(), 9) << "a change that can be read is taken in";
}

// Stored values are kept as stored: a whole -0 too, which no 64-bit whole number can hold.
TEST(StateFile, AStoredWholeMinusZeroIsWrittenBackAsItStood) {
    test_support::TempHome home;
    std::string text = to_json_text(default_state().json(), "\n");
    const std::string weeks = "\"weeks\": 4";
    text.replace(text.find(weeks), weeks.size(), "\"weeks\": -0");
    const std::string stock = "\"stock\": {}";
    text.replace(text.find(stock), stock.size(), "\"stock\": {\n    \"nudeln\": -0\n  }");
    text = test_support::with_native_newlines(text);
    write_file(STATE_FILE(), text);
    const PlanState state = load_state();
    EXPECT_EQ(state.weeks(), 0);
    EXPECT_EQ(state.stock("nudeln"), Num::whole(0));
    EXPECT_EQ(save_state(state), text);
}

#ifndef _WIN32
// A pipe, a device or a folder in the place of the file (or at the end of its link) is never
// opened for reading: the start neither hangs nor reads without end, keeps no copy of what holds
// no data, and the next save puts a regular file in its place.
TEST(StateFile, SpecialFilesAreNeverReadAndTheNextSaveReplacesThem) {
    const std::vector<std::pair<const char*, std::function<void()>>> specials = {
        {"a pipe", [] { ASSERT_EQ(::mkfifo(STATE_FILE().c_str(), 0600), 0); }},
        {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", STATE_FILE()); }},
        {"a link to a pipe", [] {
             ASSERT_EQ(::mkfifo((STATE_DIR() / "pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", STATE_FILE());
         }},
        {"a link to a folder", [] {
             fs::create_directories(STATE_DIR() / "folder");
             fs::create_symlink("folder", STATE_FILE());
         }},
    };
    for (const auto& [name, make] : specials) {
        SCOPED_TRACE(name);
        test_support::TempHome home;
        fs::create_directories(STATE_DIR());
        make();
        const StateFileRead read = read_state_file();
        EXPECT_EQ(read.outcome, StateFileRead::Outcome::Unreadable);
        EXPECT_EQ(read.problem.kind, StateProblem::Kind::NotRegular);
        EXPECT_TRUE(unreadable_copies(STATE_DIR()).empty());
        EXPECT_EQ(load_state().json(), default_state().json());

        PlanState state = default_state();
        state.set_weeks(3);
        const std::string text = save_state(state);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(STATE_FILE())));
        EXPECT_EQ(read_file(STATE_FILE()), text);
    }
}
#endif

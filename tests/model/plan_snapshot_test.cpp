#include "model/plan_snapshot.h"

#include "model/json_reader.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace proviantor;

namespace {

PlanState state_of(const char* text) {
    std::optional<Json> value = read_json(text);
    if (!value) throw std::invalid_argument(text);
    return PlanState(std::move(*value));
}

}  // namespace

// Going back restores the text exactly (number forms, a big whole number, unknown members); of what
// changed in between without a snapshot, only the members named to be kept stay; going forth again
// gives the changed text.
TEST(PlanSnapshot, RestoresTheTextAndKeepsOnlyTheNamedMembers) {
    PlanState state = state_of(
        R"({"stock": {"nudeln": 5000, "reis": 2.50}, "alien": [1E+2, 12345678901234567890123],
                                   "bestBeforeReminded": {}, "weeks": 4})");
    const std::string original = state.json_text();
    const PlanSnapshot before(state);
    state.set_stock("nudeln", Num::real(3000));
    state.set_best_before_text("reis", "2027-05-01");  // adds a member
    const PlanSnapshot after(state, &before);
    const std::string changed = state.json_text();

    PlanSnapshot::restore(state, after, before);
    EXPECT_EQ(state.json_text(), original);

    state.set_weeks(8);  // kept as it is now
    state.set_stock("reis",
                    Num::whole(1));  // not kept: the step's own side comes back
    PlanSnapshot::restore(state, before, after, {"weeks"});
    EXPECT_EQ(state.weeks(), 8);
    EXPECT_EQ(state.stock("reis"), Num::real(2.5)) << state.json_text();
    state.set_weeks(4);
    EXPECT_EQ(state.json_text(), changed);
}

// A plan replaced whole (a reset, an import) comes back with its members in their order.
TEST(PlanSnapshot, BringsBackAReplacedPlanByteForByte) {
    PlanState state = state_of(R"({"zzz": {"keep": true}, "weeks": 3, "stock": {"nudeln": 1.0},
                                   "customItems": [{"id": "custom_1", "name": "Kekse", "kcal100": 450}]})");
    const std::string original = state.json_text();
    const PlanSnapshot before(state);
    state = default_state();
    const PlanSnapshot after(state, &before);
    ASSERT_NE(state.json_text(), original);
    PlanSnapshot::restore(state, after, before);
    EXPECT_EQ(state.json_text(), original);
    PlanSnapshot::restore(state, before, after);
    EXPECT_EQ(state.json_text(), default_state().json_text());
}

// A later snapshot holds anew only the member that changed: a history stays small.
TEST(PlanSnapshot, SharesTheTextsThatDidNotChange) {
    PlanState state = default_state();
    for (int i = 0; i < 200; ++i) state.set_stock("food_" + std::to_string(i), Num::whole(i));
    const PlanSnapshot first(state);
    const bool rounding = state.round_qty();
    state.set_round_qty(!rounding);
    const PlanSnapshot second(state, &first);
    const std::vector<const std::string*> a = first.texts(), b = second.texts();
    ASSERT_EQ(a.size(), b.size());
    std::size_t shared = 0;
    for (std::size_t i = 0; i < a.size(); ++i) shared += a[i] == b[i];
    EXPECT_EQ(shared, a.size() - 1);
    EXPECT_EQ(second.changed_keys(first), std::vector<std::string>{"roundQty"});
    EXPECT_FALSE(first == second);
    state.set_round_qty(rounding);
    EXPECT_TRUE(PlanSnapshot(state, &second) == first);
}

/*
 * Checks how a food's amount in its base unit becomes the amount shown. It covers which units a
 * food offers, how cycling moves between them and stores the choice as a preference, and
 * conversion in both directions. It also covers the rounding that display_qty applies when
 * round_qty is on. Each test starts from default_state, so a preference set in one test does not
 * reach another.
 */
#include "model/units.h"

#include "model/calculations.h"
#include "model/number_text.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

using namespace proviantor;

namespace {

// A food of the user's own, counted in pieces. Its only unit option is "Stk", which the cycling
// check below relies on.
FoodItem pieces() {
    return FoodItem{"custom_1", "Kerzen", "Notvorrat & Sonstiges", std::nullopt, "Stk", Num::whole(0), Num::whole(1),
                    std::nullopt, true};
}

}  // namespace

TEST(Units, OptionsDefaultsAndCycling) {
    PlanState state = default_state();
    FoodItem nudeln = *get_item(state, "nudeln");
    FoodItem water = *get_item(state, "trinkwasser");
    EXPECT_EQ(item_unit_options(nudeln), (std::vector<std::string>{"g", "kg"}));
    EXPECT_EQ(item_display_unit(state, nudeln), "kg");
    EXPECT_EQ(item_display_unit(state, water), "l");
    // Cycling moves to the other option and stores it as the preference. A second call returns to
    // kg and stores that.
    EXPECT_EQ(cycle_item_unit(state, nudeln), "g");
    EXPECT_EQ(state.unit_pref("nudeln"), "g");
    EXPECT_EQ(cycle_item_unit(state, nudeln), "kg");
    EXPECT_EQ(state.unit_pref("nudeln"), "kg");

    EXPECT_EQ(cycle_item_unit(state, pieces()), "Stk");
    EXPECT_EQ(state.unit_pref("custom_1"), "") << "a single option stores nothing";

    // A stored preference that is not among the food's options is ignored, so the default kg is
    // shown.
    state.set_unit_pref("reis", "l");  // not an option of a food in g
    EXPECT_EQ(item_display_unit(state, *get_item(state, "reis")), "kg");
}

TEST(Units, ConversionsAndSmoothSteps) {
    PlanState state = default_state();
    FoodItem nudeln = *get_item(state, "nudeln");  // g, shown in kg
    FoodItem water = *get_item(state, "trinkwasser");
    FoodItem in_grams = *get_item(state, "reis");
    FoodItem in_ml = *get_item(state, "olivenoel");
    state.set_unit_pref("reis", "g");
    state.set_unit_pref("olivenoel", "ml");

    // Into kg three decimals remain (62.5 g gives 0.062), while in g two remain (1234.5678 gives
    // 1234.57).
    EXPECT_EQ(to_display(state, nudeln, Num::real(62.5)), Num::real(0.062));
    EXPECT_EQ(to_display(state, nudeln, Num::whole(2852)), Num::real(2.852));
    EXPECT_EQ(to_display(state, in_grams, Num::real(1234.5678)), Num::real(1234.57));
    EXPECT_EQ(to_display(state, in_grams, Num::whole(2852)), Num::whole(2852));
    // The way back is not rounded: 1.001 kg gives the plain floating-point product, just under
    // 1001 g.
    EXPECT_EQ(from_display(state, nudeln, 1.001), 1000.9999999999999);
    EXPECT_EQ(from_display(state, nudeln, 2.5), 2500.0);
    EXPECT_EQ(from_display(state, in_grams, 2.5), 2.5);

    struct Case {
        const FoodItem* food;
        Num base;
        Num rounded;
        Num unrounded;
    };
    // With rounding on, each amount goes up to a coarser step: 300 g to 0.5 kg, 1 g to 50 g, 2852
    // g to 2900 g and 101 ml to 200 ml. A negative amount shows 0 either way.
    const Case cases[] = {
        {&nudeln, Num::whole(7800), Num::real(8), Num::real(7.8)},
        {&nudeln, Num::whole(300), Num::real(0.5), Num::real(0.3)},
        {&nudeln, Num::whole(2852), Num::real(3), Num::real(2.852)},
        {&in_grams, Num::whole(1), Num::whole(50), Num::whole(1)},
        {&in_grams, Num::whole(2852), Num::whole(2900), Num::whole(2852)},
        {&in_ml, Num::whole(101), Num::whole(200), Num::whole(101)},
        {&water, Num::whole(173626), Num::real(174), Num::real(173.626)},
        {&nudeln, Num::whole(0), Num::whole(0), Num::whole(0)},
        {&in_grams, Num::real(-5), Num::whole(0), Num::whole(0)},
    };
    for (const Case& c : cases) {
        state.set_round_qty(true);
        EXPECT_EQ(display_qty(state, *c.food, c.base), c.rounded) << c.food->id << " " << c.base.value;
        state.set_round_qty(false);
        EXPECT_EQ(display_qty(state, *c.food, c.base), c.unrounded) << c.food->id << " " << c.base.value;
    }
    state.set_round_qty(true);
    // An amount in pieces rounds up to a whole number, 2.3 to 3.
    EXPECT_EQ(display_qty(state, pieces(), Num::real(2.3)), Num::whole(3));
    state.set_round_qty(false);
    // Unrounded, display_qty keeps 2.852 kg in full; only fmt_num cuts it to two decimals.
    EXPECT_EQ(fmt_num(display_qty(state, nudeln, Num::whole(2852)).value), "2.85");
}

#pragma once
// Runs every calculation, unit and number-text function over a state and every one of its foods
// and lists what went wrong: a non-finite figure, or a text that is empty or shows "inf"/"nan".
// Shared by the hostile-file tests and the state fuzz target, which report the list each its way.

#include "model/calculations.h"
#include "model/listing.h"
#include "model/number_text.h"
#include "model/units.h"

#include <cmath>
#include <string>
#include <vector>

namespace proviantor::test_support {

class CalculationSweep {
public:
    explicit CalculationSweep(const PlanState& state) : state_(state) {}

    std::vector<std::string> problems() {
        figure("total_daily_kcal", total_daily_kcal(state_));
        figure("total_person_count", total_person_count(state_));
        figure("total_equivalents", total_equivalents(state_));
        figure("total_stock_kcal", total_stock_kcal(state_));
        for (const auto& [category, kcal] : category_stock_kcal(state_))
            figure("category_stock_kcal " + std::string(category), kcal);
        figure("daily_water_need_ml", daily_water_need_ml(state_));
        figure("stored_water_ml", stored_water_ml(state_));
        figure("cooking_water_addon", cooking_water_addon(state_));
        figure("weeks", state_.weeks());
        figure("font_scale", state_.font_scale());
        figure("scroll_speed", state_.scroll_speed());

        for (const FoodItem& item : all_items(state_)) food(item);

        // The lists walk every food too; they must cope with whatever names and categories came in.
        filter_items(state_, "e", std::nullopt);
        auto grouping = group_items(all_items(state_));
        list_order(grouping);
        return std::move(problems_);
    }

private:
    void food(const FoodItem& item) {
        const std::string at = " of \"" + item.id + "\"";
        figure("item_kcal" + at, item_kcal(state_, item).value);
        figure("item_week_qty" + at, item_week_qty(item).value);
        const Num stock = item_stock(state_, item);
        figure("item_stock" + at, stock.value);
        figure("target_qty" + at, target_qty(state_, item));
        const double needed = needed_qty(state_, item);
        figure("needed_qty" + at, needed);
        if (needed < 0 || needed != std::trunc(needed)) problems_.push_back("needed_qty" + at + " is no whole count");

        if (item_unit_options(item).empty()) problems_.push_back("no unit option" + at);
        item_default_unit(item);
        item_display_unit(state_, item);
        figure("to_display(stock)" + at, to_display(state_, item, stock).value);
        figure("display_qty(needed)" + at, display_qty(state_, item, Num::whole(needed)).value);
        if (auto qty = state_.shop_qty(item.id)) figure("display_qty(shopQty)" + at, display_qty(state_, item, *qty).value);
        if (auto kcal = state_.kcal_override(item.id)) figure("kcal_override" + at, kcal->value);
        // Back from the display unit, as an entry field does with what it shows.
        figure("from_display" + at, from_display(state_, item, to_display(state_, item, stock).value));
    }

    void figure(const std::string& name, double value) {
        if (!std::isfinite(value)) {
            problems_.push_back(name + " is not finite");
            return;
        }
        const std::string shown = fmt_num(value);
        text(name + " by fmt_num", shown);
        // An entry field that shows the figure reads it back as a finite number.
        if (!std::isfinite(parse_decimal_entry(shown))) problems_.push_back(name + " reads back as no number");
        text(name + " by thousands_dot", thousands_dot(value));
    }

    void text(const std::string& name, const std::string& shown) {
        if (shown.empty() || shown.find_first_not_of("-.0123456789") != std::string::npos)
            problems_.push_back(name + " shows \"" + shown + "\"");
    }

    const PlanState& state_;
    std::vector<std::string> problems_;
};

inline std::vector<std::string> calculation_problems(const PlanState& state) {
    return CalculationSweep(state).problems();
}

}  // namespace proviantor::test_support

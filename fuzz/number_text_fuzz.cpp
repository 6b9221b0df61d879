// Number texts on arbitrary doubles, eight bytes each: real_text reads back to the same double
// and is a real in the file's form; fmt_num and the thousands-dot rule agree with the C library's
// correctly rounded printf and never show "inf" or "nan" (an
// overflowed value shows the largest finite one); every display conversion of every kind
// of food stays finite for a finite amount.

#include "fuzz_check.h"
#include "model/calculations.h"
#include "model/finite.h"
#include "model/json_text.h"
#include "model/number_text.h"
#include "model/state_file.h"
#include "model/units.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace proviantor;

namespace {

bool only(const std::string& text, const char* allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

// printf's text of a value with `places` decimals, trailing zeros and point removed, "-0" as "0".
std::string printf_text(double value, int places) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text = buffer;
    if (places > 0) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

void check_real_text(double value) {
    const std::string text = real_text(value);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == "null", "a non-finite value is written \"%s\"", text.c_str());
        return;
    }
    FUZZ_CHECK(only(text, "-+.e0123456789") && text.find_first_of(".e") != std::string::npos,
               "%.17g is written \"%s\"", value, text.c_str());
    double back = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    FUZZ_CHECK(result.ec == std::errc() && result.ptr == text.data() + text.size() &&
                   std::memcmp(&back, &value, sizeof value) == 0,
               "\"%s\" reads back as %.17g, not %.17g", text.c_str(), back, value);
}

void check_fmt_num(double value) {
    const std::string text = fmt_num(value);
    if (!std::isfinite(value)) {
        // An overflowed figure shows the largest finite value of its sign; NaN shows 0.
        FUZZ_CHECK(text == fmt_num(held_finite(value)), "a non-finite value is shown \"%s\"", text.c_str());
        return;
    }
    const std::string expected = printf_text(value, value == std::trunc(value) ? 0 : 2);
    FUZZ_CHECK(text == expected, "fmt_num(%.17g) is \"%s\", printf gives \"%s\"", value, text.c_str(),
               expected.c_str());
}

void check_thousands_dot(double value) {
    const std::string text = thousands_dot(value);
    FUZZ_CHECK(!text.empty() && only(text, "-.0123456789"), "thousands_dot(%.17g) is \"%s\"", value, text.c_str());
    value = held_finite(value);
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '.') {
            digits += text[i];
            continue;
        }
        const std::size_t rest = text.size() - i - 1;
        FUZZ_CHECK(rest % 4 == 3, "thousands_dot(%.17g) groups wrongly: \"%s\"", value, text.c_str());
    }
    const std::string expected = printf_text(std::nearbyint(value), 0);
    FUZZ_CHECK(digits == expected, "thousands_dot(%.17g) is \"%s\", printf gives \"%s\"", value, text.c_str(),
               expected.c_str());
}

struct ShownFood {
    PlanState state;
    FoodItem item;
};

// One food of each base unit, shown in each of its display units, with rounding on and off.
const std::vector<ShownFood>& shown_foods() {
    static const std::vector<ShownFood> foods = [] {
        std::vector<ShownFood> list;
        const FoodItem pieces{"eigen", "Eigenes", "Getränke", std::nullopt, "Stk", Num::whole(100), Num::whole(1),
                              std::nullopt, true};
        for (bool round : {true, false}) {
            for (const char* id : {"nudeln", "trinkwasser"}) {
                for (int step = 0; step < 2; ++step) {
                    PlanState state = default_state();
                    state.set_round_qty(round);
                    FoodItem item = *get_item(state, id);
                    for (int i = 0; i < step; ++i) cycle_item_unit(state, item);
                    list.push_back({state, item});
                }
            }
            PlanState state = default_state();
            state.set_round_qty(round);
            list.push_back({state, pieces});
        }
        return list;
    }();
    return foods;
}

void check_display(double value) {
    if (!std::isfinite(value)) return;
    for (const ShownFood& food : shown_foods()) {
        for (Num amount : {Num::real(value), Num::whole(std::trunc(value))}) {
            const std::string unit = item_display_unit(food.state, food.item);
            for (Num shown : {to_display(food.state, food.item, amount), display_qty(food.state, food.item, amount)}) {
                FUZZ_CHECK(std::isfinite(shown.value), "%.17g %s shown in %s is not finite", amount.value,
                           food.item.unit.c_str(), unit.c_str());
                const std::string text = fmt_num(shown.value);
                FUZZ_CHECK(!text.empty() && only(text, "-.0123456789"), "%.17g %s shown in %s reads \"%s\"",
                           amount.value, food.item.unit.c_str(), unit.c_str(), text.c_str());
            }
            const Num shown = to_display(food.state, food.item, amount);
            if (unit == food.item.unit && !amount.is_real)
                FUZZ_CHECK(shown == amount, "a whole amount in its base unit changes: %.17g", amount.value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data + at, sizeof value);
        check_real_text(value);
        check_fmt_num(value);
        check_thousands_dot(value);
        check_display(value);
    }
    return 0;
}

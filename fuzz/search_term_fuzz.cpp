// The search term of the two lists on arbitrary text: filtering never fails, keeps the all-foods
// order, finds a food of the user's own by its whole name written in any letter case the search
// folds, and a term finds what its lower-case form finds.

#include "fuzz_check.h"
#include "model/calculations.h"
#include "model/listing.h"
#include "model/state_file.h"

#include <cstdint>
#include <string>

using namespace proviantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string term(reinterpret_cast<const char*>(data), size);
    PlanState state = default_state();
    state.add_custom_item(
        FoodItem{"custom_1", term, "Getreide & Beilagen", std::nullopt, "g", Num::whole(100), Num::whole(1), std::nullopt, true});

    const std::vector<FoodItem> all = all_items(state);
    const std::vector<FoodItem> found = filter_items(state, term, std::nullopt);
    std::size_t next = 0;
    for (const FoodItem& item : found) {
        while (next < all.size() && all[next].id != item.id) ++next;
        FUZZ_CHECK(next < all.size(), "\"%s\" finds %s out of the all-foods order", term.c_str(), item.id.c_str());
        ++next;
    }
    bool own = false;
    for (const FoodItem& item : found) own = own || item.id == "custom_1";
    FUZZ_CHECK(own, "\"%s\" does not find the food of that name", term.c_str());

    const std::string lower = unicode_lower(term);
    FUZZ_CHECK(unicode_lower(lower) == lower, "lower-casing \"%s\" twice changes it", term.c_str());
    FUZZ_CHECK(filter_items(state, lower, std::nullopt).size() == filter_items(state, term, std::nullopt).size(),
               "\"%s\" and its lower-case form find different foods", term.c_str());
    return 0;
}

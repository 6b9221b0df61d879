// The printed shopping list: the whole PDF file, from the plan to the written file, with every
// built-in food ticked, with 1000 ticked foods of the user's own in Latin letters (both in the
// standard fonts) and with 1000 ticked foods named in a dozen scripts (shaped, in the system's
// fonts).

#include "bench_state.h"
#include "model/calculations.h"
#include "print/documents.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace proviantor;

namespace {

std::vector<FoodItem> ticked_foods(const PlanState& state) {
    std::vector<FoodItem> items;
    for (FoodItem& item : all_items(state))
        if (state.selected(item.id)) items.push_back(std::move(item));
    return items;
}

void print_ticked(benchmark::State& run, const PlanState& state) {
    bench::BenchHome home;
    const std::vector<FoodItem> items = ticked_foods(state);
    for (auto _ : run) benchmark::DoNotOptimize(build_shopping_list_pdf(state, items));
    run.counters["foods"] = static_cast<double>(items.size());
}

// The plan of 1000 ticked foods, renamed in turn into names of many scripts.
PlanState plan_in_many_scripts() {
    static constexpr std::array<const char*, 14> NAMES = {
        "Łosoś wędzony", "Şalgam suyu", "Phở bò", "Ελληνικό μέλι", "Молоко сгущённое", "מצות שמורה",
        "أرز بسمتي", "برنج ایرانی", "दाल मखनी", "ข้าวหอมมะลิ", "大米 绿茶", "味噌汁 おにぎり", "김치 라면",
        "Notfallkekse 🍪"};
    return bench::plan_named_in_turn(1000, NAMES);
}

void BM_ShoppingListPdfBuiltIn(benchmark::State& run) {
    print_ticked(run, bench::plan_with_custom_items(0, false, true));
}
BENCHMARK(BM_ShoppingListPdfBuiltIn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShoppingListPdfCustom(benchmark::State& run) {
    print_ticked(run, bench::plan_with_custom_items(1000, true, false));
}
BENCHMARK(BM_ShoppingListPdfCustom)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShoppingListPdfManyScripts(benchmark::State& run) { print_ticked(run, plan_in_many_scripts()); }
BENCHMARK(BM_ShoppingListPdfManyScripts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

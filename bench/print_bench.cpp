// The printed shopping list: the whole PDF file, from the plan to the written file, with every
// built-in food ticked and with 1000 ticked foods of the user's own.

#include "bench_state.h"
#include "calculations.h"
#include "documents.h"

#include <benchmark/benchmark.h>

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

void BM_ShoppingListPdfBuiltIn(benchmark::State& run) {
    print_ticked(run, bench::plan_with_custom_items(0, false, true));
}
BENCHMARK(BM_ShoppingListPdfBuiltIn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShoppingListPdfCustom(benchmark::State& run) {
    print_ticked(run, bench::plan_with_custom_items(1000, true, false));
}
BENCHMARK(BM_ShoppingListPdfCustom)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

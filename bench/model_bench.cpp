// Load and save of the state file (whole, and after one change) and the shopping suggestions of
// every food, for the built-in catalogue and with 1000 and 10,000 foods of the user's own.

#include "bench_state.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/state_file.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace proviantor;

namespace {

PlanState state_with_custom_items(int count) {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 2);
    state.set_household_count("kind79", 1);
    for (int i = 0; i < count; ++i) {
        std::string id = "custom_17000000" + std::to_string(10000 + i);
        state.add_custom_item(FoodItem{id, "Eigenes Lebensmittel " + std::to_string(i), "Notvorrat & Sonstiges",
                                       std::nullopt, i % 2 ? "g" : "Stk", Num::real(120.5), Num::real(250),
                                       std::nullopt, true});
        state.set_stock(id, Num::real(100.0 + i));
        state.set_selected(id, i % 3 == 0);
        state.set_shop_qty(id, Num::whole(50));
        state.set_unit_pref(id, "g");
    }
    return state;
}

// A whole state written afresh: a copy keeps none of the texts of its members.
void BM_SaveState(benchmark::State& bench) {
    bench::BenchHome home;
    const PlanState state = state_with_custom_items(static_cast<int>(bench.range(0)));
    std::unique_ptr<PlanState> fresh;
    for (auto _ : bench) {
        bench.PauseTiming();
        fresh = std::make_unique<PlanState>(state);  // made and destroyed outside the timing
        bench.ResumeTiming();
        save_state(*fresh);
    }
}
BENCHMARK(BM_SaveState)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A save after one amount changed, as a commit saves: the other members keep their texts.
void BM_SaveAfterOneChange(benchmark::State& bench) {
    bench::BenchHome home;
    PlanState state = state_with_custom_items(static_cast<int>(bench.range(0)));
    save_state(state);
    double amount = 1000;
    for (auto _ : bench) {
        amount = amount == 1000 ? 2500 : 1000;
        state.set_stock("nudeln", Num::real(amount));
        save_state(state);
    }
}
BENCHMARK(BM_SaveAfterOneChange)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadState(benchmark::State& bench) {
    bench::BenchHome home;
    save_state(state_with_custom_items(static_cast<int>(bench.range(0))));
    for (auto _ : bench) {
        PlanState state = load_state();
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_LoadState)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a rebuild of the shopping list computes: target, missing amount and shown amount of every food.
void BM_AllSuggestions(benchmark::State& bench) {
    PlanState state = state_with_custom_items(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        double sum = 0;
        for (const FoodItem& item : all_items(state)) {
            sum += target_qty(state, item);
            double missing = needed_qty(state, item);
            sum += display_qty(state, item, Num::whole(missing)).value;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllSuggestions)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

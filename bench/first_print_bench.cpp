// The first print of a mixed list in a program's life: 50 ticked foods, in Latin letters and a
// dozen other scripts, as a shopping list. Each measurement is a fresh process (forked before
// anything touched the fonts), either cold or after the font warm-up that the program runs once
// its window is shown.

#include "bench_state.h"
#include "model/calculations.h"
#include "print/documents.h"
#include "print/font_warm_up.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

using namespace proviantor;

namespace {

constexpr int MIXED_FOODS = 50;

PlanState mixed_plan() {
    static constexpr std::array<const char*, 14> NAMES = {
        "Fa. Müller & Söhne Nr.", "Łosoś wędzony", "Ελληνικό μέλι", "Молоко сгущённое", "Milch חלב 2 Liter",
        "أرز بسمتي", "برنج ایرانی", "दाल मखनी", "ข้าวหอมมะลิ", "大米 绿茶", "味噌汁 おにぎり", "김치 라면",
        "Notfallkekse 🍪", "Haferflocken"};
    return bench::plan_named_in_turn(MIXED_FOODS, NAMES);
}

// The seconds that the first print takes in a child process; negative when it failed.
double first_print_seconds(const PlanState& state, bool warm_up_first) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        bench::BenchHome home;
        std::vector<FoodItem> items;
        for (FoodItem& item : all_items(state))
            if (state.selected(item.id)) items.push_back(std::move(item));
        if (warm_up_first) warm_up_print_fonts();
        const auto start = std::chrono::steady_clock::now();
        build_shopping_list_pdf(state, items);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool written = write(pipe_ends[1], &seconds, sizeof seconds) == sizeof seconds;
        _exit(written ? 0 : 1);
    }
    close(pipe_ends[1]);
    double seconds = -1;
    if (child < 0 || read(pipe_ends[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    close(pipe_ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return seconds;
}

void first_mixed_print(benchmark::State& run, bool warm_up_first) {
    const PlanState state = mixed_plan();
    for (auto _ : run) {
        const double seconds = first_print_seconds(state, warm_up_first);
        if (seconds < 0) {
            run.SkipWithError("the child process failed");
            return;
        }
        run.SetIterationTime(seconds);
    }
    run.counters["foods"] = MIXED_FOODS;
}

void BM_FirstMixedPrintCold(benchmark::State& run) { first_mixed_print(run, false); }
BENCHMARK(BM_FirstMixedPrintCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FirstMixedPrintAfterFontWarmUp(benchmark::State& run) { first_mixed_print(run, true); }
BENCHMARK(BM_FirstMixedPrintAfterFontWarmUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

// The eat-first plan and the 24-month forecast for 10,000 dated foods, one date each and three
// packs each, and one drawing of the forecast chart (what each repaint of the tab costs),
// offscreen.

#include "bench_state.h"
#include "kit/theme.h"
#include "model/best_before.h"
#include "model/calculations.h"
#include "views/coverage_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using namespace proviantor;
using namespace std::chrono;

namespace {

constexpr Date TODAY = 2027y / March / 20;

// The plan of the benchmarks with every food dated, spread over the next three years.
PlanState dated_plan(int count) {
    PlanState state = bench::plan_with_custom_items(count);
    const std::vector<FoodItem> items = state.custom_items();  // a change of the state drops its cache
    for (const FoodItem& item : items) {
        const auto n = static_cast<int>(std::hash<std::string>{}(item.id) % 1100);
        state.set_best_before_text(item.id, iso_date_text(Date{sys_days(TODAY) + days(n - 60)}));
    }
    return state;
}

// The same foods with their stock in three packs, a month apart, the last one partly undated.
PlanState plan_in_packs(int count) {
    PlanState state = bench::plan_with_custom_items(count);
    const std::vector<FoodItem> items = state.custom_items();
    for (const FoodItem& item : items) {
        const auto n = static_cast<int>(std::hash<std::string>{}(item.id) % 1100);
        const double stock = item_stock(state, item).value;
        std::vector<Pack> packs;
        for (int p = 0; p < 3; ++p)
            packs.push_back({stock / 4, Date{sys_days(TODAY) + days(n - 60 + 30 * p)}});
        store_packs(state, item.id, std::move(packs));
    }
    return state;
}

// What the tab computes each time it is drawn: the plan, the forecast and the expiring days.
void BM_PlanAndForecastInPacks(benchmark::State& bench) {
    const PlanState state = plan_in_packs(static_cast<int>(bench.range(0)));
    for (auto _ : bench) benchmark::DoNotOptimize(best_before_figures(state, TODAY));
}
BENCHMARK(BM_PlanAndForecastInPacks)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same after the user changed one food's packs, as the tab recomputes after each commit.
void BM_PlanAndForecastAfterOnePackChange(benchmark::State& bench) {
    PlanState state = plan_in_packs(static_cast<int>(bench.range(0)));
    const std::vector<FoodItem> items = state.custom_items();
    std::size_t next = 0;
    for (auto _ : bench) {
        const FoodItem& item = items[next++ % items.size()];
        StockDates dates = stock_dates(state, item);
        dates.packs.front().amount /= 2;
        store_packs(state, item.id, std::move(dates.packs));
        benchmark::DoNotOptimize(best_before_figures(state, TODAY));
    }
}
BENCHMARK(BM_PlanAndForecastAfterOnePackChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first time after the file was read: every food's dates are read from the file's form.
void BM_PlanAndForecastFirstTime(benchmark::State& bench) {
    const PlanState loaded = plan_in_packs(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = std::make_unique<PlanState>(loaded);  // a copy reads its entries anew
        bench.ResumeTiming();
        benchmark::DoNotOptimize(best_before_figures(*state, TODAY));
        bench.PauseTiming();
        state.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PlanAndForecastFirstTime)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EatFirstPlan(benchmark::State& bench) {
    const PlanState state = dated_plan(static_cast<int>(bench.range(0)));
    for (auto _ : bench) benchmark::DoNotOptimize(eat_first_plan(state, TODAY));
}
BENCHMARK(BM_EatFirstPlan)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Forecast(benchmark::State& bench) {
    const PlanState state = dated_plan(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(coverage_forecast(state, TODAY));
        benchmark::DoNotOptimize(food_days_expiring(state, TODAY));
    }
}
BENCHMARK(BM_Forecast)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawChart(benchmark::State& bench) {
    kit::Theme::instance().set_scaling(1.5);
    CoverageChart chart;
    chart.set_points(coverage_forecast(dated_plan(10000), TODAY));
    QImage image(1300, 440, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        QPainter painter(&image);
        chart.paint(painter, image.rect(), bench.range(0) != 0);
    }
}
BENCHMARK(BM_DrawChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen unless another platform is asked for: the figures must not depend on a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kit::init_application();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

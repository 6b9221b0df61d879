// The real program offscreen: start-up to the first painted frame, a rebuild of each list (what one
// keystroke in a search field costs, up to the rebuilt list on screen), a stock commit end to end
// and the opening of the settings with their calorie list, each with the built-in foods and with
// 1000 and 10,000 foods of the user's own; and the memory the program holds after its start.

#include "app/platform.h"
#include "app/proviantor_app.h"
#include "bench_state.h"
#include "kit/entry.h"
#include "support/scripted_dialogs.h"
#include "kit/tab_view.h"
#include "kit/theme.h"
#include "model/state_file.h"
#include "settings/settings_dialog.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

using namespace proviantor;

namespace {

// Notes every paint event of the program while it is installed on the application.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Runs what the event loop would run after a change until the window has painted: the deferred
// deletions, the layout requests and the repaint. False when nothing was painted.
bool settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PaintWatch watch;
    constexpr int MAX_ROUNDS = 200;
    for (int round = 0; round < MAX_ROUNDS && !watch.painted; ++round) QCoreApplication::processEvents();
    return watch.painted;
}

// The program in its window, as it runs after start-up, with a temporary home that holds a plan
// with `custom_foods` foods of the user's own.
class RunningApp {
public:
    explicit RunningApp(int custom_foods) {
        save_state(bench::plan_with_custom_items(custom_foods));
        root = std::make_unique<QMainWindow>();
        app = new ProviantorApp(root.get(), dialogs);
        root->show();
        root->activateWindow();
        settle();
    }
    ~RunningApp() {
        root->close();  // as the program closes: the focused field commits, the state is written
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kit::Theme::instance().set_appearance_mode(AppearanceMode::System);
        kit::Theme::instance().set_scaling(1.0);
    }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bench::BenchHome home;  // first: the plan is written into it
    kit::ScriptedDialogs dialogs;
    std::unique_ptr<QMainWindow> root;
    ProviantorApp* app = nullptr;
};

void BM_StartUp(benchmark::State& run) {
    bench::BenchHome home;
    save_state(bench::plan_with_custom_items(static_cast<int>(run.range(0))));
    kit::ScriptedDialogs dialogs;
    for (auto _ : run) {
        auto root = std::make_unique<QMainWindow>();
        new ProviantorApp(root.get(), dialogs);
        root->show();
        if (!settle()) run.SkipWithError("the window was never painted");

        run.PauseTiming();
        root->close();
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

using Clock = std::chrono::steady_clock;

// Where the time of one rebuild goes: building the new rows, deleting the old ones, and the
// layout with the painting of the rebuilt list.
struct RebuildPhases {
    Clock::duration build{}, destroy{}, show{};
};

// One rebuild up to the painted list (on its own, so that a profiler can single it out).
[[gnu::noinline]] bool rebuild_once(ProviantorApp& app, void (ProviantorApp::*render)(), RebuildPhases& phases) {
    const auto start = Clock::now();
    (app.*render)();
    const auto built = Clock::now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto deleted = Clock::now();
    const bool painted = settle();
    phases.build += built - start;
    phases.destroy += deleted - built;
    phases.show += Clock::now() - deleted;
    return painted;
}

// Rebuilds one list on its shown tab, as a keystroke in its search field does, with the search
// field holding `term`.
void rebuild_list(benchmark::State& run, const QString& tab, void (ProviantorApp::*render)(),
                  const QString& term = QString()) {
    RunningApp running(static_cast<int>(run.range(0)));
    running.app->outer_tabs->set_current(tab);
    kit::Entry* search = tab == ProviantorApp::TAB_STOCK ? running.app->stock_tab->search_entry
                                                         : running.app->shopping_tab->search_entry;
    search->setText(term);
    settle();
    RebuildPhases phases;
    for (auto _ : run)
        if (!rebuild_once(*running.app, render, phases)) run.SkipWithError("the rebuilt list was never painted");
    const auto ms = [](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::milli>(d).count(), benchmark::Counter::kAvgIterations);
    };
    run.counters["build_ms"] = ms(phases.build);
    run.counters["delete_ms"] = ms(phases.destroy);
    run.counters["show_ms"] = ms(phases.show);
}

void BM_RebuildStockList(benchmark::State& run) {
    rebuild_list(run, ProviantorApp::TAB_STOCK, &ProviantorApp::render_stock_list);
}
BENCHMARK(BM_RebuildStockList)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RebuildShoppingList(benchmark::State& run) {
    rebuild_list(run, ProviantorApp::TAB_SHOPPING, &ProviantorApp::render_shopping_list);
}
BENCHMARK(BM_RebuildShoppingList)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stock list searched for a letter that most names hold ("Eigenes Lebensmittel …" all do):
// every name is lower-cased and searched on each keystroke.
void BM_SearchStockList(benchmark::State& run) {
    rebuild_list(run, ProviantorApp::TAB_STOCK, &ProviantorApp::render_stock_list, QStringLiteral("e"));
}
BENCHMARK(BM_SearchStockList)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// An amount committed in the stock tab: stored, saved, gauges and shopping row updated.
void BM_StockCommit(benchmark::State& run) {
    RunningApp running(static_cast<int>(run.range(0)));
    running.app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    double amount = 1000;
    for (auto _ : run) {
        amount = amount == 1000 ? 2500 : 1000;  // a real change every time
        running.app->lists().set_stock("nudeln", amount);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StockCommit)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1000 changes, each a step of the undo history (which keeps the last 100), then 1000 undos and
// redos taking turns, each end to end (restored, saved, every view drawn anew); the counter
// history_kb is what the full history of 100 stock changes holds beyond the plan itself.
void BM_ChangeWithHistory(benchmark::State& run) {
    RunningApp running(static_cast<int>(run.range(0)));
    running.app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    double amount = 1000;
    for (auto _ : run) {
        amount += 250;  // a new value each time: every change is a step
        running.app->lists().set_stock("nudeln", amount);
        QCoreApplication::processEvents();
    }
    run.counters["history_kb"] = double(running.app->changes().history_bytes()) / 1024.0;
    run.counters["steps"] = running.app->changes().history().count();
}
BENCHMARK(BM_ChangeWithHistory)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedo(benchmark::State& run) {
    RunningApp running(static_cast<int>(run.range(0)));
    running.app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    for (int step = 0; step < PlanChanges::HISTORY_STEPS; ++step) running.app->lists().set_stock("nudeln", 1000.0 + step);
    bool back = true;
    for (auto _ : run) {
        if (back) running.app->changes().undo();
        else running.app->changes().redo();
        back = !back;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_UndoRedo)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings dialog opened up to its first painted frame, with the calorie list of every food.
void BM_OpenSettings(benchmark::State& run) {
    RunningApp running(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        running.app->settings().open_settings();
        if (!settle()) run.SkipWithError("the dialog was never painted");

        run.PauseTiming();
        emit running.app->settings().settings_dialog()->close_requested();
        settle();
        run.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSettings)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resident memory of the whole process, in megabytes.
double resident_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // given in kB
    return 0;
}

// The memory held after the start, as the counter rss_mb. Only meaningful in a process of its own
// (--benchmark_filter=BM_MemoryAfterStart/1000): what ran before stays in the figure.
void BM_MemoryAfterStart(benchmark::State& run) {
    for (auto _ : run) {
        RunningApp running(static_cast<int>(run.range(0)));
        run.counters["rss_mb"] = resident_mb();
    }
}
BENCHMARK(BM_MemoryAfterStart)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

QtMessageHandler default_message_handler = nullptr;

// The offscreen platform warns on every window that fits itself to its contents.
void quiet_offscreen_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (default_message_handler) default_message_handler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen on a 1920x1080 screen unless another platform is asked for (offscreen without a
    // screen of its own would be 800x600): the figures must not depend on a display.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + PROVIANTOR_BENCH_SCREEN);
    QApplication application(argc, argv);
    default_message_handler = qInstallMessageHandler(quiet_offscreen_warnings);
    kit::init_application();
    override_resource_dir(PROVIANTOR_SOURCE_DIR);  // the window icon
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

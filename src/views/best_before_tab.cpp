/*
 * Builds and drives the best-before tab, a page that scrolls as one and holds an explanation, a
 * toolbar, a summary card, a forecast chart and the food list backed by BestBeforeListModel. The
 * constructor wires the model's commit and press signals either to the tab's own signals, so that
 * edits leave the tab only as reports, or to its pack toggling. All drawing goes through refresh,
 * which only marks the tab stale while it is hidden; showEvent then calls render. render
 * recomputes the figures from the state, fills the summary and the chart, and hands the plan and
 * the set of opened foods to the model. SummaryFold can fold the upper parts away, and arrange
 * then reorders the page.
 */
#include "views/best_before_tab.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/flow_layout.h"
#include "kit/frame.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/list_table.h"
#include "kit/spoken_text.h"
#include "look/palette.h"
#include "model/calculations.h"
#include "model/number_text.h"
#include "views/best_before_texts.h"
#include "views/coverage_chart.h"
#include "views/overview_parts.h"
#include "views/qstring_of.h"
#include "views/summary_fold.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace proviantor {

namespace {

// At most this many lines go into the "Zuerst verbrauchen" summary, and the expired lines are
// counted first.
constexpr int URGENT_SHOWN = 3;
// The window handed to best_before_figures for the expiring figure; the summary text speaks of it
// as three months.
constexpr int EXPIRING_WITHIN_DAYS = 90;
constexpr double WIDE = 4000;  // a wrap width that only makes the label wrap at its layout's width

// Returns the card and passes its titled body layout back through `layout`, so that the caller can
// fill the body before handing the card on.
kit::Card* new_card(QWidget* parent, const QString& title, QVBoxLayout*& layout) {
    auto* card = new kit::Card(parent);
    layout = titled_card_layout(card, title, 6);
    return card;
}

kit::Label* wide_secondary_label(const QString& text, QWidget* parent) {
    kit::Label* label = secondary_label(text, parent);
    label->set_wrap_width(WIDE);
    return label;
}

}  // namespace

// The order of steps matters here. Every part must exist before arrange places it and before
// SummaryFold is made, because its height callback reads intro_holder_, toolbar_, summary_holder_
// and chart_holder_. stale_ starts true, so the first showEvent draws the tab.
BestBeforeTab::BestBeforeTab(const PlanState& state, QWidget* parent)
    : QWidget(parent), state_(state), model_(new BestBeforeListModel(state, this)) {
    auto* outer = kit::bare_layout<QVBoxLayout>(this);

    // The whole tab scrolls as one page, the explanation and the print button too.
    auto* scroll = new kit::GentleScrollableFrame(this, 0, kit::Color::transparent());
    // The scroll frame sits in a layout of its own, which gives it side and bottom margins, and
    // its stretch of 1 lets it take all of the tab's height.
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 6, 0, 6, 6);
    holder->addWidget(scroll);
    outer->addLayout(holder, 1);
    QWidget* content = scroll->content();
    // The scrolled content's layout, which arrange empties and fills again.
    page_layout_ = scroll->content_layout();
    // Each part in a box that keeps the room around it, so that a folded part takes none.
    intro_lbl = wide_secondary_label(
        QStringLiteral("Trage ein, bis wann deine Vorräte mindestens haltbar sind: Der Plan zeigt, was der Haushalt "
                       "zuerst essen sollte, damit nichts abläuft."),
        content);
    intro_holder_ = kit::boxed(intro_lbl, 8, 10, 8, 0);
    toolbar_ = build_toolbar(content);
    summary_holder_ = kit::boxed(build_summary_card(content), 0, 0, 0, 12);
    chart_holder_ = kit::boxed(build_chart_card(content), 0, 0, 0, 12);

    // The list takes the rest of the page's height, at least a few rows.
    auto* list_frame = new kit::Frame(content, 12, kit::SCROLL_BG);
    auto* list_layout = new QVBoxLayout(list_frame);
    kit::set_unit_margins(list_layout, 4, 4, 4, 8);
    // The list lives in a rounded frame, and that frame, not the list, is the part that arrange
    // moves.
    list = new kit::ListTable(list_frame);
    list->setAccessibleName(QStringLiteral("Verbrauchsplan"));
    list->set_columns(model_->columns());
    list->set_details_always(11);
    list->set_least_rows(4);
    list->setModel(model_);
    list_layout->addWidget(list);
    list_frame_ = list_frame;
    // The parts first go in their unfolded order; after that, only folded_changed calls arrange.
    arrange(false);
    kit::fill_page_height(list_frame, scroll->area());
    // history_button was made by build_toolbar above, so it exists here. The callback adds up the
    // heights, at the current width, of the four parts that sit above the list while unfolded.
    summary_fold = new SummaryFold(history_button, history_button, {intro_holder_, summary_holder_, chart_holder_},
                                   list, scroll->area(), [this] {
                                       return height_at_width(intro_holder_) + height_at_width(toolbar_) +
                                              height_at_width(summary_holder_) + height_at_width(chart_holder_);
                                   });
    // The bool of folded_changed goes straight into arrange, so a folded state puts the list
    // first.
    connect(summary_fold, &SummaryFold::folded_changed, this, &BestBeforeTab::arrange);
    connect(model_, &FoodListModel::field_committed, this, &BestBeforeTab::date_committed);
    // Pack cells are split by kind into two signals that carry the pack's part number; a commit of
    // any other cell kind is dropped here.
    connect(model_, &FoodListModel::cell_committed, this,
            [this](const std::string& id, int part, kit::CellKind kind, const QString& text) {
                if (kind == kit::CellKind::Amount) emit pack_amount_committed(id, part, text);
                if (kind == kit::CellKind::Date) emit pack_date_committed(id, part, text);
            });
    // The expand button and the link button both open or close a food's packs; any other press is
    // ignored.
    connect(model_, &FoodListModel::pressed, this, [this](const std::string& id, kit::CellKind kind) {
        if (kind == kit::CellKind::ExpandButton || kind == kit::CellKind::LinkButton) toggle_packs(id);
    });
    connect(model_, &FoodListModel::part_pressed, this, [this](const std::string& id, int part, kit::CellKind kind) {
        if (kind == kit::CellKind::DeleteButton) emit pack_remove_requested(id, part);
    });

    // Rows take their colours when they are drawn.
    connect(&kit::Theme::instance(), &kit::Theme::effective_mode_changed, this, &BestBeforeTab::refresh);
    // The tab adds itself to its parent's layout only when that layout exists; otherwise the
    // caller has to place it.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
}

// FlowLayout puts the history button on the left and, after the stretch, calendar and print on the
// right.
QWidget* BestBeforeTab::build_toolbar(QWidget* parent) {
    // The buttons wrap onto a second line, and show only their symbols, where one line is too short.
    auto* bar = new QWidget(parent);
    auto* buttons = new kit::FlowLayout(bar);
    buttons->set_unit_gaps(6, 6);
    kit::set_unit_margins(buttons, 8, 6, 8, 8);
    history_button = new kit::Button(QStringLiteral("Verlauf anzeigen"), bar);
    history_button->set_width(170).set_corner_radius(8);
    history_button->setToolTip(QStringLiteral("Die Erklärung, die Zusammenfassung und den Verlauf der nächsten 24 Monate "
                                              "zeigen"));
    buttons->addWidget(history_button);
    buttons->add_stretch();
    calendar_button = new kit::Button(QStringLiteral("📅 In den Kalender (.ics)"), bar);
    calendar_button->set_width(200).set_corner_radius(8).set_compact_text(QStringLiteral("📅"));
    calendar_button->setAccessibleName(QStringLiteral("Verbrauchsplan in den Kalender"));
    calendar_button->setToolTip(QStringLiteral("Die Tage, an denen du spätestens anfangen musst, als Kalenderdatei "
                                               "(iCalendar) speichern, mit einer Erinnerung eine Woche vorher"));
    buttons->addWidget(calendar_button);
    print_button = new kit::Button(QStringLiteral("🖨️ Drucken (A4)"), bar);
    print_button->set_width(150).set_corner_radius(8).set_compact_text(QStringLiteral("🖨️"));
    print_button->setAccessibleName(QStringLiteral("Verbrauchsplan drucken"));
    print_button->setToolTip(QStringLiteral("Den Verbrauchsplan als A4-PDF drucken"));
    buttons->addWidget(print_button);
    // Only calendar and print get a compact form; the history button always keeps its text.
    kit::compact_when_narrow(bar, {calendar_button, print_button});
    connect(print_button, &QPushButton::clicked, this, &BestBeforeTab::print_requested);
    connect(calendar_button, &QPushButton::clicked, this, &BestBeforeTab::calendar_requested);
    return bar;
}

// Every part is removed first and then added back in the chosen order, so each part ends up
// exactly once in the layout. Only the list gets stretch 1, so it takes the spare height whichever
// comes first.
void BestBeforeTab::arrange(bool list_first) {
    const std::vector<std::pair<QWidget*, int>> order =
        list_first ? std::vector<std::pair<QWidget*, int>>{{list_frame_, 1}, {toolbar_, 0}, {intro_holder_, 0},
                                                           {summary_holder_, 0}, {chart_holder_, 0}}
                   : std::vector<std::pair<QWidget*, int>>{{intro_holder_, 0}, {toolbar_, 0}, {summary_holder_, 0},
                                                           {chart_holder_, 0}, {list_frame_, 1}};
    for (const auto& [part, stretch] : order) page_layout_->removeWidget(part);
    for (const auto& [part, stretch] : order) page_layout_->addWidget(part, stretch);
}

QWidget* BestBeforeTab::build_summary_card(QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    kit::Card* card = new_card(parent, QStringLiteral("Zuerst verbrauchen:"), layout);
    urgent_lbl = new kit::Label(QString(), card);
    urgent_lbl->set_wrap_width(WIDE);
    layout->addWidget(urgent_lbl);
    kit::add_unit_gap(layout, 10);
    expiring_lbl = wide_secondary_label(QString(), card);
    expiring_lbl->set_clickable();  // a link to the household tab while it shows the hint, as on the overview
    connect(expiring_lbl, &kit::Label::clicked, this, [this] {
        // The click only reports while the label shows the hint; the expiring figure itself is not
        // a link.
        if (expiring_lbl->text() == NO_PERSONS_HINT) emit household_requested();
    });
    layout->addWidget(expiring_lbl);
    return card;
}

QWidget* BestBeforeTab::build_chart_card(QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    kit::Card* card = new_card(parent, QStringLiteral("Haltbare Vorräte in den nächsten 24 Monaten"), layout);
    layout->addWidget(wide_secondary_label(
        QStringLiteral("Für wie viele Tage die Vorräte am Monatsersten noch reichen, wenn alles, was dann sein "
                       "Mindesthaltbarkeitsdatum überschritten hat, nicht mehr zählt. Die Farben sind die der "
                       "Übersicht."),
        card));
    kit::add_unit_gap(layout, 10);
    chart = new CoverageChart(card);
    layout->addWidget(chart);
    return card;
}

void BestBeforeTab::refresh() {
    // While hidden, the tab only notes the work; showEvent does it later.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    render();
}

void BestBeforeTab::showEvent(QShowEvent* event) {
    // The base handler runs first, then the tab catches up on a render that was skipped while it
    // was hidden.
    QWidget::showEvent(event);
    if (stale_) render();
}

void BestBeforeTab::render() {
    // stale_ is cleared here, so a render from show_food or render_soon also settles a pending
    // draw.
    stale_ = false;
    const Date day = today();
    auto own_foods = state_.shared_custom_items();  // those the plan refers to
    BestBeforeFigures figures = best_before_figures(state_, day, EXPIRING_WITHIN_DAYS);
    // The summary reads figures.plan before it is moved into the model below, so these lines must
    // stay ahead of show_plan.
    render_summary(figures.plan, figures.expiring);
    chart->set_points(figures.forecast);

    // Palette and font scale reach the list before the model gets its new rows.
    list->set_looks(kit::current_row_palette(), state_.font_scale());
    model_->show_plan(std::move(figures.plan), std::move(own_foods), open_);
    summary_fold->update_soon();
}

// A burst of calls in one event cycle queues a single zero-delay timer. The flag is cleared inside
// the callback before refresh runs, so a later call can queue again.
void BestBeforeTab::render_soon() {
    if (render_pending_) return;
    render_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        render_pending_ = false;
        refresh();
    });
}

void BestBeforeTab::render_summary(const std::vector<FoodPlan>& plan, std::optional<double> expiring) {
    // Expired packs first, each food's on a line of its own; then the packs still good in the
    // plan's order, which is that of their latest start: an expired pack does not hold its food's
    // other packs at the top.
    QStringList urgent;
    // The first pass takes expired lines and the second takes lines for still-good packs, so a
    // food with both kinds can show twice. With the limit of 3, two expired foods leave room for
    // only one good line.
    for (const FoodPlan& food : plan) {
        if (urgent.size() >= URGENT_SHOWN) break;
        if (const QString line = expired_summary_line(state_, food); !line.isEmpty()) urgent << line;
    }
    for (const FoodPlan& food : plan) {
        if (urgent.size() >= URGENT_SHOWN) break;
        if (const QString line = summary_line(food); !line.isEmpty()) urgent << line;
    }
    // Also shown when the plan has foods but neither pass produced a line for any of them.
    if (urgent.isEmpty()) urgent << QStringLiteral("Noch keine Vorräte mit Mindesthaltbarkeitsdatum und Verbrauch.");
    urgent_lbl->setText(urgent.join(QLatin1Char('\n')));

    // With no expiring figure, the label shows NO_PERSONS_HINT in the accent colour with a
    // pointing cursor, which matches the click handler in build_summary_card.
    if (!expiring) {
        expiring_lbl->setText(NO_PERSONS_HINT);
        expiring_lbl->setAccessibleName(kit::spoken_text(NO_PERSONS_HINT));
        expiring_lbl->set_text_color(kit::Color(palette::ACCENT, palette::ACCENT_IN_DARK));
        expiring_lbl->setCursor(Qt::PointingHandCursor);
        return;
    }
    expiring_lbl->setText(QStringLiteral("In den nächsten 3 Monaten laufen Vorräte für ca. ") +
                          qs(fixed_decimals(*expiring, 1)) + QStringLiteral(" Tage ab."));
    expiring_lbl->setAccessibleName(QString());  // its text
    expiring_lbl->set_text_color(kit::TEXT_SECONDARY);
    // Undoes the accent colour and the cursor that the hint branch set.
    expiring_lbl->unsetCursor();
}

// Summary and chart are recomputed at once, and only this food's row is updated in the model. The
// re-sorting waits for render_soon, so the list does not reorder under the field the user moved to
// in this event.
void BestBeforeTab::redraw_food(const std::string& item_id) {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    const Date day = today();
    const BestBeforeFigures figures = best_before_figures(state_, day, EXPIRING_WITHIN_DAYS);
    render_summary(figures.plan, figures.expiring);
    chart->set_points(figures.forecast);
    render_soon();  // its place in the order
    const FoodItem* item = model_->item(item_id);
    // If the food is no longer in the model, only the summary, the chart and the queued render
    // remain.
    if (!item) return;
    const FoodPlan food = food_plan(state_, *item, day);
    // The food's typed texts are dropped only when set_plan returns true.
    if (model_->set_plan(food)) model_->drop_typed(item_id);
}

void BestBeforeTab::show_stored_date(const std::string& item_id) { model_->drop_typed(item_id); }

void BestBeforeTab::toggle_packs(const std::string& item_id) {
    // erase returns 0 when the id was not open, and the insert then opens it, so one line toggles.
    if (!open_.erase(item_id)) open_.insert(item_id);
    refresh();
}

void BestBeforeTab::show_food(const std::string& item_id) {
    open_.insert(item_id);
    // This calls render directly, not refresh, so the rows are drawn even while the tab is hidden
    // and the row lookup below finds the food.
    render();
    const int row = model_->row_of(item_id);
    // A negative row means the food is not in the list; its packs are still marked open.
    if (row < 0) return;
    list->setFocus(Qt::OtherFocusReason);
    // The current cell is the food's date column, so the keyboard lands on the field to type in.
    const QModelIndex cell = model_->index(row, model_->column_of(kit::CellKind::Date));
    list->setCurrentIndex(cell);
    list->scrollTo(cell);
}

}  // namespace proviantor

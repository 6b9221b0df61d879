/*
 * Builds the overview tab as one scrolling column: the reminder bar on top, then the food gauge
 * card with one small bar per stocked category, the water gauge card, the power-cut card and the
 * balance card. The constructor only lays the widgets out. The render methods fill them from the
 * shared PlanState, and resync_fixed_size_graphics resizes the bars after the scaling changes.
 * Every size passes through px, which divides a screen size by the state's font scale so that the
 * kit's scaling gives it back. The category lines are rebuilt only when the set of stocked
 * categories changes; otherwise they just take the new days.
 */
#include "views/overview_tab.h"

#include "kit/constants.h"
#include "kit/frame.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/progress_bar.h"
#include "kit/text_colors.h"
#include "kit/theme.h"
#include "look/coverage_levels.h"
#include "look/palette.h"
#include "model/best_before.h"
#include "model/calculations.h"
#include "model/finite.h"
#include "model/number_text.h"
#include "views/balance_card.h"
#include "views/overview_parts.h"
#include "views/power_cut_card.h"
#include "views/qstring_of.h"
#include "views/reminder_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

// Whole-number text of a count such as the persons of the household.
QString count_text(double count) { return qs(fmt_num(count)); }

// Forwards resizes and moves of a container to a callback, in addition to its own handling.
class GeometryWatcher : public QObject {
public:
    // Parented to the container, so the watcher goes away with it and never needs removing.
    GeometryWatcher(QWidget* container, std::function<void()> on_change)
        : QObject(container), on_change_(std::move(on_change)) {
        container->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) on_change_();
        // Returning false lets the container go on handling its own resize or move.
        return false;
    }

private:
    std::function<void()> on_change_;
};

}  // namespace

// Each card is appended to the content layout as it is built, so the order of these calls is the
// order on screen, with the reminder bar above all cards.
OverviewTab::OverviewTab(const PlanState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new kit::GentleScrollableFrame(this, 0, kit::Color::transparent());
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 6, 6, 6, 6);
    holder->addWidget(scroll);
    outer->addLayout(holder);
    content_ = scroll->content();
    reminder_bar = new ReminderBar(content_);
    auto* reminder_holder = new QVBoxLayout;
    kit::set_unit_margins(reminder_holder, 0, 0, 0, 12);
    reminder_holder->addWidget(reminder_bar);
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(reminder_holder);
    build_food_card();
    build_water_card();
    build_power_card();
    build_balance_card();
    // The stretch after the last card keeps the cards at the top when they are shorter than the
    // view.
    scroll->content_layout()->addStretch(1);
}

int OverviewTab::px_at_scale(double screen_px, double font_scale) {
    // Any stored scale, however small or large, gives a size of at least one unit.
    const double units = screen_px / font_scale;
    // The negated comparison also catches NaN, for example from a zero size at a zero scale, which
    // then gives 1 as well.
    if (!(units >= 1)) return 1;
    // The cap keeps an infinite quotient from a zero scale within int range. Example: 12 screen
    // pixels at scale 1.5 give 8 units.
    return static_cast<int>(round_half_even(std::min(units, 1e6)));
}

kit::Card* OverviewTab::build_card(const QString& title) {
    auto* card = new kit::Card(content_);
    titled_card_layout(card, title);
    return card;
}

void OverviewTab::size_main_bar(kit::ProgressBar* bar) const {
    // A radius of half the height gives fully rounded ends.
    bar->set_height(px(kit::GAUGE_BAR_HEIGHT)).set_corner_radius(px(kit::GAUGE_BAR_HEIGHT / 2));
}

// Title, description (wrapping with the card, also at large font scales) and the gauge with its
// days; the caller adds what follows the gauge.
GaugeLine OverviewTab::build_gauge_card(kit::Card*& card, const QString& title, const QString& description,
                                        palette::Signal fill) {
    // The card comes back through the reference, so each caller keeps it in its own member for
    // later layout work.
    card = build_card(title);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    auto* text = secondary_label(description, card);
    layout->addWidget(text);
    wrap_within(text, card);
    const GaugeLine gauge = add_gauge_line(card, layout, fill);
    size_main_bar(gauge.bar);
    return gauge;
}

// The note under a gauge that explains its figure; it leads to the household where that is empty.
kit::Label* OverviewTab::add_gauge_note(kit::Card* card) {
    // The note stays empty until a render puts in the hint or the explanation.
    auto* note = secondary_label(QString(), card);
    note->set_clickable();
    connect(note, &kit::Label::clicked, this, &OverviewTab::household_requested);
    card->layout()->addWidget(note);
    wrap_within(note, card);
    return note;
}

void OverviewTab::build_food_card() {
    const GaugeLine gauge = build_gauge_card(
        food_card_, QStringLiteral("Vorratsverbrauchszeitraum"),
        QStringLiteral("Berechnet aus dem Kaloriengehalt aller Vorräte im Verhältnis zum täglichen Energiebedarf "
                       "des Haushalts."),
        palette::Signal::Accent);
    // Kept as members so that render_gauge and resync_fixed_size_graphics can reach them.
    gauge_days_lbl = gauge.days;
    gauge_bar = gauge.bar;
    auto* layout = static_cast<QVBoxLayout*>(food_card_->layout());
    expired_lbl = secondary_label(QString(), food_card_);
    expired_lbl->set_text_color(kit::text_color(palette::Signal::Bad));
    // Stays hidden until render_gauge finds expired days worth a line.
    expired_lbl->hide();
    layout->addWidget(expired_lbl);
    gauge_note_lbl = add_gauge_note(food_card_);
    kit::add_unit_gap(layout, 20);

    // Only category lines or the empty-stock label become direct children of this frame, which
    // lets clear_category_lines delete all direct children.
    catbars_frame = new QWidget(food_card_);
    kit::bare_layout<QVBoxLayout>(catbars_frame);
    layout->addWidget(catbars_frame);

    // The bottom margin of 12 is the gap between the food and water cards.
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 0, 0, 0, 12);
    holder->addWidget(food_card_);
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(holder);
}

void OverviewTab::build_water_card() {
    const GaugeLine gauge = build_gauge_card(
        water_card_, QStringLiteral("Trinkwasserverbrauchszeitraum"),
        QStringLiteral("Gelagertes Trinkwasser im Verhältnis zum täglichen Wasserbedarf des Haushalts.\n"
                       "Kochwasser ist hier nicht mitgerechnet – das steht als Zuschlag in der Einkaufsliste."),
        palette::Signal::Water);
    water_days_lbl = gauge.days;
    water_bar = gauge.bar;
    water_note_lbl = add_gauge_note(water_card_);
    // The water card has no holder: the gap above it comes from the food holder's margin, the gap
    // below from the power holder's margin.
    static_cast<QVBoxLayout*>(content_->layout())->addWidget(water_card_);
}

void OverviewTab::build_power_card() {
    power_card = new PowerCutCard(state_, content_);
    // The card builds its own gauge, but its bar is sized here because px belongs to this tab.
    size_main_bar(power_card->gauge.bar);
    connect(power_card, &PowerCutCard::household_requested, this, &OverviewTab::household_requested);
    wrap_within(power_card->days_note_lbl, power_card);
    wrap_within(power_card->water_note_lbl, power_card);

    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 0, 12, 0, 0);
    holder->addWidget(power_card);
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(holder);
}

void OverviewTab::build_balance_card() {
    balance_card = new BalanceCard(state_, content_);
    // Sized again by resync_fixed_size_graphics whenever the scaling changes.
    size_balance_bars();
    connect(balance_card, &BalanceCard::household_requested, this, &OverviewTab::household_requested);
    connect(balance_card, &BalanceCard::shopping_requested, this, &OverviewTab::shopping_requested);

    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 0, 12, 0, 0);
    holder->addWidget(balance_card);
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(holder);
}

void OverviewTab::size_balance_bars() {
    for (const BalanceCard::GroupLine& line : balance_card->lines)
        line.bar->set_height(px(kit::CATBAR_HEIGHT)).set_corner_radius(px(kit::CATBAR_HEIGHT / 2));
}

void OverviewTab::wrap_within(kit::Label* label, QWidget* container, int allowance) {
    // Runs both on each resize or move of the container and once from the timer below.
    auto update = [label, container, allowance] {
        const int width = container->width() - allowance;
        // The on-screen width is turned into kit units. Example: a 432 px container minus 32 is
        // 400, which is 320 at scaling 1.25. Widths of 50 or less, as before the first layout, are
        // skipped.
        if (width > 50) label->set_wrap_width(width / kit::Theme::instance().scaling());
    };
    new GeometryWatcher(container, update);
    // The label is the timer's context, so the first pass is dropped if the label is deleted
    // first. This pass gives a wrap width even if the container never resizes or moves.
    QTimer::singleShot(50, label, update);
}

QString OverviewTab::gauge_prefix(const kit::ProgressBar* bar) const {
    // Any bar other than the water bar gets the food prefix.
    return bar == water_bar ? QStringLiteral("Trinkwasser: ") : QStringLiteral("Lebensmittel: ");
}

void OverviewTab::render_gauge() {
    // The expired line is updated before the need check, so it also shows when no household is set
    // up.
    const double need = total_daily_kcal(state_);
    const StoredKcal stored_by_category = stored_kcal(state_);
    const double stored = stored_by_category.total;
    // What of it is past its date; the gauge counts all of it.
    const auto expired = food_days_expired(state_, today());
    // Less than one decimal shows (under 0.05 days, "ca. 0.0 Tage") is no line.
    expired_lbl->setVisible(expired && *expired > 0 && one_decimal(*expired) != one_decimal(0));
    // The text is refreshed whenever a figure exists, even while the label stays hidden.
    if (expired) expired_lbl->setText(QStringLiteral("davon abgelaufen: ca. ") + one_decimal(*expired) + QStringLiteral(" Tage"));
    // Zero, negative and NaN needs all land here. The category lines are then cleared without the
    // empty-stock label.
    if (!(need > 0)) {
        clear_category_lines();
        show_gauge_hint({gauge_days_lbl, gauge_bar}, gauge_note_lbl, palette::Signal::Accent,
                        gauge_prefix(gauge_bar));
        return;
    }
    show_gauge_explanation(gauge_note_lbl);

    // Example: 360,000 kcal stored against 4,000 kcal a day gives 90 days.
    const double days = finite_quotient(stored, need);
    show_gauge_days({gauge_days_lbl, gauge_bar}, days, coverage_signal(days, FOOD_LEVELS), FOOD_SCALE_DAYS,
                    gauge_prefix(gauge_bar));
    // The note repeats the inputs of the division, so the user can check the figure.
    gauge_note_lbl->setText(QStringLiteral("Bei ") + count_text(total_person_count(state_)) +
                            QStringLiteral(" Personen (") + qs(thousands_dot(need)) +
                            QStringLiteral(" kcal/Tag) reichen die Vorräte (") + qs(thousands_dot(stored)) +
                            QStringLiteral(" kcal gesamt) rechnerisch für ca. ") + one_decimal(days) +
                            QStringLiteral(" Tage."));
    // Each category line divides its own calories by the same daily need.
    render_category_lines(stored_by_category.per_category, need);
}

void OverviewTab::render_category_lines(const std::vector<std::pair<std::string_view, double>>& kcal_by_category,
                                        double need) {
    // Categories with zero or negative calories get no line.
    std::vector<std::pair<QString, double>> shown;  // category and its days, for those with stock
    for (const auto& [category, kcal] : kcal_by_category)
        if (kcal > 0)
            shown.emplace_back(QString::fromUtf8(category.data(), static_cast<int>(category.size())),
                               finite_quotient(kcal, need));
    // A commit rarely changes which categories have stock: then the lines stay and take the new days.
    const bool same_categories =
        !shown.empty() && std::equal(shown.begin(), shown.end(), category_lines_.begin(), category_lines_.end(),
                                     [](const auto& entry, const CategoryLine& line) { return entry.first == line.name; });
    // A rebuild happens when the names or their order differ, and always when nothing is stocked;
    // the clear also removes an earlier empty-stock label, so such labels never pile up.
    if (!same_categories) {
        clear_category_lines();
        // Lines are pushed in the order of shown, so index i below addresses the matching line.
        for (const auto& [name, days] : shown) category_lines_.push_back(add_category_line(name));
    }
    // Kept lines only get their bar, text and spoken name updated.
    for (std::size_t i = 0; i < shown.size(); ++i) show_category_days(category_lines_[i], shown[i].second);
    if (shown.empty()) {  // the lines were cleared above
        auto* empty = new kit::Label(QStringLiteral("Noch keine Vorräte erfasst."), catbars_frame);
        empty->set_text_color(kit::TEXT_SECONDARY);
        catbars_frame->layout()->addWidget(empty);
    }
}

// Also deletes the empty-stock label, which is a direct child too.
void OverviewTab::clear_category_lines() {
    // Nothing of these lines is on the call stack here, so they can go at once.
    for (QWidget* line : catbars_frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete line;
    // Emptied after the widgets are gone, so no stale pointer is used by later renders.
    category_lines_.clear();
}

OverviewTab::CategoryLine OverviewTab::add_category_line(const QString& name) {
    auto* line = new QWidget(catbars_frame);
    auto* layout = new QHBoxLayout(line);
    kit::set_unit_margins(layout, 0, 2, 0, 2);
    layout->setSpacing(0);
    auto* name_lbl = new kit::Label(name, line);
    name_lbl->set_preferred_width(260).set_font_size(12);
    auto* bar = new kit::ProgressBar(line);
    bar->set_progress_color(kit::graphic_color(palette::Signal::Accent));
    // Same height and radius as the balance bars, through px at the current scale.
    bar->set_height(px(kit::CATBAR_HEIGHT)).set_corner_radius(px(kit::CATBAR_HEIGHT / 2));
    auto* days_lbl = secondary_label(QString(), line);
    days_lbl->set_width(48);
    layout->addWidget(name_lbl);
    kit::add_unit_gap(layout, 8);
    layout->addWidget(bar, 1);
    kit::add_unit_gap(layout, 8);
    layout->addWidget(days_lbl);
    catbars_frame->layout()->addWidget(line);
    return CategoryLine{name, bar, days_lbl};
}

void OverviewTab::show_category_days(const CategoryLine& line, double days) {
    // The bar is capped at full: 90 days and 120 days both fill it, while the texts still give the
    // real figure.
    line.bar->set_fraction(std::min(1.0, days / FOOD_SCALE_DAYS));
    line.bar->setAccessibleName(line.name + QStringLiteral(": ") + one_decimal(days) + QStringLiteral(" Tage"));
    line.bar->set_value_text(one_decimal(days) + QStringLiteral(" Tage"));
    // The short unit keeps the figure within the label's width of 48.
    line.days_lbl->setText(one_decimal(days) + QStringLiteral(" T"));
}

void OverviewTab::render_water_gauge() {
    // Both values are in millilitres; the note divides by 1000 for litres. Example: 60,000 ml
    // stored against 5,000 ml a day gives 12 days.
    const double need = daily_water_need_ml(state_);
    const double stored = stored_water_ml(state_);
    // Unlike the food gauge, there are no category lines or expired line to clear here.
    if (!(need > 0)) {
        show_gauge_hint({water_days_lbl, water_bar}, water_note_lbl, palette::Signal::Water,
                        gauge_prefix(water_bar));
        return;
    }
    show_gauge_explanation(water_note_lbl);

    const double days = finite_quotient(stored, need);
    show_gauge_days({water_days_lbl, water_bar}, days, coverage_signal(days, WATER_LEVELS), WATER_SCALE_DAYS,
                    gauge_prefix(water_bar));
    water_note_lbl->setText(QStringLiteral("Bei ") + count_text(total_person_count(state_)) +
                            QStringLiteral(" Personen (") + one_decimal(need / 1000) +
                            QStringLiteral(" L/Tag Bedarf) reicht das gelagerte Trinkwasser (") +
                            one_decimal(stored / 1000) + QStringLiteral(" L) rechnerisch für ca. ") +
                            one_decimal(days) + QStringLiteral(" Tage."));
}

void OverviewTab::render_power_gauge() { power_card->render(); }

void OverviewTab::render_balance() { balance_card->render(); }

void OverviewTab::resync_fixed_size_graphics() {
    // The power card's bar is included because this tab sizes it.
    for (kit::ProgressBar* bar : {gauge_bar, water_bar, power_card->gauge.bar}) size_main_bar(bar);
    size_balance_bars();
    // Redraws the food gauge with the new sizes in place.
    render_gauge();
}

}  // namespace proviantor

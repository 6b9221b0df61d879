/*
 * Builds the checklist card's widgets once, then refreshes them from balanced_stock on each
 * render. For every checklist group there is a text line above a progress bar. Below them sits
 * either the scarcest group's sentence with a shopping link, or the hint that leads to the
 * household, and then a line naming the foods that were not counted. The constructor creates every
 * widget; render only changes texts, colours, fractions and visibility. link_category_ keeps the
 * scarcest group's category until the link is clicked, and is emptied when no group is scarcest.
 */
#include "views/balance_card.h"

#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/progress_bar.h"
#include "kit/spoken_text.h"
#include "kit/text_colors.h"
#include "look/coverage_levels.h"
#include "look/palette.h"
#include "model/number_text.h"
#include "views/overview_parts.h"

#include <QVBoxLayout>

#include <algorithm>

namespace proviantor {

namespace {

// Converts by the view's explicit size, because a string_view need not end with a null byte; the
// size is narrowed to int for Qt.
QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Grams become kilograms with one decimal and a unit, e.g. 1500 grams give one_decimal(1.5)
// followed by " kg".
QString kg_text(double grams) { return one_decimal(grams / 1000) + QStringLiteral(" kg"); }

}  // namespace

BalanceCard::BalanceCard(const PlanState& state, QWidget* parent) : kit::Card(parent), state_(state) {
    QVBoxLayout* layout = titled_card_layout(this, QStringLiteral("Ausgewogen nach der Checkliste für 10 Tage"));
    kit::add_unit_gap(layout, 8);
    // lines holds one entry per checklist group, and render pairs entry i with CHECKLIST_GROUPS[i]
    // and balance.groups[i], so the order here is the checklist's order.
    for (GroupLine& line : lines) {
        line.text = new kit::Label(QString(), this);
        line.text->set_font_size(12).set_word_wrap(true);
        line.bar = new kit::ProgressBar(this);
        // The bar stays empty until the first render.
        line.bar->set_fraction(0);
        layout->addWidget(line.text);
        kit::add_unit_gap(layout, 2);
        layout->addWidget(line.bar);
        kit::add_unit_gap(layout, 6);
    }
    kit::add_unit_gap(layout, 4);
    scarcest_lbl = new kit::Label(QString(), this);
    scarcest_lbl->set_font_size(12).set_bold(true).set_word_wrap(true);
    layout->addWidget(scarcest_lbl);
    // Clickable before it has a text: a screen reader's view of a label is made once, at its first change.
    hint_lbl = secondary_label(QString(), this);
    hint_lbl->set_clickable();
    hint_lbl->setText(NO_PERSONS_HINT);
    hint_lbl->set_text_color(kit::text_color(palette::Signal::Accent));
    hint_lbl->set_word_wrap(true);
    hint_lbl->setAccessibleName(QStringLiteral("Checkliste: ") + kit::spoken_text(NO_PERSONS_HINT));
    hint_lbl->setCursor(Qt::PointingHandCursor);
    // A click on the hint is passed on unchanged as household_requested.
    connect(hint_lbl, &kit::Label::clicked, this, &BalanceCard::household_requested);
    layout->addWidget(hint_lbl);
    kit::add_unit_gap(layout, 4);
    shopping_link = new kit::Label(QString(), this);
    shopping_link->set_font_size(12).set_text_color(kit::text_color(palette::Signal::Accent)).set_clickable();
    shopping_link->set_word_wrap(true);
    shopping_link->setCursor(Qt::PointingHandCursor);
    // The category is read when the click happens, so the link follows the latest render; after
    // show_no_household has emptied it, a click emits nothing.
    connect(shopping_link, &kit::Label::clicked, this, [this] {
        if (!link_category_.empty()) emit shopping_requested(link_category_);
    });
    layout->addWidget(shopping_link);
    kit::add_unit_gap(layout, 4);
    not_counted_lbl = secondary_label(QString(), this);
    not_counted_lbl->set_word_wrap(true);
    layout->addWidget(not_counted_lbl);
    // Stays hidden until render finds foods that were not counted.
    not_counted_lbl->hide();
}

void BalanceCard::render() {
    // All groups are computed in one call, with groups indexed like CHECKLIST_GROUPS and lines.
    const BalancedStock balance = balanced_stock(state_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ChecklistGroup& group = CHECKLIST_GROUPS[i];
        const GroupStock& stock = balance.groups[i];
        const GroupLine& line = lines[i];
        const QString name = text_of(group.name);
        const QString amount = kg_text(stock.grams);
        // A group without days means there are no persons: the line shows a dash instead of days
        // and the bar is emptied, keeping whatever colour it last had.
        if (!stock.days) {
            line.text->setText(name + QStringLiteral(": ") + amount + QStringLiteral(" · – Tage"));
            line.bar->setAccessibleName(name + QStringLiteral(": ") + amount + QStringLiteral(", keine Personen im Haushalt"));
            line.bar->set_value_text(QStringLiteral("keine Personen im Haushalt"));
            line.bar->set_fraction(0);
            continue;
        }
        const double days = *stock.days;
        const QString days_text = one_decimal(days) + QStringLiteral(" Tage");
        line.text->setText(name + QStringLiteral(": ") + amount + QStringLiteral(" · ") + days_text);
        line.bar->setAccessibleName(name + QStringLiteral(": ") + days_text + QStringLiteral(", ") + amount);
        line.bar->set_value_text(days_text);
        line.bar->set_progress_color(kit::graphic_color(coverage_signal(days, FOOD_LEVELS)));
        // The fill is relative to SCALE_DAYS and capped at full: 45 days give 0.5, and 120 days
        // give 1.0.
        line.bar->set_fraction(std::min(1.0, days / SCALE_DAYS));
    }

    if (balance.not_counted.empty()) {
        not_counted_lbl->hide();
    } else {
        QStringList names;
        for (const std::string& name : balance.not_counted) names << QString::fromStdString(name);
        not_counted_lbl->setText(QStringLiteral("Nicht mitgezählt, da in Stück ohne Gewicht: ") +
                                 names.join(QStringLiteral(", ")));
        not_counted_lbl->show();
    }

    // Without a scarcest group the card falls back to the empty-household look, so the hint
    // replaces both the sentence and the link.
    if (!balance.scarcest) {
        show_no_household();
        return;
    }
    const ChecklistGroup& scarcest = CHECKLIST_GROUPS[*balance.scarcest];
    scarcest_lbl->setText(QStringLiteral("Am knappsten: ") + text_of(scarcest.name) + QStringLiteral(" – ") +
                          one_decimal(*balance.groups[*balance.scarcest].days) + QStringLiteral(" Tage."));
    scarcest_lbl->show();
    hint_lbl->hide();
    // Stored for the link's click handler, which emits it as the shopping category.
    link_category_ = scarcest.main_category;
    shopping_link->setText(QStringLiteral("→ Einkaufsliste öffnen: ") + text_of(link_category_));
    shopping_link->setAccessibleName(QStringLiteral("Einkaufsliste öffnen: ") + text_of(link_category_));
    shopping_link->show();
}

// Hides the sentence and the link and shows the hint; it empties the category so that a later
// click on the hidden link emits nothing.
void BalanceCard::show_no_household() {
    scarcest_lbl->hide();
    hint_lbl->show();
    link_category_ = {};
    shopping_link->hide();
}

}  // namespace proviantor

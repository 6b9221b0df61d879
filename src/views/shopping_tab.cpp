/*
 * Builds the shopping tab inside one GentleScrollableFrame: a header widget holds the folded
 * one-line summary, the full summary card, the toolbar, the explanation, the chip row and the
 * select-all box, and below it sits the list table fed by a ShoppingListModel. A SummaryFold is
 * given the folded line, its Mehr button, the five header parts, the list, the scroll area and a
 * callback that measures the header. User actions leave only as signals; the tab never changes the
 * state. The app changes the state and then calls the setters, color_week_buttons, show_select_all
 * and render_list to bring the tab up to date.
 */
#include "views/shopping_tab.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/choice_group.h"
#include "kit/combo_box.h"
#include "kit/constants.h"
#include "kit/entry.h"
#include "kit/flow_layout.h"
#include "kit/frame.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/list_table.h"
#include "look/palette.h"
#include "views/chip_row.h"
#include "views/list_texts.h"
#include "views/list_toolbar.h"
#include "views/summary_fold.h"

#include <QSignalBlocker>
#include <iterator>
#include <QVBoxLayout>

namespace proviantor {

namespace {

// Fill and text colours of the week buttons that are not chosen; color_week_buttons applies them.
const kit::Color WEEK_INACTIVE_FILL{"gray75", "gray30"};
const kit::Color WEEK_INACTIVE_TEXT{"gray10", "gray90"};

// A plain container in the list's colour (the scrolling frame's background).
QWidget* list_colored(QWidget* parent) {
    auto* widget = new kit::Frame(parent, 0, kit::SCROLL_BG);
    return widget;
}

}  // namespace

ShoppingTab::ShoppingTab(const PlanState& state, CategoryChoice chosen_chip, QWidget* parent)
    : QWidget(parent), state_(state), model_(new ShoppingListModel(state, this)) {
    auto* page = new QVBoxLayout(this);
    // Zero margins, so the scrolling frame fills the whole tab.
    page->setContentsMargins(0, 0, 0, 0);
    shopping_scroll = new kit::GentleScrollableFrame(this, 0, kit::SCROLL_BG);
    page->addWidget(shopping_scroll);
    QWidget* content = shopping_scroll->content();
    QVBoxLayout* page_layout = shopping_scroll->content_layout();
    // Card, toolbar, chips and the select-all box above the list, which takes the rest of the
    // page's height; where the window is too low for them and a few rows, the page scrolls.
    auto* header = new QWidget(content);
    auto* outer = kit::bare_layout<QVBoxLayout>(header);
    page_layout->addWidget(header);

    // Order matters: the folded line is added first, so it sits above the card in the header.
    build_folded_summary(outer);
    build_summary_card(outer);
    // Created before build_toolbar, because the toolbar builder receives it; it is placed in the
    // chips frame further down.
    chip_row = new ChipRow(content, chosen_chip);
    build_toolbar(outer);

    explanation_box_ = new QWidget(content);
    auto* explanation = new kit::Label(
        QStringLiteral("Häkchen setzen, um Artikel auf die Liste zu nehmen. Menge ist vorausgefüllt (Bedarf "
                       "abzüglich Vorrat), aber frei änderbar."),
        explanation_box_);
    explanation->set_font_size(12).set_wrap_width(1100).set_text_color(kit::TEXT_SECONDARY);
    explanation->set_bg_color(kit::SCROLL_BG);
    // Wrapped at its width, at the left; the space beyond stays empty.
    auto* explanation_row = new QHBoxLayout(explanation_box_);
    kit::set_unit_margins(explanation_row, 10, 0, 10, 4);
    explanation_row->addWidget(explanation, 1);
    explanation_row->addStretch(0);
    outer->addWidget(explanation_box_);

    QWidget* chips_frame = list_colored(content);
    auto* chips_layout = new QVBoxLayout(chips_frame);
    chips_layout->setContentsMargins(0, 0, 0, 0);
    chips_layout->addWidget(chip_row);
    // The wrapper returned by boxed is kept, not the inner frame: that wrapper is the part handed
    // to SummaryFold and measured by the height callback.
    chips_frame_ = kit::boxed(chips_frame, 8, 0, 8, 6);
    outer->addWidget(chips_frame_);

    QWidget* select_all_row = list_colored(content);
    auto* select_all_layout = new QHBoxLayout(select_all_row);
    kit::set_unit_margins(select_all_layout, 16, 0, 0, 0);
    select_all_cb = new kit::CheckBox(QStringLiteral("Alles auswählen"), select_all_row);
    select_all_cb->set_box_size(20, 20);
    select_all_layout->addWidget(select_all_cb);
    select_all_layout->addStretch(1);
    select_all_row_ = kit::boxed(select_all_row, 8, 0, 8, 2);
    outer->addWidget(select_all_row_);
    // Every way of ticking acts (a click, Space, the accessible action); the program setting the
    // box from the rows does not (show_select_all).
    connect(select_all_cb, &QCheckBox::toggled, this, &ShoppingTab::select_all_toggled);

    // The list host goes into the scroll content below the header, not into the header, so the
    // header's parts can fold away above it.
    shopping_list_frame = list_colored(content);
    auto* host = new QVBoxLayout(shopping_list_frame);
    host->setContentsMargins(0, 0, 0, 0);
    list = new kit::ListTable(shopping_list_frame);
    list->setAccessibleName(QStringLiteral("Einkaufsliste"));
    list->set_columns(model_->columns());
    list->setModel(model_);
    host->addWidget(list);
    kit::add_padded(page_layout, shopping_list_frame, 8, 0, 8, 10, 1);
    kit::fill_page_height(shopping_list_frame, shopping_scroll->area());
    // The five parts listed here must match the five the callback below adds back; if a part is
    // left out of one list, the measured height misses it.
    summary_fold = new SummaryFold(folded_summary, more_button, {summary_card_, explanation_box_, toolbar_, chips_frame_, select_all_row_}, list, shopping_scroll->area(),
                                   [this, header] {
                                       // The line, where it shows, counts too: the card comes back
                                       // only where it leaves room to spare.
                                       int height = height_at_width(header);
                                       if (summary_card_->isHidden())
                                           for (QWidget* part : {summary_card_, explanation_box_, toolbar_,
                                                                 chips_frame_, select_all_row_})
                                               height += height_at_width(part);
                                       return height;
                                   });
    // Signal-to-signal connection: field_committed carries the item id and the text, the same
    // arguments as amount_committed.
    connect(model_, &FoodListModel::field_committed, this, &ShoppingTab::amount_committed);
    // The cell kind tells the presses apart; presses in any other kind of cell are dropped.
    connect(model_, &FoodListModel::pressed, this, [this](const std::string& id, kit::CellKind kind) {
        if (kind == kit::CellKind::Tick) emit tick_clicked(id);
        if (kind == kit::CellKind::UnitButton) emit unit_clicked(id);
        if (kind == kit::CellKind::DeleteButton) emit delete_clicked(id);
    });

    // The tab joins the parent's layout if there is one; without a layout, the caller has to place
    // it.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
}

void ShoppingTab::build_summary_card(QBoxLayout* outer) {
    QWidget* content = shopping_scroll->content();
    auto* card = new kit::Card(content);
    auto* lines = new QVBoxLayout(card);
    kit::set_unit_margins(lines, 14, 12, 14, 12);
    // Spacing is 0, so the only gaps between the lines are the explicit add_unit_gap calls.
    lines->setSpacing(0);

    auto* title = new kit::Label(QStringLiteral("Haushalt & Zeitraum"), card);
    title->set_font_size(15).set_bold(true);
    lines->addWidget(title);
    kit::add_unit_gap(lines, 2);

    household_line_label = new kit::Label(QString(), card);
    household_line_label->set_text_color(kit::TEXT_SECONDARY).set_word_wrap(true);
    lines->addWidget(household_line_label);

    auto* note = new kit::Label(QStringLiteral("(Haushalt bearbeiten: Reiter „Haushalt einstellen“)"), card);
    note->set_font_size(11).set_text_color(kit::TEXT_SECONDARY);
    lines->addWidget(note);
    kit::add_unit_gap(lines, 6);

    // The period row wraps where it does not fit on one line.
    auto* period_row = new QWidget(card);
    auto* period = new kit::FlowLayout(period_row);
    period->set_unit_gaps(6, 6);
    period->addWidget(new kit::Label(QStringLiteral("Zeitraum:"), period_row));
    // The ChoiceGroup ties each button to its week count; its chosen signal is relayed as
    // week_clicked without any checks here.
    week_choices_ = new kit::ChoiceGroup(this);
    for (int weeks : WEEK_CHOICES) {
        auto* button = new kit::Button(QString::number(weeks) + QStringLiteral(" Wochen"), period_row);
        button->set_width(90).set_corner_radius(8);
        week_choices_->add(button, weeks);
        period->addWidget(button);
        // Keyed by the same week count, so color_week_buttons finds the button of a period
        // directly.
        _week_buttons[weeks] = button;
    }
    connect(week_choices_, &kit::ChoiceGroup::chosen, this, &ShoppingTab::week_clicked);
    auto* free = new QWidget(period_row);
    auto* free_row = new QHBoxLayout(free);
    free_row->setSpacing(0);
    kit::set_unit_margins(free_row, 4, 0, 0, 0);
    free_row->addWidget(new kit::Label(QStringLiteral("frei:"), free));
    kit::add_unit_gap(free_row, 4);
    weeks_entry = new kit::Entry(free);
    weeks_entry->set_width(60).set_corner_radius(8);
    weeks_entry->setAccessibleName(QStringLiteral("Zeitraum in Wochen"));
    // The field is filled from the state once here; later values come through set_weeks_field.
    weeks_entry->setText(weeks_text(state_));
    free_row->addWidget(weeks_entry);
    period->addWidget(free);
    lines->addWidget(period_row);
    // Sends the text as it stands in the field; the tab does not parse or check it.
    connect(weeks_entry, &kit::Entry::committed, this, [this] { emit weeks_committed(weeks_entry->text()); });

    // Only the boxed wrapper is kept as summary_card_; the height callback tests whether it is
    // hidden.
    summary_card_ = kit::boxed(card, 8, 10, 8, 8);
    outer->addWidget(summary_card_);
}

void ShoppingTab::build_folded_summary(QBoxLayout* outer) {
    auto* line = new kit::Card(shopping_scroll->content());
    auto* flow = new kit::FlowLayout(line);
    flow->set_unit_gaps(4, 6);
    kit::set_unit_margins(flow, 10, 6, 10, 6);
    folded_persons_lbl = new kit::Label(QString(), line);
    flow->addWidget(folded_persons_lbl);
    QStringList periods;
    // The entries follow WEEK_CHOICES in order, so an entry's index is also its index in
    // WEEK_CHOICES. color_week_buttons relies on this and may append one more entry for a period
    // of its own.
    for (int weeks : WEEK_CHOICES) periods << QString::number(weeks) + QStringLiteral(" Wochen");
    period_box = new kit::ComboBox(periods, line);
    period_box->set_shrinkable(true);
    period_box->setAccessibleName(QStringLiteral("Zeitraum"));
    flow->addWidget(period_box);
    folded_kcal_lbl = new kit::Label(QString(), line);
    flow->addWidget(folded_kcal_lbl);
    // activated fires only on the user's choice. The bounds check drops the appended own-period
    // entry: WEEK_CHOICES has four entries, so that entry sits at index 4 and has no week count to
    // report.
    connect(period_box, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(WEEK_CHOICES))) emit week_clicked(WEEK_CHOICES[index]);
    });
    more_button = new kit::Button(QStringLiteral("Mehr"), line);
    more_button->set_width(64).set_corner_radius(8);
    more_button->setAccessibleName(QStringLiteral("Haushalt & Zeitraum ganz anzeigen"));
    flow->addWidget(more_button);
    folded_summary = kit::boxed(line, 8, 10, 8, 4);
    outer->addWidget(folded_summary);
}

void ShoppingTab::build_toolbar(QBoxLayout* outer) {
    QWidget* bar = list_colored(shopping_scroll->content());
    // The shopping tab puts Add before Print; the width is passed on to the shared toolbar
    // builder.
    const ListToolbar tools = build_list_toolbar(bar, 260, ToolbarOrder::AddThenPrint, chip_row);
    toolbar_ = kit::boxed(bar, 8, 0, 8, 4);
    outer->addWidget(toolbar_);
    search_entry = tools.search;
    add_button = tools.add;
    print_button = tools.print;
    connect(search_entry, &QLineEdit::textChanged, this, &ShoppingTab::search_changed);
    connect(add_button, &QPushButton::clicked, this, &ShoppingTab::add_requested);
    connect(print_button, &QPushButton::clicked, this, &ShoppingTab::print_requested);
}

QString ShoppingTab::search_text() const { return search_entry->text(); }

// The card's line takes the caller's text, but the folded line's two labels are rebuilt from the
// state, so call this after the state has changed.
void ShoppingTab::set_household_line(const QString& text) {
    household_line_label->setText(text);
    folded_persons_lbl->setText(persons_text(state_));
    folded_kcal_lbl->setText(daily_kcal_text(state_));
}

void ShoppingTab::color_week_buttons(double weeks) {
    int chosen = -1;
    for (const auto& [choice, button] : _week_buttons) {
        if (choice == weeks) chosen = choice;
        if (choice == weeks)
            button->set_colors(kit::Color(palette::CHOSEN), kit::Color(palette::ON_CHOSEN))
                .set_hover_color(kit::Color(palette::CHOSEN_HOVER));
        else
            button->set_colors(WEEK_INACTIVE_FILL, WEEK_INACTIVE_TEXT).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    }
    // Receives -1 when no fixed choice matches.
    week_choices_->show_chosen(chosen);
    // A period of its own stands in the drop-down as one more entry.
    const QSignalBlocker quiet(period_box);
    while (period_box->count() > int(std::size(WEEK_CHOICES))) period_box->removeItem(period_box->count() - 1);
    // The text comes from weeks_text(state_), not from the weeks argument, so the state must
    // already hold the new period.
    if (chosen < 0) period_box->addItem(weeks_text(state_) + QStringLiteral(" Wochen"));
    // Trace: weeks 8 gives chosen 8, no added entry and index 2. Weeks 3.5 gives chosen -1, one
    // added entry and index 4, the last entry.
    int index = period_box->count() - 1;
    for (std::size_t i = 0; i < std::size(WEEK_CHOICES); ++i)
        if (WEEK_CHOICES[i] == chosen) index = int(i);
    period_box->setCurrentIndex(index);
}

void ShoppingTab::show_select_all(bool on) {
    // Blocked, so toggled does not fire select_all_toggled for a change the program makes itself.
    const QSignalBlocker quiet(select_all_cb);
    select_all_cb->setChecked(on);
}

void ShoppingTab::set_weeks_field(const QString& text) { weeks_entry->setText(text); }

// The looks are set first, then the rows are rebuilt; the fold is then asked to update, since the
// list's content has changed.
void ShoppingTab::render_list(ShownFoods foods, const kit::RowPalette& colors) {
    list->set_looks(colors, state_.font_scale());
    model_->show_grouped(std::move(foods));
    summary_fold->update_soon();
}

// Keeps the table's current font scale, where render_list takes the state's; the rows themselves
// are not rebuilt.
void ShoppingTab::recolor(const kit::RowPalette& colors) { list->set_looks(colors, list->font_scale()); }

}  // namespace proviantor

/*
 * Builds the household tab inside a scrollable card: a title, a description, one panel per entry
 * of GROUP_MEMBERS and a closing line of household totals. Each panel's widgets are kept in a
 * GroupRow in group_widgets, and the rows are found again by the group's text. A panel's combo box
 * chooses which member type its count shows. The tab holds the state as const, so "–" and "+" only
 * emit step_requested with the group and -1 or +1. A new count appears only once set_count_label,
 * show_counts or refresh_group_summaries is called, and those read the counts from the state.
 */
#include "views/household_tab.h"

#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/constants.h"
#include "kit/flow_layout.h"
#include "kit/frame.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "model/calculations.h"
#include "model/number_text.h"
#include "views/qstring_of.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace proviantor {

namespace {

// Stands between the three totals of the household line.
const QString SUMMARY_SEPARATOR = QStringLiteral("   ·   ");

}  // namespace

// current_member_id matches combo entries back to types by this text, so it must give the same
// text for a type on every call.
QString option_text(const PersonType& type) { return qs(person_type_text(type)); }

// The scroll frame sits in a layout of its own so that it gets a margin of 6 units while the tab's
// outer layout has none.
HouseholdTab::HouseholdTab(const PlanState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new kit::GentleScrollableFrame(this, 0, kit::SCROLL_BG);
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 6, 6, 6, 6);
    holder->addWidget(scroll);
    outer->addLayout(holder);

    auto* card = new kit::Card(scroll->content());
    scroll->content_layout()->addWidget(card, 1);
    auto* layout = new QVBoxLayout(card);
    // Spacing 0: every vertical gap comes from the margins of the padded layouts and the panels
    // below.
    kit::set_unit_margins(layout, 0, 14, 0, 12);
    layout->setSpacing(0);

    // Wraps a widget in its own layout so that it gets 16 units left and right and the given top
    // and bottom, in units.
    auto add_padded = [layout](QWidget* widget, double top, double bottom) {
        auto* pad = new QVBoxLayout;
        kit::set_unit_margins(pad, 16, top, 16, bottom);
        pad->addWidget(widget);
        layout->addLayout(pad);
    };
    auto* title = new kit::Label(QStringLiteral("Haushalt zusammenstellen"), card);
    title->set_font_size(16).set_bold(true);
    add_padded(title, 0, 2);
    auto* description = new kit::Label(
        QStringLiteral("Übergruppe wählen, dann per Dropdown die genaue Alters-/Geschlechtsklasse und Anzahl."), card);
    description->set_text_color(kit::TEXT_SECONDARY).set_font_size(12).set_wrap_width(1000);
    add_padded(description, 0, 8);

    // The prototype's widget pointers are null; build_group_row fills them. Each panel is appended
    // to the card's layout, so the panels land between the description and the summary line.
    for (const GroupMembers& group : GROUP_MEMBERS())
        build_group_row(card, GroupRow{qs(group.group), nullptr, nullptr, group.members, nullptr});

    // Built empty; refresh_group_summaries writes it.
    household_summary_lbl = new kit::Label(QString(), card);
    household_summary_lbl->set_text_color(kit::TEXT_SECONDARY).set_font_size(13).set_bold(true);
    household_summary_lbl->set_word_wrap(true);
    add_padded(household_summary_lbl, 4, 0);
    // Keeps the content at the top when the card is taller than it.
    layout->addStretch(1);
}

void HouseholdTab::build_group_row(QWidget* card, const GroupRow& prototype) {
    // The prototype is copied so that the widget pointers can be filled in before the copy goes
    // into group_widgets.
    GroupRow entry = prototype;
    // In the dark the panel is a step lighter than the card (gray20), as in the light it is a step
    // lighter than its card (gray81).
    auto* panel = new kit::Frame(card, 10, kit::Color("gray92", "gray27"));
    auto* panel_holder = new QVBoxLayout;
    kit::set_unit_margins(panel_holder, 16, 3, 16, 3);
    panel_holder->addWidget(panel);
    // The cast holds because the constructor gave the card a QVBoxLayout. This must run after that
    // layout is set, or card->layout() would be null.
    static_cast<QVBoxLayout*>(card->layout())->addLayout(panel_holder);

    auto* rows = new QVBoxLayout(panel);
    kit::set_unit_margins(rows, 10, 8, 10, 8);
    rows->setSpacing(0);
    // Name, choice and the count's buttons; where they do not fit on one line, the choice and the
    // buttons move onto the next.
    auto* top_line = new QWidget(panel);
    auto* top = new kit::FlowLayout(top_line);
    top->set_unit_gaps(8, 4);
    // The name labels the combo box, so "&" would mark a shortcut letter: it is doubled.
    auto* name = new kit::Label(QString(entry.group).replace(QLatin1Char('&'), QStringLiteral("&&")), top_line);
    name->set_bold(true).set_width(250);
    top->addWidget(name);

    QStringList options;
    for (const PersonType* type : entry.members) options << option_text(*type);
    entry.combo = new kit::ComboBox(options, top_line);
    entry.combo->set_width(240);
    entry.combo->setAccessibleName(entry.group);
    name->setBuddy(entry.combo);  // screen readers on Linux name a combo box by its label
    top->addWidget(entry.combo);

    auto* stepper = new QWidget(top_line);
    auto* steps = kit::bare_layout<QHBoxLayout>(stepper);
    kit::add_unit_gap(steps, 10);
    entry.minus_btn = new kit::Button(QStringLiteral("–"), stepper);
    entry.minus_btn->set_width(32).set_corner_radius(8);
    entry.minus_btn->setAccessibleName(QStringLiteral("Eine Person weniger: ") + entry.group);
    entry.minus_btn->setToolTip(QStringLiteral("Eine Person weniger"));
    steps->addWidget(entry.minus_btn);
    kit::add_unit_gap(steps, 4);
    // Starts at 0 until on_group_combo_change or show_counts writes the stored count.
    entry.count_lbl = new kit::Label(QStringLiteral("0"), stepper);
    entry.count_lbl->set_width(26).set_bold(true);
    entry.count_lbl->set_anchor(Qt::AlignCenter);
    steps->addWidget(entry.count_lbl);
    kit::add_unit_gap(steps, 4);
    entry.plus_btn = new kit::Button(QStringLiteral("+"), stepper);
    entry.plus_btn->set_width(32).set_corner_radius(8);
    entry.plus_btn->setAccessibleName(QStringLiteral("Eine Person mehr: ") + entry.group);
    entry.plus_btn->setToolTip(QStringLiteral("Eine Person mehr"));
    steps->addWidget(entry.plus_btn);
    top->addWidget(stepper);
    top->add_stretch();
    rows->addWidget(top_line);
    kit::add_unit_gap(rows, 2);

    // Empty until refresh_group_summaries fills it.
    entry.summary_lbl = new kit::Label(QString(), panel);
    entry.summary_lbl->set_text_color(kit::TEXT_SECONDARY).set_font_size(12);
    entry.summary_lbl->set_word_wrap(true);
    rows->addWidget(entry.summary_lbl);

    // The slots capture the group's text, not the entry. The entry is copied into group_widgets,
    // whose storage can move as more rows are pushed, so each call looks its row up again by name.
    const QString group = entry.group;
    connect(entry.combo, &QComboBox::currentTextChanged, this, [this, group] { on_group_combo_change(group); });
    connect(entry.minus_btn, &QPushButton::clicked, this, [this, group] { emit step_requested(group, -1); });
    connect(entry.plus_btn, &QPushButton::clicked, this, [this, group] { emit step_requested(group, +1); });
    group_widgets.push_back(entry);
}

// Linear search: the first row with that text wins. The pointer stays valid only while
// group_widgets does not grow again.
const HouseholdTab::GroupRow* HouseholdTab::row(const QString& group) const {
    for (const GroupRow& entry : group_widgets)
        if (entry.group == group) return &entry;
    return nullptr;
}

std::string HouseholdTab::current_member_id(const QString& group) const {
    const GroupRow* entry = row(group);
    // An unknown group or one without members gives an empty id.
    if (!entry || entry->members.empty()) return {};
    const QString chosen = entry->combo->currentText();
    // With two types of the same option text, the first one is returned.
    for (const PersonType* type : entry->members)
        if (option_text(*type) == chosen) return std::string(type->id);
    return std::string(entry->members.front()->id);
}

void HouseholdTab::set_count_label(const QString& group, double count) {
    const GroupRow* entry = row(group);
    if (!entry) return;
    const QString text = QString::fromStdString(fmt_num(count));
    entry->count_lbl->setText(text);
    // A bare number means nothing to a screen reader.
    entry->count_lbl->setAccessibleName(QStringLiteral("Anzahl ") + entry->combo->currentText() + QStringLiteral(": ") +
                                        text);
}

void HouseholdTab::on_group_combo_change(const QString& group) {
    // The shown count follows the chosen type. For example, with 2 persons of the first type and
    // none of the second, choosing the second shows 0.
    set_count_label(group, state_.household_count(current_member_id(group)));
}

void HouseholdTab::show_counts() {
    // Reuses the combo handler so that every row shows the count of its currently chosen type.
    for (const GroupRow& entry : group_widgets) on_group_combo_change(entry.group);
}

void HouseholdTab::refresh_group_summaries() {
    for (const GroupRow& entry : group_widgets) {
        QStringList parts;
        // Lists every member with a count above 0, whichever one the combo shows. For example,
        // counts 2 and 1 for types A and B give "Aktuell: 2× A, 1× B", and no counts give
        // "Aktuell: –".
        for (const PersonType* type : entry.members) {
            const double count = state_.household_count(type->id);
            if (count > 0) parts << QString::fromStdString(fmt_num(count)) + QStringLiteral("× ") + option_text(*type);
        }
        entry.summary_lbl->setText(QStringLiteral("Aktuell: ") +
                                   (parts.isEmpty() ? QStringLiteral("–") : parts.join(QStringLiteral(", "))));
    }
    // Totals of the whole state: persons, daily kcal, and adult equivalents to two decimals,
    // joined by the separator.
    household_summary_lbl->setText(QString::fromStdString(fmt_num(total_person_count(state_))) +
                                   QStringLiteral(" Personen") + SUMMARY_SEPARATOR +
                                   QString::fromStdString(thousands_dot(total_daily_kcal(state_))) +
                                   QStringLiteral(" kcal Tagesbedarf gesamt") + SUMMARY_SEPARATOR +
                                   QString::fromStdString(fixed_decimals(total_equivalents(state_), 2)) +
                                   QStringLiteral(" Erwachsenen-Äquivalente"));
}

}  // namespace proviantor

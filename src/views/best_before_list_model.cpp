/*
 * Feeds the rows of the best-before list. show_plan flattens the plans into lines: one per food,
 * and for each food whose id is in the open set one line per pack plus one for the undated rest.
 * At the same time it records in plan_of_row_ which plan each row belongs to. cell_kind_at chooses
 * each cell's kind from the row's part and the plan's form, and food_data hands each request to
 * food_row_data or part_row_data, which answer per role. set_plan redraws a food in place only
 * while its rows keep their number and kinds; otherwise it returns false. plans_, open_ and
 * plan_of_row_ must stay in step with the lines passed to replace_lines.
 */
#include "views/best_before_list_model.h"

#include "model/number_text.h"
#include "model/units.h"
#include "views/best_before_texts.h"
#include "views/list_texts.h"
#include "views/qstring_of.h"

namespace proviantor {

namespace {

// The column order matches the five cells given to the base in the constructor and the captions
// and names set in show_plan.
enum Column { NAME, AMOUNT, DATE, STATE, BUTTON };

// The placeholder of every date field, shared by food rows, pack rows and the undated row.
const QString DATE_PLACEHOLDER = QStringLiteral("TT.MM.JJJJ");

// Only in this form does a food's date cell become a button to its packs instead of a field.
bool has_packs(const FoodPlan& plan) { return plan.form == StockDates::Form::Packs; }

// The rows below a food while its packs are shown.
int part_rows(const FoodPlan& plan) { return int(plan.packs.size()) + (plan.undated > 0 ? 1 : 0); }

}  // namespace

// Five cells in the order of Column; the figures after each kind are passed to FoodListModel as
// they stand.
BestBeforeListModel::BestBeforeListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state,
                    {{kit::CellKind::Name, 40},
                     {kit::CellKind::Amount, 5, 1, 3},
                     {kit::CellKind::Date, 10, 1},
                     {kit::CellKind::StateWord, 13, 1},
                     {kit::CellKind::ExpandButton, 4, 1}},
                    parent) {
    set_main_field(kit::CellKind::Date);
}

void BestBeforeListModel::show_plan(std::vector<FoodPlan> plan, std::shared_ptr<const std::vector<FoodItem>> own_foods,
                                    const std::unordered_set<std::string>& open) {
    // The plans are kept by value, because plan_at reads them for every cell long after this call.
    plans_ = std::move(plan);
    // Copied, so that is_open and cell data answer from the open set this list was built with.
    open_ = open;
    std::vector<Line> lines;
    plan_of_row_.clear();
    lines.reserve(plans_.size() + 1);
    set_captions({QStringLiteral("Lebensmittel"), QStringLiteral("Menge"), QStringLiteral("Mindestens haltbar bis"),
                  QStringLiteral("Zustand"), QString()});
    set_column_names({QString(), QString(), QString(), QString(), QStringLiteral("Packungen")});
    // An empty plan gives a single message row instead of the captions; either way row 0 is no
    // food, hence the -1 pushed next.
    if (plans_.empty()) {
        lines.push_back({kit::RowKind::Message, WHOLE, nullptr, QStringLiteral("Es sind noch keine Vorräte mit Menge eingetragen.")});
    } else {
        lines.push_back({kit::RowKind::Caption, WHOLE, nullptr, {}});
    }
    // Keeps plan_of_row_ parallel to lines, so that row r's plan is plans_[plan_of_row_[r]].
    plan_of_row_.push_back(-1);
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const FoodPlan& food = plans_[i];
        lines.push_back({kit::RowKind::Food, WHOLE, food.item, {}});
        plan_of_row_.push_back(int(i));
        // A closed food contributes only its own row.
        if (!open_.count(food.item->id)) continue;
        // Pack rows carry their 0-based index as part. For example, two packs and an undated rest
        // give parts 0, 1 and UNDATED, which is three rows below the food.
        for (std::size_t p = 0; p < food.packs.size(); ++p) {
            lines.push_back({kit::RowKind::Part, int(p), food.item, {}});
            plan_of_row_.push_back(int(i));
        }
        if (food.undated > 0) {
            lines.push_back({kit::RowKind::Part, UNDATED, food.item, {}});
            plan_of_row_.push_back(int(i));
        }
    }
    // The own foods are handed on with the lines, so the items the lines point to outlive this
    // call.
    replace_lines(std::move(lines), std::move(own_foods));
}

bool BestBeforeListModel::set_plan(const FoodPlan& plan) {
    // row_of yields the food's own row, the one with part WHOLE; -1 when the food is not listed.
    const int row = row_of(plan.item->id);
    if (row < 0) return true;  // not listed: nothing to draw
    FoodPlan& shown = plans_[plan_of_row_[row]];
    // A false return tells the caller to run show_plan again instead of repainting.
    if (has_packs(shown) != has_packs(plan)) return false;  // the date cell changes its kind
    // While the packs are shown, a different number of packs, or an undated rest appearing or
    // vanishing, would add or remove rows.
    if (is_open(plan.item->id) && part_rows(shown) != part_rows(plan)) return false;
    const FoodItem* item = shown.item;  // the food the rows refer to
    shown = plan;
    shown.item = item;
    // The repaint covers the food row and its visible part rows, e.g. row 4 with two packs and an
    // undated rest repaints rows 4 to 7 across all columns.
    const int last = row + (is_open(item->id) ? part_rows(shown) : 0);
    emit dataChanged(index(row, 0), index(last, columnCount() - 1));
    return true;
}

bool BestBeforeListModel::is_open(const std::string& id) const { return open_.count(id) > 0; }

kit::CellKind BestBeforeListModel::cell_kind_at(int row, int column) const {
    const Line& line = line_at(row);
    // Caption and message rows have no cells of their own, so the base decides.
    if (!kit::has_cells(line.kind)) return FoodListModel::cell_kind_at(row, column);
    const bool food_row = line.part == WHOLE;
    switch (column) {
    case AMOUNT:
        // Only pack rows have an editable amount; the food row and the undated row show the amount
        // as plain text.
        return food_row || line.part == UNDATED ? kit::CellKind::Secondary : kit::CellKind::Amount;
    case DATE:
        // The food row of a packed food gets the button; every other row, including the undated
        // one, gets a date field, where entering a date turns the undated rest into a pack.
        return food_row && has_packs(plan_at(row)) ? kit::CellKind::LinkButton : kit::CellKind::Date;
    case BUTTON:
        // Food rows fold their packs in and out; part rows get a delete button, which the undated
        // row shows disabled.
        return food_row ? kit::CellKind::ExpandButton : kit::CellKind::DeleteButton;
    default:
        return FoodListModel::cell_kind_at(row, column);
    }
}

QVariant BestBeforeListModel::food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const {
    const int part = line_at(row).part;
    if (part == WHOLE) return food_row_data(item, plan_at(row), kind, role);
    return part_row_data(item, plan_at(row), part, kind, role);
}

QVariant BestBeforeListModel::food_row_data(const FoodItem& item, const FoodPlan& plan, kit::CellKind kind, int role) const {
    const QString name = qs(item.name);
    switch (kind) {
    case kit::CellKind::Name:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return row_name_text(item);
        case kit::DetailRole:
            // Five detail lines below the name: stock, days it lasts, latest start, expired part
            // and urgency word, in the order that DetailFoldRole and DetailEmphasisRole index.
            return QStringList{plan_stock_text(state_, plan), lasting_text(plan), start_text(plan),
                               expired_part_text(state_, plan), urgency_text(plan)};
        case kit::DetailFoldRole:
            // The amount and the state word stand in their columns; an amount without a date stays.
            return QVariantList{has_packs(plan) && plan.undated > 0 ? 0 : 1, 0, 0, 0, 1};
        case kit::DetailEmphasisRole:
            return 2;  // the latest start
        default:
            return {};
        }
    case kit::CellKind::Secondary:
        // The food row's amount column shows the stock with its unit, and only as display text.
        return role == Qt::DisplayRole ? QVariant(best_before_stock_text(state_, item)) : QVariant();
    case kit::CellKind::Date:
        return date_field_data(role, DATE_PLACEHOLDER, name);
    case kit::CellKind::LinkButton:
        switch (role) {
        case Qt::DisplayRole:
            // Shows the earliest pack date, or nothing when the plan has no date.
            return plan.best_before ? qs(german_date_text(*plan.best_before)) : QString();
        case kit::ButtonEnabledRole:
            return true;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Mindestens haltbar bis: ") + name + QStringLiteral(", früheste Packung ") +
                   (plan.best_before ? qs(german_date_text(*plan.best_before)) : QString());
        case Qt::ToolTipRole:
            return QStringLiteral("Die Packungen mit ihren Daten zeigen");
        default:
            return {};
        }
    case kit::CellKind::StateWord:
        if (role == Qt::DisplayRole) return urgency_text(plan);
        // A colour is given only when there is an urgency, and it is computed against the current
        // row's palette so that it contrasts with that row.
        if (role == kit::TextColorRole && plan.urgency) return urgency_color(*plan.urgency, kit::current_row_palette());
        return {};
    case kit::CellKind::ExpandButton: {
        const bool open = is_open(item.id);
        switch (role) {
        case Qt::DisplayRole:
            // The arrow follows the open state, and packed foods add their count, e.g. a closed
            // food with three packs shows "▸ 3".
            return (open ? QStringLiteral("▾") : QStringLiteral("▸")) +
                   (has_packs(plan) ? QLatin1Char(' ') + QString::number(plan.packs.size()) : QString());
        case kit::ButtonEnabledRole:
            return true;
        case kit::ExpandedRole:
            return open;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Packungen von ") + name +
                   (has_packs(plan) ? QStringLiteral(": ") + packs_count_text(plan.packs.size()) : QString());
        case Qt::ToolTipRole:
            return open ? QStringLiteral("Die Packungen ausblenden")
                        : QStringLiteral("Packungen zeigen: Mengen mit eigenem Datum");
        default:
            return {};
        }
    }
    default:
        return {};
    }
}

QVariant BestBeforeListModel::part_row_data(const FoodItem& item, const FoodPlan& plan, int part, kit::CellKind kind,
                                            int role) const {
    const bool undated = part == UNDATED;
    // A part index beyond the plan's packs is treated like the undated row, so pack is null in
    // both cases.
    const PackPlan* pack = undated || part >= int(plan.packs.size()) ? nullptr : &plan.packs[std::size_t(part)];
    const QString food = qs(item.name);
    // Pack rows are numbered from 1 through pack_name(part + 1); the undated row is named by its
    // amount.
    const QString name = pack ? pack_name(part + 1) : amount_text(state_, item, plan.undated) + QStringLiteral(" ohne Datum");
    switch (kind) {
    case kit::CellKind::Name:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return name;
        case Qt::AccessibleTextRole:
            return food + QStringLiteral(", ") + name;
        case kit::IndentRole:
            // Part rows are indented one level under their food.
            return 1;
        case kit::DetailRole:
            // The undated row explains that a date turns it into a pack; its second line stays
            // empty.
            return QStringList{pack ? pack_start_text(*pack) : QStringLiteral("mit einem Datum wird daraus eine Packung"),
                               pack && pack->urgency ? qs(std::string(urgency_word(*pack->urgency))) : QString()};
        case kit::DetailFoldRole:
            return QVariantList{0, 1};
        case kit::DetailEmphasisRole:
            // Pack rows emphasise their first detail line, the start date; the undated row
            // emphasises none (-1).
            return pack ? 0 : -1;
        default:
            return {};
        }
    case kit::CellKind::Amount:
        switch (role) {
        case kit::SuffixRole:
            return qs(item_display_unit(state_, item));
        case Qt::AccessibleTextRole:
            return QStringLiteral("Menge in ") + qs(item_display_unit(state_, item)) + QStringLiteral(": ") + food +
                   QStringLiteral(", ") + name;
        case Qt::ToolTipRole:
            return QStringLiteral("Menge dieser Packung; 0 entfernt sie");
        default:
            return {};
        }
    case kit::CellKind::Date:
        return date_field_data(role, DATE_PLACEHOLDER, food + QStringLiteral(", ") + name);
    case kit::CellKind::StateWord:
        // The undated row, and packs without an urgency, leave the state cell empty for every
        // role.
        if (!pack || !pack->urgency) return {};
        if (role == Qt::DisplayRole) return qs(std::string(urgency_word(*pack->urgency)));
        if (role == kit::TextColorRole) return urgency_color(*pack->urgency, kit::current_row_palette());
        return {};
    case kit::CellKind::DeleteButton:
        // For the undated row the delete button is disabled and answers no other role.
        if (!pack) return role == kit::ButtonEnabledRole ? QVariant(false) : QVariant();
        return kit::button_cell_data(role, QStringLiteral("✕"),
                                     name + QStringLiteral(" von ") + food + QStringLiteral(" entfernen"),
                                     QStringLiteral("Packung entfernen; ihre Menge bleibt ohne Datum"));
    default:
        return {};
    }
}

// The text that a field shows before any edit: a food row shows only its single or earliest date,
// and the undated row stays empty so that the placeholder shows.
QString BestBeforeListModel::drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const {
    const FoodPlan& plan = plan_at(row);
    const int part = line_at(row).part;
    if (part == WHOLE) return kind == kit::CellKind::Date ? best_before_date_text(plan) : QString();
    if (part == UNDATED || part >= int(plan.packs.size())) return QString();
    const Pack& pack = plan.packs[std::size_t(part)].pack;
    // The pack's amount is converted to the food's display unit before it is formatted.
    if (kind == kit::CellKind::Amount) return qs(fmt_num(to_display(state_, item, Num::real(pack.amount)).value));
    if (kind == kit::CellKind::Date) return qs(german_date_text(pack.date));
    return QString();
}

// Joins the row's facts into one comma-separated text, covering pack rows, the undated row and
// food rows.
QString BestBeforeListModel::row_summary(const FoodItem& item, int row) const {
    const FoodPlan& plan = plan_at(row);
    const int part = line_at(row).part;
    if (part != WHOLE) {
        const QString lead = qs(item.name) + QStringLiteral(", ");
        if (part == UNDATED || part >= int(plan.packs.size()))
            return lead + amount_text(state_, item, plan.undated) + QStringLiteral(" ohne Datum");
        const PackPlan& pack = plan.packs[std::size_t(part)];
        QStringList parts{lead + pack_name(part + 1) + QStringLiteral(": ") + amount_text(state_, item, pack.pack.amount),
                          QStringLiteral("mindestens haltbar bis ") + qs(german_date_text(pack.pack.date)),
                          pack_start_text(pack)};
        if (pack.urgency) parts << qs(std::string(urgency_word(*pack.urgency)));
        return parts.join(QStringLiteral(", "));
    }
    QStringList parts{row_name_text(item) + QStringLiteral(": ") + plan_stock_text(state_, plan)};
    if (has_packs(plan)) {
        parts << packs_count_text(plan.packs.size()) + QStringLiteral(", früheste mindestens haltbar bis ") +
                     qs(german_date_text(*plan.best_before));
    } else {
        // A single-date food reads the date back from its field's current text, not from the plan.
        const QString date = field_text(item.id);
        parts << (date.isEmpty() ? QStringLiteral("ohne Datum") : QStringLiteral("mindestens haltbar bis ") + date);
    }
    parts << lasting_text(plan);
    // Empty optional texts are skipped, so the joined text has no empty items between commas.
    if (!start_text(plan).isEmpty()) parts << start_text(plan);
    if (!expired_part_text(state_, plan).isEmpty()) parts << expired_part_text(state_, plan);
    if (!urgency_text(plan).isEmpty()) parts << urgency_text(plan);
    return parts.join(QStringLiteral(", "));
}

}  // namespace proviantor

/*
 * Supplies the shopping list's cells to the FoodListModel base. The constructor fixes six columns
 * and their names, food_data answers each cell kind per Qt role, and the two text methods give the
 * amount drawn in the field and the spoken one-line summary of a row. Unit and delete cells go to
 * unit_and_delete_data from the stock list model, so both lists show those buttons alike. Each
 * value is worked out from the PlanState and the item on every call; nothing is kept here.
 */
#include "views/shopping_list_model.h"

#include "model/units.h"
#include "views/list_texts.h"
#include "views/qstring_of.h"
#include "views/stock_list_model.h"

namespace proviantor {

ShoppingListModel::ShoppingListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state,
                    {{kit::CellKind::Tick, 2},
                     {kit::CellKind::Name, 30},
                     {kit::CellKind::Secondary, 26, 1},
                     {kit::CellKind::Amount, 9, 1},
                     {kit::CellKind::UnitButton, 4, 1},
                     {kit::CellKind::DeleteButton, 3}},
                    parent) {
    // The names follow the column order given to the base above: tick, name, hint, amount, unit,
    // delete.
    set_column_names({QStringLiteral("Auf der Liste"), QStringLiteral("Lebensmittel"), QStringLiteral("Hinweis"),
                      QStringLiteral("Einkaufsmenge"), QStringLiteral("Einheit"), QStringLiteral("Löschen")});
}

QVariant ShoppingListModel::food_data(const FoodItem& item, int, kit::CellKind kind, int role) const {
    switch (kind) {
    case kit::CellKind::Tick:
        switch (role) {
        case Qt::CheckStateRole:
            // The check state comes only from the state's selection; a click reaches the tab as a
            // pressed signal, which passes it on as tick_clicked.
            return state_.selected(item.id) ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            return qs(item.name);
        case Qt::ToolTipRole:
            return QStringLiteral("Auf die Einkaufsliste");
        default:
            return {};
        }
    case kit::CellKind::Name:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return row_name_text(item);
        // The detail line under the name is the same hint text the Secondary cell shows.
        if (role == kit::DetailRole) return QStringList{hint_text(state_, item)};
        return {};
    case kit::CellKind::Secondary:
        return role == Qt::DisplayRole ? QVariant(hint_text(state_, item)) : QVariant();
    case kit::CellKind::Amount:
        // The amount cell supplies only its accessible name here; its shown text comes from
        // drawn_field_text.
        return role == Qt::AccessibleTextRole ? QVariant(QStringLiteral("Einkaufsmenge von ") + qs(item.name))
                                              : QVariant();
    default:
        // Unit, delete and any other kind go to the shared helper, which gives an empty QVariant
        // for kinds it does not handle.
        return unit_and_delete_data(state_, item, kind, role);
    }
}

QString ShoppingListModel::drawn_field_text(const FoodItem& item, int, kit::CellKind) const {
    // Row and kind are ignored, since the amount is the only field among the shopping columns.
    return drawn_amount_text(state_, item);
}

QString ShoppingListModel::row_summary(const FoodItem& item, int) const {
    // Reads, for example, "Reis: auf der Liste, 2 kg, " followed by the hint; field_text gives the
    // field's current text, so an empty field leaves only the unit before the comma.
    const QString unit = QString::fromStdString(item_display_unit(state_, item));
    return row_name_text(item) + QStringLiteral(": ") +
           (state_.selected(item.id) ? QStringLiteral("auf der Liste, ") : QStringLiteral("nicht auf der Liste, ")) +
           field_text(item.id) + QLatin1Char(' ') + unit + QStringLiteral(", ") + hint_text(state_, item);
}

}  // namespace proviantor

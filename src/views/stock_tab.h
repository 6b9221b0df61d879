#pragma once
// The tab "Vorhandene Vorräte": toolbar (search, print, new food), the chip row and the list of
// every food with its stored amount. The tab draws from the state and reports what the user does;
// the app stores, saves and asks the tab to update.

#include "kit/row_palette.h"
#include "model/listing.h"
#include "model/plan_state.h"
#include "views/stock_list_model.h"

#include <QWidget>

#include <string>

class QBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class Entry;
class Frame;
class ListTable;
}  // namespace kit

class ChipRow;

class StockTab : public QWidget {
    Q_OBJECT
public:
    StockTab(const PlanState& state, CategoryChoice chosen_chip, QWidget* parent);

    QString search_text() const;
    // Lists these foods (filtered already) grouped in list order, drawn anew from the state in
    // these colours and the state's font scale.
    void render_list(ShownFoods foods, const kit::RowPalette& colors);
    // The amount field, the unit button, the calorie value and the dates of one shown row, from
    // the state.
    void redraw_row(const std::string& item_id);
    // The date field and the state of one shown row, from the state (the amount stays as typed).
    void redraw_dates(const std::string& item_id);
    void recolor(const kit::RowPalette& colors);

    StockListModel& rows() { return *model_; }

    kit::Entry* search_entry = nullptr;
    kit::Button* print_button = nullptr;
    kit::Button* add_button = nullptr;
    ChipRow* chip_row = nullptr;
    kit::Frame* stock_list_area = nullptr;  // the list area
    kit::ListTable* list = nullptr;

signals:
    void search_changed();
    void add_requested();
    void print_requested();
    void stock_committed(const std::string& item_id, const QString& text);
    void date_committed(const std::string& item_id, const QString& text);
    // The earliest date of a stock in packs was pressed: the packs are edited in "Haltbarkeit".
    void packs_requested(const std::string& item_id);
    void unit_clicked(const std::string& item_id);
    void delete_clicked(const std::string& item_id);

private:
    void build_toolbar(QBoxLayout* outer);

    const PlanState& state_;
    StockListModel* model_;
};

}  // namespace proviantor

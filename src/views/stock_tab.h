#pragma once
// The tab "Vorhandene Vorräte": toolbar (search, print, new food), the chip row and the list of
// every food with its stored amount. The tab draws from the state and reports what the user does;
// the app stores, saves and asks the tab to update.

#include "list_body.h"
#include "list_rows.h"
#include "listing.h"
#include "plan_state.h"

#include <memory>
#include <QWidget>

class QBoxLayout;

#include <string>
#include <vector>

namespace proviantor {

namespace kit {
class Button;
class Entry;
class GentleScrollableFrame;
}  // namespace kit

class ChipRow;

class StockTab : public QWidget {
    Q_OBJECT
public:
    StockTab(const PlanState& state, const QString& chosen_chip, QWidget* parent);

    QString search_text() const;
    // Throws every row away and lists these foods (filtered already) grouped in list order. The
    // rows are made as they come into view, in these colours and in the state of that moment.
    void render_list(ShownFoods foods, const kit::RowPalette& colors);
    // The entry, the unit button and the calorie label of one shown row, from the state.
    void redraw_row(const std::string& item_id);
    void recolor(const kit::RowPalette& colors);

    RowRegistry<StockRow>& rows() { return rows_; }

    kit::Entry* search_entry = nullptr;
    kit::Button* print_button = nullptr;
    kit::Button* add_button = nullptr;
    ChipRow* chip_row = nullptr;
    kit::GentleScrollableFrame* vorraete_scroll = nullptr;

signals:
    void search_changed();
    void add_requested();
    void print_requested();
    void stock_committed(const std::string& item_id, const QString& text);
    void unit_clicked(const std::string& item_id);
    void delete_clicked(const std::string& item_id);

private:
    void build_toolbar(QBoxLayout* outer);

    const PlanState& state_;
    RowRegistry<StockRow> rows_;
    kit::RowPalette colors_;  // of the last rebuild or recolouring
    double font_scale_ = 1.0;  // of the last rebuild
    std::unique_ptr<ListBody> body_;
};

}  // namespace proviantor

#pragma once
// The item model under a food list (`kit::ListTable`): one row per heading and per shown food, in
// the order the list shows them, over the state and the foods of the last rebuild; a food may have
// rows of its parts (its packs) below it. A subclass says what the cells of a food's rows show;
// this base answers for the headings, keeps the text that a field shows until the app draws the
// row again, and reports by food id (and part) what the user did: a field's changed text and the
// press of a box or button.

#include "kit/list_roles.h"
#include "kit/list_table.h"
#include "model/catalogue.h"
#include "model/listing.h"
#include "model/plan_state.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace proviantor {

class FoodListModel : public QAbstractTableModel, public kit::HeadingRows {
    Q_OBJECT
public:
    FoodListModel(const PlanState& state, std::vector<kit::ListColumn> columns, QObject* parent);

    // The part number of a food's own row; its parts are numbered from 0.
    static constexpr int WHOLE = -1;

    const std::vector<kit::ListColumn>& columns() const { return columns_; }
    int column_of(kit::CellKind kind) const;
    // The field of a food's own row that `field_committed` reports: the first field column's,
    // unless a subclass says otherwise.
    kit::CellKind main_field() const { return main_field_; }

    // Lists the foods under their category and subgroup headings in list order, or the message
    // "Keine Treffer." when there are none. Every row is drawn from the state anew.
    void show_grouped(ShownFoods foods);
    // Lists the foods in the given order under one heading per category, each of `CATEGORIES`
    // that has foods (the headings of a panel, `kit::RowKind::PanelHeading`).
    void show_by_category(ShownFoods foods);

    // The row of a shown food, -1 when it is not shown.
    int row_of(const std::string& id) const;
    // The row of a part of a shown food, -1 when it is not shown.
    int row_of(const std::string& id, int part) const;
    const FoodItem* item(const std::string& id) const;
    const FoodItem* item_at(int row) const;
    // The shown foods in list order, each id once (a second food with the same id takes the
    // first one's place).
    const std::vector<const FoodItem*>& foods() const;
    std::vector<std::string> ids() const;
    bool empty() const { return foods().empty(); }
    std::vector<std::pair<int, kit::RowKind>> heading_rows() const override { return headings_; }

    // What the food's main field shows until the app draws the row again (a refused value, a
    // recomputed amount): the typed text stays until then.
    void set_field_text(const std::string& id, const QString& text);
    QString field_text(const std::string& id) const;
    // The same for any field of a food's rows.
    void set_field_text(const std::string& id, int part, kit::CellKind kind, const QString& text);
    QString field_text(const std::string& id, int part, kit::CellKind kind) const;
    // Every field of the food's rows shows the state's value again.
    void drop_typed(const std::string& id);
    // One field shows the state's value again.
    void drop_typed(const std::string& id, int part, kit::CellKind kind);
    // The row's cells show the state again (its field keeps its text).
    void redraw(const std::string& id);
    void redraw_all();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The main field of the food's row was left with a changed text.
    void field_committed(const std::string& id, const QString& text);
    // Any other field of the food's rows was left with a changed text.
    void cell_committed(const std::string& id, int part, kit::CellKind kind, const QString& text);
    // The box or a button of the food's row was pressed.
    void pressed(const std::string& id, kit::CellKind kind);
    // A button of a part's row was pressed.
    void part_pressed(const std::string& id, int part, kit::CellKind kind);

protected:
    // Kind and part first: a line of a long list takes 40 bytes, not 48.
    struct Line {
        kit::RowKind kind;
        int part;              // on the rows of a food's parts; WHOLE on every other row
        const FoodItem* item;  // on rows of cells
        QString text;          // of a heading
    };
    // Shows these rows; the user's foods that they refer to are kept until the next rebuild.
    void replace_lines(std::vector<Line> lines, std::shared_ptr<const std::vector<FoodItem>> own_foods);
    const Line& line_at(int row) const {
        Q_ASSERT(row >= 0 && row < int(lines_.size()));
        return lines_[row];
    }
    void set_main_field(kit::CellKind kind) { main_field_ = kind; }
    void set_captions(const QStringList& captions) { captions_ = captions; }
    // What screen readers hear as the columns' headers, where it differs from the captions (the
    // lists without a row of captions, a column without a caption).
    void set_column_names(const QStringList& names) { column_names_ = names; }

    // The kind of a cell of a row of cells: its column's, unless a subclass says otherwise.
    virtual kit::CellKind cell_kind_at(int row, int column) const;
    // What a cell of a row of cells shows for a role; the base has answered RowKindRole,
    // CellKindRole, RowKeyRole and the field's text already.
    virtual QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const = 0;
    // A field's text as the state gives it.
    virtual QString drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const = 0;
    // The row read as a whole by a screen reader.
    virtual QString row_summary(const FoodItem& item, int row) const = 0;
    // Called inside a reset, before the rows are counted: the subclass renews what it keeps per row.
    virtual void rows_renewed() {}

    const PlanState& state_;

private:
    static std::string row_key(const std::string& id, int part);
    QVariant heading_data(const Line& line, int column, int role) const;
    // The column of the row whose cell is of that kind, -1 when it has none.
    int column_in_row(int row, kit::CellKind kind) const;
    QString field_text_at(int row, kit::CellKind kind) const;
    std::string typed_key(int row, kit::CellKind kind) const;

    // Indexes the shown foods by id: at the first lookup after a rebuild, so that a keystroke in
    // the search of a long list does not pay for it.
    void index_rows() const;

    std::vector<kit::ListColumn> columns_;
    kit::CellKind main_field_ = kit::CellKind::Amount;
    std::vector<Line> lines_;
    mutable bool indexed_ = false;
    mutable std::unordered_map<std::string_view, int> rows_;  // the row of each id (the last one)
    mutable std::vector<const FoodItem*> foods_;
    std::vector<std::pair<int, kit::RowKind>> headings_;
    std::unordered_map<std::string, int> part_rows_;  // the row of each part's row key
    std::unordered_map<std::string, QString> typed_;  // field texts that differ from the drawn ones
    QStringList captions_;
    QStringList column_names_;
    std::shared_ptr<const std::vector<FoodItem>> own_foods_;  // the user's foods the rows refer to
};

}  // namespace proviantor

#pragma once
// A food's row in one of the program's lists, reached as a user reaches it: by the food's id
// through the list's model and view, every time anew (so a handle stays good across rebuilds).
// A cell reads what the list shows, what a screen reader hears, and takes the clicks and keys
// that a user gives it.

#include "kit/list_table.h"
#include "kit/row_delegate.h"
#include "views/food_list_model.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace proviantor::test_support {

class ListCell {
public:
    // `detail`: one of the texts under the name, by its place; `part`: a row of the food's parts.
    ListCell(kit::ListTable* view, FoodListModel* model, std::string id, kit::CellKind kind, int detail = -1,
             int part = FoodListModel::WHOLE)
        : view_(view), model_(model), id_(std::move(id)), kind_(kind), detail_(detail), part_(part) {}

    // The row's cell of this kind, wherever its column is.
    QModelIndex index() const {
        const int row = model_->row_of(id_, part_);
        if (row < 0) return {};
        for (int column = 0; column < model_->columnCount(); ++column)
            if (model_->index(row, column).data(kit::CellKindRole).toInt() == int(kind_)) return model_->index(row, column);
        return {};
    }
    bool exists() const { return index().isValid(); }

    // The open editor of this field, if any.
    QLineEdit* editor() const {
        const QModelIndex cell = index();
        if (!cell.isValid()) return nullptr;
        auto* editor = qobject_cast<QLineEdit*>(view_->indexWidget(cell));
        if (!editor) {
            for (auto* child : view_->viewport()->findChildren<kit::FieldEditor*>())
                if (child->isVisible() && !child->finished && child->index() == cell) return child;
        }
        return editor;
    }
    // What the cell shows: an open field's text, else the model's text.
    QString text() const {
        if (detail_ >= 0) return index().data(kit::DetailRole).toStringList().value(detail_);
        if (QLineEdit* open = editor()) return open->text();
        return index().data(Qt::DisplayRole).toString();
    }
    QString accessibleName() const { return accessible() ? accessible()->text(QAccessible::Name) : QString(); }
    QAccessibleInterface* accessible() const {
        auto* table = QAccessible::queryAccessibleInterface(view_);
        const QModelIndex cell = index();
        return table && cell.isValid() ? table->tableInterface()->cellAt(cell.row(), cell.column()) : nullptr;
    }
    bool ticked() const { return index().data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    bool isEnabled() const { return index().data(kit::ButtonEnabledRole).toBool(); }
    QColor text_color() const { return index().data(kit::TextColorRole).value<QColor>(); }
    // The field's editor has the keyboard focus.
    bool hasFocus() const {
        QLineEdit* open = editor();
        return open && open->hasFocus();
    }

    // The colours drawn in the cell's box (inside its ring or border), most frequent first.
    std::vector<QRgb> drawn_colors() const {
        view_->scrollTo(index());
        QRect area = rect();
        if (area != view_->visualRect(index())) area.adjust(1, 1, -1, -1);
        else area.adjust(kit::RowDelegate::ROW_PAD_X, kit::RowDelegate::ROW_PAD_Y, -kit::RowDelegate::ROW_PAD_X, -kit::RowDelegate::ROW_PAD_Y);
        const QImage shot = view_->viewport()->grab(area).toImage();
        std::map<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y) | 0xff000000u];
        std::vector<std::pair<int, QRgb>> sorted;
        for (const auto& [rgb, count] : counts) sorted.emplace_back(count, rgb);
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<QRgb> colors;
        for (const auto& entry : sorted) colors.push_back(entry.second);
        return colors;
    }
    // The fill of the cell's box, or of the row where it has none.
    QColor drawn_fill() const {
        const std::vector<QRgb> colors = drawn_colors();
        return colors.empty() ? QColor() : QColor(colors.front());
    }
    // The colour the cell's text is drawn in: of the colours drawn most often in its box, the one
    // that stands out most from the most frequent (the box's fill).
    QColor drawn_text_color() const {
        std::vector<std::pair<int, QRgb>> sorted;
        for (QRgb c : drawn_colors()) sorted.emplace_back(0, c);
        if (sorted.size() < 2) return {};
        auto distance = [&](QRgb c) {
            const QColor a(c), b(sorted[0].second);
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        QRgb best = sorted[1].second;
        for (std::size_t i = 2; i < std::min<std::size_t>(sorted.size(), 6); ++i)
            if (distance(sorted[i].second) > distance(best)) best = sorted[i].second;
        return QColor(best);
    }
    // The mouse pointer's shape over the cell.
    Qt::CursorShape cursor_shape() const {
        view_->scrollTo(index());
        QTest::mouseMove(view_->viewport(), rect().center());
        return view_->viewport()->cursor().shape();
    }

    // Where the cell shows its box, button or field (or the whole cell), in the viewport.
    QRect rect() const {
        const QModelIndex cell = index();
        const QRect whole = view_->visualRect(cell);
        const QRect control = static_cast<kit::RowDelegate*>(view_->itemDelegate())->control_rect(whole, cell);
        return control.isValid() ? control : whole;
    }
    // Scrolls the cell into view and presses the mouse on it, as a user clicks.
    void click() const {
        view_->scrollTo(index());
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, rect().center());
    }
    // Clicks into the field and waits until its editor has the focus.
    QLineEdit* open() const {
        click();
        QLineEdit* open = nullptr;
        const bool opened = QTest::qWaitFor([&] { return (open = editor()) && open->hasFocus(); });
        return opened ? open : nullptr;
    }

    kit::ListTable* view() const { return view_; }

private:
    kit::ListTable* view_;
    FoodListModel* model_;
    std::string id_;
    kit::CellKind kind_;
    int detail_;
    int part_;
};

// The cells of one food's row, under the names its widgets had.
struct ListRow {
    // `part`: the row of one of the food's parts (a pack) rather than the food's own.
    ListRow(kit::ListTable* view, FoodListModel* model, const std::string& food_id, int part = FoodListModel::WHOLE)
        : id(food_id), item(model->item(food_id)) {
        auto cell = [&](kit::CellKind kind, int detail = -1) {
            cells_.push_back(std::make_unique<ListCell>(view, model, food_id, kind, detail, part));
            return cells_.back().get();
        };
        name_lbl = cell(kit::CellKind::Name);
        kcal_lbl = hint_lbl = cell(kit::CellKind::Secondary);
        entry = cell(part == FoodListModel::WHOLE ? model->main_field() : kit::CellKind::Date);
        amount = cell(kit::CellKind::Amount);
        date = cell(kit::CellKind::Date);
        date_link = cell(kit::CellKind::LinkButton);
        expand = cell(kit::CellKind::ExpandButton);
        unit_btn = cell(kit::CellKind::UnitButton);
        delete_btn = cell(kit::CellKind::DeleteButton);
        cb = cell(kit::CellKind::Tick);
        reset = cell(kit::CellKind::ResetButton);
        state_lbl = cell(kit::CellKind::StateWord);
        stock_lbl = cell(kit::CellKind::Name, 0);
        days_lbl = cell(kit::CellKind::Name, 1);
        start_lbl = cell(kit::CellKind::Name, 2);
    }
    ListRow(ListRow&&) = default;

    bool checked() const { return cb->ticked(); }

    std::string id;
    const FoodItem* item;
    ListCell* name_lbl;
    ListCell* kcal_lbl;  // the secondary text: the calorie value or the hint
    ListCell* hint_lbl;
    ListCell* entry;     // the row's main field: the amount, or the date in "Haltbarkeit"
    ListCell* date;      // the best-before date field
    ListCell* amount;    // the amount field
    ListCell* date_link; // the earliest date of a stock in packs, a button
    ListCell* expand;    // the button that shows the packs
    ListCell* unit_btn;
    ListCell* delete_btn;
    ListCell* cb;
    ListCell* reset;
    ListCell* state_lbl;
    ListCell* stock_lbl;  // the texts under the name in "Haltbarkeit"
    ListCell* days_lbl;
    ListCell* start_lbl;

private:
    std::vector<std::unique_ptr<ListCell>> cells_;
};

// Every shown food's row, in list order.
inline std::vector<ListRow> rows_of(kit::ListTable* view, FoodListModel& model) {
    std::vector<ListRow> rows;
    for (const std::string& id : model.ids()) rows.emplace_back(view, &model, id);
    return rows;
}

// Clicks into the field, replaces its text by typing, as a user would.
inline void type_into(ListCell* field, const QString& text) {
    QLineEdit* editor = field->open();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
}
// Return in the open field (or on the list, where the field is not open).
inline void press_return(ListCell* field) {
    if (QLineEdit* editor = field->editor()) QTest::keyClick(editor, Qt::Key_Return);
    else QTest::keyClick(field->view(), Qt::Key_Return);
}
inline void click(ListCell* cell) { cell->click(); }

}  // namespace proviantor::test_support

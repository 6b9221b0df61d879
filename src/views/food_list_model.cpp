/*
 * Serves a food list to Qt's views as a table whose rows are Lines: text-only headings of several
 * kinds, rows of a whole food (part WHOLE) and rows of one part of a food. show_grouped and
 * show_by_category build the lines, and replace_lines resets the model, drops the typed texts and
 * indexes the heading and part rows at once, while whole-food rows are indexed lazily by
 * index_rows at the first lookup. Field cells show the text typed into them, kept in typed_ under
 * the food's id, part and cell kind, before the drawn text. setData stores edits and reports them
 * through field_committed or cell_committed, and presses through pressed or part_pressed. Lines
 * point at food items that must outlive the lines, and own_foods_ holds a share of the list's own
 * foods for that.
 */
#include "views/food_list_model.h"

#include "views/list_texts.h"
#include "views/qstring_of.h"

#include <algorithm>

namespace proviantor {

// The columns are walked from last to first, so main_field_ ends as the kind of the first field
// column.
FoodListModel::FoodListModel(const PlanState& state, std::vector<kit::ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), state_(state), columns_(std::move(columns)) {
    for (auto column = columns_.rbegin(); column != columns_.rend(); ++column)
        if (kit::is_field(column->kind)) main_field_ = column->kind;
}

// A whole row's key is the bare id; a part's key appends a 0x1f separator and the part number, so
// id "rice" with part 2 gives "rice", 0x1f, "2".
std::string FoodListModel::row_key(const std::string& id, int part) {
    return part == WHOLE ? id : id + '\x1f' + std::to_string(part);
}

int FoodListModel::column_of(kit::CellKind kind) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == kind) return int(c);
    return -1;
}

// The reset bracket wraps every change, so views never see lines and indexes out of step; indexed_
// false makes the next whole-row lookup rebuild rows_ and foods_.
void FoodListModel::replace_lines(std::vector<Line> lines, std::shared_ptr<const std::vector<FoodItem>> own_foods) {
    beginResetModel();
    lines_ = std::move(lines);
    own_foods_ = std::move(own_foods);
    typed_.clear();
    indexed_ = false;
    headings_.clear();
    part_rows_.clear();
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        if (!lines_[r].item) headings_.emplace_back(int(r), lines_[r].kind);
        else if (lines_[r].part != WHOLE) part_rows_[row_key(lines_[r].item->id, lines_[r].part)] = int(r);
    }
    rows_renewed();
    endResetModel();
}

// Const but rebuilds the mutable caches; callers must not keep foods_ across a replace_lines,
// which clears the index.
void FoodListModel::index_rows() const {
    if (indexed_) return;
    rows_.clear();
    rows_.reserve(lines_.size());
    // The ids refer to the foods of the lines, which live until the next rebuild.
    std::vector<bool> replaced(lines_.size());
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        if (!lines_[r].item || lines_[r].part != WHOLE) continue;
        // When an id has several whole rows, the later one wins and the earlier is marked
        // replaced: rows 3 and 8 both holding "rice" give rows_ "rice" at 8, and foods_ takes row
        // 8 only, so foods_ lists each id once, in row order.
        const auto [at, added] = rows_.try_emplace(lines_[r].item->id, int(r));
        if (!added) {
            replaced[at->second] = true;
            at->second = int(r);
        }
    }
    foods_.clear();
    foods_.reserve(rows_.size());
    for (std::size_t r = 0; r < lines_.size(); ++r)
        if (lines_[r].item && lines_[r].part == WHOLE && !replaced[r]) foods_.push_back(lines_[r].item);
    indexed_ = true;
}

const std::vector<const FoodItem*>& FoodListModel::foods() const {
    index_rows();
    return foods_;
}

void FoodListModel::show_grouped(ShownFoods foods) {
    std::vector<Line> lines;
    // An empty result still shows one row, the message, so the list never looks blank.
    if (foods.items.empty()) {
        lines.push_back({kit::RowKind::Message, WHOLE, nullptr, QStringLiteral("Keine Treffer.")});
    } else {
        lines.reserve(foods.items.size() + 2 * CATEGORIES.size());
        const auto grouping = group_items(foods.items);
        for (const auto* category : list_order(grouping)) {
            lines.push_back({kit::RowKind::Category, WHOLE, nullptr, qs(category->category)});
            for (const auto& group : category->groups) {
                if (group.subcategory)
                    lines.push_back({kit::RowKind::Subgroup, WHOLE, nullptr, qs(*group.subcategory).toUpper()});
                for (const FoodItem* item : group.items) lines.push_back({kit::RowKind::Food, WHOLE, item, {}});
            }
        }
    }
    replace_lines(std::move(lines), std::move(foods.own_foods));
}

// Categories come in CATEGORIES order, each headed only when it has at least one item; an item
// whose category is not in CATEGORIES gets no row.
void FoodListModel::show_by_category(ShownFoods foods) {
    std::vector<Line> lines;
    lines.reserve(foods.items.size() + CATEGORIES.size());
    for (std::string_view category : CATEGORIES) {
        bool headed = false;
        for (const FoodItem* item : foods.items) {
            if (item->category != category) continue;
            if (!headed) lines.push_back({kit::RowKind::PanelHeading, WHOLE, nullptr, qs(category)});
            headed = true;
            lines.push_back({kit::RowKind::Food, WHOLE, item, {}});
        }
    }
    replace_lines(std::move(lines), std::move(foods.own_foods));
}

int FoodListModel::row_of(const std::string& id) const { return row_of(id, WHOLE); }

// Whole rows are found through the lazy index, part rows through part_rows_; both give -1 for an
// unknown id or part.
int FoodListModel::row_of(const std::string& id, int part) const {
    if (part == WHOLE) {
        index_rows();
        const auto found = rows_.find(id);
        return found == rows_.end() ? -1 : found->second;
    }
    const auto found = part_rows_.find(row_key(id, part));
    return found == part_rows_.end() ? -1 : found->second;
}

const FoodItem* FoodListModel::item(const std::string& id) const {
    const int row = row_of(id);
    return row < 0 ? nullptr : lines_[row].item;
}

const FoodItem* FoodListModel::item_at(int row) const {
    return row >= 0 && row < int(lines_.size()) ? lines_[row].item : nullptr;
}

std::vector<std::string> FoodListModel::ids() const {
    std::vector<std::string> ids;
    ids.reserve(foods().size());
    for (const FoodItem* item : foods()) ids.push_back(item->id);
    return ids;
}

void FoodListModel::set_field_text(const std::string& id, const QString& text) { set_field_text(id, WHOLE, main_field_, text); }

QString FoodListModel::field_text(const std::string& id) const { return field_text(id, WHOLE, main_field_); }

// Stores the text only where the row has a column of this kind, and redraws that one cell;
// otherwise the call does nothing.
void FoodListModel::set_field_text(const std::string& id, int part, kit::CellKind kind, const QString& text) {
    const int row = row_of(id, part);
    const int column = row < 0 ? -1 : column_in_row(row, kind);
    if (column < 0) return;
    typed_[typed_key(row, kind)] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QString FoodListModel::field_text(const std::string& id, int part, kit::CellKind kind) const {
    const int row = row_of(id, part);
    return row < 0 ? QString() : field_text_at(row, kind);
}

// The key is the row key, a 0x1e separator and the kind's number, so the typed texts of a food and
// of its parts never collide.
std::string FoodListModel::typed_key(int row, kit::CellKind kind) const {
    // Only the rows of a food have fields: callers found the row by the food's id.
    Q_ASSERT(row >= 0 && row < int(lines_.size()) && lines_[row].item);
    const Line& line = lines_[row];
    return row_key(line.item->id, line.part) + '\x1e' + std::to_string(int(kind));
}

// A typed text wins over the text drawn from the food, keeping the user's entry on screen until it
// is dropped or the lines are replaced.
QString FoodListModel::field_text_at(int row, kit::CellKind kind) const {
    if (const auto typed = typed_.find(typed_key(row, kind)); typed != typed_.end()) return typed->second;
    return drawn_field_text(*lines_[row].item, row, kind);
}

int FoodListModel::column_in_row(int row, kit::CellKind kind) const {
    for (int c = 0; c < columnCount(); ++c)
        if (cell_kind_at(row, c) == kind) return c;
    return -1;
}

// The kind comes from the column alone, the same for every row.
kit::CellKind FoodListModel::cell_kind_at(int, int column) const { return columns_[column].kind; }

void FoodListModel::drop_typed(const std::string& id) {
    const int row = row_of(id);
    if (row < 0) return;
    // Removes the typed texts of the food and of all its parts: keys starting with the id followed
    // at once by 0x1e or 0x1f, so the keys of an id like "rice2" stay.
    std::erase_if(typed_, [&](const auto& entry) {
        const std::string& key = entry.first;
        return key.size() > id.size() && key.compare(0, id.size(), id) == 0 &&
               (key[id.size()] == '\x1e' || key[id.size()] == '\x1f');
    });
    // The redraw reaches over the Part rows that follow the food's row, since their texts were
    // dropped too.
    int last = row;
    while (last + 1 < int(lines_.size()) && lines_[last + 1].kind == kit::RowKind::Part) ++last;
    emit dataChanged(index(row, 0), index(last, columnCount() - 1));
}

void FoodListModel::drop_typed(const std::string& id, int part, kit::CellKind kind) {
    const int row = row_of(id, part);
    const int column = row < 0 ? -1 : column_in_row(row, kind);
    if (column < 0) return;
    typed_.erase(typed_key(row, kind));
    emit dataChanged(index(row, column), index(row, column));
}

void FoodListModel::redraw(const std::string& id) {
    const int row = row_of(id);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void FoodListModel::redraw_all() {
    // Without lines index(-1, ...) would be invalid, so nothing is emitted.
    if (!lines_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int FoodListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

int FoodListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// Caption rows show a caption in every column; any other heading shows its text in column 0 only;
// every heading reports its row kind.
QVariant FoodListModel::heading_data(const Line& line, int column, int role) const {
    if (role == kit::RowKindRole) return int(line.kind);
    if (line.kind == kit::RowKind::Caption) {
        if (role == Qt::DisplayRole) return captions_.value(column);
        return {};
    }
    if (column != 0) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return line.text;
    return {};
}

QVariant FoodListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(lines_.size())) return {};
    const Line& line = lines_[index.row()];
    if (!kit::has_cells(line.kind)) return heading_data(line, index.column(), role);
    const kit::CellKind kind = cell_kind_at(index.row(), index.column());
    switch (role) {
    case kit::RowKindRole:
        return int(line.kind);
    case kit::CellKindRole:
        return int(kind);
    case kit::RowKeyRole:
        return QString::fromStdString(row_key(line.item->id, line.part));
    case kit::FallbackKeyRole:
        // Part rows give their food's id as a second key to fall back on; whole rows give none.
        return line.part == WHOLE ? QVariant() : QVariant(QString::fromStdString(line.item->id));
    case Qt::AccessibleDescriptionRole:
        return row_summary(*line.item, index.row());
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Field cells answer display and edit with the typed or drawn text; all other roles and
        // kinds fall through to food_data.
        if (kit::is_field(kind)) return field_text_at(index.row(), kind);
        break;
    default:
        break;
    }
    return food_data(*line.item, index.row(), kind, role);
}

Qt::ItemFlags FoodListModel::flags(const QModelIndex& index) const {
    const bool in_rows = index.isValid() && index.row() < int(lines_.size());
    const FoodListModel::Line* line = in_rows ? &lines_[index.row()] : nullptr;
    // Headings take no part in moving through the list.
    if (!line || !kit::has_cells(line->kind)) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    const kit::CellKind kind = cell_kind_at(index.row(), index.column());
    if (kit::is_field(kind)) flags |= Qt::ItemIsEditable;
    if (kind == kit::CellKind::Tick) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool FoodListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const FoodItem* food = index.isValid() ? item_at(index.row()) : nullptr;
    if (!food) return false;
    const kit::CellKind kind = cell_kind_at(index.row(), index.column());
    const std::string id = food->id;  // the row may go while the app handles the signal
    const int part = lines_[index.row()].part;
    // An edit is stored first and then reported: the main field of a whole row through
    // field_committed, any other field through cell_committed.
    if (role == Qt::EditRole && kit::is_field(kind)) {
        const QString text = value.toString();
        set_field_text(id, part, kind, text);
        if (part == WHOLE && kind == main_field_) emit field_committed(id, text);
        else emit cell_committed(id, part, kind, text);
        return true;
    }
    // The model keeps no check state of its own: a press, or a check change on a Tick cell, is
    // only reported, and the app redraws.
    if (role == kit::PressRole || (role == Qt::CheckStateRole && kind == kit::CellKind::Tick)) {
        if (part == WHOLE) emit pressed(id, kind);
        else emit part_pressed(id, part, kind);
        return true;
    }
    return false;
}

QVariant FoodListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // A column name wins; without one the column's caption is used, and a section out of range
        // gives an empty text.
        const QString name = column_names_.value(section);
        return name.isEmpty() ? captions_.value(section) : name;
    }
    return {};
}

}  // namespace proviantor

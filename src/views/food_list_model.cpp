#include "food_list_model.h"

#include "list_texts.h"

#include <algorithm>

namespace proviantor {

namespace {

QString text_of(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

FoodListModel::FoodListModel(const PlanState& state, std::vector<kit::ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), state_(state), columns_(std::move(columns)) {}

int FoodListModel::column_of(kit::CellKind kind) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == kind) return int(c);
    return -1;
}

void FoodListModel::replace_lines(std::vector<Line> lines, std::shared_ptr<const std::vector<FoodItem>> own_foods) {
    beginResetModel();
    lines_ = std::move(lines);
    own_foods_ = std::move(own_foods);
    typed_.clear();
    rows_ = decltype(rows_)(&row_memory_);
    row_memory_.release();
    rows_.reserve(lines_.size());
    headings_.clear();
    // The ids refer to the foods of the lines, which live until the next rebuild.
    std::vector<bool> replaced(lines_.size());
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        if (!lines_[r].item) {
            headings_.emplace_back(int(r), lines_[r].kind);
            continue;
        }
        const auto [at, added] = rows_.try_emplace(lines_[r].item->id, int(r));
        if (!added) {
            replaced[at->second] = true;
            at->second = int(r);
        }
    }
    foods_.clear();
    foods_.reserve(rows_.size());
    for (std::size_t r = 0; r < lines_.size(); ++r)
        if (lines_[r].item && !replaced[r]) foods_.push_back(lines_[r].item);
    rows_renewed();
    endResetModel();
}

void FoodListModel::show_grouped(ShownFoods foods) {
    std::vector<Line> lines;
    if (foods.items.empty()) {
        lines.push_back({kit::RowKind::Message, nullptr, QStringLiteral("Keine Treffer.")});
    } else {
        lines.reserve(foods.items.size() + 2 * CATEGORIES.size());
        const auto grouping = group_items(foods.items);
        for (const auto* category : list_order(grouping)) {
            lines.push_back({kit::RowKind::Category, nullptr, text_of(category->category)});
            for (const auto& group : category->groups) {
                if (group.subcategory)
                    lines.push_back({kit::RowKind::Subgroup, nullptr, text_of(*group.subcategory).toUpper()});
                for (const FoodItem* item : group.items) lines.push_back({kit::RowKind::Food, item, {}});
            }
        }
    }
    replace_lines(std::move(lines), std::move(foods.own_foods));
}

void FoodListModel::show_by_category(ShownFoods foods) {
    std::vector<Line> lines;
    lines.reserve(foods.items.size() + CATEGORIES.size());
    for (std::string_view category : CATEGORIES) {
        bool headed = false;
        for (const FoodItem* item : foods.items) {
            if (item->category != category) continue;
            if (!headed) lines.push_back({kit::RowKind::PanelHeading, nullptr, text_of(category)});
            headed = true;
            lines.push_back({kit::RowKind::Food, item, {}});
        }
    }
    replace_lines(std::move(lines), std::move(foods.own_foods));
}

void FoodListModel::show_in_order(std::shared_ptr<const std::vector<FoodItem>> own_foods,
                                  std::vector<const FoodItem*> foods, const QStringList& captions,
                                  const QString& message) {
    std::vector<Line> lines;
    lines.reserve(foods.size() + 1);
    captions_ = captions;
    if (foods.empty()) lines.push_back({kit::RowKind::Message, nullptr, message});
    else lines.push_back({kit::RowKind::Caption, nullptr, {}});
    for (const FoodItem* item : foods) lines.push_back({kit::RowKind::Food, item, {}});
    replace_lines(std::move(lines), std::move(own_foods));
}

int FoodListModel::row_of(const std::string& id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? -1 : found->second;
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
    ids.reserve(foods_.size());
    for (const FoodItem* item : foods_) ids.push_back(item->id);
    return ids;
}

void FoodListModel::set_field_text(const std::string& id, const QString& text) {
    const int row = row_of(id);
    if (row < 0) return;
    typed_[id] = text;
    const int column = std::max(column_of(kit::CellKind::Amount), column_of(kit::CellKind::Date));
    if (column >= 0) emit dataChanged(index(row, column), index(row, column));
}

QString FoodListModel::field_text(const std::string& id) const {
    if (const auto typed = typed_.find(id); typed != typed_.end()) return typed->second;
    const int row = row_of(id);
    return row < 0 ? QString() : drawn_field_text(*lines_[row].item, row);
}

void FoodListModel::redraw(const std::string& id) {
    const int row = row_of(id);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void FoodListModel::redraw_all() {
    if (!lines_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int FoodListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

int FoodListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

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
    if (line.kind != kit::RowKind::Food) return heading_data(line, index.column(), role);
    const kit::CellKind kind = columns_[index.column()].kind;
    switch (role) {
    case kit::RowKindRole:
        return int(kit::RowKind::Food);
    case kit::CellKindRole:
        return int(kind);
    case Qt::AccessibleDescriptionRole:
        return row_summary(*line.item, index.row());
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (kit::is_field(kind)) return field_text(line.item->id);
        break;
    default:
        break;
    }
    return food_data(*line.item, index.row(), kind, role);
}

Qt::ItemFlags FoodListModel::flags(const QModelIndex& index) const {
    const FoodListModel::Line* line = index.isValid() ? &lines_[index.row()] : nullptr;
    // Headings take no part in moving through the list.
    if (!line || line->kind != kit::RowKind::Food) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    const kit::CellKind kind = columns_[index.column()].kind;
    if (kit::is_field(kind)) flags |= Qt::ItemIsEditable;
    if (kind == kit::CellKind::Tick) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool FoodListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const FoodItem* food = index.isValid() ? item_at(index.row()) : nullptr;
    if (!food) return false;
    const kit::CellKind kind = columns_[index.column()].kind;
    const std::string id = food->id;  // the row may go while the app handles the signal
    if (role == Qt::EditRole && kit::is_field(kind)) {
        set_field_text(id, value.toString());
        emit field_committed(id, value.toString());
        return true;
    }
    if (role == kit::PressRole || (role == Qt::CheckStateRole && kind == kit::CellKind::Tick)) {
        emit pressed(id, kind);
        return true;
    }
    return false;
}

QVariant FoodListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return captions_.value(section);
    return {};
}

}  // namespace proviantor

/*
 * Paints the cells of a ListTable's rows and headings and runs the one-line editing of their
 * fields. paint sorts each index first by row kind (rows without cells go to paint_heading) and
 * then by cell kind. Every control painter, the editor's geometry and the hit test in editorEvent
 * take their box from control_rect, so what is drawn, where the editor opens and what a click hits
 * stay in one place. Sizes, fonts, palette, reflow and whether details show all come from the
 * table. An open FieldEditor is ended by eventFilter, which hands keys and focus loss to
 * ListTable::finish_edit; setModelData writes nothing.
 */
#include "kit/row_delegate.h"

#include "kit/constants.h"
#include "kit/list_table.h"
#include "kit/text_colors.h"
#include "kit/theme.h"
#include "look/palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace proviantor::kit {

namespace {

const QColor RING_COLOR(0x88, 0x88, 0x88);  // an entry field's ring, the same in both appearances

// A text in `rect`, elided at its end where it is wider.
void draw_elided(QPainter* p, const QRect& rect, const QString& text, int flags) {
    const QString shown = p->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    // TextSingleLine keeps a line break inside the text from starting a second line that the
    // elision width never measured.
    p->drawText(rect, flags | Qt::TextSingleLine, shown);
}

}  // namespace

int char_width(const QFont& font) { return QFontMetrics(font).horizontalAdvance(QLatin1Char('0')); }

int flow_details_after_name(int name_width, const QStringList& details, const QVariantList& folds,
                            const QFontMetrics& metrics, int width, std::vector<QPoint>* places) {
    int x = name_width + RowDelegate::DETAIL_GAP, line = 0;
    for (int i = 0; i < details.size(); ++i) {
        // A skipped detail still gets an entry, (0, -1), so places stays indexed like details.
        if (details[i].isEmpty() || folds.value(i).toInt() > 0) {
            if (places) places->emplace_back(0, -1);
            continue;
        }
        const int text = metrics.horizontalAdvance(details[i]);
        // The x > 0 test keeps a detail wider than the whole width on the line it starts rather
        // than wrapping again; it is elided when drawn.
        if (x > 0 && x + text > width) {
            ++line;
            x = 0;
        }
        if (places) places->emplace_back(x, line);
        x += text + RowDelegate::DETAIL_GAP;
    }
    return line;
}

FieldEditor::FieldEditor(QWidget* parent, const QModelIndex& index) : QLineEdit(parent), index_(index) {
    setFrame(false);
    // The margins equal the inset of paint_field's text rectangle (3 px each side), so the text
    // does not move when the editor replaces the painted field.
    constexpr int m = RowDelegate::FIELD_RING + RowDelegate::FIELD_PAD_X;
    setTextMargins(m, 0, m, 0);
}

void FieldEditor::start(const QString& text) {
    // setEditorData calls start only while initial_ is still null, so this runs once per editor.
    initial_ = text;
    setText(text);
    // Everything selected means the first key typed replaces the value.
    selectAll();
}

void FieldEditor::paintEvent(QPaintEvent* event) {
    // The frame is off, so the Base fill is painted first to give the whole widget, margins
    // included, the entry colour under the line edit's own drawing.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
    QLineEdit::paintEvent(event);
    // The ring in the text colour, as a focused field shows it.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    // A 1-px pen covers one pixel past the rectangle's right and bottom, so it is shrunk by one to
    // stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

RowDelegate::RowDelegate(ListTable* table) : QStyledItemDelegate(table), table_(table) {}

// Example: an Amount column of 6 chars with an 8-px digit and no placeholder gets 48 + 2 * 3 + 4 =
// 58 px wide and the font height plus 8 tall; a Tick gets 2 * 8 + 2 = 18 px. Kinds without a
// control return an empty rect, which no click contains.
QRect RowDelegate::control_rect(const QRect& cell, const QModelIndex& index) const {
    const CellKind kind = cell_kind(index);
    const ListColumn* column = table_->column_at(index.column());
    const QFont font = table_->font_of(kind);
    const QFontMetrics metrics(font);
    const int chars = column ? column->chars : 1;
    QSize size;
    switch (kind) {
    case CellKind::Amount:
    case CellKind::Date:
    case CellKind::LinkButton: {
        int text = chars * char_width(font);
        const QString placeholder = index.data(PlaceholderRole).toString();
        // A placeholder wider than the column's chars widens the field so it is not elided.
        if (!placeholder.isEmpty()) text = std::max(text, metrics.horizontalAdvance(placeholder));
        size = {text + 2 * (FIELD_RING + FIELD_PAD_X) + 4, metrics.height() + 2 * (FIELD_RING + FIELD_PAD_Y)};
        break;
    }
    case CellKind::UnitButton:
    case CellKind::DeleteButton:
    case CellKind::ResetButton:
    case CellKind::ExpandButton:
        size = {chars * char_width(font) + 2 * BUTTON_PAD_X, metrics.height() + 2 * BUTTON_PAD_Y};
        break;
    case CellKind::Tick:
        size = {2 * char_width(font) + 2, metrics.height() + 2};
        break;
    default:
        return {};
    }
    // The first cell of a line starts after ROW_PAD_X + FIRST_PAD (16 px), every other cell after
    // CELL_PAD (6 px); the control is centred vertically in the cell.
    const int left = cell.left() + (table_->starts_line(index.column()) ? ROW_PAD_X + FIRST_PAD : CELL_PAD);
    return QRect(QPoint(left, cell.top() + (cell.height() - size.height()) / 2), size);
}

void RowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const RowKind kind = row_kind(index);
    // Each cell's painter changes pen and font, so the state is saved here and restored on both
    // exits for the next cell.
    p->save();
    if (!has_cells(kind)) {
        paint_heading(p, option, index, kind);
        p->restore();
        return;
    }
    const RowPalette& colors = table_->row_palette();
    // The row colour, inside the row's padding; the list's colour shows between the rows.
    // On several lines the table gives each cell its line, the row's padding outside it.
    const int column = index.column();
    const int pad_y = table_->reflowed() ? 0 : ROW_PAD_Y;
    // The horizontal padding applies only at the ends of a line, so cells within a line join into
    // one band.
    const QRect band = option.rect.adjusted(table_->starts_line(column) ? ROW_PAD_X : 0, pad_y,
                                            table_->ends_line(column) ? -ROW_PAD_X : 0, -pad_y);
    p->fillRect(band, colors.bg);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // The current cell keeps State_HasFocus after the table loses focus; requiring the table's
    // focus drops the text-coloured ring then.
    const bool focused = (option.state & QStyle::State_HasFocus) && table_->hasFocus();
    switch (cell_kind(index)) {
    case CellKind::Name:
        paint_name(p, band, index);
        break;
    case CellKind::Secondary:
    case CellKind::StateWord: {
        const bool word = cell_kind(index) == CellKind::StateWord;
        p->setFont(table_->font_of(cell_kind(index)));
        const QVariant own = index.data(TextColorRole);
        // A state word takes its own TextColorRole colour when set, otherwise fg; a secondary text
        // is always muted.
        p->setPen(word ? (own.isValid() ? own.value<QColor>() : colors.fg) : colors.muted);
        draw_elided(p, band.adjusted(CELL_PAD, 0, -CELL_PAD, 0), index.data(Qt::DisplayRole).toString(),
                    Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    case CellKind::Amount:
    case CellKind::Date:
        // Fields and buttons get the whole cell, not the band, because control_rect measures from
        // the cell as updateEditorGeometry does.
        paint_field(p, option.rect, index, focused);
        break;
    case CellKind::UnitButton:
    case CellKind::DeleteButton:
    case CellKind::ResetButton:
    case CellKind::ExpandButton:
    case CellKind::LinkButton:
        paint_button(p, option.rect, index, hovered);
        break;
    case CellKind::Tick:
        paint_tick(p, option.rect, index);
        break;
    }
    p->restore();
}

void RowDelegate::paint_heading(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                                RowKind kind) const {
    const Theme& theme = Theme::instance();
    const QString text = index.data(Qt::DisplayRole).toString();
    QRect rect = option.rect;
    p->setFont(table_->heading_font(kind));
    // Category, Subgroup, Message and PanelHeading fall through to one elided draw below; Caption
    // and row kinds with cells return early.
    switch (kind) {
    case RowKind::Category:
        p->setPen(text_color(palette::Signal::Accent).current());  // not large enough for the large form
        rect.adjust(theme.px(4), table_->category_gap(), -theme.px(4), -theme.px(4));
        break;
    case RowKind::Subgroup:
        p->setPen(TEXT_SECONDARY.current());
        rect.adjust(theme.px(14), theme.px(4), -theme.px(14), 0);
        break;
    case RowKind::Message:
        p->setPen(TEXT_SECONDARY.current());
        rect.adjust(theme.px(6), theme.px(8), -theme.px(6), -theme.px(8));
        break;
    case RowKind::PanelHeading:
        p->fillRect(option.rect, table_->row_palette().bg);
        p->setPen(table_->row_palette().cat);
        rect.adjust(ROW_PAD_X, 8, -ROW_PAD_X, -2);
        break;
    case RowKind::Caption: {
        // One caption per column, over the column's text or field, as the rows place them.
        p->setPen(table_->row_palette().muted);
        const int left = table_->starts_line(index.column()) ? ROW_PAD_X + FIRST_PAD : CELL_PAD;
        rect.adjust(left, ROW_PAD_Y, -CELL_PAD, 0);
        // A caption wraps rather than elides and sits at the bottom, just over the row's control.
        p->drawText(rect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text);
        return;
    }
    case RowKind::Food:
    case RowKind::Part:
        return;
    }
    draw_elided(p, rect, text, Qt::AlignLeft | Qt::AlignTop);
}

void RowDelegate::paint_name(QPainter* p, const QRect& band, const QModelIndex& index) const {
    const RowPalette& colors = table_->row_palette();
    // Each indent level adds 2 * FIRST_PAD, so level 1 moves the name 24 px right.
    const int indent = index.data(IndentRole).toInt() * 2 * FIRST_PAD;
    const int left = (table_->starts_line(index.column()) ? FIRST_PAD : CELL_PAD) + indent;
    const QRect area = band.adjusted(left, 0, -CELL_PAD, 0);
    const QFont name_font = table_->font_of(CellKind::Name);
    p->setFont(name_font);
    p->setPen(colors.fg);
    // Without details the name alone is drawn, centred vertically in the band.
    const QStringList details = table_->shows_details() ? index.data(DetailRole).toStringList() : QStringList();
    if (details.isEmpty()) {
        draw_elided(p, area, index.data(Qt::DisplayRole).toString(), Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    if (table_->reflowed()) {
        paint_name_with_details_after(p, area, index, details);
        return;
    }
    // The name above, its details below it in as many lines as the list gives them, the whole
    // centred in the row's first line.
    QFont detail_font = name_font;
    detail_font.setPointSize(row_font_points(table_->font_scale(), table_->detail_base()));
    const QFontMetrics detail_metrics(detail_font);
    const int name_h = QFontMetrics(name_font).height();
    const int detail_h = detail_metrics.height();
    // At least one detail line is reserved even if the table reports none.
    const int lines = std::max(1, table_->detail_lines());
    // Name, a 2-px gap and the detail lines are centred as one block: a 60-px area, 20-px name and
    // two 15-px lines give top = area.top() + (60 - 20 - 2 - 30) / 2 = 4.
    const int top = area.top() + (area.height() - name_h - 2 - lines * detail_h) / 2;
    draw_elided(p, QRect(area.left(), top, area.width(), name_h), index.data(Qt::DisplayRole).toString(),
                Qt::AlignLeft | Qt::AlignVCenter);
    p->setFont(detail_font);
    const int emphasis = index.data(DetailEmphasisRole).isValid() ? index.data(DetailEmphasisRole).toInt() : -1;
    const QVariantList folds = index.data(DetailFoldRole).toList();
    int x = area.left(), line = 0;
    for (int i = 0; i < details.size(); ++i) {
        if (details[i].isEmpty()) continue;
        if (folds.value(i).toInt() > 0) continue;  // its own column shows it
        const int width = detail_metrics.horizontalAdvance(details[i]);
        // A text that does not fit where the line has begun starts the next line, while there is one.
        if (x > area.left() && x + width > area.right() && line + 1 < lines) {
            ++line;
            x = area.left();
        }
        if (x >= area.right()) break;
        p->setPen(i == emphasis ? colors.fg : colors.muted);
        // The rectangle runs to the area's right edge, so a text longer than the room left is
        // elided there.
        const QRect rect(x, top + name_h + 2 + line * detail_h, area.right() - x, detail_h);
        draw_elided(p, rect, details[i], Qt::AlignLeft | Qt::AlignVCenter);
        x += width + DETAIL_GAP;
    }
}

void RowDelegate::paint_name_with_details_after(QPainter* p, const QRect& area, const QModelIndex& index,
                                                const QStringList& details) const {
    const RowPalette& colors = table_->row_palette();
    // paint_name has already set the name font on the painter.
    const QFontMetrics name_metrics(p->font());
    const QString name = index.data(Qt::DisplayRole).toString();
    const int name_h = name_metrics.height();
    const int top = area.top() + ListTable::LINE_PAD_Y;
    draw_elided(p, QRect(area.left(), top, area.width(), name_h), name, Qt::AlignLeft | Qt::AlignVCenter);
    QFont detail_font = p->font();
    detail_font.setPointSize(row_font_points(table_->font_scale(), table_->detail_base()));
    const QFontMetrics detail_metrics(detail_font);
    // Clamping to the area keeps an elided long name from pushing the details' start past the
    // cell.
    const int name_width = std::min(name_metrics.horizontalAdvance(name), area.width());
    std::vector<QPoint> places;
    flow_details_after_name(name_width, details, index.data(DetailFoldRole).toList(), detail_metrics, area.width(),
                            &places);
    p->setFont(detail_font);
    const int emphasis = index.data(DetailEmphasisRole).isValid() ? index.data(DetailEmphasisRole).toInt() : -1;
    for (int i = 0; i < details.size() && i < int(places.size()); ++i) {
        const QPoint place = places[std::size_t(i)];
        if (place.y() < 0) continue;
        // The first line is the name's, the others the details' own.
        const QRect rect = place.y() == 0 ? QRect(area.left() + place.x(), top, area.width() - place.x(), name_h)
                                          : QRect(area.left() + place.x(), top + name_h + (place.y() - 1) * detail_metrics.height(),
                                                  area.width() - place.x(), detail_metrics.height());
        p->setPen(i == emphasis ? colors.fg : colors.muted);
        draw_elided(p, rect, details[i], Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void RowDelegate::paint_field(QPainter* p, const QRect& cell, const QModelIndex& index, bool focused) const {
    const RowPalette& colors = table_->row_palette();
    const QRect box = control_rect(cell, index);
    p->fillRect(box, colors.entry_bg);
    p->setPen(focused ? colors.fg : RING_COLOR);
    p->drawRect(box.adjusted(0, 0, -1, -1));
    const QRect text_rect = box.adjusted(FIELD_RING + FIELD_PAD_X, 0, -(FIELD_RING + FIELD_PAD_X), 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The suffix, drawn beside the box in the space left in the cell, shows whether the field is
    // empty or not.
    p->setFont(table_->font_of(cell_kind(index)));
    const QString suffix = index.data(SuffixRole).toString();
    if (!suffix.isEmpty()) {
        p->setPen(colors.fg);
        const QRect after(box.right() + 1 + CELL_PAD, box.top(), cell.right() - box.right() - CELL_PAD, box.height());
        draw_elided(p, after, suffix, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Amounts align right, as createEditor aligns the editor, so the text keeps its side when
    // editing starts.
    const int align = (cell_kind(index) == CellKind::Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (text.isEmpty()) {
        p->setPen(colors.muted);
        draw_elided(p, text_rect, index.data(PlaceholderRole).toString(), align);
        return;
    }
    p->setPen(colors.fg);
    draw_elided(p, text_rect, text, align);
}

void RowDelegate::paint_button(QPainter* p, const QRect& cell, const QModelIndex& index, bool hovered) const {
    const RowPalette& colors = table_->row_palette();
    const bool enabled = index.data(ButtonEnabledRole).toBool();
    const CellKind kind = cell_kind(index);
    if (kind == CellKind::DeleteButton && !enabled) return;  // built-in foods keep the place empty
    const QRect box = control_rect(cell, index);
    // The hover fill only appears on an enabled button.
    p->fillRect(box, hovered && enabled ? colors.muted : colors.entry_bg);
    // An enabled button shows its edge as a field does: its fill alone hardly differs from the row.
    if (enabled) {
        p->setPen(RING_COLOR);
        p->drawRect(box.adjusted(0, 0, -1, -1));
    }
    // Disabled buttons are muted, the delete button uses the palette's bad colour, others fg.
    p->setPen(!enabled ? colors.muted : kind == CellKind::DeleteButton ? colors.bad : colors.fg);
    p->setFont(table_->font_of(kind));
    if (kind == CellKind::LinkButton) {
        // A field's place and text, drawn as a button: it leads to where the value is edited.
        const QRect text_rect = box.adjusted(FIELD_RING + FIELD_PAD_X, 0, -(FIELD_RING + FIELD_PAD_X), 0);
        draw_elided(p, text_rect, index.data(Qt::DisplayRole).toString(), Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    // A plain button's text is centred and not elided.
    p->drawText(box, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
}

void RowDelegate::paint_tick(QPainter* p, const QRect& cell, const QModelIndex& index) const {
    const RowPalette& colors = table_->row_palette();
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QRect box = control_rect(cell, index);
    // A ticked box is filled with the accent colour and carries a white mark; an unticked one
    // shows the entry colour.
    p->fillRect(box, on ? to_qcolor(palette::ACCENT) : colors.entry_bg);
    p->setPen(colors.muted);
    p->drawRect(box.adjusted(0, 0, -1, -1));
    if (on) {
        p->setPen(Qt::white);
        p->setFont(table_->font_of(CellKind::Tick));
        p->drawText(box, Qt::AlignCenter, QStringLiteral("✓"));
    }
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const ListColumn* column = table_->column_at(index.column());
    // Width is the column's chars in its own kind's font, 0 for an unknown column; every cell has
    // the food row height.
    return {column ? column->chars * char_width(table_->font_of(column->kind)) : 0, table_->food_row_height()};
}

QWidget* RowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    // Only field cells get an editor; for any other cell none opens.
    if (!is_field(cell_kind(index))) return nullptr;
    auto* editor = new FieldEditor(parent, index);
    editor->setFont(table_->font_of(cell_kind(index)));
    editor->setAlignment((cell_kind(index) == CellKind::Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    editor->setPlaceholderText(index.data(PlaceholderRole).toString());
    // The editor takes the same entry, text and placeholder colours as paint_field, so an opened
    // field looks like the painted one.
    const RowPalette& colors = table_->row_palette();
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, colors.entry_bg);
    palette.setColor(QPalette::Text, colors.fg);
    palette.setColor(QPalette::PlaceholderText, colors.muted);
    editor->setPalette(palette);
    editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    return editor;
}

void RowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Only when the editor opens: what the user types is never replaced while the field is open.
    auto* field = static_cast<FieldEditor*>(editor);
    if (field->initial_text().isNull()) field->start(index.data(Qt::EditRole).toString());
}

void RowDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
    // The table applies a changed text itself when the editor closes (`ListTable::finish_edit`).
}

void RowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    // The same rectangle paint_field fills, so the editor covers the painted field exactly.
    editor->setGeometry(control_rect(option.rect, index));
}

bool RowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    const QEvent::Type type = event->type();
    // Only left-button presses, releases and double clicks on rows with cells are handled; the
    // rest goes to the view.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    if (!has_cells(row_kind(index))) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const CellKind kind = cell_kind(index);
    const bool inside = control_rect(option.rect, index).contains(mouse->position().toPoint());
    if (is_field(kind)) {
        // A press anywhere in the field's cell opens it (that one, where the row has two).
        if (type != QEvent::MouseButtonPress) return false;
        table_->setCurrentIndex(index);
        return table_->edit_field(index.row());
    }
    // Clicks outside a button's box fall through to the view.
    if (!is_button(kind) || !inside) return false;
    // Boxes and buttons act on the press, as the rows' buttons always did.
    if (type == QEvent::MouseButtonPress) {
        table_->setCurrentIndex(index);
        table_->press(index);
    }
    // Release and double click inside a button are consumed too, so the view does nothing more
    // with them.
    return true;
}

bool RowDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<FieldEditor*>(object);
    // After finish_edit has closed the editor, later events on it, such as the focus-out of its
    // removal, must not end the edit a second time.
    if (!editor || editor->finished) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows each handled key, so neither the line edit nor the view acts on
        // it as well.
        if (key->matches(QKeySequence::Cancel)) {
            table_->finish_edit(editor, ListTable::EditEnd::Abandon);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            table_->finish_edit(editor, ListTable::EditEnd::Return);
            return true;
        case Qt::Key_Tab:
            // Tab with Ctrl or Alt is passed on unhandled.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            table_->finish_edit(editor, key->modifiers() & Qt::ShiftModifier ? ListTable::EditEnd::Backward
                                                                              : ListTable::EditEnd::Forward);
            return true;
        // Shift+Tab can arrive as Backtab, so both forms move backward.
        case Qt::Key_Backtab:
            table_->finish_edit(editor, ListTable::EditEnd::Backward);
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // The field's own context menu takes the focus only for a moment.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        // Any other focus loss ends the edit; false still lets the editor see the focus-out.
        table_->finish_edit(editor, ListTable::EditEnd::FocusLost);
    }
    return false;
}

}  // namespace proviantor::kit

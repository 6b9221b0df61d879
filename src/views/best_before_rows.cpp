/*
 * Builds the widget rows of the best-before view and the texts they share with the list model.
 * build_best_before_row lays out a row frame with a name column (the name above the stock, days
 * and latest start), a date entry that reports its text through commit, and a state word.
 * show_plan_in_row then fills the plan-dependent texts and colours, so it can be called again when
 * the plan changes without a rebuild. build_caption_row sizes its captions from the same character
 * counts and the same date entry, so that they line up with the row columns. Urgency colours are
 * mixed towards the text colour until they reach a 4.5:1 contrast on the row.
 */
#include "best_before_rows.h"

#include "constants.h"
#include "list_texts.h"
#include "number_text.h"
#include "row_widgets.h"
#include "units.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <memory>

namespace proviantor {

namespace {

// Column widths in characters of the row font, and the paddings of the plain rows, in pixels. The
// name column holds the name and, below it, the stock, the days and the latest start.
constexpr int NAME_CHARS = 36;
constexpr int DATE_CHARS = 10;
constexpr int STATE_CHARS = 11;
constexpr int FIRST_PAD_LEFT = 12;
constexpr int FIRST_PAD_Y = 6;
constexpr int CELL_PAD = 12;
// The space after the stock and the days labels in the detail line; the last label gets none.
constexpr int DETAIL_GAP = 14;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The date field: as wide as a date and as its placeholder in the row font.
RowEntry* new_date_entry(QWidget* parent, const QFont& font) {
    const QString placeholder = QStringLiteral("TT.MM.JJJJ");
    auto* entry = new RowEntry(parent, font, DATE_CHARS);
    entry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entry->setPlaceholderText(placeholder);
    // Fitted to the placeholder, so the empty field is at least as wide as its hint.
    entry->fit_text(placeholder);
    return entry;
}

// Replaces only the window roles on a copy of the widget's palette, so its other roles stay as
// they were.
void set_colors(QWidget* widget, const QColor& bg, const QColor& fg) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::WindowText, fg);
    widget->setPalette(p);
}

// The base, text and placeholder roles are also set here, so the date entry inside the row takes
// its colours from the row.
void apply_row_colors(RowFrame* row, const kit::RowPalette& colors) {
    QPalette p = row->palette();
    p.setColor(QPalette::Window, colors.bg);
    p.setColor(QPalette::WindowText, colors.fg);
    p.setColor(QPalette::Base, colors.entry_bg);
    p.setColor(QPalette::Text, colors.fg);
    p.setColor(QPalette::PlaceholderText, colors.muted);
    row->setPalette(p);
}

// Each sRGB channel is decoded to linear light and then weighted, green most; white gives 1 and
// black 0.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The ratio runs from 1 for equal colours to 21 for black on white, since (1 + 0.05) / (0 + 0.05)
// = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Plain text, so that food names are never read as markup; the spacing after the label is added
// here as well.
QLabel* add_label(QHBoxLayout* layout, QWidget* row, const QFont& font, int gap) {
    auto* label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    layout->addWidget(label);
    layout->addSpacing(gap);
    return label;
}

}  // namespace

QString best_before_stock_text(const PlanState& state, const FoodItem& item) {
    return stock_text(state, item) + QLatin1Char(' ') + qs(item_display_unit(state, item));
}

QString best_before_date_text(const FoodPlan& plan) {
    return plan.best_before ? qs(german_date_text(*plan.best_before)) : QString();
}

QString lasting_text(const FoodPlan& plan) {
    // Without days there is no consumption, so the text says so instead of giving a number.
    if (!plan.days) return QStringLiteral("kein Verbrauch");
    return QStringLiteral("reicht für ") + qs(fixed_decimals(*plan.days, 1)) + QStringLiteral(" Tage");
}

QString start_text(const FoodPlan& plan) {
    if (!plan.latest_start) return QString();
    return QStringLiteral("anfangen bis ") + qs(german_date_text(*plan.latest_start));
}

QString urgency_text(const FoodPlan& plan) { return plan.urgency ? qs(std::string(urgency_word(*plan.urgency))) : QString(); }

QColor urgency_color(Urgency urgency, const kit::RowPalette& colors) {
    // InTime maps to the good colour, StartSoon to the warning colour, and any other urgency to
    // the bad colour.
    const char* base = urgency == Urgency::InTime ? kit::GOOD : urgency == Urgency::StartSoon ? kit::WARN : kit::BAD;
    QColor color(base);
    // Towards the text colour in steps until the word reads at 4.5:1 on the row.
    const QColor target = colors.fg;
    // At most 20 steps of 5%, each mixed afresh from the base, e.g. step 3 lies 15% of the way to
    // the text colour. If even the text colour falls short, the loop ends on it at step 20.
    for (int step = 1; step <= 20 && contrast(color, colors.bg) < 4.5; ++step) {
        const double t = step / 20.0;
        const QColor b(base);
        color = QColor::fromRgbF(static_cast<float>(b.redF() + (target.redF() - b.redF()) * t),
                                 static_cast<float>(b.greenF() + (target.greenF() - b.greenF()) * t),
                                 static_cast<float>(b.blueF() + (target.blueF() - b.blueF()) * t));
    }
    return color;
}

std::unique_ptr<BestBeforeRow> build_best_before_row(QWidget* parent, const PlanState& state, const FoodPlan& plan,
                                                     const kit::RowPalette& colors,
                                                     const std::function<void(const QString&)>& commit) {
    // All fonts scale with the stored font scale, so the character-based widths follow it too.
    const double scale = state.font_scale();
    const QFont name_font = kit::_tk_font(scale, 13);
    const QFont small_font = kit::_tk_font(scale, 11);
    auto rec = std::make_unique<BestBeforeRow>();
    rec->id = plan.item->id;
    rec->row = new RowFrame(parent);
    apply_row_colors(rec->row, colors);
    auto* layout = new QHBoxLayout(rec->row);
    layout->setContentsMargins(RowFrame::PAD_X, RowFrame::PAD_Y, RowFrame::PAD_X, RowFrame::PAD_Y);
    layout->setSpacing(0);
    layout->addSpacing(FIRST_PAD_LEFT);

    // The name, and below it the stock, the days and the latest start.
    auto* name_column = new QWidget(rec->row);
    name_column->setFixedWidth(char_width(name_font, NAME_CHARS) + 2);
    auto* column = new QVBoxLayout(name_column);
    column->setContentsMargins(0, FIRST_PAD_Y, 0, FIRST_PAD_Y);
    column->setSpacing(2);
    rec->name_lbl = fixed_width_label(name_column, row_name_text(*plan.item), name_font, NAME_CHARS);
    column->addWidget(rec->name_lbl);
    auto* detail = new QHBoxLayout;
    detail->setSpacing(0);
    rec->stock_lbl = add_label(detail, name_column, small_font, DETAIL_GAP);
    rec->stock_lbl->setText(best_before_stock_text(state, *plan.item));
    rec->days_lbl = add_label(detail, name_column, small_font, DETAIL_GAP);
    rec->start_lbl = add_label(detail, name_column, small_font, 0);
    detail->addStretch(1);
    column->addLayout(detail);
    layout->addWidget(name_column);
    layout->addSpacing(CELL_PAD);

    rec->entry = new_date_entry(rec->row, name_font);
    rec->entry->setAccessibleName(QStringLiteral("Mindestens haltbar bis: ") + qs(plan.item->name));
    rec->entry->setToolTip(QStringLiteral("Mindestens haltbar bis, z. B. 31.12.2027, 12.2027 oder 2027-12-31"));
    rec->entry->setText(best_before_date_text(plan));
    RowEntry* entry = rec->entry;
    // The connection lives as long as the entry, and commit is copied into the lambda, so the
    // caller's function object may be gone when the entry commits.
    QObject::connect(entry, &RowEntry::committed, entry, [entry, commit] { commit(entry->text()); });
    layout->addWidget(entry, 0, Qt::AlignVCenter);
    layout->addSpacing(CELL_PAD);

    QFont bold = kit::_tk_font(scale, 12, true);
    rec->state_lbl = fixed_width_label(rec->row, QString(), bold, STATE_CHARS);
    layout->addWidget(rec->state_lbl);
    layout->addStretch(1);
    // The plan-dependent texts and colours come last, once every label they touch exists.
    show_plan_in_row(*rec, plan, colors);
    return rec;
}

void show_plan_in_row(BestBeforeRow& row, const FoodPlan& plan, const kit::RowPalette& colors) {
    row.days_lbl->setText(lasting_text(plan));
    row.start_lbl->setText(start_text(plan));
    row.state_lbl->setText(urgency_text(plan));
    // Stock and days are muted, the start uses the full text colour, and the state word takes its
    // urgency colour or the plain text colour.
    set_colors(row.stock_lbl, colors.bg, colors.muted);
    set_colors(row.days_lbl, colors.bg, colors.muted);
    set_colors(row.start_lbl, colors.bg, colors.fg);
    set_colors(row.state_lbl, colors.bg, plan.urgency ? urgency_color(*plan.urgency, colors) : colors.fg);
}

QWidget* build_caption_row(QWidget* parent, double font_scale, const kit::RowPalette& colors) {
    const QFont name_font = kit::_tk_font(font_scale, 13);
    QFont caption_font = kit::_tk_font(font_scale, 11, true);
    auto* captions = new QWidget(parent);
    auto* layout = new QHBoxLayout(captions);
    layout->setContentsMargins(RowFrame::PAD_X, RowFrame::PAD_Y, RowFrame::PAD_X, 0);
    layout->setSpacing(0);
    layout->addSpacing(FIRST_PAD_LEFT);
    // Each caption is as wide as its column; the date column is as wide as the date field.
    const int date_width = std::unique_ptr<RowEntry>(new_date_entry(nullptr, name_font))->width();
    const struct {
        const char* text;
        int width;
    } columns[] = {
        {"Lebensmittel", char_width(name_font, NAME_CHARS) + 2},
        {"Mindestens haltbar bis", date_width},
        {"Zustand", char_width(kit::_tk_font(font_scale, 12, true), STATE_CHARS) + 2},
    };
    for (const auto& column : columns) {
        auto* label = new QLabel(QString::fromUtf8(column.text), captions);
        label->setFont(caption_font);
        label->setWordWrap(true);
        // The widths equal the row columns so that the captions align; wrapping lets the long date
        // caption take two lines, and bottom alignment keeps the one-line captions level with its
        // last line.
        label->setFixedWidth(column.width);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        set_colors(label, colors.bg, colors.muted);
        layout->addWidget(label, 0, Qt::AlignBottom);
        layout->addSpacing(CELL_PAD);
    }
    layout->addStretch(1);
    return captions;
}

}  // namespace proviantor

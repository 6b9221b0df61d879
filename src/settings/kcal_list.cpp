#include "kcal_list.h"

#include "bounds.h"
#include "calculations.h"
#include "lazy_list.h"
#include "number_text.h"
#include "pseudo_controls.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace proviantor {

namespace {

constexpr int NAME_CHARS = 34;
constexpr int LEAST_NAME_CHARS = 8;
constexpr int ENTRY_CHARS = 8;
constexpr int RESET_CHARS = 3;
constexpr int ENTRY_PAD_X = 4;  // inner space of an entry, pixels
constexpr int ENTRY_PAD_Y = 3;
constexpr int BUTTON_GAP = 2;   // beside the reset button
constexpr const char* ENTRY_BORDER = "#888888";  // 1 pixel, the same in both appearances

// A plain entry that applies its text on Return and on every loss of focus, also when the text
// did not change (a click into the field and out again stores the shown value).
class CommitEntry : public QLineEdit {
public:
    explicit CommitEntry(QWidget* parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::returnPressed, this, [this] {
            if (on_commit_) on_commit_();
        });
    }
    void set_on_commit(std::function<void()> on_commit) { on_commit_ = std::move(on_commit); }

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // The entry's own context menu takes the focus only for a moment.
        if (event->reason() != Qt::PopupFocusReason && on_commit_) on_commit_();
    }

private:
    std::function<void()> on_commit_;
};

// The name column: 34 characters wide where the dialog has room, narrower where it has not; the
// name then clips at its right edge, as in the list rows, and the value and "↺" stay in view.
class NameLabel : public QLabel {
public:
    NameLabel(const QString& text, QWidget* parent, int preferred_width, int least_width)
        : QLabel(text, parent), preferred_(preferred_width), least_(least_width) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMaximumWidth(preferred_width);
        setProperty("clipsText", true);
    }
    QSize sizeHint() const override { return {preferred_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {least_, QLabel::minimumSizeHint().height()}; }

private:
    int preferred_, least_;
};

int char_width(const QFont& font) { return QFontMetrics(font).horizontalAdvance(QLatin1Char('0')); }

QString plain_colors(const QColor& fg, const QColor& bg) {
    return QStringLiteral("color:%1;background:%2;border:none;").arg(fg.name(), bg.name());
}

QString kcal_text(const PlanState& state, const FoodItem& item) {
    return QString::fromStdString(fmt_num(item_kcal(state, item).value));
}

}  // namespace

std::optional<Num> kcal_entry_value(const QString& text) {
    const double value = parse_decimal_entry(text.toStdString());
    if (!(value > 0)) return Num::whole(0);
    if (!within_bound(value, Bound::Kcal)) return std::nullopt;
    return Num::real(value);
}

KcalList::KcalList(QWidget* parent, const PlanState& state)
    : kit::Frame(parent, 10), state_(state), palette_(kit::_tk_colors()) {
    auto* layout = new QVBoxLayout(this);
    // Keeps the rows clear of the rounded corners.
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(0);
}

void KcalList::rebuild() {
    palette_ = kit::_tk_colors();
    set_fg_color(kit::Color(palette_.bg.name()));
    rows_.clear();
    row_entries_.clear();
    kept_texts_.clear();
    delete body_;  // never called from inside one of its rows

    body_ = new kit::LazyList(
        this, [this](std::size_t index) { return make_row(index); }, [this](std::size_t index) { drop_row(index); });
    font_scale_ = state_.font_scale();
    const std::vector<FoodItem> items = all_items(state_);
    for (std::string_view category : CATEGORIES) {
        bool labelled = false;
        for (const FoodItem& item : items) {
            if (item.category != category) continue;
            if (!labelled) add_category_label(QString::fromStdString(std::string(category)), font_scale_);
            labelled = true;
            row_entries_.push_back(body_->entry_count());
            body_->add_lazy(rows_.size(), 1, 1);
            rows_.push_back({item, nullptr, nullptr, nullptr});
            kept_texts_.push_back(kcal_text(state_, item));  // the value of this moment
        }
    }
    this->layout()->addWidget(body_);
    body_->show();
}

const std::vector<KcalList::Row>& KcalList::rows() {
    for (std::size_t entry : row_entries_) body_->make(entry);
    return rows_;
}

void KcalList::add_category_label(const QString& name, double font_scale) {
    auto* label = new QLabel(name, body_);
    label->setFont(kit::_tk_font(font_scale, 13, true));
    label->setStyleSheet(plain_colors(palette_.cat, palette_.bg));
    label->setWordWrap(true);  // a long name at a large scale wraps rather than widen the dialog
    body_->add_widget(label, false, 8, 2);
}

QWidget* KcalList::make_row(std::size_t index) {
    const FoodItem& item = rows_[index].item;
    const double font_scale = font_scale_;
    auto* row = new QFrame(body_);
    QPalette row_colors = row->palette();
    row_colors.setColor(QPalette::Window, palette_.bg);
    row->setPalette(row_colors);
    row->setAutoFillBackground(true);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);

    const QFont font = kit::_tk_font(font_scale);
    const QString name_text = QString::fromStdString(item.name);
    auto* name = new NameLabel(name_text, row, NAME_CHARS * char_width(font), LEAST_NAME_CHARS * char_width(font));
    name->setFont(font);
    name->setStyleSheet(plain_colors(palette_.fg, palette_.bg));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* entry = new CommitEntry(row);
    entry->setFont(font);
    entry->setAlignment(Qt::AlignRight);
    entry->setAccessibleName(QStringLiteral("Kalorienwert von ") + name_text);
    entry->setStyleSheet(QStringLiteral("QLineEdit{color:%1;background:%2;border:1px solid %3;border-radius:0px;"
                                        "padding:%4px %5px;}"
                                        "QLineEdit:focus{border-color:%1;}")
                             .arg(palette_.fg.name(), palette_.entry_bg.name(), QLatin1String(ENTRY_BORDER))
                             .arg(ENTRY_PAD_Y)
                             .arg(ENTRY_PAD_X));
    QPalette entry_colors = entry->palette();
    entry_colors.setColor(QPalette::Text, palette_.fg);  // also the insertion cursor
    entry->setPalette(entry_colors);
    entry->setFixedWidth(ENTRY_CHARS * char_width(font) + 2 * ENTRY_PAD_X + 2 /* the border */);
    // The value of the last build, or what the field showed before it went out of view.
    entry->setText(kept_texts_[index]);
    entry->set_on_commit([this, item, entry] { commit(item, entry); });

    auto* reset_button = kit::_pseudo_button(
        row, QStringLiteral("↺"), [this, item, entry] { reset(item, entry); }, palette_, font_scale, RESET_CHARS);
    reset_button->setAccessibleName(QStringLiteral("Kalorienwert von ") + name_text + QStringLiteral(" zurücksetzen"));
    reset_button->setToolTip(QStringLiteral("Eingebauten Wert wiederherstellen"));

    line->addWidget(name);
    line->addWidget(entry);
    line->addSpacing(BUTTON_GAP);
    line->addWidget(reset_button);
    line->addSpacing(BUTTON_GAP);
    line->addStretch(1);

    rows_[index] = {item, name, entry, reset_button};
    return row;
}

void KcalList::drop_row(std::size_t index) {
    Row& row = rows_[index];
    kept_texts_[index] = row.entry->text();
    row.name = nullptr;
    row.entry = nullptr;
    row.reset = nullptr;
}

void KcalList::commit(const FoodItem& item, QLineEdit* entry) {
    const std::optional<Num> value = kcal_entry_value(entry->text());
    if (!value) {
        // Over the bound: the stored value stays, and the field shows it again.
        entry->setText(kcal_text(state_, item));
        emit refused();
        return;
    }
    emit committed(item.id, *value);
}

void KcalList::reset(const FoodItem& item, QLineEdit* entry) {
    entry->setText(QString::fromStdString(fmt_num(item.kcal100.value)));
    emit reset_requested(item.id);
}

}  // namespace proviantor

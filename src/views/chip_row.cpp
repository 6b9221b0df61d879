#include "views/chip_row.h"

#include "kit/button.h"
#include "kit/choice_group.h"
#include "kit/combo_box.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/text_colors.h"
#include "look/palette.h"
#include "model/catalogue.h"
#include "model/listing.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace proviantor {

namespace {

const kit::Color INACTIVE_FILL{"gray85", "gray25"};
const kit::Color INACTIVE_TEXT{"gray10", "gray90"};
// The fills alone hardly differ from the list's background (gray86, gray17) where an inactive chip
// is concerned, and in the dark where the active one is: edges that stand out from it by 3:1 show
// where each chip is.
const kit::Color INACTIVE_EDGE{"gray48", "gray46"};
const kit::Color ACTIVE_EDGE = kit::large_text_color(palette::Signal::Accent);

// Grid paddings in kit units: 4 beside and 3 above and below each chip.
constexpr double CHIP_PAD_X = 4;
constexpr double CHIP_PAD_Y = 3;

const QString DROP_DOWN_NAME = QStringLiteral("Kategorie");

}  // namespace

QStringList ChipRow::chip_texts() {
    QStringList texts{QStringLiteral("Alle")};
    for (std::string_view category : CATEGORIES) texts << QString::fromUtf8(category.data(), qsizetype(category.size()));
    return texts;
}

ChipRow::ChipRow(QWidget* parent, CategoryChoice chosen)
    : QWidget(parent),
      grid_box_(new QWidget(this)),
      grid_(new QGridLayout(grid_box_)),
      fold_box_(new QWidget(parent)),
      drop_down_(new kit::ComboBox(chip_texts(), fold_box_)),
      choices_(new kit::ChoiceGroup(this)) {
    auto* layout = kit::bare_layout<QVBoxLayout>(this);
    layout->addWidget(grid_box_);

    const QStringList texts = chip_texts();
    for (int i = 0; i < texts.size(); ++i) {
        // A button reads "&" as the mark of a shortcut letter; the chips show it as written.
        auto* chip = new kit::Button(QString(texts[i]).replace(QLatin1Char('&'), QStringLiteral("&&")), grid_box_);
        chip->set_corner_radius(16).set_height(28).set_width(1).set_hover_color(kit::Color(palette::ACCENT_HOVER));
        choices_->add(chip, i);
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // the column decides the width
        chips_.emplace_back(texts[i], chip);
        grid_->addWidget(chip, i / COLUMNS, i % COLUMNS);
    }
    for (int column = 0; column < COLUMNS; ++column) grid_->setColumnStretch(column, 1);
    connect(choices_, &kit::ChoiceGroup::chosen, this, [this](int id) { emit chip_clicked(choice_of(id)); });

    // Its caption stands inside the box, so that the box can share a line with the search field.
    auto* fold_row = kit::bare_layout<QHBoxLayout>(fold_box_);
    drop_down_->set_corner_radius(8).set_shrinkable(true).set_shown_prefix(DROP_DOWN_NAME + QStringLiteral(": "));
    drop_down_->setAccessibleName(DROP_DOWN_NAME);
    fold_row->addWidget(drop_down_);
    connect(drop_down_, &QComboBox::activated, this, [this](int index) { emit chip_clicked(choice_of(index)); });
    fold_box_->hide();

    apply_spacing();
    connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, this, [this] { apply_spacing(); });
    set_active(chosen);
}

void ChipRow::apply_spacing() {
    const kit::Theme& theme = kit::Theme::instance();
    grid_->setContentsMargins(theme.px(CHIP_PAD_X), theme.px(CHIP_PAD_Y), theme.px(CHIP_PAD_X), theme.px(CHIP_PAD_Y));
    grid_->setHorizontalSpacing(theme.px(2 * CHIP_PAD_X));
    grid_->setVerticalSpacing(theme.px(2 * CHIP_PAD_Y));
    fold(!four_columns_fit(width()));
}

bool ChipRow::four_columns_fit(int width) const {
    const QMargins margins = grid_->contentsMargins();
    int widest = 0;
    for (const auto& [text, chip] : chips_) widest = std::max(widest, chip->sizeHint().width());
    return COLUMNS * widest + (COLUMNS - 1) * grid_->horizontalSpacing() + margins.left() + margins.right() <= width;
}

void ChipRow::fold(bool folded) {
    if (folded == folded_ && grid_box_->isHidden() == folded) return;
    // The control that has the focus hands it to its counterpart, so that the keyboard stays put.
    const bool had_focus = (folded ? grid_box_ : fold_box_)->isAncestorOf(QApplication::focusWidget());
    folded_ = folded;
    grid_box_->setVisible(!folded);
    fold_box_->setVisible(folded);
    updateGeometry();
    if (had_focus) {
        QWidget* next = folded ? static_cast<QWidget*>(drop_down_) : chips_[std::max(0, choices_->chosen_id())].second;
        next->setFocus(Qt::OtherFocusReason);
    }
}

void ChipRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fold(!four_columns_fit(width()));
}

kit::Button* ChipRow::chip(const QString& text) const {
    for (const auto& [chip_text, button] : chips_)
        if (chip_text == text) return button;
    return nullptr;
}

CategoryChoice ChipRow::choice_of(int chip) {
    if (chip <= 0) return std::nullopt;
    return CATEGORIES[std::size_t(chip - 1)];
}

void ChipRow::set_active(CategoryChoice chosen) {
    int id = -1;
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        kit::Button* button = chips_[i].second;
        if (choice_of(int(i)) == chosen) {
            id = int(i);
            button->set_colors(kit::Color(palette::CHOSEN), kit::Color(palette::ON_CHOSEN)).set_border(1, ACTIVE_EDGE);
            button->set_hover_color(kit::Color(palette::CHOSEN_HOVER));
        } else {
            button->set_colors(INACTIVE_FILL, INACTIVE_TEXT).set_border(1, INACTIVE_EDGE);
            button->set_hover_color(kit::Color(palette::ACCENT_HOVER));
        }
    }
    choices_->show_chosen(id);
    if (id >= 0) drop_down_->setCurrentIndex(id);
}

}  // namespace proviantor

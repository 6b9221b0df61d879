#include "chip_row.h"

#include "button.h"
#include "catalogue.h"
#include "constants.h"
#include "listing.h"
#include "text_colors.h"

#include <QGridLayout>

namespace proviantor {

namespace {

const kit::Color INACTIVE_FILL{"gray85", "gray25"};
const kit::Color INACTIVE_TEXT{"gray10", "gray90"};
// The fills alone hardly differ from the list's background (gray86, gray17) where an inactive chip
// is concerned, and in the dark where the active one is: edges that stand out from it by 3:1 show
// where each chip is.
const kit::Color INACTIVE_EDGE{"gray48", "gray46"};
const kit::Color ACTIVE_EDGE = kit::large_text_color(kit::ACCENT);

// Grid paddings in kit units: 4 beside and 3 above and below each chip.
constexpr double CHIP_PAD_X = 4;
constexpr double CHIP_PAD_Y = 3;

}  // namespace

QStringList ChipRow::chip_texts() {
    QStringList texts{QString::fromUtf8(ALL_CHIP.data(), qsizetype(ALL_CHIP.size()))};
    for (std::string_view category : CATEGORIES) texts << QString::fromUtf8(category.data(), qsizetype(category.size()));
    return texts;
}

ChipRow::ChipRow(QWidget* parent, const QString& chosen) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    auto apply_spacing = [this, grid] {
        const kit::Theme& theme = kit::Theme::instance();
        grid->setContentsMargins(theme.px(CHIP_PAD_X), theme.px(CHIP_PAD_Y), theme.px(CHIP_PAD_X), theme.px(CHIP_PAD_Y));
        grid->setHorizontalSpacing(theme.px(2 * CHIP_PAD_X));
        grid->setVerticalSpacing(theme.px(2 * CHIP_PAD_Y));
        place_chips(columns_for(width()));
    };

    const QStringList texts = chip_texts();
    for (int i = 0; i < texts.size(); ++i) {
        // A button reads "&" as the mark of a shortcut letter; the chips show it as written.
        auto* chip = new kit::Button(QString(texts[i]).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        chip->set_corner_radius(16).set_height(28).set_width(1).set_hover_color(kit::Color(kit::ACCENT_HOVER));
        chip->set_choice();
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // the column decides the width
        chips_.emplace_back(texts[i], chip);
        connect(chip, &QPushButton::clicked, this, [this, text = texts[i]] { emit chip_clicked(text); });
    }
    apply_spacing();
    connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, this, apply_spacing);
    set_active(chosen);
}

int ChipRow::columns_for(int width) const {
    const QMargins margins = layout()->contentsMargins();
    const int gap = static_cast<QGridLayout*>(layout())->horizontalSpacing();
    int widest = 0;
    for (const auto& [text, chip] : chips_) widest = std::max(widest, chip->sizeHint().width());
    for (int columns = COLUMNS; columns > 1; --columns)
        if (columns * widest + (columns - 1) * gap + margins.left() + margins.right() <= width) return columns;
    return 1;
}

void ChipRow::place_chips(int columns) {
    int widest = 0;
    for (const auto& [text, chip] : chips_) widest = std::max(widest, chip->sizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    setMinimumWidth(widest + margins.left() + margins.right());
    if (columns == columns_) return;
    columns_ = columns;
    auto* grid = static_cast<QGridLayout*>(layout());
    for (const auto& [text, chip] : chips_) grid->removeWidget(chip);
    for (int column = 0; column < COLUMNS; ++column) grid->setColumnStretch(column, column < columns ? 1 : 0);
    for (std::size_t i = 0; i < chips_.size(); ++i)
        grid->addWidget(chips_[i].second, int(i) / columns, int(i) % columns);
}

void ChipRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_chips(columns_for(width()));
}

kit::Button* ChipRow::chip(const QString& text) const {
    for (const auto& [chip_text, button] : chips_)
        if (chip_text == text) return button;
    return nullptr;
}

void ChipRow::set_active(const QString& chosen) {
    for (const auto& [text, button] : chips_) {
        button->setChecked(text == chosen);
        if (text == chosen)
            button->set_colors(kit::Color(kit::ACCENT), kit::Color("white")).set_border(1, ACTIVE_EDGE);
        else
            button->set_colors(INACTIVE_FILL, INACTIVE_TEXT).set_border(1, INACTIVE_EDGE);
    }
}

}  // namespace proviantor

#include "app/path_qstring.h"
#include "app/top_bar.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/flow_layout.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/theme.h"
#include "look/palette.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

namespace proviantor {

namespace {

constexpr double LOGO_SIZE = 34;

}  // namespace

TopBar::TopBar(const std::filesystem::path& icon_png, QWidget* parent) : QWidget(parent) {
    // Logo and title stay together; where the bar is too narrow for one line, the status and the
    // buttons move onto a second line at the right.
    auto* bar = new kit::FlowLayout(this);
    bar->set_unit_gaps(8, 6);
    brand_ = new QWidget(this);
    QWidget* name = brand_;
    auto* row = kit::bare_layout<QHBoxLayout>(name);

    const QImage image(path_qstring(icon_png));
    if (!image.isNull()) {
        image_ = QPixmap::fromImage(image);
        logo_ = new QLabel(name);
        logo_->setAccessibleName(QStringLiteral("Proviantor"));
        row->addWidget(logo_);
        kit::add_unit_gap(row, 10);
        draw_logo();
        connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, logo_, [this] { draw_logo(); });
    }

    title_ = new kit::Label(QStringLiteral("Proviantor"), name);
    title_->set_font_size(21).set_bold(true);
    row->addWidget(title_);
    bar->addWidget(name);
    bar->add_stretch();

    status_ = new kit::Label(QString(), this);
    status_->set_text_color(kit::TEXT_SECONDARY).set_font_size(12);
    bar->addWidget(status_);

    save_ = new kit::Button(QString(), this);
    save_->set_corner_radius(8).set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    save_->setAccessibleName(QStringLiteral("Speichern"));
    // 12 units from the status label, 8 between the buttons.
    auto* save_holder = new QWidget(this);
    auto* save_row = kit::bare_layout<QHBoxLayout>(save_holder);
    kit::add_unit_gap(save_row, 4);
    save_row->addWidget(save_);
    bar->addWidget(save_holder);

    info_ = new kit::Button(QStringLiteral("ⓘ"), this);
    info_->set_round(true).set_font_size(15).set_bold(true);
    // The grey fills of the circle stand out from the bar by 3:1 (gray80 and gray30 did not).
    info_->set_fg_color(kit::Color("gray52", "gray44"))
        .set_text_color(kit::Color("gray5", "white"))
        .set_hover_color(kit::Color("gray45", "gray50"));
    info_->setAccessibleName(QStringLiteral("Über den Proviantor"));
    bar->addWidget(info_);

    settings_ = new kit::Button(QString(), this);
    settings_->set_corner_radius(8);
    settings_->setAccessibleName(QStringLiteral("Einstellungen"));
    bar->addWidget(settings_);
    compact_ = true;  // so that the next line applies the full form
    set_compact(false);
}

void TopBar::set_compact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    // Compact: round buttons with the symbols alone, all as high as a button of the kit.
    save_->setText(compact ? QStringLiteral("💾") : QStringLiteral("💾 Speichern"));
    save_->set_round(compact).set_width(compact ? 28 : 130).set_height(28);
    info_->set_width(compact ? 28 : 36).set_height(compact ? 28 : 36).set_corner_radius(compact ? 14 : 18);
    settings_->setText(compact ? QStringLiteral("⚙") : QStringLiteral("⚙ Einstellungen"));
    settings_->set_round(compact).set_width(compact ? 28 : 150).set_height(28);
    updateGeometry();
}

void TopBar::set_brand_shown(bool shown) {
    brand_->setVisible(shown);
    updateGeometry();
}

void TopBar::draw_logo() {
    // The same picture in light and dark mode, 34 x 34 kit units, sharp on high-density screens.
    const int size = std::max(1, kit::Theme::instance().px(LOGO_SIZE));
    const qreal ratio = logo_->devicePixelRatioF();
    QPixmap scaled = image_.scaled(QSize(size, size) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    logo_->setPixmap(scaled);
    logo_->setFixedSize(size, size);
}

}  // namespace proviantor

#include "top_bar.h"

#include "button.h"
#include "constants.h"
#include "label.h"
#include "layout_units.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

namespace proviantor {

namespace {

constexpr double LOGO_SIZE = 34;

}  // namespace

TopBar::TopBar(const std::filesystem::path& icon_png, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const QImage image(QString::fromStdU16String(icon_png.u16string()));
    if (!image.isNull()) {
        image_ = QPixmap::fromImage(image);
        logo_ = new QLabel(this);
        logo_->setAccessibleName(QStringLiteral("Proviantor"));
        row->addWidget(logo_);
        kit::add_unit_gap(row, 10);
        draw_logo();
        connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, logo_, [this] { draw_logo(); });
    }

    title_ = new kit::Label(QStringLiteral("Proviantor"), this);
    title_->set_font_size(21).set_bold(true);
    row->addWidget(title_);
    row->addStretch(1);

    status_ = new kit::Label(QString(), this);
    status_->set_text_color(kit::TEXT_SECONDARY).set_font_size(12);
    row->addWidget(status_);
    kit::add_unit_gap(row, 12);

    save_ = new kit::Button(QStringLiteral("💾 Speichern"), this);
    save_->set_width(130).set_corner_radius(8).set_fg_color(kit::Color(kit::ACCENT)).set_hover_color(
        kit::Color(kit::ACCENT_HOVER));
    row->addWidget(save_);
    kit::add_unit_gap(row, 8);

    info_ = new kit::Button(QStringLiteral("ⓘ"), this);
    info_->set_width(36).set_corner_radius(18).set_font_size(15).set_bold(true);
    info_->set_fg_color(kit::Color("gray80", "gray30"))
        .set_text_color(kit::Color("gray10", "gray90"))
        .set_hover_color(kit::Color("gray70", "gray40"));
    info_->setAccessibleName(QStringLiteral("Über den Proviantor"));
    row->addWidget(info_);
    kit::add_unit_gap(row, 8);

    settings_ = new kit::Button(QStringLiteral("⚙ Einstellungen"), this);
    settings_->set_width(150).set_corner_radius(8);
    row->addWidget(settings_);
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

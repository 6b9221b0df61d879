#include "top_bar.h"

#include "button.h"
#include "constants.h"
#include "flow_layout.h"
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
    // Logo and title stay together; where the bar is too narrow for one line, the status and the
    // buttons move onto a second line at the right.
    auto* bar = new kit::FlowLayout(this);
    bar->set_unit_gaps(8, 6);
    auto* name = new QWidget(this);
    auto* row = new QHBoxLayout(name);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const QImage image(QString::fromStdU16String(icon_png.u16string()));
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

    save_ = new kit::Button(QStringLiteral("💾 Speichern"), this);
    save_->set_width(130).set_corner_radius(8).set_fg_color(kit::Color(kit::ACCENT)).set_hover_color(
        kit::Color(kit::ACCENT_HOVER));
    // 12 units from the status label, 8 between the buttons.
    auto* save_holder = new QWidget(this);
    auto* save_row = new QHBoxLayout(save_holder);
    save_row->setContentsMargins(0, 0, 0, 0);
    save_row->setSpacing(0);
    kit::add_unit_gap(save_row, 4);
    save_row->addWidget(save_);
    bar->addWidget(save_holder);

    info_ = new kit::Button(QStringLiteral("ⓘ"), this);
    info_->set_width(36).set_height(36).set_round(true).set_corner_radius(18).set_font_size(15).set_bold(true);
    info_->set_fg_color(kit::Color("gray80", "gray30"))
        .set_text_color(kit::Color("gray10", "gray90"))
        .set_hover_color(kit::Color("gray70", "gray40"));
    info_->setAccessibleName(QStringLiteral("Über den Proviantor"));
    bar->addWidget(info_);

    settings_ = new kit::Button(QStringLiteral("⚙ Einstellungen"), this);
    settings_->set_width(150).set_corner_radius(8);
    bar->addWidget(settings_);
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

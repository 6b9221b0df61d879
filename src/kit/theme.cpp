/*
 * Theme is one object for the process, made on the first `instance()` call. It filters every
 * application event and, from Qt 6.5, listens to the style hints' colour scheme. Both lead to
 * `update_effective`, which works out light or dark from the mode and the system. Only on a change
 * does it repaint every top-level window and tool tip, then emit `changed` and
 * `effective_mode_changed`. `set_scaling` stores the factor and emits `changed` and
 * `scaling_changed`; `px` and `font` turn kit units into pixels with it.
 */
#include "kit/theme.h"

#include "kit/focus_ring.h"
#include "kit/palette_green.h"
#include "kit/qt_translations.h"
#include "look/palette.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QStyleFactory>
#include <QStyleHints>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace proviantor::kit {

Theme& Theme::instance() {
    // The pointer is never deleted, so the object outlives every widget that uses it.
    static Theme* theme = new Theme();  // lives as long as the process; widgets disconnect themselves
    return *theme;
}

Theme::Theme() {
    // Without a QApplication nothing is watched, and `system_dark` reports light.
    if (qApp) {
        qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
                [this] { update_effective(); });
#endif
    }
    effective_dark_ = system_dark();
}

bool Theme::system_dark() const {
    if (!qApp) return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    if (scheme != Qt::ColorScheme::Unknown) return scheme == Qt::ColorScheme::Dark;
#endif
    // The application palette is never replaced by the kit (it themes windows one by one),
    // so it is still the platform's palette here.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    // Dark when the window is darker than its text: a window lightness of 30 under text of 220
    // counts as dark.
    return window.lightness() < text.lightness();
}

void Theme::set_appearance_mode(AppearanceMode mode) {
    mode_ = mode;
    update_effective();
}

void Theme::update_effective() {
    const bool dark = mode_ == AppearanceMode::System ? system_dark() : mode_ == AppearanceMode::Dark;
    // Nothing is emitted when the result stays the same: choosing Dark while the system is already
    // dark repaints nothing.
    if (dark == effective_dark_) return;
    effective_dark_ = dark;
    apply_window_palettes();
    emit changed();
    emit effective_mode_changed(effective_mode());
}

void Theme::set_scaling(double factor) {
    // Factors that are not finite, not above 0, or equal to the current one are ignored. Larger
    // ones are capped at 100.
    if (!std::isfinite(factor) || factor <= 0 || factor == scaling_) return;
    scaling_ = std::min(factor, 100.0);
    emit changed();
    emit scaling_changed(scaling_);
}

int Theme::px(double units) const {
    const double value = units * scaling_;
    if (!std::isfinite(value)) return 0;
    // The value is clamped to the widget size limit before the cast, so the int cannot overflow.
    // Under the default rounding mode, halves go to even: 13 units at 1.5 give 19.5, which becomes
    // 20.
    return static_cast<int>(std::nearbyint(std::clamp(value, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

QFont Theme::font(double size, bool bold) const {
    QFont f = QApplication::font();
    // Colour emoji in button texts come from the emoji font before any other fallback.
    f.setFamilies({QFontInfo(f).family(), QStringLiteral("Noto Color Emoji"), QStringLiteral("Apple Color Emoji"),
                   QStringLiteral("Segoe UI Emoji")});
    // A pixel size must be at least 1: 13 units at a scaling of 0.01 round to 0 and are raised to
    // 1.
    f.setPixelSize(std::max(1, px(size)));
    f.setBold(bold);
    return f;
}

QPalette Theme::window_palette() const {
    const bool d = effective_dark_;
    auto c = [d](const char* light, const char* dark) { return Color(light, dark).resolve(d); };
    QPalette p;
    const QColor text = green::TEXT.resolve(d);
    const QColor disabled = green::TEXT_DISABLED.resolve(d);
    p.setColor(QPalette::Window, green::WINDOW.resolve(d));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, green::ENTRY.resolve(d));
    p.setColor(QPalette::AlternateBase, c("gray95", "gray20"));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, c("gray85", "gray25"));
    p.setColor(QPalette::ButtonText, c("gray10", "gray90"));
    p.setColor(QPalette::BrightText, c("white", "white"));
    p.setColor(QPalette::Highlight, green::BUTTON.resolve(d));
    p.setColor(QPalette::HighlightedText, c("white", "white"));
    p.setColor(QPalette::ToolTipBase, c("gray98", "gray20"));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, green::PLACEHOLDER.resolve(d));
    p.setColor(QPalette::Link, Color(palette::ACCENT, palette::ACCENT_IN_DARK).resolve(d));
    p.setColor(QPalette::Light, c("white", "gray35"));
    p.setColor(QPalette::Midlight, c("gray90", "gray30"));
    p.setColor(QPalette::Mid, c("gray70", "gray20"));
    p.setColor(QPalette::Dark, c("gray55", "gray10"));
    p.setColor(QPalette::Shadow, c("gray40", "black"));
    // Only the Disabled group gets the dimmed text; the active and inactive groups keep TEXT.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

void Theme::apply_window_palettes() {
    if (!qApp) return;
    const QPalette palette = window_palette();
    QToolTip::setPalette(palette);
    // Child widgets take the palette from their window unless they set their own.
    for (QWidget* window : QApplication::topLevelWidgets()) window->setPalette(palette);
}

bool Theme::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        // Every window and dialog takes the theme's palette before it is first shown.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
            widget->setPalette(window_palette());
        break;
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
        // The system's appearance may have changed, or become known only now.
        if (watched == qApp || event->type() == QEvent::ThemeChange) update_effective();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void init_application() {
    // If Fusion cannot be created, the platform's style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    install_german_qt_translations();
    Theme::instance();
    FocusRing::install();
}

}  // namespace proviantor::kit

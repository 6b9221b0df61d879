#pragma once
// The kit's appearance and scaling: the appearance mode (light, dark or the system's), the
// effective mode, one notice whenever the effective mode changes, and the one global
// widget-scaling factor. Kit widgets follow both by themselves through `changed`.

#include "kit/color.h"
#include "look/appearance_mode.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace proviantor::kit {

class Theme : public QObject {
    Q_OBJECT
public:
    static Theme& instance();

    void set_appearance_mode(AppearanceMode mode);
    AppearanceMode appearance_mode() const { return mode_; }
    bool dark() const { return effective_dark_; }
    QString effective_mode() const { return effective_dark_ ? QStringLiteral("Dark") : QStringLiteral("Light"); }

    // The global widget-scaling factor; values that are not finite or not above 0 are ignored.
    void set_scaling(double factor);
    double scaling() const { return scaling_; }
    // A size in kit units on screen, in pixels (rounded, halves to even).
    int px(double units) const;
    // The kit's font: the application's family at `size` kit units as a pixel size.
    QFont font(double size = DEFAULT_FONT_SIZE, bool bold = false) const;

    // The palette of windows and dialogs in the effective appearance.
    QPalette window_palette() const;

    static constexpr double DEFAULT_FONT_SIZE = 13;

signals:
    // The notice: the effective mode ("Light" or "Dark") changed, for whatever reason
    // (a new appearance mode, the system switching, or the system's mode first becoming known).
    void effective_mode_changed(const QString& mode);
    void scaling_changed(double factor);
    // Either of the two; kit widgets restyle themselves on it.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Theme();
    bool system_dark() const;
    void update_effective();
    void apply_window_palettes();

    AppearanceMode mode_ = AppearanceMode::System;
    bool effective_dark_ = false;
    double scaling_ = 1.0;
};

// Prepares the application for the kit: one style on every system, Qt's own texts in German, and
// the theme's palette on every window. Call once after the QApplication exists.
void init_application();

}  // namespace proviantor::kit

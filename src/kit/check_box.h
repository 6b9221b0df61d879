#pragma once
// The themed check box and switch, drawn by hand in the theme's colours. Both are QCheckBox
// underneath, so keyboard, screen readers and `toggled` work as for any check box.

#include "kit/theme.h"

#include <QCheckBox>

namespace proviantor::kit {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);

    CheckBox& set_box_size(double width_units, double height_units);
    CheckBox& set_font_size(double units);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    double box_width_ = 24;
    double box_height_ = 24;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
};

class Switch : public QCheckBox {
    Q_OBJECT
public:
    explicit Switch(const QString& text = {}, QWidget* parent = nullptr);

    Switch& set_font_size(double units);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int text_left() const;

    double font_size_ = Theme::DEFAULT_FONT_SIZE;
};

}  // namespace proviantor::kit

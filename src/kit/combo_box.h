#pragma once
// A themed read-only combo box: the user picks one of the given texts.

#include "kit/theme.h"

#include <QComboBox>

namespace proviantor::kit {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(const QStringList& values = {}, QWidget* parent = nullptr);

    ComboBox& set_values(const QStringList& values);
    ComboBox& set_width(double units);
    ComboBox& set_height(double units);
    ComboBox& set_corner_radius(double units);
    ComboBox& set_font_size(double units);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double width_ = 140;
    double height_ = 28;
    double radius_ = 6;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
};

}  // namespace proviantor::kit

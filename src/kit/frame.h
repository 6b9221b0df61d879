#pragma once
// A framed panel with rounded corners, drawn by hand so that its colour does not reach into its
// children. Without a colour of its own it takes the theme's frame colour (a shade lighter or
// darker when it lies on another frame of that colour, so nested panels stay visible).

#include "kit/color.h"

#include <QFrame>

#include <optional>

namespace proviantor::kit {

class Frame : public QFrame {
    Q_OBJECT
public:
    // `fg` nothing: the theme's frame colour; Color::transparent(): no fill.
    explicit Frame(QWidget* parent = nullptr, double corner_radius = 6, std::optional<Color> fg = std::nullopt);

    Frame& set_fg_color(std::optional<Color> fg);
    Frame& set_corner_radius(double units);
    Frame& set_border(double width_units, const Color& color);
    double corner_radius() const { return radius_; }

    // The fill that this frame shows now (transparent when it has none).
    QColor fill() const;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Color> fg_;
    double radius_;
    double border_width_ = 0;
    Color border_color_;
};

// A card: a frame with corner radius 14 that groups a titled section.
class Card : public Frame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr, std::optional<Color> fg = std::nullopt) : Frame(parent, 14, fg) {}
};

}  // namespace proviantor::kit

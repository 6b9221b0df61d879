#pragma once
// A themed read-only combo box: the user picks one of the given texts.

#include "kit/theme.h"

#include <QComboBox>

namespace proviantor::kit {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(const QStringList& values = {}, QWidget* parent = nullptr);

    ComboBox& set_width(double units);
    ComboBox& set_height(double units);
    ComboBox& set_corner_radius(double units);
    ComboBox& set_font_size(double units);
    // A shrinkable box is as wide as its chosen option needs rather than its longest one (the open
    // list shows every option whole); only where even that does not fit is the option cut off with "…".
    ComboBox& set_shrinkable(bool shrinkable);
    bool shrinkable() const { return shrinkable_; }
    // Text shown before the chosen option in the closed box ("Kategorie: Alle"), where a label
    // beside the box would take a line of its own; the options in the list stay as they are.
    ComboBox& set_shown_prefix(const QString& prefix);
    // What the closed box shows: the prefix and the chosen option.
    QString shown_text() const { return prefix_ + currentText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    double width_ = 140;
    double height_ = 28;
    double radius_ = 6;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
    bool shrinkable_ = false;
    QString prefix_;

    // The room beside the text: the padding, the arrow's room (kept twice by the style sheet) and
    // the border.
    int frame_room() const;
};

}  // namespace proviantor::kit

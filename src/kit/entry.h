#pragma once
// A themed single-line entry with placeholder text. `committed` fires when Return is pressed in
// it and whenever it loses the keyboard focus, also when its text did not change (Qt's
// editingFinished fires only after a change, which is not what the program's fields need).

#include "kit/color.h"
#include "kit/theme.h"

#include <QLineEdit>

namespace proviantor::kit {

class Entry : public QLineEdit {
    Q_OBJECT
public:
    explicit Entry(QWidget* parent = nullptr, const QString& placeholder = {});

    Entry& set_width(double units);
    Entry& set_height(double units);
    Entry& set_corner_radius(double units);
    Entry& set_font_size(double units);
    // The width becomes a preference: where space runs short the entry narrows, down to the width
    // of its placeholder text.
    Entry& set_shrinkable(bool shrinkable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void restyle();

signals:
    void committed();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    double width_ = 140;
    double height_ = 28;
    double radius_ = 6;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
    bool shrinkable_ = false;
};

}  // namespace proviantor::kit

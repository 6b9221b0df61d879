#pragma once
// A plain scroll area that scrolls its content up and down only: it is at least as wide as the
// content's least width, and the content fills it. For a page or a dialog whose content may be
// higher than the screen offers.

#include <QScrollArea>

namespace proviantor::kit {

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Resizes a dialog or window to `preferred`, bounded by the available area of its screen, which
// also becomes its largest size.
void resize_within_screen(QWidget* window, QSize preferred);

// Sizes a dialog for the kit's scaling: `preferred` is its size at the baseline scale
// (FONT_SCALE_BASELINE), grown or shrunk with the scaling of now, at least what its content asks
// for, and in any case within the screen's available area (resize_within_screen), where what does
// not fit scrolls inside it.
void resize_dialog(QWidget* dialog, QSize preferred);

}  // namespace proviantor::kit

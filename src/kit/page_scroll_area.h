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

}  // namespace proviantor::kit

/*
 * A Frame that holds a QScrollArea whose content widget is a transparent canvas with a bare
 * vertical layout. The construction order matters: the canvas fill is switched off only after
 * setWidget. restyle insets the area from the rounded corners and applies the kit's scroll bar
 * style sheets. xview and yview report the visible span as fractions, and the scroll methods move
 * the bars in steps of unit_px pixels.
 */
#include "kit/scrollable_frame.h"

#include "kit/follow_theme.h"
#include "kit/layout_units.h"
#include "kit/scroll_bar_style.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace proviantor::kit {

namespace {

std::pair<double, double> view_of(const QScrollBar* bar) {
    // The total is the range plus one page. For example, with min 0, max 300, page 100 and value
    // 150, the total is 400 and the view is (0.375, 0.625).
    const double total = double(bar->maximum()) - bar->minimum() + bar->pageStep();
    // With no scrollable range, everything fits, so (0, 1) is returned; this also avoids dividing
    // by zero.
    if (bar->maximum() <= bar->minimum() || total <= 0) return {0.0, 1.0};
    return {(bar->value() - bar->minimum()) / total, (bar->value() - bar->minimum() + bar->pageStep()) / total};
}

}  // namespace

ScrollableFrame::ScrollableFrame(QWidget* parent, double corner_radius, std::optional<Color> fg)
    : Frame(parent, corner_radius, std::move(fg)), area_(new QScrollArea(this)), canvas_(new QWidget) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(area_);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);  // no Tab stop of its own: Tab goes to the controls inside
    // The canvas is resized to fill the viewport, so the bars appear only once the content needs
    // more room than that.
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Both the viewport and the area stay unfilled so that the frame's own colour shows through.
    area_->viewport()->setAutoFillBackground(false);
    area_->setAutoFillBackground(false);
    canvas_layout_ = kit::bare_layout<QVBoxLayout>(canvas_);
    area_->setWidget(canvas_);
    // setWidget switches the canvas's own fill on, which would paint over the frame's colour.
    canvas_->setAutoFillBackground(false);
    follow_theme(this);
}

void ScrollableFrame::restyle() {
    // Keep the content off the rounded corners.
    const int inset = std::max(0, px(corner_radius() / 3));
    layout()->setContentsMargins(inset, inset, inset, inset);
    area_->verticalScrollBar()->setStyleSheet(scroll_bar_style(Qt::Vertical));
    area_->horizontalScrollBar()->setStyleSheet(scroll_bar_style(Qt::Horizontal));
}

std::pair<double, double> ScrollableFrame::xview() const { return view_of(area_->horizontalScrollBar()); }
std::pair<double, double> ScrollableFrame::yview() const { return view_of(area_->verticalScrollBar()); }

namespace {

void scroll_by(QScrollBar* bar, int units) {
    // The product is computed in long long so that it cannot overflow int before the clamp. For
    // example, −3 units at 8 px moves up 24 px, stopping at the minimum.
    const long long target = bar->value() + static_cast<long long>(units) * ScrollableFrame::unit_px();
    bar->setValue(static_cast<int>(std::clamp<long long>(target, bar->minimum(), bar->maximum())));
}

}  // namespace

void ScrollableFrame::xview_scroll(int units) { scroll_by(area_->horizontalScrollBar(), units); }
void ScrollableFrame::yview_scroll(int units) { scroll_by(area_->verticalScrollBar(), units); }

// At least 1, so a scroll unit always moves the bar.
int ScrollableFrame::unit_px() { return std::max(1, px(8)); }

}  // namespace proviantor::kit

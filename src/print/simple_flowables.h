#pragma once
// Flowables without content of their own: empty space and a horizontal rule.

#include "print/flowable.h"

namespace proviantor::layout {

class Spacer : public Flowable {
public:
    explicit Spacer(double height) : height_(height) {}
    Size wrap(const PdfDocument&, double available_width) override { return {available_width, height_}; }
    void draw(PageCanvas&, double, double) const override {}

private:
    double height_;
};

// A line across the whole width, as thick as its stroke.
class HorizontalRule : public Flowable {
public:
    HorizontalRule(Stroke stroke, double space_before, double space_after)
        : stroke_(stroke), space_before_(space_before), space_after_(space_after) {}

    Size wrap(const PdfDocument& document, double available_width) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    double space_before() const override { return space_before_; }
    double space_after() const override { return space_after_; }

private:
    Stroke stroke_;
    double space_before_;
    double space_after_;
    double width_ = 0;
};

}  // namespace proviantor::layout

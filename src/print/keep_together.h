#pragma once
// Flowables that stay on one page. The page flow moves the block to the next page when it does
// not fit into the rest of the page. A block taller than a whole page begins where it is, cut
// after a part that is followed on the same page by the first piece of the next (a heading
// never stands alone at the foot of a page); where no such cut exists it moves on too. A block
// with a continuation heading begins its rest with that heading, and keeps the rest together again.

#include "print/flowable.h"

#include <functional>

namespace proviantor::layout {

class KeepTogether : public Flowable {
public:
    // Makes the heading that the rest of a cut block begins with on its next page.
    using ContinuationHeading = std::function<std::unique_ptr<Flowable>()>;

    explicit KeepTogether(Story content, ContinuationHeading continuation = {})
        : content_(std::move(content)), continuation_(std::move(continuation)) {}

    Size wrap(const PdfDocument& document, double available_width) override;
    // Its parts to flow one by one, the first ones whole and then the pieces of the part that
    // does not fit, of which the first fits below them.
    Story split(const PdfDocument& document, double available_width, double available_height,
                bool at_frame_top) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    double space_before() const override;
    double space_after() const override;
    bool standard_fonts_suffice() const override;

    Story take_content() { return std::move(content_); }
    const Story& content() const { return content_; }

private:
    Story content_;
    ContinuationHeading continuation_;
    std::vector<Size> sizes_;  // of each part, from the last wrap
    double width_ = 0;
};

}  // namespace proviantor::layout

#pragma once
// Flowables that stay on one page. The page flow moves the block to the next page when it does
// not fit into the rest of the page. A block taller than a whole page begins where it is, cut
// after a part that is followed on the same page by the first piece of the next (a heading
// never stands alone at the foot of a page); where no such cut exists it moves on too.

#include "print/flowable.h"

namespace proviantor::layout {

class KeepTogether : public Flowable {
public:
    explicit KeepTogether(Story content) : content_(std::move(content)) {}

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
    std::vector<Size> sizes_;  // of each part, from the last wrap
    double width_ = 0;
};

}  // namespace proviantor::layout

#pragma once
// Flowables that stay on one page. The page flow moves the block to the next page when it does
// not fit into the rest of the page; a block taller than a whole page is handed back as its
// parts, which then flow (and split) one by one.

#include "flowable.h"

namespace proviantor::layout {

class KeepTogether : public Flowable {
public:
    explicit KeepTogether(Story content) : content_(std::move(content)) {}

    Size wrap(const PdfDocument& document, double available_width) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    double space_before() const override;
    double space_after() const override;

    Story take_content() { return std::move(content_); }
    const Story& content() const { return content_; }

private:
    Story content_;
    std::vector<Size> sizes_;  // of each part, from the last wrap
    double width_ = 0;
};

}  // namespace proviantor::layout

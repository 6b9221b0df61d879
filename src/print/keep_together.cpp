#include "print/keep_together.h"

namespace proviantor::layout {

// The block is as wide as the room it gets, and places its parts in it as the page flow would.
// The space before the first part and after the last belongs to the block; between parts the
// space after one and before the next add up, as in the page flow.
Size KeepTogether::wrap(const PdfDocument& document, double available_width) {
    sizes_.clear();
    width_ = available_width;
    Size total{available_width, 0};
    for (std::size_t i = 0; i < content_.size(); ++i) {
        const Size size = content_[i]->wrap(document, available_width);
        sizes_.push_back(size);
        if (i > 0) total.height += content_[i - 1]->space_after() + content_[i]->space_before();
        total.height += size.height;
    }
    return total;
}

// Between parts the space after one and before the next add up, as in the page flow, which
// places the parts of the split where this block would have.
Story KeepTogether::split(const PdfDocument& document, double available_width, double available_height,
                          bool at_frame_top) {
    double used = 0;
    for (std::size_t i = 0; i < content_.size(); ++i) {
        Flowable& part = *content_[i];
        const double gap = i > 0 ? content_[i - 1]->space_after() + part.space_before() : 0;
        const Size size = part.wrap(document, available_width);
        if (used + gap + size.height <= available_height + FIT_TOLERANCE) {
            used += gap + size.height;
            continue;
        }
        if (i == 0) return {};
        Story pieces = part.split(document, available_width, available_height - used - gap, at_frame_top);
        if (pieces.empty()) return {};
        Story parts;
        for (std::size_t j = 0; j < i; ++j) parts.push_back(std::move(content_[j]));
        Story rest;
        for (std::size_t p = 1; p < pieces.size(); ++p) rest.push_back(std::move(pieces[p]));
        for (std::size_t j = i + 1; j < content_.size(); ++j) rest.push_back(std::move(content_[j]));
        parts.push_back(std::move(pieces.front()));
        content_.clear();
        sizes_.clear();
        if (!continuation_) {
            for (auto& piece : rest) parts.push_back(std::move(piece));
            return parts;
        }
        rest.insert(rest.begin(), continuation_());
        parts.push_back(std::make_unique<KeepTogether>(std::move(rest), continuation_));
        return parts;
    }
    return {};
}

bool KeepTogether::standard_fonts_suffice() const {
    for (const auto& part : content_)
        if (!part->standard_fonts_suffice()) return false;
    return true;
}

void KeepTogether::draw(PageCanvas& canvas, double x, double top) const {
    double y = top;
    for (std::size_t i = 0; i < content_.size() && i < sizes_.size(); ++i) {
        if (i > 0) y += content_[i - 1]->space_after() + content_[i]->space_before();
        const double offset = aligned_offset(content_[i]->placement(), width_, sizes_[i].width);
        content_[i]->draw(canvas, x + offset, y);
        y += sizes_[i].height;
    }
}

double KeepTogether::space_before() const { return content_.empty() ? 0 : content_.front()->space_before(); }
double KeepTogether::space_after() const { return content_.empty() ? 0 : content_.back()->space_after(); }

}  // namespace proviantor::layout

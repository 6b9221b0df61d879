/*
 * Places a story on pages and then draws it. PageFlow takes flowables from the front of a queue
 * and wraps each to the frame width. It places a flowable that fits the room left on the page, or
 * else splits it and puts the pieces back at the front, or moves it to a new page. Each placement
 * records its page, x and top. Page numbers only rise, so the placements come out in page order.
 * lay_out then adds the PDF pages one by one, draws each page's placements and finally its page
 * number.
 */
#include "print/page_flow.h"

#include "print/keep_together.h"

#include <deque>
#include <optional>

namespace proviantor::layout {

namespace {

class PageFlow {
public:
    // For A4 with the list's margins, frame_left is mm(16)+6 ≈ 51.35, frame_top mm(6)+6 ≈ 23.01,
    // frame_bottom 841.89−45.35−6 ≈ 790.54 and frame_width 595.28−90.71−12 ≈ 492.57.
    PageFlow(PdfDocument& document, const PageGeometry& geometry)
        : document_(document),
          frame_left_(geometry.margins.left + geometry.frame_padding),
          frame_top_(geometry.margins.top + geometry.frame_padding),
          frame_bottom_(geometry.height - geometry.margins.bottom - geometry.frame_padding),
          frame_width_(geometry.width - geometry.margins.left - geometry.margins.right - 2 * geometry.frame_padding) {}

    std::vector<Placement> run(Story story) {
        // A deque lets the pieces of a split go back in front of the remaining flowables, keeping
        // the story's order.
        std::deque<std::unique_ptr<Flowable>> queue(std::make_move_iterator(story.begin()),
                                                    std::make_move_iterator(story.end()));
        // Page 1 is counted before the first flowable.
        new_page();
        while (!queue.empty()) {
            std::unique_ptr<Flowable> next = std::move(queue.front());
            queue.pop_front();
            flow(std::move(next), queue);
        }
        return std::move(placements_);
    }

    int page_count() const { return page_number_; }

private:
    void flow(std::unique_ptr<Flowable> flowable, std::deque<std::unique_ptr<Flowable>>& queue) {
        // Space before is dropped at the top of a frame.
        const double gap = at_top_ ? 0 : flowable->space_before();
        const Size size = flowable->wrap(document_, frame_width_);
        const double room = frame_bottom_ - y_;
        // With y_ at 700 and frame_bottom at 790.54 the room is 90.54, so a 10-point gap and an
        // 80-point height still fit.
        if (gap + size.height <= room + FIT_TOLERANCE) {
            place(std::move(flowable), gap, size);
            return;
        }
        if (auto* block = dynamic_cast<KeepTogether*>(flowable.get())) {
            // A block that a page holds starts the next page. One taller than a page begins here,
            // cut where its parts allow; where they do not, on the next page.
            if (!at_top_ && size.height <= frame_bottom_ - frame_top_ + FIT_TOLERANCE) {
                new_page();
                queue.push_front(std::move(flowable));
                return;
            }
            // The block is cut for the room below the gap. Its pieces flow next, and the first of
            // them was cut to fit that room.
            if (Story pieces = block->split(document_, frame_width_, room - gap, at_top_); !pieces.empty()) {
                push_front(std::move(pieces), queue);
            } else if (!at_top_) {
                new_page();
                queue.push_front(std::move(flowable));
            } else {
                push_front(block->take_content(), queue);  // not even its start fits a page: its parts flow
            }
            return;
        }
        Story pieces = flowable->split(document_, frame_width_, room - gap, at_top_);
        if (!pieces.empty()) {
            push_front(std::move(pieces), queue);
        } else if (!at_top_) {
            new_page();
            queue.push_front(std::move(flowable));
        } else {
            // Taller than a page and not to be cut: it runs over the foot of its own page.
            place(std::move(flowable), gap, size);
        }
    }

    // Pushing from the last piece back leaves the first piece at the front.
    static void push_front(Story pieces, std::deque<std::unique_ptr<Flowable>>& queue) {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) queue.push_front(std::move(*it));
    }

    // y_ moves past the height and the space after. The next flowable's space before then adds to
    // it, unless a new page resets y_.
    void place(std::unique_ptr<Flowable> flowable, double gap, Size size) {
        const double top = y_ + gap;
        const double x = frame_left_ + aligned_offset(flowable->placement(), frame_width_, size.width);
        y_ = top + size.height + flowable->space_after();
        at_top_ = false;
        placements_.push_back(Placement{std::move(flowable), page_number_, x, top, size});
    }

    // Only counts the page and resets the frame; lay_out adds the PDF page later.
    void new_page() {
        ++page_number_;
        y_ = frame_top_;
        at_top_ = true;
    }

    PdfDocument& document_;
    const double frame_left_;
    const double frame_top_;
    const double frame_bottom_;
    const double frame_width_;

    int page_number_ = 0;
    double y_ = 0;
    bool at_top_ = true;
    std::vector<Placement> placements_;
};

// The frame is worked out as in PageFlow, and the text is centred under it, its baseline
// baseline_above_edge above the bottom edge.
void draw_page_number(PageCanvas& canvas, const PageGeometry& geometry, const PageNumbers& numbers, int page,
                      int pages) {
    const std::string text = numbers.text(page, pages);
    const ParagraphStyle& style = numbers.style;
    const double width = canvas.document().text_width(style.face, style.size, text);
    const double frame_left = geometry.margins.left + geometry.frame_padding;
    const double frame_width = geometry.width - geometry.margins.left - geometry.margins.right - 2 * geometry.frame_padding;
    canvas.text(frame_left + aligned_offset(Align::Center, frame_width, width),
                geometry.height - numbers.baseline_above_edge, style.face, style.size, style.color, text);
}

}  // namespace

// The pages are drawn one after the other once the flow has placed everything, so that each page
// can say how many there are.
std::vector<Placement> lay_out(PdfDocument& document, const PageGeometry& geometry, Story story,
                               const PageNumbers* numbers) {
    PageFlow flow(document, geometry);
    std::vector<Placement> placements = flow.run(std::move(story));
    const int pages = flow.page_count();
    std::size_t next = 0;
    for (int page = 1; page <= pages; ++page) {
        PageCanvas canvas(document, document.add_page(geometry.width, geometry.height), geometry.height);
        // Placements are in page order, so one pass over them with `next` serves every page.
        for (; next < placements.size() && placements[next].page == page; ++next) {
            const Placement& placed = placements[next];
            placed.flowable->draw(canvas, placed.x, placed.top);
        }
        // A single page gets no number.
        if (numbers && pages > 1) draw_page_number(canvas, geometry, *numbers, page, pages);
    }
    return placements;
}

}  // namespace proviantor::layout

#include "row_widgets.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRawFont>

#include <vector>

namespace proviantor {

namespace {

const QColor RING_COLOR(0x88, 0x88, 0x88);  // the entry's ring, the same in both appearances
constexpr int RING = 1;
constexpr int ENTRY_PAD_X = 2;
constexpr int ENTRY_PAD_Y = 3;

}  // namespace

RowFrame::RowFrame(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

QColor RowFrame::bg() const { return palette().color(QPalette::Window); }

void RowFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect().adjusted(PAD_X, PAD_Y, -PAD_X, -PAD_Y), bg());
}

int char_width(const QFont& font, int chars) {
    return chars * QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
}

namespace {

// What a row label measures of its font once: the font's own glyphs (without fallback fonts) and
// the height of one line of text drawn with them, laid out as QLabel lays it out.
struct LineMeasure {
    QFont font;
    int ascent, descent, leading;
    QRawFont own_glyphs;
    std::optional<int> height;
};

// True when the text is one line that the font draws with glyphs of its own: characters of the
// common and Latin scripts that the font has, without line breaks, control or format characters.
bool one_line_of_own_glyphs(const QString& text, const QRawFont& own_glyphs) {
    if (text.isEmpty()) return false;
    for (const QChar ch : text) {
        switch (ch.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        if (ch.script() > QChar::Script_Latin || !own_glyphs.supportsCharacter(ch)) return false;
    }
    return true;
}

// A few fonts: the row fonts at the current scale. Emptied while the application still exists,
// before the fonts lose their font engines.
std::vector<LineMeasure> measured_fonts;
bool emptied_with_application = false;

void forget_measured_fonts() {
    measured_fonts.clear();
    emptied_with_application = false;
}

const LineMeasure& line_measure(const QFont& font, const QFontMetrics& metrics) {
    std::vector<LineMeasure>& measured = measured_fonts;
    for (const LineMeasure& m : measured)
        if (m.ascent == metrics.ascent() && m.descent == metrics.descent() && m.leading == metrics.leading() &&
            m.font == font)
            return m;
    LineMeasure m{font, metrics.ascent(), metrics.descent(), metrics.leading(), QRawFont::fromFont(font), {}};
    const QString probe = QStringLiteral("0");
    if (one_line_of_own_glyphs(probe, m.own_glyphs))
        m.height = metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, probe).height();
    constexpr std::size_t MAX_FONTS = 32;
    if (measured.size() == MAX_FONTS) measured.clear();
    if (!emptied_with_application) {
        qAddPostRoutine(forget_measured_fonts);
        emptied_with_application = true;
    }
    measured.push_back(std::move(m));
    return measured.back();
}

}  // namespace

RowLabel::RowLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

std::optional<QSize> RowLabel::single_line_hint() const {
    // Only the plain fixed-width label of the rows; a wider text than the width gets the fixed
    // width here too, which is all that a layout gives it.
    if (minimumWidth() != maximumWidth() || textFormat() != Qt::PlainText || wordWrap() || indent() > 0 ||
        margin() != 0 || frameWidth() != 0 || buddy())
        return std::nullopt;
    ensurePolished();
    const LineMeasure& measure = line_measure(font(), fontMetrics());
    if (!measure.height) return std::nullopt;
    // The text is looked at once until it or the font changes.
    if (!checked_text_ || !checked_text_->isSharedWith(text()) || checked_font_ != font()) {
        checked_text_ = text();
        checked_font_ = font();
        own_glyphs_only_ = one_line_of_own_glyphs(*checked_text_, measure.own_glyphs);
    }
    if (!own_glyphs_only_) return std::nullopt;
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), *measure.height + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

QSize RowLabel::sizeHint() const {
    if (const auto hint = single_line_hint()) return *hint;
    return QLabel::sizeHint();
}

QSize RowLabel::minimumSizeHint() const {
    if (const auto hint = single_line_hint()) return *hint;
    return QLabel::minimumSizeHint();
}

RowLabel* fixed_width_label(QWidget* parent, const QString& text, const QFont& font, int width_chars) {
    auto* label = new RowLabel(text, parent);
    label->setProperty("clipsText", true);  // a longer text clips at the right edge
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFixedWidth(char_width(font, width_chars) + 2);
    return label;
}

RowEntry::RowEntry(QWidget* parent, const QFont& font, int width_chars) : QLineEdit(parent) {
    setFont(font);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(RING + ENTRY_PAD_X, RING + ENTRY_PAD_Y, RING + ENTRY_PAD_X, RING + ENTRY_PAD_Y);
    setFixedWidth(char_width(font, width_chars) + 2 * (RING + ENTRY_PAD_X) + 4);
    connect(this, &QLineEdit::returnPressed, this, &RowEntry::committed);
}

void RowEntry::fit_text(const QString& text) {
    const int needed = QFontMetrics(font()).horizontalAdvance(text) + 2 * (RING + ENTRY_PAD_X) + 4;
    if (needed > width()) setFixedWidth(needed);
}

void RowEntry::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
    // The entry's own context menu takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) emit committed();
}

void RowEntry::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void RowEntry::paintEvent(QPaintEvent* event) {
    // The entry's own fill; painting it here keeps the field out of the opaque-widget bookkeeping
    // that slows down building and throwing away long lists.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
    QLineEdit::paintEvent(event);
    // The grey ring while the field does not have the focus; with the focus, a ring in the text
    // colour, which stands out from the row in both appearances.
    QPainter p(this);
    p.setPen(hasFocus() ? palette().color(QPalette::Text) : RING_COLOR);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace proviantor

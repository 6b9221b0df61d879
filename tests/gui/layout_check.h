#pragma once
// A check of a window's layout as the user sees it: no text cut, no two controls covering each
// other, every control inside its window or inside a scroll area that reaches it, no sideways
// scrolling, and the window inside the screen's available area. Each fault names the widget,
// its text and its rectangle.

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace proviantor::test_support {

// The property that marks a label whose text may clip at its right edge (the fixed-width labels
// of the list rows).
inline constexpr const char* CLIPS_TEXT = "clipsText";

QStringList layout_faults(const QWidget* window, const QRect& available);

}  // namespace proviantor::test_support

#pragma once
// Font set-up ahead of the first print: fontconfig reads its font list and Pango loads the fonts
// of every script once, which takes about a second. A program calls this off its event thread
// once its window is shown, so that its first print of names in other scripts is quick.

namespace proviantor {

// Lays out and writes a line in each script and face of the printed lists into a PDF that is
// thrown away. Safe to call on any thread, also while a list prints (which then waits for it).
void warm_up_print_fonts();

}  // namespace proviantor

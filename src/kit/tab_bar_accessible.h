#pragma once
// What screen readers see of a kit TabBar: a page tab list named by the bar's accessible name,
// with one page tab per tab that says whether it is the selected one and whose action "Press"
// shows its page, followed by the arrow buttons while they show. (Qt 6.4's own interface names
// the list after its current tab and leaves the selected state out.)

namespace proviantor::kit {

// Makes every TabBar such a list; once per program, called by TabView itself.
void install_tab_bar_accessibility();

}  // namespace proviantor::kit

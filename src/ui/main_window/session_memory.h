#pragma once

namespace lumivex {

class MainWindow;

// "Ansicht" -> "Sitzung merken" (on by default, kept in the viewer's
// settings): the viewer remembers, after each load, the database and
// project, the channel, the view, the interval, the period (session_state.h)
// and the window geometry. At the next start with the same database it opens
// that project without the project selection and shows it as it was left; a
// project opened without a remembered session shows its first look (the
// last 7 days of its data at 10 minutes). Off, the start and every project
// opening are as without it. Installed by main() before formLoad.
void installSessionMemory(MainWindow& w);

}  // namespace lumivex

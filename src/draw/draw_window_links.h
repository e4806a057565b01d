#pragma once

#include <functional>

namespace draw {

class DrawWindow;

// A draw window is made by the game preparation, below the program's window
// registry; the program sets at start-up how a new draw window is joined to
// its audience screen.
void setDrawWindowLinker(std::function<void(DrawWindow &)> linker);
// Called once for each draw window made, before it is shown.
void linkNewDrawWindow(DrawWindow &window);

} // namespace draw

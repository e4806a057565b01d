/*
 * Holds one process-wide linker function, replaced by setDrawWindowLinker, and runs it on each new
 * draw window when set; otherwise linking does nothing.
 */
#include "draw/draw_window_links.h"

namespace draw {

namespace {
std::function<void(DrawWindow &)> &drawWindowLinker()
{
    static std::function<void(DrawWindow &)> linker;
    return linker;
}
} // namespace

void setDrawWindowLinker(std::function<void(DrawWindow &)> linker)
{
    drawWindowLinker() = std::move(linker);
}

void linkNewDrawWindow(DrawWindow &window)
{
    if (drawWindowLinker())
        drawWindowLinker()(window);
}

} // namespace draw

/*
 * Reads the shared display scaling, falling back to 100 when it is zero or negative.
 */
#include "draw/display_scaling.h"

#include "shell/shared_values.h"

namespace draw {

int MltDpiRectFct()
{
    const int dpi = sharedValues().DPI_INT;
    return dpi > 0 ? dpi : 100;
}

int CorrectifDpi(int ValOrigine)
{
    return ValOrigine;
}

} // namespace draw

#pragma once

// The display-scaling pair of the draw windows.
namespace draw {

// The main window's display scaling in percent (`DPI_INT`), 100 when unset.
int MltDpiRectFct();

// A page length corrected for the display scaling. Pages are laid out in
// hundredths of a millimetre and Qt scales the screen itself, so a length is
// returned unchanged: multiplying it pushed a 150 % card past its page.
int CorrectifDpi(int ValOrigine);

} // namespace draw

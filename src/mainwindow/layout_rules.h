#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The arithmetic of the main window and of its options, apart from any widget:
// the window applies what these give. Divisions drop the remainder toward
// zero, as the layout was designed with.
namespace layoutrules {

// Display-scaling correction from the applied dots per inch: 120, 144 and 192
// give 125, 150 and 200; anything else 100.
int dpiFromAppliedDpi(int appliedDpi);
// The correction typed by the user: the whole number, 100 when it is not one.
int dpiFromTypedText(const QString &text);

// Font size of the five standard buttons that shrink on narrow windows: 10
// above 1000 pixels, 8 below, the current size at exactly 1000.
int standardButtonFontSize(int windowWidth, int currentSize);

// Widths of the standard-buttons layout, from the width of the distribution
// group (`sGroupBox5`) and of the row panel (`sPanel16`).
struct StandardWidths {
    int halfButton;  // two buttons side by side in a group
    int topGroup;    // the raffle and play groups
    int thirdButton; // three buttons side by side
    int manualGroup; // the second manual-game group
};
StandardWidths standardWidths(int groupBox5Width, int panel16Width);

// Left edge that centres a child of width `own` in a container.
int centredLeft(int containerWidth, int own);

// The tiles take nine tenths of the centre, centred; their top sits a third of
// the free height down.
struct TilePlacement {
    int left;
    int width;
};
TilePlacement tilePlacement(int centreWidth);
int thirdDown(int containerHeight, int ownHeight);

// The block of four numbered panels of the intermediate layout, from the size
// of its container (`PnlContOuv`).
struct IntermediateBlock {
    int h, w, m, q; // block height and width, spacing unit, panel unit
    int left, top;  // where the block goes first
    int finalWidth; // its width once the panels are placed
};
IntermediateBlock intermediateBlock(int containerWidth, int containerHeight);
// Width of each numbered panel inside a block of `blockWidth`, with the panels'
// margin.
int numberedPanelWidth(int blockWidth, int panelMargin);
// Tops of the upper and lower link labels inside a panel body of height
// `bodyHeight`, from the fixed height of a link label.
struct LinkTops {
    int upper, lower;
};
LinkTops linkTops(int bodyHeight, int linkHeight);

// Sizes of the lotto draw window written at a first run: the screen width,
// the height less 25, and six tenths of the width for its number panel.
struct DrawWindowSizes {
    QString width, height, panel;
};
DrawWindowSizes firstRunDrawSizes(QSize screen);

} // namespace layoutrules

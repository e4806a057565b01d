/*
 * Pure integer arithmetic for the main window's layout: each result depends only on the arguments,
 * with no shared state, and integer division drops the remainder.
 */
#include "mainwindow/layout_rules.h"

namespace layoutrules {

int dpiFromAppliedDpi(int appliedDpi)
{
    switch (appliedDpi) {
    case 120:
        return 125;
    case 144:
        return 150;
    case 192:
        return 200;
    default:
        return 100;
    }
}

int dpiFromTypedText(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 100;
}

int standardButtonFontSize(int windowWidth, int currentSize)
{
    if (windowWidth > 1000)
        return 10;
    if (windowWidth < 1000)
        return 8;
    return currentSize;
}

StandardWidths standardWidths(int groupBox5Width, int panel16Width)
{
    StandardWidths s;
    s.halfButton = (groupBox5Width - 160) / 2;
    s.topGroup = (panel16Width - 40) / 2;
    s.thirdButton = (groupBox5Width - 90) / 3;
    s.manualGroup = panel16Width / 2;
    return s;
}

int centredLeft(int containerWidth, int own)
{
    return containerWidth / 2 - own / 2;
}

TilePlacement tilePlacement(int centreWidth)
{
    // Example: a centre width of 1005 gives width 900 and left 52, since (1005 - 900) / 2 = 52.
    const int width = (centreWidth / 10) * 9;
    return {(centreWidth - width) / 2, width};
}

int thirdDown(int containerHeight, int ownHeight)
{
    return (containerHeight - ownHeight) / 3;
}

IntermediateBlock intermediateBlock(int containerWidth, int containerHeight)
{
    IntermediateBlock b;
    b.h = containerHeight * 45 / 100;
    b.w = containerWidth * 90 / 100;
    // Container 1000x800: h=360, w=900, m=41400/10000=4, q=(900-20)/4=220, left=50,
    // top=(800-360)/3=146, finalWidth=880+20=900.
    b.m = b.h * 115 / 10000;
    b.q = (b.w - 5 * b.m) / 4;
    b.left = containerWidth / 2 - b.w / 2;
    b.top = (containerHeight - b.h) / 3;
    b.finalWidth = 4 * b.q + 5 * b.m;
    return b;
}

int numberedPanelWidth(int blockWidth, int panelMargin)
{
    return (blockWidth - 5 * panelMargin) / 4;
}

LinkTops linkTops(int bodyHeight, int linkHeight)
{
    const int c = bodyHeight / 2;
    const int a = linkHeight * 80 / 100;
    // Body 200 and link 20: c=100, a=16, upper=100-32=68, lower=116.
    return {c - 2 * a, c + a};
}

DrawWindowSizes firstRunDrawSizes(QSize screen)
{
    return {QString::number(screen.width()), QString::number(screen.height() - 25),
            QString::number((screen.width() / 10) * 6)};
}

} // namespace layoutrules

/*
 * Finds the rectangle for a card's barcode and lists what the code must avoid on a page.
 * obstaclesOf turns the page's drawing operations into rectangles and skips those that enclose the
 * card's frame. place then sets the code's column from the corner and gets from freeSpans the
 * vertical gaps in that column that clear the obstacles and the paper margins. It picks the gap at
 * or nearest the card's edge and fits the code in it, outside the card when it can.
 */
#include "printing/barcode_placement.h"

#include "printing/page_document.h"

#include <QFontMetricsF>

#include <algorithm>
#include <climits>
#include <cmath>

namespace barcodeplace {

namespace {

struct Span {
    int top, bottom;
};

// The free vertical spans of the code's column, top to bottom.
std::vector<Span> freeSpans(int left, int right, int pageHeight,
                            const std::vector<QRect> &obstacles)
{
    std::vector<Span> taken;
    for (const QRect &r : obstacles) {
        // Only obstacles within kClearance of the column count, and each one's span grows by
        // kClearance above and below.
        if (r.left() >= right + kClearance || r.right() + 1 <= left - kClearance)
            continue;
        taken.push_back({r.top() - kClearance, r.bottom() + 1 + kClearance});
    }
    // These sentinel spans block everything within kPaperMargin of the paper's top and bottom, so
    // every free span lies inside the printable height.
    taken.push_back({INT_MIN / 2, kPaperMargin}); // the paper's unprinted edges
    taken.push_back({pageHeight - kPaperMargin, INT_MAX / 2});
    std::sort(taken.begin(), taken.end(),
              [](const Span &a, const Span &b) { return a.top < b.top; });
    std::vector<Span> free;
    // Sorted by top, the sweep records a gap wherever the next span starts past the furthest
    // bottom reached so far, and overlapping spans merge. Example with page height 29100: taken
    // spans {edge,400}, {1000,2000}, {1500,2600} and {28700,edge} give free spans {400,1000} and
    // {2600,28700}.
    int reached = taken.front().bottom;
    for (const Span &s : taken) {
        if (s.top > reached)
            free.push_back({reached, s.top});
        reached = std::max(reached, s.bottom);
    }
    return free;
}

} // namespace

std::optional<Placement> place(BarcodeCorner corner, const QRect &frame, int leftInset,
                               int pageWidth, int pageHeight, const std::vector<QRect> &obstacles)
{
    if (corner == BarcodeCorner::None)
        return std::nullopt;
    const bool onLeft = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::BottomLeft;
    const bool onTop = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::TopRight;
    // A right corner starts 4500 units left of the frame's right edge. Either way the column is
    // then pushed inside the paper margins. A page narrower than kWidth plus both margins gives no
    // placement.
    int left = onLeft ? frame.left() + leftInset : frame.right() + 1 - 45 * 100;
    left = std::min(left, pageWidth - kPaperMargin - kWidth);
    left = std::max(left, kPaperMargin);
    const int right = left + kWidth;
    if (right > pageWidth - kPaperMargin)
        return std::nullopt;

    const std::vector<Span> spans = freeSpans(left, right, pageHeight, obstacles);
    const int edge = onTop ? frame.top() : frame.bottom() + 1;
    // The span at the card's edge; else the nearest one past the card's own
    // parts on that side (never one beyond another card).
    const Span *chosen = nullptr;
    for (const Span &s : spans)
        if (s.top <= edge && edge <= s.bottom)
            chosen = &s;
    // The spans run top to bottom. Above the card, the loop keeps overwriting and ends on the
    // nearest span within kOwnReach. Below the card, it keeps the first one.
    if (!chosen) {
        for (const Span &s : spans) {
            if (onTop && s.bottom < edge && s.bottom >= edge - kOwnReach)
                chosen = &s; // the last one above
            if (!onTop && s.top > edge && s.top <= edge + kOwnReach && !chosen)
                chosen = &s; // the first one below
        }
    }
    if (!chosen)
        return std::nullopt;

    // Outside the card, against its edge, when that leaves 5 mm of bars
    // (shorter bars where the space is tight); else anywhere in the span,
    // into the card's own margin.
    const int outsideTop = onTop ? chosen->top : std::max(chosen->top, edge + 40);
    const int outsideBottom = onTop ? std::min(chosen->bottom, edge - 70) : chosen->bottom;
    int top, height;
    if (outsideBottom - outsideTop - kDigits >= kMinBars) {
        height = std::min(kFullHeight, outsideBottom - outsideTop);
        top = onTop ? outsideBottom - height : outsideTop;
    } else if (onTop) {
        const int bottom = std::min(chosen->bottom, std::max(edge - 70, chosen->top + kFullHeight));
        height = std::min(kFullHeight, bottom - chosen->top);
        top = bottom - height;
    } else {
        top = std::max(chosen->top, std::min(edge + 40, chosen->bottom - kFullHeight));
        height = std::min(kFullHeight, chosen->bottom - top);
    }
    if (height - kDigits < kMinBars)
        return std::nullopt;
    return Placement{QRect(left, top, kWidth, height), height - kDigits};
}

std::vector<QRect> obstaclesOf(const PageDocument &doc, const Page &page, const QRect &ownFrame)
{
    std::vector<QRect> out;
    out.reserve(page.ops.size());
    // Corners may come in either order, and the far ones are made one less for QRect. A rectangle
    // that holds the whole ownFrame is skipped.
    const auto add = [&](int l, int t, int r, int b) {
        const QRect rect(QPoint(std::min(l, r), std::min(t, b)),
                         QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
        if (!rect.contains(ownFrame))
            out.push_back(rect);
    };
    for (const DrawOp &op : page.ops) {
        switch (op.kind) {
        case DrawOp::Rectangle: {
            // A rectangle counts when it has a pen or a filled brush. A pen widens it by half its
            // width on every side.
            const bool framed = op.pen.style != Qt::NoPen;
            if (framed || !op.brush.clear) {
                const int half = framed ? op.pen.width / 2 : 0;
                add(op.a[0] - half, op.a[1] - half, op.a[2] + half, op.a[3] + half);
            }
            break;
        }
        case DrawOp::Line: {
            // A line takes at least 1 unit on each side, so a hairline still blocks.
            const int half = std::max(1, op.pen.width / 2);
            add(std::min(op.a[0], op.a[2]) - half, std::min(op.a[1], op.a[3]) - half,
                std::max(op.a[0], op.a[2]) + half, std::max(op.a[1], op.a[3]) + half);
            break;
        }
        case DrawOp::TextInRect:
            if (!op.text.isEmpty())
                add(op.a[0], op.a[1], op.a[2], op.a[3]);
            break;
        case DrawOp::TextAt:
            // Text in a font index out of range is left out. Unturned text is measured from its
            // anchor rightwards and downwards with the page font.
            if (!op.text.isEmpty() && op.font >= 0 && op.font < doc.fonts().size()) {
                const QFontMetricsF fm(pageFont(doc.fonts().at(op.font)));
                const int w = int(std::ceil(fm.horizontalAdvance(op.text)));
                const int h = int(std::ceil(fm.height()));
                if (op.angle == 0) {
                    add(op.a[0], op.a[1], op.a[0] + w, op.a[1] + h);
                } else {
                    // Turned text: the square its line can sweep.
                    const int reach = w + h;
                    add(op.a[0] - reach, op.a[1] - reach, op.a[0] + reach, op.a[1] + reach);
                }
            }
            break;
        case DrawOp::Picture:
        case DrawOp::KindCount:
            break;
        }
    }
    return out;
}

} // namespace barcodeplace

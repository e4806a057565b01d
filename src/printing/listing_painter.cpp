/*
 * Lays listings out on the print engine's preview document. listingRows picks the rows from the
 * print code. EnvoiTab paints them one per line in Arial under a framed heading, and repeats that
 * heading on each new portrait page.
 */
#include "printing/listing_painter.h"

#include "printing/print_engine.h"

QStringList listingRows(const QStringList &Lst, const QString &CdImp)
{
    if (CdImp != QLatin1String(ListingCode::Result))
        return Lst;
    QStringList rows;
    // Integer division drops a trailing incomplete group: 19 items give groups = 2, so rows are
    // items 0–7 and 8–15, and the last three items are not printed.
    const qsizetype groups = Lst.size() / 8;
    rows.reserve(groups);
    for (qsizetype i = 0; i < groups; ++i)
        rows.append(Lst.mid(i * 8, 8).join(QLatin1Char('\t')));
    return rows;
}

void EnvoiTab(PrintEngine &engine, const QStringList &Lst, const QString &CdImp,
              const QString &InfComp)
{
    using L = ListingLayout;
    PageDocument &doc = engine.PrintPreview();
    doc.setOrientation(QPageLayout::Portrait);
    doc.BeginDoc();
    PageCanvas &canvas = doc.Canvas();
    canvas.font.name = QStringLiteral("Arial");
    canvas.font.size = L::kFontSize;
    canvas.brush.clear = true;
    const int h = canvas.TextHeight(QStringLiteral("W"));
    const int firstRow = L::kFirstRowBase + h + 2;

    auto heading = [&] {
        canvas.FrameRect(L::kHeadLeft, L::kHeadTop, L::kHeadRight, L::kHeadBottom);
        canvas.TextRect(L::kHeadLeft, L::kHeadTop, L::kHeadRight, L::kHeadBottom, InfComp);
    };

    heading();
    int y = firstRow;
    const QStringList rows = listingRows(Lst, CdImp);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Page break before a row that no longer fits, so that no page is
        // left with its heading only.
        if (y > L::kPageEnd) {
            doc.NewPage();
            heading();
            y = firstRow;
        }
        canvas.TabbedTextOut(L::kRowLeft, y, rows[i], L::kTabWidth, L::kTabOrigin);
        // Rows are one text height plus two units apart, the same step that places the first row
        // below the heading base.
        y += h + 2;
    }
    doc.EndDoc();
}

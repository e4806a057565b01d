#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

class PageDocument;
struct DrawOp;

namespace printtest {
// Page sizes of a PDF file in points, read with pdfinfo; empty when it fails.
QList<QSizeF> pdfPageSizes(const QString &file);
// Rasterises one page (from 1) of a PDF at `dpi` with pdftoppm.
QImage rasterisePdfPage(const QString &file, int page, int dpi);
// Renders one page (from 0) of a document at `dpi` through the preview path.
QImage renderAt(const PageDocument &doc, int index, int dpi);
// Bounding box of the pixels darker than mid-grey.
QRect darkBounds(const QImage &img);
// Where the ink of text operation `op` of page `index` falls when it is drawn
// alone and unclipped, in page units; a null rectangle when it leaves none.
// A text cut at its box's edges shows ink beyond them.
QRect inkOfText(const PageDocument &doc, int index, const DrawOp &op, int dpi = 150);
} // namespace printtest

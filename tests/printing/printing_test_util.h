#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

class PageDocument;

namespace printtest {
// Page sizes of a PDF file in points, read with pdfinfo; empty when it fails.
QList<QSizeF> pdfPageSizes(const QString &file);
// Rasterises one page (from 1) of a PDF at `dpi` with pdftoppm.
QImage rasterisePdfPage(const QString &file, int page, int dpi);
// Renders one page (from 0) of a document at `dpi` through the preview path.
QImage renderAt(const PageDocument &doc, int index, int dpi);
// Bounding box of the pixels darker than mid-grey.
QRect darkBounds(const QImage &img);
} // namespace printtest

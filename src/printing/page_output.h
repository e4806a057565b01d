#pragma once

#include <QString>

class PageDocument;
class QPainter;
class QPrinter;
class QRect;

// The one renderer of the page document: the screen preview, thumbnails, the
// printer and the PDF export all draw a page through renderPage, so what is
// printed is what was previewed.

// Draws page `index` (from 0) so that the whole paper fills `target`, in the
// painter's current coordinates (device pixels of a widget, an image, a
// printer page).
void renderPage(QPainter &painter, const PageDocument &doc, int index, const QRect &target);

// Prints pages `fromPage` to `toPage` (from 1, clamped to the document) on a
// printer set to full page: positions are measured from the paper's edge.
// Each page goes out on its own paper size and orientation. Nothing is
// printed for a document without pages. False when the printer failed.
bool printPages(QPrinter &printer, const PageDocument &doc, int fromPage, int toPage);

enum class PdfResult { Written, NothingToExport, Failed };

// Writes every page to a PDF file, one PDF page per document page at the
// page's size and orientation. The file is replaced only once complete; a
// document without pages writes nothing. `error` receives the reason of a
// failure.
PdfResult SaveAsPDF(const PageDocument &doc, const QString &fileName, QString *error = nullptr,
                    const QString &title = QString());

#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class PageCanvas;
class PrintEngine;

// The two poster sizes, each drawn by one routine that the designer's preview
// and the print window's painters share, so that what is printed is what the
// preview showed. `ValSl` holds the poster's slots (see models/poster_file.h).

// A slot that should hold a number (a font, colour or size) holds none: the
// painting stops and the user is told which band.
class PosterSlotError : public std::runtime_error {
public:
    PosterSlotError(const QString &band, const QString &value);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Small poster (90 x 120 mm) with its top-left corner at (x, y), page units.
void drawSmallPoster(PageCanvas &canvas, const QStringList &ValSl, int x = 0, int y = 0);
// Large poster over a whole A4 portrait page.
void drawLargePoster(PageCanvas &canvas, const QStringList &ValSl);

// Where the small posters go on a portrait page, four to a page.
struct SmallPosterLayout {
    static constexpr int kWidth = 9000, kHeight = 12000;
    static constexpr int kSlotX[4] = {1500, 10500, 1500, 10500};
    static constexpr int kSlotY[4] = {3000, 3000, 15000, 15000};
    static constexpr int kCropPen = 20; // 0.2 mm
};

// `QteP` identical small posters, four a page, with crop marks.
void FormCreatePlanAff(PrintEngine &engine, const QStringList &ValSl, int QteP);
// `QteP` identical large posters, one a page.
void FormCreatePlanAffGrd(PrintEngine &engine, const QStringList &ValSl, int QteP);

/*
 * Converts the number grid's look between colour and font values and the texts they are stored as,
 * and derives the fills, strip text and geometry the grids and number places are drawn with.
 * readGridLook and writeGridLook pass every setting through a key that lookName builds from the
 * game kind, so lotto and bingo keep separate sets, with colours travelling as decimal BGR text.
 * cellState and lastNumberKey classify a cell against the drawn list, and the colour functions map
 * that state to a fill. The size and placement helpers are plain arithmetic on a panel size and
 * hold no state.
 */
#include "draw/grid_presentation.h"

#include "draw/draw_options.h"
#include "platform/settings_store.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>

namespace draw {

namespace {

// Builds the per-kind key from an ASCII base name, so the same base gives different keys for lotto
// and bingo.
QString lookName(GameKind kind, const char *base)
{
    return gridLookName(kind, QString::fromLatin1(base));
}

} // namespace

QString storedColour(const QColor &colour)
{
    return QString::number(bgrFromColour(colour));
}

QColor colourFromStored(const QString &text, const QColor &fallback)
{
    bool ok = false;
    // Trimming and base 10 mean " 65535 " reads as 65535, while "-1" or hex text fails and returns
    // the fallback; the upper bound keeps the value within three colour bytes.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return fallback;
    return colourFromBgr(quint32(value));
}

GridLook readGridLook(GameKind kind)
{
    GridLook look;
    // Each colour passes its GridLook default as the fallback, so an unreadable entry keeps that
    // default instead of turning black.
    look.last = colourFromStored(LectureRegistreTexte(lookName(kind, "RGClr_Stg_Last")), look.last);
    look.rest =
        colourFromStored(LectureRegistreTexte(lookName(kind, "RGClr_Stg_Reste")), look.rest);
    look.chars =
        colourFromStored(LectureRegistreTexte(lookName(kind, "RGClr_Char_Num")), look.chars);
    look.base = colourFromStored(LectureRegistreTexte(lookName(kind, "RGClr_Stg_Base")), look.base);
    // An empty name keeps the default; a non-empty one is not checked against the installed fonts
    // here, which is why FormShow passes it through shownFontName.
    const QString font = LectureRegistreTexte(lookName(kind, "RGFnt_Stg_Name"));
    if (!font.isEmpty())
        look.fontName = font;
    // Only exactly "Y" gives bold: "y", empty text or anything else reads as not bold.
    look.bold = LectureRegistreTexte(lookName(kind, "RGFnt_Stg_BoldYN")) == QLatin1String("Y");
    return look;
}

void writeGridLook(GameKind kind, const GridLook &look, const QString &sizeText)
{
    EcritureRegistre(lookName(kind, "RGClr_Stg_Last"), storedColour(look.last));
    EcritureRegistre(lookName(kind, "RGClr_Stg_Reste"), storedColour(look.rest));
    EcritureRegistre(lookName(kind, "RGClr_Char_Num"), storedColour(look.chars));
    EcritureRegistre(lookName(kind, "RGClr_Stg_Base"), storedColour(look.base));
    // An uninstalled family is written as Tahoma, so the stored name is always one shownFontName
    // accepts.
    EcritureRegistre(lookName(kind, "RGFnt_Stg_Name"), shownFontName(look.fontName.trimmed()));
    EcritureRegistre(lookName(kind, "RGFnt_Stg_BoldYN"),
                     look.bold ? QStringLiteral("Y") : QStringLiteral("N"));
    // The size text is stored trimmed but unchecked; readGridFontSize falls back when reading it
    // back.
    EcritureRegistre(lookName(kind, "FrmsgfZ"), sizeText.trimmed());
}

int readGridFontSize(GameKind kind, int fallback)
{
    return storedPositiveNumber(LectureRegistreTexte(lookName(kind, "FrmsgfZ")), fallback);
}

void writeGridFontSize(GameKind kind, int size)
{
    EcritureRegistre(lookName(kind, "FrmsgfZ"), QString::number(size));
}

bool fontInstalled(const QString &family)
{
    const QString name = family.trimmed();
    if (name.isEmpty())
        return false;
    // The match ignores case, so "tahoma" finds "Tahoma"; the family list is scanned on every
    // call.
    for (const QString &f : QFontDatabase::families())
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString shownFontName(const QString &family)
{
    return fontInstalled(family) ? family.trimmed() : QStringLiteral("Tahoma");
}

CellState cellState(const QString &key, const QStringList &sl, const QString &lastKey)
{
    // Membership decides first: a key equal to lastKey but absent from sl is still NotDrawn.
    if (!sl.contains(key))
        return CellState::NotDrawn;
    return key == lastKey ? CellState::Last : CellState::Drawn;
}

QString lastNumberKey(GameKind kind, const QString &label10)
{
    // Bingo's "B07" becomes "07" through its last two characters; the lotto label is compared
    // whole.
    return kind == GameKind::Bingo ? label10.right(2) : label10;
}

QColor numberCellColour(GameKind kind, bool anyDrawn, bool fixed, CellState state,
                        const GridLook &look)
{
    // A fixed cell gets a default-constructed, invalid colour rather than a look colour.
    if (fixed)
        return {};
    // Before any draw, lotto cells are white whatever look.base holds; bingo cells already show
    // look.base.
    if (!anyDrawn && kind == GameKind::Lotto)
        return Qt::white;
    switch (state) {
    case CellState::NotDrawn:
        return look.base;
    case CellState::Drawn:
        return look.rest;
    case CellState::Last:
        return look.last;
    }
    return look.base;
}

QColor drawnColumnColour(bool anyDrawn, CellState state)
{
    if (!anyDrawn || state == CellState::NotDrawn)
        return Qt::white;
    return state == CellState::Last ? colourFromBgr(0xBFDFA9) : colourFromBgr(0xE8F3E2);
}

QColor boardPanelColour(bool anyDrawn, CellState state, const BoardColours &colours)
{
    // With nothing drawn, every panel takes the not-drawn colour even if its state says otherwise.
    if (!anyDrawn)
        return colours.notDrawn;
    switch (state) {
    case CellState::NotDrawn:
        return colours.notDrawn;
    case CellState::Drawn:
        return colours.drawn;
    case CellState::Last:
        return colours.last;
    }
    return colours.notDrawn;
}

QString drawnStrip(const QStringList &slNTR)
{
    QString strip;
    // Each number is prepended, so ["05","12"] gives "    12    05".
    for (const QString &n : slNTR)
        strip = QStringLiteral("    ") + n + strip;
    return strip;
}

ListAlignment drawnListAlignment(const QString &CentrageColTir)
{
    // Only exactly "F" aligns left; empty or any other text centres.
    return CentrageColTir == QLatin1String("F") ? ListAlignment::Left : ListAlignment::Centred;
}

QSize numberGridCellSize(GameKind kind, QSize panel, int rows, int columns)
{
    const int h = panel.height(), w = panel.width();
    // Bingo keeps h - h/2 and lotto h - h/3 of the height, a tenth of the width is dropped: a
    // 500x300 panel with 10 columns gives width 45, height 150 bingo or 200 lotto before dividing
    // by rows; zero rows or columns yield 0 instead of dividing by zero.
    const int usedH = kind == GameKind::Bingo ? h - h / 2 : h - h / 3;
    return QSize(columns > 0 ? (w - w / 10) / columns : 0, rows > 0 ? usedH / rows : 0);
}

QSize fullScreenGridCellSize(QSize panel)
{
    // An 800x500 panel gives cells of (800-80)/16 = 45 by (500-100)/5 = 80.
    return QSize((panel.width() - panel.width() / 10) / 16,
                 (panel.height() - panel.height() / 5) / 5);
}

void keepColumnFillingList(QTableView &list)
{
    // The header follows every change of the list's visible width, the scroll
    // bar coming or going included, hidden or not.
    list.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

PlaceGeometry numberPlaceGeometry(GameKind kind, NumberPage page, QSize panel, int labelWidth,
                                  int bands)
{
    const int W = panel.width(), H = panel.height();
    // Centres horizontally only; a width above W gives a negative left edge.
    auto centred = [W](int top, int width, int height) {
        return QRect(W / 2 - width / 2, top, width, height);
    };
    const bool bingo = kind == GameKind::Bingo;
    PlaceGeometry g;
    switch (page) {
    case NumberPage::Normal: {
        if (!bingo) {
            // Lotto's label takes half the height, centred in what the bands leave: H=600,
            // bands=100 gives h=300 and top (600-100-300)/2 = 100; qMax stops a negative top.
            // Bingo leaves the label rectangle empty.
            const int h = H * 3 / 6;
            g.label = centred(qMax(0, (H - bands - h) / 2), labelWidth, h);
        }
        g.gauge = centred(H / 8, W * 9 / 10, H / 3);
        g.wheel = centred(H / 8, W * (bingo ? 5 : 8) / 10, H * 3 / 6);
        g.wheelLineHeight = true;
        break;
    }
    case NumberPage::Grid: {
        g.gauge = centred(H / 8, W * 9 / 10, H * 2 / 3);
        if (bingo) {
            // On the grid and full-screen pages bingo's wheel sits at H/8 without following line
            // height; only the other kinds centre it vertically and set wheelLineHeight.
            g.wheel = centred(H / 8, W * 3 / 10, H * 2 / 3);
        } else {
            const int h = H * 5 / 6;
            g.wheel = centred((H - h) / 2, W * 4 / 10, h);
            g.wheelLineHeight = true;
        }
        break;
    }
    case NumberPage::FullScreen: {
        g.gauge = centred(H / 8, W * 8 / 10, H * 2 / 3);
        const int h = H * 2 / 3;
        if (bingo) {
            g.wheel = centred(H / 8, W * 3 / 10, h);
        } else {
            g.wheel = centred((H - h) / 2, W / 5, h);
            g.wheelLineHeight = true;
        }
        break;
    }
    }
    return g;
}

} // namespace draw

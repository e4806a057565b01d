#pragma once

#include "draw/draw_profile.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace draw {

// The three pages of a draw window.
enum class DrawPage {
    Normal, // TabSheet1
    Number, // TabSheet2, the full-screen number page
    Grid,   // TabSheet3, the full-screen page with the board
};

// The page commands of the draw window.
enum class PageCommand {
    OpenWithGrid,         // "Plein écran" or the full-screen picture
    PermanentWithGrid,    // "Permanent - avec Grille"
    LeaveGridPage,        // "RETOUR ECRAN PRECEDENT (Tirage)"
    PermanentWithoutGrid, // "Permanent - sans Grille"
    BackFromPermanent,    // "<< RETOUR"
    Close,                // the confirmed close
};

// What the page commands read and change.
struct PageState {
    DrawPage page = DrawPage::Normal;
    QString EtEcrNGPE = QStringLiteral("N");
    QString PMT;                // "OUI" while the permanent number page is on, then "NON"
    bool commandBar = false;    // Panel22 shown
    bool fullScreenYes = false; // "Oui" of "Plein écran" checked

    bool operator==(const PageState &) const = default;
};

enum class LogoStep { None, Load, Reset };

// One command applied: the state after it and what the window does around it.
struct PageTransition {
    PageState state;
    std::optional<QString> PleinEcr; // the value stored, if any
    LogoStep logos = LogoStep::None;
    QString logoScreen;              // "LT_PM_AL", "BG_PM_NR"...
    bool refreshBoard = false;       // MajTiragepanel
    bool refreshFullGrid = false;    // bingo: majStrGrdTir2 and RedimStrGrd2 first
    bool reapplyBlackSkin = false;   // theme 3 under "Permanent - avec Grille"
    bool boardFromLogoFile = false;  // board shown unless the logo file says "N"
    bool layOutBoard = false;        // PnlContResizeB
    bool layOutGrids = false;        // RedimStrGrd
    bool clearStatus = false;        // Label18 emptied
    bool enableCounterGroup = false; // "Animation compteur." enabled again
};

// The transition table of the pages. `numberAndGrid`: "N° et Grille"
// ticked; `theme`: the stored skin number.
PageTransition pageTransition(const PageState &from, PageCommand command, GameKind kind,
                              bool numberAndGrid, int theme);

// The screen names handed to the logo overlay: with number and grid
// ("LT_PM_AL") or the number or grid alone ("LT_PM_NR").
QString logoScreenWithGrid(GameKind kind);
QString logoScreenAlone(GameKind kind);
// The key of the logo file's "Global" section that hides the board.
QString boardVisibilityKey(GameKind kind);
// "N" hides the board; anything else, also nothing, shows it.
bool boardShownFor(const QString &stored);

// What the display does with the pages once a number is shown.
struct AfterNumberPages {
    bool act = false; // false: the pages stay as they are
    int waitMs = 0;
    std::optional<DrawPage> page; // the page shown after the wait
    QString EtEcrNGPE;            // empty: unchanged
    bool clearNumberPageLabel = false;
    bool refreshBoard = false;
};
// `automatic`: automatic draws run (their display time DelayEE applies).
AfterNumberPages afterNumberPages(const QString &PleinEcr, const QString &PMT, bool automatic,
                                  int DelayEE, bool numberAndGrid);
inline constexpr int kFullScreenDisplayMs = 1800;

// --- The board of number panels ---------------------------------------------

// The panels of the board: tag and caption ("07", bingo "B" for the letters).
struct BoardPanel {
    int tag = 0;
    QString caption;
    int number = 0; // 0 for a letter
};
QList<BoardPanel> boardPanels(GameKind kind);
// The tag of a number (lotto number + 9; bingo 1000 + 100 r + k + 1).
int boardTag(GameKind kind, int number);
// Row a and column b read from a tag.
int tagRow(GameKind kind, int tag);
int tagColumn(GameKind kind, int tag);

// One lay-out of the board in its container `PnlCont`.
struct BoardLayout {
    QRect first;        // PnlGlob as centred, before its final size
    QSize glob;         // PnlGlob's final size
    int margin = 0;     // M
    int cellHeight = 0; // Ht
    int cellWidth = 0;  // Wd
    int fontSize = 0;   // the panels' font size; the current one when unchanged
    bool notBold = false;
    int stripFontSize = 0;  // LblNumTirePE
    int bannerFontSize = 0; // PnlTextePE (and PnlTextePE_B in lotto)

    QRect cell(GameKind kind, int tag) const;
};
// `currentGlobHeight`: PnlGlob's height before (the bingo board centres by
// it); `currentFontSize`: the panels' font size before.
BoardLayout PnlContResizeB(GameKind kind, QSize PnlCont, bool numberAndGrid, int currentGlobHeight,
                           int currentFontSize);

// The strip of drawn numbers, newest first, each after four spaces.
QString boardStrip(const QStringList &slNTR);

// --- Texts -----------------------------------------------------------------

// The help notice of the full-screen page with grid, line by line.
QStringList fullScreenHelpLines();
// The design text of the banners in the current language.
QString bannerDesignText();
// The grey hint of the banner edit.
QString bannerHint();

} // namespace draw

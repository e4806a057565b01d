/*
 * Turns page commands into a new page state plus the flags for what the caller must then refresh
 * or load, and decides which page follows a drawn number and after how long. It also numbers the
 * board's cells with tags that encode row and column, lays the board out inside its panel, builds
 * the strip of drawn numbers and gives the full-screen texts. Everything here is computed from
 * arguments, so the window applies the results itself.
 */
#include "draw/full_screen_pages.h"

#include "shell/texts.h"

namespace draw {

namespace {

bool isBingoKind(GameKind kind)
{
    return kind == GameKind::Bingo;
}

} // namespace

QString logoScreenWithGrid(GameKind kind)
{
    return isBingoKind(kind) ? QStringLiteral("BG_PM_AL") : QStringLiteral("LT_PM_AL");
}

QString logoScreenAlone(GameKind kind)
{
    return isBingoKind(kind) ? QStringLiteral("BG_PM_NR") : QStringLiteral("LT_PM_NR");
}

QString boardVisibilityKey(GameKind kind)
{
    return QStringLiteral("Gr_") + logoScreenWithGrid(kind);
}

bool boardShownFor(const QString &stored)
{
    return stored != QLatin1String("N");
}

PageTransition pageTransition(const PageState &from, PageCommand command, GameKind kind,
                              bool numberAndGrid, int theme)
{
    Q_UNUSED(numberAndGrid);
    PageTransition t;
    // The new state starts as a copy of the old one, so fields a command does not set carry over.
    t.state = from;
    PageState &s = t.state;
    switch (command) {
    case PageCommand::OpenWithGrid:
    case PageCommand::PermanentWithGrid:
        s.page = DrawPage::Grid;
        s.EtEcrNGPE = QStringLiteral("G");
        t.PleinEcr = QStringLiteral("P");
        t.refreshBoard = true;
        t.refreshFullGrid = isBingoKind(kind);
        t.logos = LogoStep::Load;
        t.logoScreen = logoScreenWithGrid(kind);
        if (command == PageCommand::PermanentWithGrid) {
            // The black skin is reapplied only when theme is 3, and only for the permanent grid
            // page.
            t.reapplyBlackSkin = theme == 3;
            t.boardFromLogoFile = true;
            t.layOutBoard = true;
        }
        break;
    case PageCommand::LeaveGridPage:
        t.logos = LogoStep::Reset;
        s.page = DrawPage::Normal;
        // Leaving the grid page returns to full screen or normal page depending on whether "Oui"
        // was checked.
        t.PleinEcr = from.fullScreenYes ? QStringLiteral("O") : QStringLiteral("N");
        s.EtEcrNGPE = from.fullScreenYes ? QStringLiteral("PE") : QStringLiteral("N");
        break;
    case PageCommand::PermanentWithoutGrid:
        // Checking "Oui" stores "O" only when it was not checked yet.
        if (!from.fullScreenYes)
            t.PleinEcr = QStringLiteral("O");
        s.fullScreenYes = true;
        s.PMT = QStringLiteral("OUI");
        s.EtEcrNGPE = QStringLiteral("PE");
        s.page = DrawPage::Number;
        s.commandBar = true;
        t.clearStatus = true;
        t.layOutGrids = !isBingoKind(kind);
        t.logos = LogoStep::Load;
        t.logoScreen = logoScreenAlone(kind);
        break;
    case PageCommand::BackFromPermanent:
        s.PMT = QStringLiteral("NON");
        s.page = DrawPage::Normal;
        s.EtEcrNGPE = QStringLiteral("N");
        s.commandBar = false;
        t.enableCounterGroup = true;
        t.logos = LogoStep::Reset;
        break;
    case PageCommand::Close:
        s.page = DrawPage::Normal;
        s.EtEcrNGPE = QStringLiteral("N");
        t.PleinEcr = from.fullScreenYes ? QStringLiteral("O") : QStringLiteral("N");
        break;
    }
    return t;
}

AfterNumberPages afterNumberPages(const QString &PleinEcr, const QString &PMT, bool automatic,
                                  int DelayEE, bool numberAndGrid)
{
    AfterNumberPages after;
    // Automatic draws wait DelayEE, never below zero; hand draws wait kFullScreenDisplayMs.
    const int wait = automatic ? qMax(0, DelayEE) : kFullScreenDisplayMs;
    if (PleinEcr == QLatin1String("O")) {
        after.act = true;
        after.waitMs = wait;
        // With PMT "OUI" the permanent number page comes back, its label cleared for the next
        // number.
        if (PMT == QLatin1String("OUI")) {
            after.page = DrawPage::Number;
            after.EtEcrNGPE = QStringLiteral("PE");
            after.clearNumberPageLabel = true;
        } else {
            after.page = DrawPage::Normal;
            after.EtEcrNGPE = QStringLiteral("N");
        }
    } else if (PleinEcr == QLatin1String("P")) {
        after.act = true;
        after.waitMs = wait;
        after.refreshBoard = true;
        // With number and grid shown together, the board is refreshed but the page stays as it is.
        if (!numberAndGrid) {
            after.page = DrawPage::Grid;
            after.EtEcrNGPE = QStringLiteral("G");
        }
    }
    // Any PleinEcr other than "O" or "P" leaves act false.
    return after;
}

// --- Board -----------------------------------------------------------------------

int boardTag(GameKind kind, int number)
{
    if (!isBingoKind(kind))
        return number >= 1 && number <= 90 ? number + 9 : 0;
    if (number < 1 || number > 75)
        return 0;
    const int r = (number - 1) / 15, k = (number - 1) % 15 + 1;
    // Bingo rows of 15: number 1 is tag 1002, 16 is 1102 and 75 is 1416; column 1 of each row is
    // left for its letter.
    return 1000 + 100 * r + k + 1;
}

int tagRow(GameKind kind, int tag)
{
    return isBingoKind(kind) ? tag / 100 : tag / 10;
}

int tagColumn(GameKind kind, int tag)
{
    return isBingoKind(kind) ? tag % 100 : tag % 10;
}

QList<BoardPanel> boardPanels(GameKind kind)
{
    QList<BoardPanel> panels;
    if (!isBingoKind(kind)) {
        for (int n = 1; n <= 90; ++n)
            panels.append({boardTag(kind, n), numberText(n), n});
        return panels;
    }
    static const char *letters[5] = {"B", "I", "N", "G", "O"};
    for (int r = 0; r < 5; ++r) {
        // The letter cell takes column 1 and carries number 0; the row's numbers follow in columns
        // 2 to 16.
        panels.append({1000 + 100 * r + 1, QString::fromLatin1(letters[r]), 0});
        for (int k = 1; k <= 15; ++k) {
            const int n = 15 * r + k;
            panels.append({boardTag(kind, n), numberText(n), n});
        }
    }
    return panels;
}

QRect BoardLayout::cell(GameKind kind, int tag) const
{
    const int a = tagRow(kind, tag), b = tagColumn(kind, tag);
    const int M = margin, Ht = cellHeight, Wd = cellWidth;
    if (isBingoKind(kind))
        return QRect(M * b + Wd * (b - 1), M * (a - 9) + Ht * (a - 10), Wd, Ht);
    // Lotto rows 1 to 9 and columns 0 to 9 also start one margin in, matching the glob size of 11
    // margins and 10 cells across.
    return QRect(M * (b + 1) + Wd * b, M * a + Ht * (a - 1), Wd, Ht);
}

BoardLayout PnlContResizeB(GameKind kind, QSize PnlCont, bool numberAndGrid, int currentGlobHeight,
                           int currentFontSize)
{
    BoardLayout l;
    const int w = PnlCont.width(), h = PnlCont.height();
    l.fontSize = currentFontSize;
    if (!isBingoKind(kind)) {
        // Example: a 1200 by 800 panel without the number shown gives V 600, a first rectangle 750
        // wide, margin 6, cells 68 by 60 and a font of 42, not bold.
        const int V = (numberAndGrid ? w : h) * 75 / 100;
        const int firstWidth = V * 125 / 100;
        l.margin = V * 115 / 10000;
        l.cellHeight = (V - 10 * l.margin) / 9;
        l.cellWidth = (V * 125 / 100 - 11 * l.margin) / 10;
        l.first = QRect(w / 2 - firstWidth / 2, h / 2 - V / 2, firstWidth, V);
        // At 45 pixels or less the font size stays what the caller passed in.
        if (l.cellWidth > 45)
            l.fontSize = l.cellWidth * 62 / 100;
        l.notBold = l.cellWidth > 56;
        l.stripFontSize = l.fontSize - 3;
        l.bannerFontSize = l.fontSize + 5;
        l.glob = QSize(11 * l.margin + 10 * l.cellWidth, 10 * l.margin + 9 * l.cellHeight);
        return l;
    }
    const int V = (w * 77 / 100) * 125 / 100;
    const int H = h * 57 / 100;
    l.margin = H * 150 / 10000;
    l.cellHeight = H / 5;
    l.cellWidth = (V - 17 * l.margin) / 16;
    // The bingo board keeps the caller's current glob height and is centred on it.
    l.first = QRect(w / 2 - V / 2, h / 2 - currentGlobHeight / 2, V, currentGlobHeight);
    // The bingo board takes its font from the cell height.
    if (l.cellWidth > 45)
        l.fontSize = l.cellHeight * 62 / 100;
    l.notBold = l.cellWidth > 56;
    l.stripFontSize = l.fontSize + 5;
    l.bannerFontSize = l.fontSize + 5;
    l.glob = QSize(17 * l.margin + 16 * l.cellWidth, 5 * l.cellHeight + 6 * l.margin);
    return l;
}

QString boardStrip(const QStringList &slNTR)
{
    // Newest first: each entry goes in front of the ones before it.
    QString reversed;
    // Each entry is preceded by four spaces: {"5", "12"} gives "    12    5".
    for (auto it = slNTR.crbegin(); it != slNTR.crend(); ++it)
        reversed += QStringLiteral("    ") + *it;
    return reversed;
}

// --- Texts -------------------------------------------------------------------------

QStringList fullScreenHelpLines()
{
    const QString french = QString(71, u'-');
    // The rule line's length differs between the French and English texts.
    const QString english = QString(50, u'-') + u' ' + QString(22, u'-');
    const QString rule = frEn(french, english);
    return {frEn(QStringLiteral("  -- PLEIN ÉCRAN - TIRAGE DES NUMÉROS -- "),
                 QStringLiteral(" -- FULL SCREEN - DRAW NUMBERS -- ")),
            rule,
            frEn(QStringLiteral("Vous avez la possibilité de tirer les numéros de deux façons:"),
                 QStringLiteral("You have the option of drawing the numbers in two ways:")),
            frEn(QStringLiteral(" 1) Tirage aléatoire, cliquez sur le bouton 'Tirage' ... "),
                 QStringLiteral(" 1) Random draw, click on the 'Draw' button... ")),
            frEn(QStringLiteral(
                     " 2) Double-cliquez sur un numéro de la grille pour tirer ce numéro..."),
                 QStringLiteral(" 2) Double-click on a number in the grid to draw that number...")),
            rule};
}

QString bannerDesignText()
{
    return frEn(QStringLiteral("Votre texte Ici - Votre texte Ici "),
                QStringLiteral("Your text here - Your text here"));
}

QString bannerHint()
{
    return frEn(QStringLiteral("Votre texte ici - Votre texte ici"),
                QStringLiteral("Your text here - Your text here"));
}

} // namespace draw

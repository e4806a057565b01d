/*
 * Holds the page document that painters draw into, registers style fonts for a job and stamps
 * EAN-13 codes onto cards. stampBarcode encodes a code at once but only queues it with its card
 * frame. The page-ending hook set in the constructor then runs placePendingCodes, which looks for
 * room in the chosen corner among what is already drawn. It either draws the code there or records
 * the card as left without one. Totals and per-page counts track codes wanted and codes without
 * room.
 */
#include "printing/print_engine.h"

#include "platform/folders.h"
#include "printing/ean13.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

PrintEngine::PrintEngine()
{
    // The print window's preview follows the current printer.
    m_doc.setUsePrinterOptions(true);
    // Codes go on a page once everything else is on it.
    m_doc.setPageEndingHook([this] { placePendingCodes(); });
}

PrintEngine::~PrintEngine()
{
    // Fonts registered by registerStyleFont stay available until the engine is destroyed.
    for (int id : std::as_const(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
}

QString styleFontPath(const QString &fileName)
{
    // A name with a slash or backslash is refused, so lookup stays in the program folder and its
    // Fonts folder.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')))
        return {};
    const QDir dir(programDir());
    for (const QString &candidate :
         {dir.filePath(QStringLiteral("Fonts/") + fileName), dir.filePath(fileName)}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString PrintEngine::registerStyleFont(const QString &fileName, const QString &fontName)
{
    // Only .ttf names are registered, and only when a QGuiApplication exists; otherwise `fontName`
    // is answered unchanged.
    if (!fileName.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) || !qGuiApp)
        return fontName;
    const QString path = styleFontPath(fileName);
    if (path.isEmpty())
        return fontName;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return fontName;
    m_fontIds.append(id);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fontName : families.first();
}

bool PrintEngine::barcodeWanted() const
{
    return sharedValues().Utils_Code_Barre_YN == QLatin1String("Y") && !BC_POS.isEmpty();
}

// Any other text, empty included, gives None, and stampBarcode then draws nothing.
BarcodeCorner barcodeCornerFrom(const QString &bcPos)
{
    if (bcPos == QLatin1String("HG"))
        return BarcodeCorner::TopLeft;
    if (bcPos == QLatin1String("HD"))
        return BarcodeCorner::TopRight;
    if (bcPos == QLatin1String("BG"))
        return BarcodeCorner::BottomLeft;
    if (bcPos == QLatin1String("BD"))
        return BarcodeCorner::BottomRight;
    return BarcodeCorner::None;
}

bool PrintEngine::stampBarcode(const QString &cardNumber, int left, int top, int right, int bottom,
                               int scale, QString *error)
{
    if (!barcodeWanted())
        return true;
    const BarcodeCorner corner = barcodeCornerFrom(BC_POS);
    if (corner == BarcodeCorner::None)
        return true;

    BC_PREFIX = BC_PREFIX_PPAL;
    // The sample id always uses "00000" as the card part, whatever card is printed.
    BC_NUMCART =
        BC_PREFIX == QLatin1String(kSampleBarcodeId) ? QStringLiteral("00000") : cardNumber;
    BC_CRT_LEFT = left;
    BC_CRT_TOP = top;
    BC_CRT_RIGHT = right;
    BC_CRT_BTM = bottom;
    BC_MLT_RECT = scale;
    const bool onLeft = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::BottomLeft;
    const bool onTop = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::TopRight;
    Bc_Decal_Left = onLeft ? 5 : 45;
    Bc_Decal_Top = onTop ? 1350 : 40;
    // Encoding comes before the page check, so a number that cannot be encoded fails even when
    // there is no page yet.
    const std::optional<Ean13> code =
        encodeEan13(BC_PREFIX.trimmed() + BC_NUMCART.trimmed(), error);
    if (!code)
        return false;
    if (m_doc.TotalPages() == 0)
        return true;
    // Page units with inclusive corners: left 10, right 60 and scale 100 give x from 1000 to 5999.
    const QRect frame(QPoint(left * scale, top * scale),
                      QPoint(right * scale - 1, bottom * scale - 1));
    ++m_codesWanted;
    ++codesOfPage(m_doc.TotalPages() - 1).wanted;
    // The code is queued against the last page, the one being painted, and is drawn when that page
    // ends.
    m_pending.append({m_doc.TotalPages() - 1, frame, 5 * scale, corner, *code, cardNumber});
    return true;
}

PrintEngine::PageCodes &PrintEngine::codesOfPage(int page)
{
    if (m_codesByPage.size() <= page)
        m_codesByPage.resize(page + 1);
    return m_codesByPage[page];
}

void PrintEngine::placePendingCodes()
{
    // std::exchange leaves the queue empty, so codes queued while drawing start a fresh list.
    const QList<PendingCode> pending = std::exchange(m_pending, {});
    const int index = m_doc.TotalPages() - 1;
    // Placement records of this page or later ones are removed before new ones are added, so
    // ending the same page again does not list its codes twice.
    m_placed.removeIf([index](const PlacedCode &c) { return c.page >= index; });
    PageCanvas &canvas = m_doc.Canvas();
    for (const PendingCode &p : pending) {
        // Only codes of the page being ended are pending.
        if (p.page != index)
            continue;
        const Page &page = m_doc.page(p.page);
        const std::optional<barcodeplace::Placement> at =
            barcodeplace::place(p.corner, p.frame, p.leftInset, page.width, page.height,
                                barcodeplace::obstaclesOf(m_doc, page, p.frame));
        if (!at) {
            ++m_codesWithoutRoom;
            ++codesOfPage(p.page).withoutRoom;
            m_cardsWithoutCode.append(p.card);
            continue;
        }
        Bc_Left = at->box.left();
        Bc_Top = at->box.top();
        // The page's operation count before drawing is the index of the code's first operation.
        const int firstOp = int(page.ops.size());
        drawEan13(canvas, p.code, Bc_Left, Bc_Top, barcodeplace::kModule, at->barHeight);
        m_placed.append({p.page, at->box, p.frame, firstOp});
    }
}

int CorrectifDpiPolice(int size)
{
    // Sizes pass through unchanged.
    return size;
}

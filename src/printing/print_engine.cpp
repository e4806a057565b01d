#include "printing/print_engine.h"

#include "platform/folders.h"
#include "printing/ean13.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

PrintEngine::PrintEngine()
{
    // The print window's preview follows the current printer.
    m_doc.setUsePrinterOptions(true);
}

PrintEngine::~PrintEngine()
{
    for (int id : std::as_const(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
}

QString styleFontPath(const QString &fileName)
{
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

QPoint barcodeAnchor(BarcodeCorner corner, int left, int top, int right, int bottom, int scale)
{
    const bool onLeft = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::BottomLeft;
    const bool onTop = corner == BarcodeCorner::TopLeft || corner == BarcodeCorner::TopRight;
    // The right offset is 45 mm of the page whatever the painter's scale: the
    // code is about 43 mm wide and must end inside the card, not beyond it.
    const int x = onLeft ? (left + 5) * scale : right * scale - 45 * kPageUnitsPerMillimetre;
    // A card near the top of the page would push a top code off the paper.
    const int y = onTop ? std::max(0, top * scale - 1350) : bottom * scale + 40;
    return {x, y};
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
    const QPoint at = barcodeAnchor(corner, left, top, right, bottom, scale);
    Bc_Left = at.x();
    Bc_Top = at.y();
    return drawEan13(Canvas(), BC_PREFIX.trimmed() + BC_NUMCART.trimmed(), Bc_Left, Bc_Top,
                     kBarcodeModuleWidth, error);
}

int CorrectifDpiPolice(int size)
{
    return size;
}

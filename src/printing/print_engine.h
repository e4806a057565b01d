#pragma once

#include "printing/barcode_placement.h"
#include "printing/ean13.h"
#include "printing/page_document.h"

#include <QPoint>
#include <QStringList>

// What every page painter works with: the page document and the barcode
// fields the caller sets before calling one painter. The print window owns
// one; painters are free functions taking it, so that each painter lives in
// its own file and can be tested without a window.
class PrintEngine {
public:
    PrintEngine();
    ~PrintEngine();
    PrintEngine(const PrintEngine &) = delete;
    PrintEngine &operator=(const PrintEngine &) = delete;

    PageDocument &PrintPreview() { return m_doc; }
    const PageDocument &PrintPreview() const { return m_doc; }
    PageCanvas &Canvas() { return m_doc.Canvas(); }

    // Set by the caller (issuing, reprint) before the painter runs.
    QString BC_POS;         // "HG", "HD", "BG", "BD"; empty: no code
    QString BC_PREFIX_PPAL; // the game's 7-digit barcode id, or kSampleBarcodeId

    // Working fields of the stamp, kept for the painters that read them.
    QString BC_PREFIX;
    QString BC_NUMCART;
    int BC_CRT_LEFT = 0, BC_CRT_TOP = 0, BC_CRT_RIGHT = 0, BC_CRT_BTM = 0;
    int BC_MLT_RECT = 1;
    int Bc_Left = 0, Bc_Top = 0;
    int Bc_Decal_Left = 0, Bc_Decal_Top = 0;
    // The current card line split at its commas (painters fill it).
    QStringList ILG;

    // True when a code is to be drawn: barcodes on and a corner chosen.
    bool barcodeWanted() const;

    // The barcode stamp for one card: `cardNumber` is the card's five-digit
    // number, (left, top, right, bottom) its frame in the painter's
    // coordinates and `scale` the factor to page units (1 for the
    // fixed painters, 100 for millimetre models). The code is encoded at once
    // and drawn when its page ends, where it meets nothing else printed on
    // the page (see barcode_placement.h); a card whose corner leaves no room
    // gets no code and is counted in codesWithoutRoom(). Answers true when no
    // code is wanted; false with `error` when the code could not be made (the
    // painter decides whether that stops the job).
    bool stampBarcode(const QString &cardNumber, int left, int top, int right, int bottom,
                      int scale = 1, QString *error = nullptr);
    // Codes left out for want of room since the engine was made, and the
    // numbers of their cards in print order.
    int codesWithoutRoom() const { return m_codesWithoutRoom; }
    const QStringList &cardsWithoutCode() const { return m_cardsWithoutCode; }
    // Cards that were to carry a code since the engine was made.
    int codesWanted() const { return m_codesWanted; }
    // The same two counts, page by page.
    struct PageCodes {
        int wanted = 0;
        int withoutRoom = 0;
    };
    const QList<PageCodes> &codesByPage() const { return m_codesByPage; }
    // Where the codes of the document went, page by page (page units).
    struct PlacedCode {
        int page;
        QRect box;
        QRect frame; // its card's frame
        int firstOp; // its first drawing operation on the page
    };
    const QList<PlacedCode> &placedCodes() const { return m_placed; }

    // A style font for this print job. A "*.ttf" file of that name in the
    // program's "Fonts" folder (or the program's folder itself) is registered
    // until the engine is destroyed, so the preview, the printer and the PDF
    // export all find it. Answers the family to draw with: the file's own, or
    // `fontName` when there is no such file (the system then substitutes).
    QString registerStyleFont(const QString &fileName, const QString &fontName);

private:
    void placePendingCodes();

    struct PendingCode {
        int page;
        QRect frame;
        int leftInset;
        BarcodeCorner corner;
        Ean13 code;
        QString card;
    };
    PageDocument m_doc;
    QList<int> m_fontIds;
    QList<PendingCode> m_pending;
    QList<PlacedCode> m_placed;
    int m_codesWithoutRoom = 0;
    int m_codesWanted = 0;
    QList<PageCodes> m_codesByPage;
    PageCodes &codesOfPage(int page);
    QStringList m_cardsWithoutCode;
};

// Where a style font file is looked for: the program's "Fonts" folder, then
// the program's folder. Empty when neither holds it.
QString styleFontPath(const QString &fileName);

// The sample id: its codes carry "00000" as the card part.
inline constexpr const char *kSampleBarcodeId = "8888888";
// Module width of the printed codes, in page units (0.4 mm).
constexpr int kBarcodeModuleWidth = 40;

BarcodeCorner barcodeCornerFrom(const QString &bcPos);

// Font-size correction for the display scaling: sizes print as given, since
// pages are laid out in physical units on every device.
int CorrectifDpiPolice(int size);

#pragma once

#include "games/game_creation.h"
#include "models/layout_model.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PrintEngine;

// Rendering of card print lines on the pages of a layout model: every visible
// card element of the model takes the next card, every page repeats the
// model, and the model's visible pictures are drawn on every page. The model
// keeps whole millimetres; pages are drawn in page units (0.01 mm).
namespace modelrender {

// A rectangle in millimetres of the model.
struct MmRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const MmRect &) const = default;
};

// What one page of a model holds, slots in slot order.
struct PagePlan {
    GameKind kind = GameKind::Lotto;
    bool landscape = false;
    QList<int> cardSlots;    // the visible cards: the page's card places
    QList<int> pictureSlots; // the visible pictures
};
PagePlan pagePlan(const LayoutModel &model);

// The model's kind from slot 1: anything but empty or "LT" is bingo.
GameKind modelGameKind(const LayoutModel &model);

// The element has a coupon: the caller's flag when given, else its own
// `TxtCpnYN`; a coupon is anything but empty or "N".
bool elementHasCoupon(const LayoutModel &model, int slot, const QString &CpnYN);

// Every rectangle of one card element, in millimetres of the model.
struct CardGeometry {
    MmRect card;
    int columns = 9;      // 9 lotto, 5 bingo
    int rowPositions = 3; // 3 lotto, 6 bingo (position 1: the heading row)
    int colLeft[9] = {}, colRight[9] = {};
    int rowTop[6] = {}, rowBottom[6] = {};
    // Lotto: in the spaces between the rows.
    MmRect upperText, lowerText, numberBox, lowerBesideNumber;
    // Bingo: below the card; the frame is the full 19 mm one.
    MmRect bingoUpper, bingoLower, bingoFrame;
    // Coupon, left of the card.
    bool coupon = false;
    MmRect couponRect, couponUpper, couponLower, couponNumber;
    int couponLineLeft = 0, couponLineRight = 0;
    int couponLineY[3] = {};
};
CardGeometry cardGeometry(const LayoutModel &model, int slot, GameKind kind, bool coupon);

// What the caller hands over beside the model and the cards.
struct CallerTexts {
    QString CpnYN;
    QString TxtCartHt, TxtCartBas, TxtCpnHt, TxtCpnBas;
};

// The texts one card prints.
struct CardTexts {
    QString source; // "1", "2" or "3" as used for this card
    QString upper, lower;
    QString couponUpper, couponLower;
    bool hashReplaced = false; // a "#" of a card line became the number
};
CardTexts cardTexts(const LayoutModel &model, int slot, GameKind kind, const QString &printLine,
                    const CallerTexts &caller);

// Page units per millimetre of the model. Pages are laid out in physical units
// on every device, so the display scaling never changes it.
int MltDpiRectFctM();
// The font itself when the system has it, else "Arial".
QString CtrleNomPolice(const QString &name);

} // namespace modelrender

// Pictures of the model folder decoded once per path, size and modification
// time, so that redrawing a page does not decode them again.
class PictureCache {
public:
    // The picture of the file, null when it is missing or can't be decoded.
    QImage picture(const QString &path);
    int decodes() const { return m_decodes; }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    QHash<QString, Entry> m_entries;
    int m_decodes = 0;
};

// How the layout designer's own preview differs from a printed model: one
// page of sample cards, no barcode, no progress display, the printer left as
// it is, the texts in the designer's language and, on demand, the element
// labels as markers.
struct DesignerPreview {
    bool markers = false;
    QString noCardText; // shown on the page of a model without a visible card
    bool english = false;
    PictureCache *pictures = nullptr; // optional
};

// Marker colour and font of the element labels.
inline constexpr QRgb kMarkerColour = 0xff0000ff;
inline constexpr int kMarkerPoints = 14;

// Reads the model `NomFichPresent` (trimmed, ".dat" added) into `model` and
// says why it can't be printed: it can't be read, or a printed element holds a
// value no editor accepts. Nothing when it can (a model not found included).
std::optional<QString> modelPrintFault(const QString &NomFichPresent, LayoutModel &model);

// Reads the model `NomFichPresent` (trimmed, ".dat" added) and renders
// `Quoi` on its pages into the engine's preview; with `EchantillonYN` "Y",
// one page of sample cards instead. A model that does not exist gives the
// page that says no card is visible. False with `error` when the model file
// could not be read or the drawing failed; the progress display is hidden on
// every path.
bool EnvoiInfosImpressionIM(PrintEngine &engine, const QString &NomFichPresent,
                            const QStringList &Quoi, const QString &CpnYN, const QString &TxtCartHt,
                            const QString &TxtCartBas, const QString &TxtCpnHt,
                            const QString &TxtCpnBas, const QString &EchantillonYN,
                            QString *error = nullptr);

// The designer's preview of `model` into the engine's document.
bool LancementImpressionL(PrintEngine &engine, const LayoutModel &model,
                          const DesignerPreview &options, QString *error = nullptr);

// The renderer itself, for a model already read.
bool LancementImpressionLMI(PrintEngine &engine, const LayoutModel &model, const QStringList &Quoi,
                            const modelrender::CallerTexts &texts, const QString &EchantillonYN,
                            QString *error = nullptr);

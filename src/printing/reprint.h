#pragma once

#include "games/card_record.h"
#include "games/game_creation.h"
#include "printing/card_issuing.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class PrintEngine;

// The rules of the reprint window, apart from the window: the lists of one
// game read once, the card picture, and what each print button does.
namespace reprint {

// One reading of a game file; every list and look-up of the window answers
// from it, so a click reads nothing more.
class ReprintGame {
public:
    // Damaged: cut short (damage() says why, the file named); nothing listed.
    enum class Load { Loaded, Missing, Unreadable, Damaged };

    Load load(const QString &path);
    const QString &damage() const { return m_damage; }
    void clear();

    // Numbers of the records in state "E" or "J" (the header never), in
    // record order.
    const QStringList &cards() const { return m_cards; }
    // `Edit` of the cards in state "E" or "J", sorted, each once.
    QStringList batchesByDate() const;
    // `Nom` of the cards in state "J" that have one, sorted, each once.
    QStringList batchesByName() const;
    // The cards in state "E" or "J" whose `Edit` or `Nom` is `text`, sorted,
    // each once. Nothing for an empty text.
    QStringList cardsOfBatch(const QString &text) const;
    // The card line of the last record holding card `number`.
    std::optional<QString> cardLine(const QString &number) const;
    // The print lines of `numbers`, in their order; a number whose record
    // (record n for card n) holds another card is left out.
    QStringList printLines(const QStringList &numbers) const;

    int recordCount() const { return int(m_records.size()); }

private:
    QList<TCarte> m_records;
    QStringList m_cards;
    QList<int> m_issued;              // record numbers behind m_cards
    QHash<QString, int> m_lastRecord; // card number -> last record holding it
    QString m_damage;
};

// Batch mode from the stored `InfEdition`: "V" names, anything else dates.
// `rewrite` is set when the stored value must be written again as "E".
QString batchMode(const QString &stored, bool *rewrite = nullptr);

// The geometry of the card picture for a card area of `area` pixels: the
// unit comes from the area's height, bounded so that the card fits its width.
struct PictureGeometry {
    int b = 0;
    int Wc = 0, Wi = 0, We = 0, Tw = 0;
    int Hc = 0, Hi = 0, He = 0, Th = 0;
    int rows = 0, columns = 0;
    QRect frame; // the black frame in the card area
    // Cell of `row` and `column` (from 1) in the white panel.
    QRect cell(int row, int column) const;
};
PictureGeometry pictureGeometry(GameKind kind, QSize area);
// Row and column (from 1) of cell k (from 1) of a card line.
QPoint cellPlace(GameKind kind, int k);

// What one number panel shows.
struct CellView {
    QString text;
    bool silver = false;
    int pointSize = 1;
};
// The empty view ("XX"), and one cell of a card; `width` is the panel's.
CellView emptyCell(int width);
CellView cardCell(GameKind kind, const QString &cell, int width);
// The cells of a card line, exactly `count` of them: missing ones are empty,
// each cut to two characters.
QStringList cardCells(const QString &cardLine, int count);
// The number panels are dark with skin number 3.
bool darkCells(const QString &AppliPresNv);

// The four print buttons.
enum class Button { Selection, List, SixLotto, SixBingo };
// The button prints every card of the list (else the selected ones).
bool takesAllCards(Button button);
// The button sets the barcode fields (and so creates the game's id).
bool setsBarcodeFields(Button button, bool barcodesOn);

enum class Painter { Issuing, SixLotto, SixBingo };
struct ReprintPlan {
    Painter painter = Painter::Issuing;
    issuing::PrintPlan issuing; // with Painter::Issuing
};
// The painter of a button: the six-per-page ones, or the issuing window's
// choice by mode and style, without card texts.
ReprintPlan reprintPlan(Button button, GameKind kind, bool customStyles, const QString &model,
                        int predefinedEntry);
bool paint(PrintEngine &engine, const ReprintPlan &plan, const QStringList &lines,
           QString *error = nullptr);

// The barcode fields of a print: the corner of the barcode-list entry and the
// game's id (created in its header when missing), when the button sets them.
// False with the text to tell in `error` when the disk refused a new id:
// nothing may be printed then.
bool setBarcodeFields(PrintEngine &engine, Button button, bool barcodesOn, int barcodeEntry,
                      const QString &gameName, QString *error = nullptr);

// The remembered model and style values of a game kind.
QString rememberedModelKey(GameKind kind);
QString rememberedStyleKey(GameKind kind);

} // namespace reprint

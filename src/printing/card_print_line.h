#pragma once

#include "games/game_creation.h"

#include <QString>
#include <QStringList>

#include <optional>

class GameFile;
class TCarte;

// The card print line: the text of one card as the painters read it, the
// concatenation of seven fields of its record at fixed positions.
namespace cardprint {

constexpr int LottoLineLength = 262;
constexpr int BingoLineLength = 256;
constexpr int TextWidth = 70;   // InfA, InfB
constexpr int CouponWidth = 17; // InfMA, InfMB

// Card line, state, coupon flag, two text lines and two coupon lines.
struct Fields {
    QString cardLine;
    QString state;
    QString coupon;
    QString infA, infB, infMA, infMB;
};

int lineLength(GameKind kind);
int cardLineLength(GameKind kind); // 86 lotto, 80 bingo

// The fields cut at their fixed positions; missing characters read as blanks.
Fields split(const QString &line, GameKind kind);

// The sample lines the previews print.
QString sampleLine(GameKind kind);
bool isSampleLine(const QString &line);

} // namespace cardprint

// Card record -> card print line. Every field is padded to its full width, so
// that the positions never shift when a text is shorter.
QString AfficheCarteC(const TCarte &card);

// The print line of card `number` (five digits) from the open game file, when
// its record holds that card.
std::optional<QString> RechercheImp(GameFile &file, const QString &number);

// One of the sixty predefined card styles: the arguments of the styled
// painters. Colours are 24-bit numbers with blue in the high byte.
struct PredefinedStyle {
    QString NmPl;
    QString NmFicPl;
    int NbElt = 3;
    int PlTG = 44;
    int PlHT = 44;
    int PlBS = 12;
    int PlNum = 12;
    int PlTxtPers = 12;
    int PlTxtPub = 12;
    int Rectif1 = 100;
    int Fcl = 0;
    int Mcl = 0;
    int Ccl = 0;
    QString Spe;
};

// Style 1 to 60; nullopt for any other number.
std::optional<PredefinedStyle> predefinedStyle(int number);
// The 61 items of a style list in the current language, entry 0 first.
QStringList predefinedStyleCaptions();

/*
 * Holds the two fixed draw profiles and the small helpers shared by the lotto and bingo draw:
 * two-digit number text, the bingo column letter, reading card cells and typed numbers, and two
 * user messages. Each profile is a function-local static, so every reference handed out by
 * lotto(), bingo() or of() stays valid for the whole run. Parsing goes digit by digit rather than
 * through a general converter, so signs, decimals and exponents are refused by hand.
 */
#include "draw/draw_profile.h"

#include "shell/shared_values.h"

namespace draw {

const DrawProfile &DrawProfile::lotto()
{
    static const DrawProfile p{GameKind::Lotto, 90, 27};
    return p;
}

const DrawProfile &DrawProfile::bingo()
{
    static const DrawProfile p{GameKind::Bingo, 75, 25};
    return p;
}

const DrawProfile &DrawProfile::of(GameKind kind)
{
    return kind == GameKind::Bingo ? bingo() : lotto();
}

QString numberText(int number)
{
    // Pads to two digits, 7 gives "07"; a value of three or more digits is left as is, 100 stays
    // "100".
    return QString::number(number).rightJustified(2, u'0');
}

QString RetourLettre(int NbTirage)
{
    // Each band of 15 numbers has one letter, so 47 gives "G"; 0, negatives and 76 or more fall
    // through to the empty string.
    if (NbTirage >= 1 && NbTirage <= 15)
        return QStringLiteral("B");
    if (NbTirage >= 16 && NbTirage <= 30)
        return QStringLiteral("I");
    if (NbTirage >= 31 && NbTirage <= 45)
        return QStringLiteral("N");
    if (NbTirage >= 46 && NbTirage <= 60)
        return QStringLiteral("G");
    if (NbTirage >= 61 && NbTirage <= 75)
        return QStringLiteral("O");
    return {};
}

int cellNumber(QStringView cell, int maxNumber)
{
    if (cell.size() != 2)
        return 0;
    const QChar a = cell[0], b = cell[1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return 0;
    // "07" gives 7; "95" against a maxNumber of 90 fails the range test and gives 0, as does "00".
    const int n = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    return n >= 1 && n <= maxNumber ? n : 0;
}

int typedNumberValue(const QString &text, int maxNumber)
{
    QStringView t = QStringView(text).trimmed();
    // A minus is refused at once; a plus is only dropped, so "+7" reads as "7" and a bare "+" ends
    // up empty.
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
        if (t[0] == u'-')
            return 0; // no negative number is in range
        t = t.mid(1);
    }
    if (t.isEmpty())
        return 0;
    int value = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so a long string stops early and cannot overflow: "123" with
        // maxNumber 90 gives 12, then 123, and returns 0. Leading zeros keep the value at 0, so
        // "0007" still reads as 7.
        if (value > maxNumber && value > 0)
            // Leading zeros keep the value at 0; anything past the range stays out.
            return 0;
    }
    return value >= 1 ? value : 0;
}

QString typedNumberRangeMessage(int maxNumber)
{
    // Only the exact value "Eng" selects English; any other language value gets the French text.
    if (sharedValues().Langue == QLatin1String("Eng"))
        return QStringLiteral("The value must be between 1 and %1.").arg(maxNumber);
    return QStringLiteral("La valeur doit être comprise entre 1 et %1.").arg(maxNumber);
}

QString gridBlockedNoticeText()
{
    if (sharedValues().Langue == QLatin1String("Eng"))
        return QStringLiteral(
            "The drawing of the number by the grid is blocked.\n\n"
            "v - To unblock it and authorize a drawing by the grid - v\n\n"
            "On the card selection screen [before the start of the draw] \n"
            "Uncheck the box >> Block draws by double-clicking on the grid... [box located at the "
            "bottom right of the screen]");
    return QStringLiteral(
        "Le tirage du numéro par la grille est bloqué.\n\n"
        "v - Pour le débloquer et autoriser un tirage par la grille - v\n\n"
        "Sur l'écran de sélection des cartes [avant le lancement du tirage] \n"
        "Décochez la case >> Bloquer les tirages par double-clic sur la grille ... [case située en "
        "bas à droite de l'écran]");
}

} // namespace draw

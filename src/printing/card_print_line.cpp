/*
 * Builds and reads the fixed-width card print line, in which a card record's seven fields are
 * padded into one string of 262 characters for lotto or 256 for bingo, and split() cuts such a
 * line back into the same fields. RechercheImp finds a card by number in an open game file and
 * returns its print line. predefinedStyle and predefinedStyleCaptions derive sixty styles and
 * their list captions from the same index arithmetic over five fonts and six colour sets.
 */
#include "printing/card_print_line.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "shell/texts.h"

namespace cardprint {

int cardLineLength(GameKind kind)
{
    // The sample lines show the layout: the card number and 27 two-digit cells (lotto) or 25
    // (bingo), with a comma after every item but the last, so 5 + 27×3 = 86 and 5 + 25×3 = 80.
    return kind == GameKind::Lotto ? 86 : 80;
}

int lineLength(GameKind kind)
{
    // Card line plus two one-character fields, two 70-character texts and two 17-character coupon
    // texts: 86+2+140+34 = 262 and 80+2+140+34 = 256.
    return kind == GameKind::Lotto ? LottoLineLength : BingoLineLength;
}

Fields split(const QString &line, GameKind kind)
{
    // Padding first makes a short line give blank fields rather than short or empty ones;
    // characters past the full length are ignored.
    const QString padded = line.leftJustified(lineLength(kind), u' ');
    int at = 0;
    // Each take() continues where the last one stopped, so the order of the calls below is the
    // field order; for bingo the state is at 80, the coupon flag at 81 and InfA at 82 to 151.
    const auto take = [&](int width) {
        const QString part = padded.mid(at, width);
        at += width;
        return part;
    };
    Fields f;
    f.cardLine = take(cardLineLength(kind));
    f.state = take(1);
    f.coupon = take(1);
    f.infA = take(TextWidth);
    f.infB = take(TextWidth);
    f.infMA = take(CouponWidth);
    f.infMB = take(CouponWidth);
    return f;
}

QString sampleLine(GameKind kind)
{
    return kind == GameKind::Lotto
               ? QStringLiteral("EX000,03,08,00,00,00,10,25,00,00,37,34,33,00,45,44,51,00,53,00,"
                                "61,00,00,71,78,84,00,00")
               : QStringLiteral("00002,02,06,10,03,12,23,22,16,30,18,31,32,ZZ,45,34,57,60,53,46,"
                                "54,73,74,68,70,75");
}

bool isSampleLine(const QString &line)
{
    return line.startsWith(QLatin1String("EX000"));
}

} // namespace cardprint

QString AfficheCarteC(const TCarte &card)
{
    // The kind is judged from the length: a card line longer than 80 characters is cut or padded
    // to 86, any other to 80.
    const QString cardLine = card.text(TCarte::LgnCarte);
    // The stored card line is always full; a damaged short one is padded to
    // the width of its kind so the fields behind it keep their places.
    const int width = cardLine.size() > cardprint::cardLineLength(GameKind::Bingo)
                          ? cardprint::cardLineLength(GameKind::Lotto)
                          : cardprint::cardLineLength(GameKind::Bingo);
    // Cutting before padding makes every field exactly its width, so a text that is too long
    // cannot push the later fields out of place.
    const auto pad = [](const QString &s, int w) { return s.left(w).leftJustified(w, u' '); };
    return pad(cardLine, width) + pad(card.text(TCarte::EtatCarte), 1)
           + pad(card.text(TCarte::Coupon), 1) + pad(card.text(TCarte::InfA), cardprint::TextWidth)
           + pad(card.text(TCarte::InfB), cardprint::TextWidth)
           + pad(card.text(TCarte::InfMA), cardprint::CouponWidth)
           + pad(card.text(TCarte::InfMB), cardprint::CouponWidth);
}

std::optional<QString> RechercheImp(GameFile &file, const QString &number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    const std::optional<TCarte> card = file.read(n);
    // The prefix test compares text, not values: "27" parses to 27, but a record line beginning
    // "00027" does not start with "27", so the card is found only when its number is given with
    // all five digits.
    if (!card || !card->text(TCarte::LgnCarte).startsWith(number))
        return std::nullopt;
    return AfficheCarteC(*card);
}

namespace {

struct Font {
    const char *caption, *name, *file;
    int PlTG;
};
constexpr Font kFonts[] = {
    {"College", "College", "Collegeb.ttf", 44},
    {"Go Long", "Go Long", "Golong.ttf", 44},
    {"Pop Warner", "Pop Warner", "Pop Warner.ttf", 44},
    {"Haettenschweiler", "Haettenschweiler", "Haettenschweiler.ttf", 44},
    {"Bodoni", "Bodoni", "Bodoni.ttf", 42},
};

struct Colours {
    const char *french, *english;
    int Ccl, Mcl, Fcl;
};
constexpr Colours kColours[] = {
    {"noir", "black", 8421504, 9868950, 0},         {"jaune", "yellow", 10092543, 65535, 52479},
    {"bleu", "blue", 16777164, 16763904, 16711680}, {"orange", "orange", 10079487, 52479, 26367},
    {"vert", "green", 13434828, 52377, 32768},      {"blanc", "white", 16777215, 9868950, 0},
};

} // namespace

std::optional<PredefinedStyle> predefinedStyle(int number)
{
    if (number < 1 || number > 60)
        return std::nullopt;
    const int k = number - 1;
    const Font &font = kFonts[k % 5];
    // Styles come in blocks of ten, one per colour set: the first five use each font with three
    // numbers, the next five the same fonts with one. Style 17 gives k = 16: font 1, 16/5 = 3 is
    // odd so one number, colour set 16/10 = 1.
    const bool oneNumber = (k / 5) % 2 == 1;
    const Colours &colours = kColours[k / 10];
    PredefinedStyle s;
    s.NmPl = QString::fromUtf8(font.name);
    s.NmFicPl = QString::fromUtf8(font.file);
    s.NbElt = oneNumber ? 1 : 3;
    s.PlTG = font.PlTG;
    // Only the second font with three numbers gets 200, as in styles 2, 12 and 22.
    s.Rectif1 = (k % 5 == 1 && !oneNumber) ? 200 : 100;
    s.Fcl = colours.Fcl;
    s.Mcl = colours.Mcl;
    s.Ccl = colours.Ccl;
    return s;
}

QStringList predefinedStyleCaptions()
{
    QStringList out{frEn(QStringLiteral("Pas de style - aucun style appliqué"),
                         QStringLiteral("No styling - no styling applied"))};
    // The same k arithmetic as predefinedStyle, so after the no-style entry 0, list entry k+1 is
    // the caption of style k+1.
    for (int k = 0; k < 60; ++k) {
        const bool oneNumber = (k / 5) % 2 == 1;
        const Colours &colours = kColours[k / 10];
        const QString layout = oneNumber
                                   ? frEn(QStringLiteral("1 numéro"), QStringLiteral("1 number"))
                                   : frEn(QStringLiteral("2 numéros"), QStringLiteral("2 numbers"));
        out << QString::fromUtf8(kFonts[k % 5].caption) + QStringLiteral(" - ") + layout
                   + QStringLiteral(" - ")
                   + frEn(QString::fromUtf8(colours.french), QString::fromUtf8(colours.english));
    }
    return out;
}

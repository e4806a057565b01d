#include "shell/skin_table.h"

#include "platform/settings_store.h"

namespace skins {

namespace {
struct Row {
    const char *name;
    QRgb tiles;
};
const Row kRows[] = {
    {"Agate", 0x7388C5},          {"Anthracite", 0x1C2021},   {"Black", 0x2D2D2D},
    {"Bleu Ciel", 0x014682},      {"Bleu Clair", 0x386C92},   {"Bleu Horizon", 0x5E8CB8},
    {"Bleu Neige", 0x003667},     {"Calcedoine", 0x6A93DE},   {"Casa Beijing", 0x018CD3},
    {"Celeste Azur", 0x16415E},   {"Celestine", 0x0000FF},    {"Fluorine", 0x3870DB},
    {"Frescor", 0x016ACD},        {"Grey Oscuro", 0x2D2D2D},  {"Happy", 0x0987FF},
    {"Kobalt", 0x28B3FF},         {"Kodama", 0x669D6B},       {"Koffee", 0x42383C},
    {"Liege", 0x834201},          {"Lindo Azul", 0x28559C},   {"Lindo Verde", 0x077568},
    {"Lindo Vermelho", 0xD24726}, {"Marron Sepia", 0x3F3E3A}, {"Mont Blanc", 0x017BEF},
    {"Noche Clara", 0x4080FF},    {"Opale", 0x4E4E4B},        {"Persan Blue", 0x326DC6},
    {"Pierre Bleue", 0x565656},   {"Silver Blue", 0x366FB5},  {"Tergal", 0x465774},
    {"Topaze", 0x4080FF},         {"XP Blue", 0x5B68CD},      {"Zircone", 0x566688},
    {"Zodiac_A", 0x395DAD},       {"Zodiac_B", 0x366FB5},     {"Zodiac_C", 0x465774},
    {"Zodiac_D", 0x436ECC},       {"Zodiac_E", 0x6C94B1},     {"Zodiac_F", 0x566688},
};
constexpr int kCount = int(sizeof(kRows) / sizeof(kRows[0]));
constexpr int kDefaultSkin = 14;
} // namespace

const QStringList &names()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Row &r : kRows)
            l.append(QString::fromLatin1(r.name));
        return l;
    }();
    return list;
}

int RetourIndexSkn(const QString &skinName)
{
    const QString wanted = skinName.trimmed();
    int found = 0;
    for (int i = 0; i < kCount; ++i)
        if (names().at(i).trimmed() == wanted)
            found = i + 1;
    return found;
}

QColor tileColour(int number)
{
    if (number < 1 || number > kCount)
        return {};
    return QColor::fromRgb(kRows[number - 1].tiles);
}

int storedSkinNumber()
{
    bool ok = false;
    const int n = LectureRegistreTexte(QStringLiteral("AppliPresNv")).toInt(&ok);
    return ok && n >= 1 && n <= kCount ? n : 0;
}

void storeSkin(int number)
{
    if (number < 1 || number > kCount)
        return;
    EcritureRegistre(QStringLiteral("AppliPresNv"), QString::number(number));
    EcritureRegistre(QStringLiteral("AppliPresNom"), names().at(number - 1));
}

int ActivSkinsRegistre()
{
    int number = kDefaultSkin;
    if (ValeurRegistreRenseignee(QStringLiteral("AppliPresNv"))) {
        EcritureRegistre(QStringLiteral("AppliPres"), QStringLiteral("-1"));
        number = storedSkinNumber();
        if (number == 0) {
            // Not a skin number: the fallback skin.
            number = kDefaultSkin;
        }
    }
    storeSkin(number);
    return number;
}

} // namespace skins

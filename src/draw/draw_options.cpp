/*
 * Maps each draw option to its stored setting name and reads or writes it through the settings
 * store. Most bingo names are the lotto name with a "U" prefix. Helpers turn stored texts into
 * numbers or an O/N flag pair with fallbacks, step grid font sizes within per-game bounds, and
 * choose the window and panel sizes to restore.
 */
#include "draw/draw_options.h"

#include "platform/settings_store.h"

namespace draw {

QString optionName(GameKind kind, DrawOption option)
{
    const bool bingo = kind == GameKind::Bingo;
    auto twin = [bingo](const char *name) {
        const QString n = QString::fromLatin1(name);
        return bingo ? QStringLiteral("U") + n : n;
    };
    switch (option) {
    case DrawOption::FrmTirW:
        return twin("FrmTirW");
    case DrawOption::FrmTirH:
        return twin("FrmTirH");
    case DrawOption::Pnl3W:
        return twin("Pnl3W");
    case DrawOption::SonTirNm:
        // This bingo name is not the prefixed lotto name, so both names are spelled out.
        return bingo ? QStringLiteral("USonTirN") : QStringLiteral("SonTirNm");
    case DrawOption::LectNm:
        return twin("LectNm");
    case DrawOption::AnimCpt:
        return twin("AnimCpt");
    case DrawOption::PleinEcr:
        return twin("PleinEcr");
    case DrawOption::AffDigits:
        return twin("AffDigits");
    case DrawOption::AffDigits_Stag:
        return twin("AffDigits_Stag");
    case DrawOption::LbTirageAnime:
        return twin("LbTirageAnime");
    case DrawOption::Lt_Aff_TimerChrono:
        // This option and CentrageColTir use one name for both games, with no prefix.
        return QStringLiteral("Lt_Aff_TimerChrono");
    case DrawOption::TxtHtPE:
        return twin("TxtHtPE");
    case DrawOption::CentrageColTir:
        return QStringLiteral("CentrageColTir");
    case DrawOption::InfoSon:
        return twin("InfoSon");
    }
    // Reached only for a value outside the enum, which gives an empty name.
    return {};
}

QString gridLookPrefix(GameKind kind)
{
    return kind == GameKind::Bingo ? QStringLiteral("BN") : QStringLiteral("LT");
}

QString gridLookName(GameKind kind, const QString &baseName)
{
    return gridLookPrefix(kind) + baseName;
}

QString readOption(GameKind kind, DrawOption option)
{
    return LectureRegistreTexte(optionName(kind, option));
}

void writeOption(GameKind kind, DrawOption option, const QString &value)
{
    EcritureRegistre(optionName(kind, option), value);
}

int storedWholeNumber(const QString &text, int fallback)
{
    bool ok = false;
    // The text is trimmed and read in base 10: " 07 " reads 7, while "" or "abc" gives the
    // fallback.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

int storedPositiveNumber(const QString &text, int fallback)
{
    const int value = storedWholeNumber(text, fallback);
    // Zero and negative values also fall back, e.g. "0" with fallback 481 gives 481.
    return value > 0 ? value : fallback;
}

FlagPair flagPairState(const QString &stored, bool firstIsDefault)
{
    // Empty means nothing is stored, so the default applies. Any text other than "O" or "N" gives
    // Neither.
    if (stored.isEmpty())
        return firstIsDefault ? FlagPair::First : FlagPair::Second;
    if (stored == QLatin1String("O"))
        return FlagPair::First;
    if (stored == QLatin1String("N"))
        return FlagPair::Second;
    return FlagPair::Neither;
}

int gridFontMax(GameKind kind)
{
    return kind == GameKind::Bingo ? 45 : 52;
}

int defaultGridFontSize(GameKind kind)
{
    return kind == GameKind::Bingo ? 32 : 37;
}

int steppedGridFontSize(GameKind kind, int size, bool up)
{
    if (up)
        return size < gridFontMax(kind) ? size + 1 : size;
    // The per-game maximum and kGridFontMin are hard stops: at a limit the size comes back
    // unchanged, e.g. lotto 52 stepped up stays 52.
    return size > kGridFontMin ? size - 1 : size;
}

RestoredSize restoredSize(GameKind kind, const QString &Pnl3W, const QString &FrmTirW,
                          const QString &FrmTirH, int currentWindowWidth)
{
    constexpr int kPanel3 = 481, kWidth = 1095, kHeight = 694;
    RestoredSize out;
    if (kind == GameKind::Lotto) {
        // With no stored lotto panel width, only the default window size is filled in.
        if (Pnl3W.isEmpty()) {
            out.window = QSize(kWidth, kHeight);
            return out;
        }
        out.panel3Width = storedPositiveNumber(Pnl3W, kPanel3);
        out.window =
            QSize(storedPositiveNumber(FrmTirW, kWidth), storedPositiveNumber(FrmTirH, kHeight));
        return out;
    }
    // Bingo falls back to nine tenths of the current window width, e.g. 1000 gives 900. With no
    // stored panel width, the window size is left at its default.
    const int fallbackPanel = currentWindowWidth * 9 / 10;
    if (Pnl3W.isEmpty()) {
        out.panel3Width = fallbackPanel;
        return out;
    }
    out.panel3Width = storedPositiveNumber(Pnl3W, fallbackPanel);
    // The bingo window has no stored width of its own default: the lotto one.
    out.window =
        QSize(storedPositiveNumber(FrmTirW, kWidth), storedPositiveNumber(FrmTirH, kHeight));
    return out;
}

} // namespace draw

/*
 * Writes the support reset's fixed values: main-key strings through EcritureRegistre, then five
 * integers for each of the two second screens through writePlacement, with sizes scaled from the
 * measures the utility passes in.
 */
#include "mainwindow/support_reset.h"

#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"

namespace supportreset {

namespace {
const QString kCommandWord = QStringLiteral("BORDINE");
} // namespace

bool isCommandWord(const QString &typed)
{
    // Spaces around the word and letter case are ignored, so " bordine " matches; an empty text
    // does not.
    return typed.trimmed().toUpper() == kCommandWord;
}

bool writePlacement(const QString &subKey, int statusBarWidth, int windowHeight)
{
    // Width and height are four times the measures, so a 300-pixel status bar gives a Width of
    // 1200; the position and the state are fixed.
    const std::pair<const char *, qint32> values[] = {
        {"Width", 4 * statusBarWidth},
        {"Height", 4 * windowHeight},
        {"Left", 50},
        {"Top", 50},
        {"State", 0},
    };
    for (const auto &[name, value] : values) {
        if (!writeSubKeyInteger(subKey, QLatin1String(name), value)) {
            notices::error(QStringLiteral("Utilitaire"),
                           QStringLiteral("La valeur « %1 » de « %2 » n'a pas pu être écrite.")
                               .arg(QLatin1String(name), subKey));
            return false;
        }
    }
    return true;
}

bool LancementReset(int statusBarWidth, int windowHeight)
{
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("FrmTirW"), QString::number(4 * statusBarWidth)},
        {QStringLiteral("FrmTirH"), QString::number(4 * windowHeight)},
        {QStringLiteral("Pnl3W"), QString::number(2 * statusBarWidth)},
        {sharedValues().STR_REG_RS_LCT_APERCU, QStringLiteral("N")},
        {QStringLiteral("ClicLB"), QStringLiteral("0")},
    };
    bool all = true;
    // The write is placed before the && so that every value is attempted even after an earlier
    // failure; a failure only turns the result false.
    for (const auto &[name, value] : values)
        all = EcritureRegistre(name, value) && all;
    // SerieAA and SerieBB: the lotto and the bingo second screen.
    if (!writePlacement(QStringLiteral("1.0"), statusBarWidth, windowHeight))
        return false;
    if (!writePlacement(QStringLiteral("2.0"), statusBarWidth, windowHeight))
        return false;
    return all;
}

} // namespace supportreset

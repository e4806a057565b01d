/*
 * Finds one card in a game file by its five-character number and formats either its text or its
 * holder's name. Both public lookups go through findCard, which returns nothing on any failure;
 * each caller turns that into an empty string.
 */
#include "draw/card_owner.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "shell/texts.h"

#include <QFileInfo>

#include <optional>

namespace draw {

namespace {

// Record n holds card n: the card is read directly and checked by its line,
// in place of reading the whole file for every click.
std::optional<TCarte> findCard(const QString &gameFile, const QString &InfVal)
{
    if (InfVal.size() != 5 || !QFileInfo::exists(gameFile))
        return std::nullopt;
    bool ok = false;
    const int n = InfVal.toInt(&ok);
    // Text that is not a number, and zero, give nothing before the file is opened.
    if (!ok || n <= 0)
        return std::nullopt;
    GameFile f(gameFile);
    if (!f.open(GameFile::Mode::Read))
        return std::nullopt;
    std::optional<TCarte> record = f.read(n);
    // The record is accepted only when its card line starts with InfVal. A record that is missing,
    // or whose line belongs to another number, gives nothing.
    if (!record || !record->text(TCarte::LgnCarte).startsWith(InfVal))
        return std::nullopt;
    return record;
}

} // namespace

QString AfficheCarteB(const TCarte &Cart)
{
    return Cart.text(TCarte::Num) + Cart.text(TCarte::EtatCarte) + Cart.text(TCarte::LgnCarte);
}

QString AfficheCarteNN(const TCarte &Cart)
{
    const QString nom = Cart.text(TCarte::Nom);
    if (nom.isEmpty())
        return {};
    return frEn(QStringLiteral("         >> Carte appartenant à: "),
                QStringLiteral(" >> Card belonging to: "))
           + nom + u' ' + Cart.text(TCarte::Prenom);
}

QString RechercheVal(const QString &gameFile, const QString &InfVal)
{
    const auto card = findCard(gameFile, InfVal);
    return card ? AfficheCarteB(*card) : QString();
}

QString RechercheNom(const QString &gameFile, const QString &InfVal)
{
    const auto card = findCard(gameFile, InfVal);
    return card ? AfficheCarteNN(*card) : QString();
}

} // namespace draw

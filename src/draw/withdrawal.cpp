/*
 * Builds the withdrawal texts and runs a withdrawal as a permanent move of the selected cards out
 * of play, through the draw preparation's moveCards, with the organiser asked through the given
 * callback.
 */
#include "draw/withdrawal.h"

#include "games/series_selection.h"
#include "shell/texts.h"

namespace withdrawal {

QString questionText(int count)
{
    return Lgn(455) + QString::number(count) + Lgn(456);
}

QString selectionText(int count)
{
    return series::selectionCaption(Lgn(399), count, Lgn(400));
}

preparation::MoveResult withdrawCards(preparation::CardLists &lists, const QStringList &selected,
                                      const QString &gamePath, const Confirm &confirm)
{
    const int count = int(selected.size());
    // Always asked: a withdrawal has no temporary mode and no undo.
    const preparation::Confirm ask = [&confirm, count](const QString &) {
        return confirm && confirm(questionText(count));
    };
    return preparation::moveCards(lists, preparation::Direction::OutOfPlay, selected,
                                  preparation::MoveMode::Permanent, gamePath, ask);
}

QString failureText(const preparation::MoveResult &result)
{
    return frEn(QStringLiteral("Le retrait s'est arrêté : le fichier du jeu n'a pas pu être lu ou "
                               "modifié.\r%1 carte(s) retirée(s) du jeu avant l'erreur.\r%2"),
                QStringLiteral("The withdrawal stopped: the game file could not be read or "
                               "changed.\r%1 card(s) withdrawn from play before the error.\r%2"))
        .arg(result.moved)
        .arg(result.error);
}

} // namespace withdrawal

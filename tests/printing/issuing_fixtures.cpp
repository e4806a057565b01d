/*
 * Builds game files and model folders for the issuing tests, and reads them back. A game file is a
 * run of fixed-size TCarte records whose first record is the header. automaticGame creates a game
 * through createAutomaticGame with a fixed seed and date, while manualGame and gameOf write
 * hand-made records straight to the games folder. bytes and issuedCount read a file back for the
 * tests' assertions.
 */
#include "issuing_fixtures.h"

#include "games/card_record.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>

namespace issuefix {

// Removing any earlier file first means issues marked by a previous test never carry over. Sheets
// are passed only for lotto games and set to 0 for every other kind.
QString automaticGame(const QString &name, GameKind kind, int cards, int sheets)
{
    QDir().mkpath(gamesFolder());
    const QString path = gameFilePath(name);
    QFile::remove(path);
    CreationSettings settings;
    settings.kind = kind;
    settings.cards = cards;
    settings.sheets = kind == GameKind::Lotto ? sheets : 0;
    settings.date = QDate(2024, 6, 21);
    // Seed 11 and the fixed date make the generated cards identical on every run.
    SeededRandomSource random(11);
    createAutomaticGame(path, settings, random);
    return path;
}

QString manualGame(const QString &name)
{
    QDir().mkpath(gamesFolder());
    const QString path = gameFilePath(name);
    TCarte header;
    header.setText(TCarte::Num, u"0");
    header.setText(TCarte::LgnCarte, u"00000,00");
    header.setText(TCarte::Ville, u"1500");
    header.setText(TCarte::Tel, u"M");
    QByteArray bytes = header.bytes();
    for (int n = 1; n <= 2; ++n) {
        TCarte card;
        card.setText(TCarte::Num, QString::number(n));
        card.setText(TCarte::EtatCarte, u"Z");
        bytes += card.bytes();
    }
    QFile f(path);
    // If the open fails, nothing is written and the path is still returned, so the failure only
    // shows when the file is read.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

void installModels()
{
    QDir().mkpath(modelFolder(ModelKind::Lotto));
    QDir().mkpath(modelFolder(ModelKind::Bingo));
    // The picture folder's setting is made absolute before the folder is created.
    QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
    sharedValues().ControleNommageVariableBases();
    OuvertureMajFichBase();
}

void clearGames()
{
    QDir dir(gamesFolder());
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int issuedCount(const QString &path)
{
    const QByteArray all = bytes(path);
    int count = 0;
    // The loop starts at TCarte::Size to skip the header. A partial record at the end fails the
    // bound check and is not counted.
    for (qsizetype at = TCarte::Size; at + TCarte::Size <= all.size(); at += TCarte::Size)
        if (TCarte(all.mid(at, TCarte::Size)).text(TCarte::EtatCarte) == QLatin1String("E"))
            ++count;
    return count;
}

QString gameOf(const QString &name, const QList<TCarte> &records)
{
    QDir().mkpath(gamesFolder());
    const QString path = gameFilePath(name);
    QByteArray all;
    for (const TCarte &r : records)
        all += r.bytes();
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(all);
    return path;
}

TCarte card(const QString &line, const QString &state, const QString &date, const QString &name)
{
    TCarte c;
    // Num takes the number from the line's first five characters, so a line starting "00012" gives
    // "12".
    c.setText(TCarte::Num, QString::number(line.left(5).toInt()));
    c.setText(TCarte::LgnCarte, line);
    c.setText(TCarte::EtatCarte, state);
    c.setText(TCarte::Coupon, u"N");
    c.setText(TCarte::Edit, date);
    c.setText(TCarte::Nom, name);
    return c;
}

} // namespace issuefix

/*
 * Builds small game files for the suites. header and card make TCarte records, writeRecords joins
 * their bytes and hands them to writeBytes, and writeOlderManualGame uses all three to write a
 * header and three cards. readBytes and recordAt read back what was written, the latter through
 * GameFile, and makeGamesFolder creates the sandbox games folder before returning it. The helpers
 * share no state, and each write truncates its file first.
 */
#include "game_fixtures.h"

#include "games/card_line.h"
#include "games/game_file.h"
#include "games/game_header.h"

#include <QDir>
#include <QFile>

namespace fixtures {

TCarte header(const QString &capacity, const QString &dispC, const QString &tel)
{
    TCarte r;
    r.setText(TCarte::Num, u"0");
    QStringList cells;
    // A header's line is all "00" cells, built for number 0 like its Num field.
    for (int i = 0; i < cardline::LottoCells; ++i)
        cells << QStringLiteral("00");
    r.setText(TCarte::LgnCarte, cardline::build(0, cells));
    r.setText(TCarte::EtatCarte, u"D");
    r.setText(TCarte::Coupon, u"S");
    r.setText(TCarte::Ville, capacity);
    r.setText(TCarte::Tel, tel);
    r.setText(TCarte::Edit, u"01/02/2024");
    r.setText(TCarte::DispA, u"AR");
    r.setText(TCarte::DispC, dispC);
    return r;
}

TCarte card(int number)
{
    TCarte r;
    r.setText(TCarte::Num, QString::number(number));
    QStringList cells;
    // Cells cycle from 01 to 09: cell 0 gets 01, cell 8 gets 09 and cell 9 gets 01 again, so cards
    // differ only by the number passed to build.
    for (int i = 0; i < cardline::LottoCells; ++i)
        cells << QString::number(i % 9 + 1).rightJustified(2, u'0');
    r.setText(TCarte::LgnCarte, cardline::build(number, cells));
    r.setText(TCarte::EtatCarte, u"D");
    r.setText(TCarte::Coupon, u"S");
    return r;
}

bool writeRecords(const QString &path, const QList<TCarte> &records)
{
    QByteArray bytes;
    for (const TCarte &r : records)
        bytes += r.bytes();
    return writeBytes(path, bytes);
}

bool writeOlderManualGame(const QString &path)
{
    QList<TCarte> records{header(QStringLiteral("3"), {}, QStringLiteral("M"))};
    for (int n = 1; n <= 3; ++n) {
        TCarte c = card(n);
        // Each card is set to E in place of the D that card gives it.
        c.setText(TCarte::EtatCarte, u"E");
        records << c;
    }
    return writeRecords(path, records);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure, so a partly written file reports false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList lottoCard()
{
    return QStringList{"01", "00", "00", "36", "00", "55", "67", "00", "86", //
                       "02", "00", "20", "00", "40", "00", "65", "78", "00", //
                       "00", "17", "00", "30", "48", "57", "00", "76", "00"};
}

TCarte recordAt(const QString &path, int n)
{
    GameFile f(path);
    // A failed open and a failed read both give a default record, which callers can't tell from a
    // blank one.
    return f.open() ? f.read(n).value_or(TCarte()) : TCarte();
}

QString makeGamesFolder()
{
    const QString folder = gamesFolder();
    QDir().mkpath(folder);
    return folder;
}

} // namespace fixtures

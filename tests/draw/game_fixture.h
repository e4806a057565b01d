#pragma once

// A small game file on disk for the preparation and draw-window suites: a
// header and cards whose states, lines and holders the test chooses.

#include "draw_fixtures.h"
#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_header.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace fixtures {

struct FixtureCard {
    QString state;  // "J", "E", "D"...
    QString line;   // card line; a lotto line of its number when empty
    QString holder; // Nom; empty: no holder
};

inline TCarte gameHeader(const QString &mark, const QString &kind, const QString &barcodeId)
{
    TCarte r;
    r.setText(TCarte::Num, u"0");
    QStringList cells(cardline::LottoCells, QStringLiteral("00"));
    r.setText(TCarte::LgnCarte, cardline::build(0, cells));
    r.setText(TCarte::EtatCarte, u"D");
    r.setText(TCarte::DispA, mark);
    r.setText(TCarte::DispC, kind);
    r.setText(TCarte::Tel, u"A");
    r.setText(TCarte::InfMB, storedBarcodeId(barcodeId));
    return r;
}

// Card n of a plain lotto game: row r holds 10c + r + n % 7 style numbers
// that differ from card to card.
inline QString plainLottoLine(int n)
{
    const int s = n % 7;
    return lottoLine(n, {{{1 + s, 21 + s, 41 + s, 61 + s, 81 + s},
                          {12 + s, 32 + s, 52 + s, 72 + s, 83 + s % 3},
                          {10 + s, 30 + s, 50 + s, 70 + s, 80 + (s == 0 ? 9 : s % 3 + 5)}}});
}

inline TCarte gameCard(int n, const FixtureCard &c)
{
    TCarte r;
    r.setText(TCarte::Num, QString::number(n));
    r.setText(TCarte::LgnCarte, c.line.isEmpty() ? plainLottoLine(n) : c.line);
    r.setText(TCarte::EtatCarte, c.state);
    r.setText(TCarte::Coupon, u"S");
    r.setText(TCarte::InfA, QStringLiteral("texte de la carte %1").arg(n));
    if (!c.holder.isEmpty()) {
        r.setText(TCarte::Nom, c.holder);
        r.setText(TCarte::Prenom, u"Jeanne");
        r.setText(TCarte::Adres1, u"3 rue des Lilas");
        r.setText(TCarte::CP, u"69001");
        r.setText(TCarte::Ville, u"Lyon");
        r.setText(TCarte::Tel, u"0102030405");
    }
    return r;
}

// Writes `name` into the games folder (created, and named by LocaAppCart)
// and gives its path.
inline QString writeGame(const QString &name, const QList<FixtureCard> &cards,
                         const QString &mark = QStringLiteral("AR"),
                         const QString &kind = QString(),
                         const QString &barcodeId = QStringLiteral("1234567"))
{
    const QString folder = gamesFolder();
    QDir().mkpath(folder);
    EcritureRegistre(QStringLiteral("LocaAppCart"), folder);
    QByteArray bytes = gameHeader(mark, kind, barcodeId).bytes();
    for (int i = 0; i < cards.size(); ++i)
        bytes += gameCard(i + 1, cards[i]).bytes();
    const QString path = folder + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Cuts the game at `path` short, as a copy stopped part-way does: its header
// counts `counted` cards and only the first `kept` are left. Gives the bytes
// left in the file.
inline QByteArray cutGame(const QString &path, int counted, int kept)
{
    QByteArray bytes = fileBytes(path);
    TCarte header(bytes.left(TCarte::Size));
    header.setText(TCarte::Ville, QString::number(counted));
    bytes = header.bytes() + bytes.mid(TCarte::Size, qsizetype(kept) * TCarte::Size);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return bytes;
}

inline QString resultsFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_RESULT);
}

// The result files written so far.
inline QStringList resultFiles()
{
    return QDir(resultsFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

inline QStringList resultLines(const QString &file)
{
    QString text = QString::fromLatin1(fileBytes(resultsFolder() + u'/' + file));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace fixtures

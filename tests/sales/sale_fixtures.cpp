/*
 * Builds game files on disk for the sale tests and reads them back. prepareFolder creates the
 * games folder, points the LocaAppCart setting at it and deletes any old file of the same name, so
 * every game maker starts from nothing. Automatic games come from the program's own creation with
 * a fixed seed. Manual and kindless games are built record by record from header() and written raw
 * by writeRecords. The readers go through QFile or GameFile and return empty or default values
 * when the file won't open. scanIntoField drives a QLineEdit with simulated clicks and keystrokes.
 */
#include "sale_fixtures.h"

#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "vq_test.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace salefix {

namespace {

QString prepareFolder(const QString &name)
{
    // Each game maker calls this first. Storing the folder in the setting makes the code under
    // test look where the fixtures write. Removing the file keeps a new game from inheriting an
    // earlier test's records.
    QDir().mkpath(gamesFolder());
    EcritureRegistre(QStringLiteral("LocaAppCart"), gamesFolder());
    const QString path = gameFilePath(name);
    QFile::remove(path);
    return path;
}

void writeRecords(const QString &path, const QList<TCarte> &records)
{
    // Records are joined in list order, so record n starts at n times the record size, with the
    // header as record 0. If the file won't open, it is left as it was and nothing is reported.
    QByteArray out;
    for (const TCarte &r : records)
        out += r.bytes();
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(out);
}

TCarte header(const QString &kind, int capacity)
{
    // The header record has number 0 and a card line of all "00" cells. It stores the capacity in
    // the Ville field and the kind letter in Tel. An empty kind gives the header that
    // gameWithoutKind needs.
    TCarte h;
    h.setText(TCarte::Num, u"0");
    h.setText(TCarte::LgnCarte,
              cardline::build(0, QStringList(cardline::LottoCells, QStringLiteral("00"))));
    h.setText(TCarte::Ville, QString::number(capacity));
    h.setText(TCarte::Tel, kind);
    h.setText(TCarte::DispA, u"AR");
    return h;
}

} // namespace

QString automaticGame(const QString &name, GameKind kind, int cards, int sheets)
{
    const QString path = prepareFolder(name);
    CreationSettings settings = CreationSettings::forKind(kind);
    settings.cards = cards;
    // Sheets count only for lotto, so any other kind gets 0 whatever is passed.
    settings.sheets = kind == GameKind::Lotto ? sheets : 0;
    settings.date = QDate(2024, 6, 21);
    // The fixed seed makes the same cards come out on every run.
    SeededRandomSource random(11);
    createAutomaticGame(path, settings, random);
    return path;
}

QString manualGame(const QString &name, const QList<ManualCard> &cards)
{
    const QString path = prepareFolder(name);
    // The capacity is the number of cards given, so an empty list writes a file holding only the
    // header.
    QList<TCarte> records{header(QStringLiteral("M"), int(cards.size()))};
    for (int i = 0; i < cards.size(); ++i) {
        const int n = i + 1;
        TCarte c;
        c.setText(TCarte::Num, QString::number(n));
        QStringList cells(cardline::LottoCells, QStringLiteral("00"));
        // The first cell follows n % 9 + 1, so neighbouring card lines differ. Card 1 gets "02",
        // card 8 gets "09" and card 9 wraps to "01".
        cells[0] = QStringLiteral("%1").arg(n % 9 + 1, 2, 10, QLatin1Char('0'));
        c.setText(TCarte::LgnCarte, cardline::build(n, cells));
        c.setText(TCarte::EtatCarte, cards[i].state);
        c.setText(TCarte::Coupon, u"N");
        c.setText(TCarte::InfA, QStringLiteral("Texte saisi %1").arg(n));
        c.setText(TCarte::Edit, cards[i].date);
        records << c;
    }
    writeRecords(path, records);
    return path;
}

QString gameWithoutKind(const QString &name)
{
    const QString path = prepareFolder(name);
    // A header with an empty kind and capacity 1, followed by one card in state "D".
    QList<TCarte> records{header(QString(), 1)};
    TCarte c;
    c.setText(TCarte::Num, u"1");
    c.setText(TCarte::LgnCarte,
              cardline::build(1, QStringList(cardline::LottoCells, QStringLiteral("00"))));
    c.setText(TCarte::EtatCarte, u"D");
    records << c;
    writeRecords(path, records);
    return path;
}

void clearGames()
{
    QDir dir(gamesFolder());
    // Only files are removed; subfolders stay.
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
}

void installModels()
{
    // The two model folders and the image folder are created before the shared-value check and the
    // base opening run.
    QDir().mkpath(modelFolder(ModelKind::Lotto));
    QDir().mkpath(modelFolder(ModelKind::Bingo));
    QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
    sharedValues().ControleNommageVariableBases();
    OuvertureMajFichBase();
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    // An unreadable file returns an empty array, which looks the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TCarte record(const QString &path, int n)
{
    GameFile f(path);
    if (!f.open())
        return {};
    // A file that won't open, or a record that can't be read, gives a default TCarte.
    return f.read(n).value_or(TCarte());
}

QString states(const QString &path, int first, int last)
{
    GameFile f(path);
    QString out;
    if (!f.open())
        return out;
    // Each record adds its state text in order. An unreadable record adds the state text of a
    // default TCarte.
    for (int n = first; n <= last; ++n)
        out += f.read(n).value_or(TCarte()).text(TCarte::EtatCarte);
    return out;
}

} // namespace salefix

salefix::ScanInField salefix::scanIntoField(QLineEdit *field, const QString &typed,
                                            const QString &code, const QString &next)
{
    // The click gives the field focus, and Ctrl+A selects its text so the typed characters replace
    // it. The snapshot after the scan records both the text and the widget that has focus;
    // afterNextKey is filled in once `next` is typed.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    vqtest::typeAtPace(typed);
    QTest::qWait(vqtest::kPersonPauseMs);
    vqtest::typeAsScanner(code + u'\n');
    ScanInField seen{field->text(), QApplication::focusWidget(), {}};
    QTest::qWait(vqtest::kPersonPauseMs);
    vqtest::typeAtPace(next);
    seen.afterNextKey = field->text();
    return seen;
}

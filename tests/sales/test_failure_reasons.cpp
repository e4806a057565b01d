/*
 * Runs each file reader and writer whose failure message reaches the user, with the language set
 * to French, and checks that the message holds the expected French reason and none of the listed
 * English words from the C library or Qt. Each case forces its failure from inside its own lambda.
 * Opens fail under a NoFreeDescriptor guard and writes under a FileSizeLimit guard. Other cases
 * use a path that is missing, one that is a folder, or a name that is already taken. Every case
 * runs before a single check, and that check reports all mismatches together.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "games/file_copy.h"
#include "games/game_rename.h"
#include "games/player_base.h"
#include "models/poster_file.h"
#include "printing/card_issuing.h"
#include "printing/page_document.h"
#include "printing/preview_file.h"
#include "sale_fixtures.h"
#include "sales/direct_sale.h"
#include "sales/raffle.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Gives the C library's text for an errno code under the process's C locale, decoded from the
// local 8-bit encoding. A shown text that contains it counts as English.
QString english(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

// Every reader and writer whose failure reaches a box gives the system's
// reason in French, never Qt's English words.
class TestFailureReasons : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every failure text is produced with the French language
    // code.
    void init() { setLanguageCode(QStringLiteral("Frc")); }
    // Clears the games that salefix made after each test function, so the next one starts without
    // them.
    void cleanup() { salefix::clearGames(); }

    void boxesGiveTheReasonInFrench()
    {
        // The temporary folder and all that is made in it are removed when the test function
        // returns.
        QTemporaryDir dir;
        const QString game =
            salefix::automaticGame(QStringLiteral("Raisons.dat"), GameKind::Lotto, 1200);
        // Read before any failure is forced, because the issue cases pass it on; an empty value
        // would make them fail for the wrong reason.
        const QString capacity = issuing::readCapacity(game);
        QVERIFY(!capacity.isEmpty());
        // A real directory used where a file is expected: as a raffle series, as the copy source
        // and as the taken rename target.
        const QString folder = dir.filePath(QStringLiteral("un dossier"));
        QVERIFY(QDir().mkpath(folder));
        // A 4096-byte regular file, opened as a preview document and used as the file to rename.
        const QString somewhere = dir.filePath(QStringLiteral("fichier.dat"));
        QFile file(somewhere);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
        file.close();

        // The poster and the raffle model exist beforehand, so their cases fail on opening rather
        // than on a missing file.
        QVERIFY(QDir().mkpath(poster::posterFolder()));
        QCOMPARE(poster::createPosterFile(QStringLiteral("Affiche")), poster::PosterIo::Ok);
        QVERIFY(QDir().mkpath(raffle::modelFolder()) && QDir().mkpath(raffle::seriesFolder()));
        QCOMPARE(raffle::createRaffle(QStringLiteral("Lots"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
        const QString base = dir.filePath(QStringLiteral("Joueurs.dat"));
        // The temporary QFile creates an empty player base and closes it at the end of the
        // statement.
        QVERIFY(QFile(base).open(QIODevice::WriteOnly));

        struct Case {
            const char *name;
            std::function<QString()> shown; // the text that goes into the box
            QString reason;                 // the French reason in it
            QStringList notHeld;            // English words it must not hold
        };
        // Expected French reasons: EMFILE for the opens made under NoFreeDescriptor, EFBIG for the
        // writes made under FileSizeLimit.
        const QString tooManyFiles = QStringLiteral("trop de fichiers ouverts");
        const QString tooLarge = QStringLiteral("erreur d'écriture : fichier trop volumineux");
        const QStringList unknown{QStringLiteral("Unknown error")};
        const QList<Case> cases{
            {"sale, game that can't be opened",
             [&] {
                 // The guard lives until the lambda returns, so the whole sale runs under it, and
                 // it is gone before the next case starts.
                 NoFreeDescriptor none;
                 return directsale::sellCards(game, 1, {}, {}).error;
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"sale, card that can't be written",
             [&] {
                 FileSizeLimit limit(100);
                 return directsale::sellCards(game, 1, {}, {}).error;
             },
             tooLarge,
             {english(EFBIG), QStringLiteral("write error")}},
            {"issue, game that can't be opened",
             [&] {
                 NoFreeDescriptor none;
                 return issuing::CardIssue(game).check(capacity, QStringLiteral("1")).error;
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"issue, card that can't be written",
             [&] {
                 FileSizeLimit limit(100);
                 return issuing::issueCards(game, capacity, QStringLiteral("1"),
                                            issuing::presetTexts(GameKind::Lotto), GameKind::Lotto,
                                            QStringLiteral("01/01/2026"))
                     .error;
             },
             tooLarge,
             {english(EFBIG), QStringLiteral("write error")}},
            {"raffle model that can't be opened",
             [&] {
                 NoFreeDescriptor none;
                 return raffle::readModel(QStringLiteral("Lots.dat")).error;
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"raffle series gone before its tickets are marked",
             [&] { return raffle::markPrinted(dir.filePath("absente.dat"), {"00001"}).error; },
             QStringLiteral("Le fichier est absent."), unknown},
            {"raffle series that is a folder",
             [&] {
                 QString why;
                 raffle::TicketSeries::read(folder, &why);
                 return why;
             },
             QStringLiteral("un dossier porte ce nom"), unknown},
            {"poster that can't be opened",
             [&] {
                 QStringList values;
                 QString why;
                 NoFreeDescriptor none;
                 poster::readPosterFile(QStringLiteral("Affiche"), &values, &why);
                 return why;
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"preview file that can't be opened",
             [&] {
                 PageDocument doc;
                 QString why;
                 NoFreeDescriptor none;
                 LoadFromFile(doc, somewhere, &why);
                 return why;
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"player base that can't be opened",
             [&] {
                 // The base object is made before descriptors run out, so the failure meets the
                 // append, and its reason is read back through errorString.
                 playerbase::File players(base);
                 NoFreeDescriptor none;
                 HolderDetails martin;
                 martin.nom = QStringLiteral("Martin");
                 players.append(martin);
                 return players.errorString();
             },
             tooManyFiles,
             {english(EMFILE)}},
            {"game renamed onto a taken name",
             [&] {
                 QString why;
                 // The target is the existing folder, so the move must be refused as a name clash.
                 gamerename::moveFile(somewhere, folder, &why);
                 return why;
             },
             QStringLiteral("un fichier ou un dossier porte déjà ce nom"),
             {QStringLiteral("Destination file exists")}},
            {"copy of a folder",
             [&] {
                 FileCopyJob job;
                 job.source = folder;
                 job.target = dir.filePath(QStringLiteral("copie.dat"));
                 return copyFileInBlocks(job).reason;
             },
             QStringLiteral("un dossier porte ce nom"), unknown},
        };
        // Every case is tried, and every wrong text named at once.
        QStringList wrong;
        // Cases run in list order and their guards end with their lambdas, so one case's forced
        // failure does not reach the next.
        for (const Case &c : cases) {
            const QString shown = c.shown();
            // This bool shadows the english() helper for the rest of the loop body.
            const bool english = std::any_of(c.notHeld.cbegin(), c.notHeld.cend(),
                                             [&](const QString &w) { return shown.contains(w); });
            // A case is wrong if its French reason is missing or any listed English word appears;
            // its name and full shown text are kept.
            if (!shown.contains(c.reason) || english)
                wrong << QStringLiteral("%1: \"%2\"").arg(QLatin1String(c.name), shown);
        }
        // All wrong cases fail in this one check, one line each in the message.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        // Nothing was written by the failed writes.
        QCOMPARE(salefix::states(game, 1, 1), QStringLiteral("D"));
    }
};

VQ_TEST_MAIN(TestFailureReasons)
#include "test_failure_reasons.moc"

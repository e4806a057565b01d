/*
 * Checks how a draw becomes a results text file. resultFileLines builds header blocks padded with
 * dot fillers, resultFileName and resultDateText name the file from the card file and a moment,
 * and FichResultat, saveClosingResult and saveResultAndReset write the file into the results
 * folder. Draws are built on DrawEngine from fixture card lines with FormCreation, then filled
 * through chosenNumber or randomDraw. A reset empties the draw only once the file is written; a
 * missing folder, a dangling link or a full disk leave the draw whole, and reportResultSaveFailure
 * turns the failed save into a single notice.
 */
#include "vq_test.h"

#include "draw/result_file.h"
#include "draw_fixtures.h"
#include "failing_device.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

using namespace draw;

namespace {

// Filler lines made of a single dot, used to pad a block.
QStringList dots(int n)
{
    return QStringList(n, QStringLiteral("."));
}

// The results folder as an absolute path, taken from the shared values.
QString resultsFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_RESULT);
}

// A fixed moment, so file names and titles are the same on every run.
const QDateTime kWhen(QDate(2026, 12, 12), QTime(17, 55, 32, 450));

// Six lotto cards, one in each category once the 15 numbers of kDrawn are out.
const QList<int> kDrawn = {1, 21, 41, 61, 81, 12, 32, 52, 72, 88, 5, 15, 25, 35, 45};
// Cards are numbered 2, 3, 5, 7, 9 and 10; they appear in the blocks as five-digit codes such as
// 00002.
QStringList sixCards()
{
    using fixtures::lottoLine;
    // r1 and r2 are the two rows shared by most cards, and every number in them is in kDrawn.
    const std::array<int, 5> r1 = {1, 21, 41, 61, 81}, r2 = {12, 32, 52, 72, 88};
    return {
        lottoLine(2, {{{2, 22, 42, 62, 82}, {12, 32, 52, 72, 84}, {8, 18, 28, 38, 48}}}), // SLU
        lottoLine(3, {{r1, {12, 32, 52, 72, 87}, {6, 16, 26, 36, 46}}}),                  // DLU
        lottoLine(5, {{r1, r2, {6, 16, 26, 36, 46}}}),                                    // DL
        lottoLine(7, {{r1, {13, 33, 53, 73, 89}, {7, 17, 27, 37, 47}}}),                  // SLL
        lottoLine(9, {{r1, r2, {5, 15, 25, 35, 46}}}),                                    // TLGU
        lottoLine(10, {{r1, r2, {5, 15, 25, 35, 45}}}),                                   // TLG
    };
}

// Seven cards that win the top row, six that win the second row.
DrawEngine bingoDraw(bool patternB, bool draw)
{
    // Cards 1 to 7 come from bingoLine with its default layout and cards 8 to 13 with 5 as the
    // second argument. Pattern A is the top row; pattern B, the second row, is set only when
    // patternB is true.
    DrawEngine engine(GameKind::Bingo);
    QStringList lines;
    for (int card = 1; card <= 7; ++card)
        lines << fixtures::bingoLine(card);
    for (int card = 8; card <= 13; ++card)
        lines << fixtures::bingoLine(card, 5);
    const QString top = fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const QString second = fixtures::mask({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    engine.FormCreation(lines, QStringLiteral("/d/Cartes/Bingo.dat"), QStringLiteral("Haut"), top,
                        patternB ? QStringLiteral("Deux") : QString(),
                        patternB ? second : QString());
    // Two numbers per column over five columns, ten typed entries in all; the second call per
    // column uses the same argument of 5 as the last six cards.
    if (draw)
        for (int c = 0; c < 5; ++c) {
            engine.chosenNumber(fixtures::bingoNumber(c, 0), EntrySource::Typed);
            engine.chosenNumber(fixtures::bingoNumber(c, 1, 5), EntrySource::Typed);
        }
    return engine;
}

// Card codes padded to five digits, so 7 becomes 00007.
QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n).rightJustified(5, u'0');
    return out;
}

} // namespace

class TestResultFile : public QObject {
    Q_OBJECT

    RecordingNotifier *m_notes = nullptr;

private slots:
    void init()
    {
        // Each test gets a fresh notifier; cleanup deletes it, so notices never carry over between
        // tests.
        m_notes = new RecordingNotifier;
        QDir(resultsFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(resultsFolder()));
        // French is set, so the Lgn texts and dates read in French unless a test switches
        // language.
        sharedValues().Langue = QStringLiteral("Frc");
    }
    void cleanup()
    {
        delete m_notes;
        m_notes = nullptr;
    }

    void emptyLottoDrawHas35Lines()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        // Blocks are a header plus lines padded to a multiple of eight, and the last lotto block
        // has three more lines. With no numbers that gives 8 + 8 + 8 + 11 = 35.
        const QStringList expected = QStringList{Lgn(490)} + dots(7) + QStringList{Lgn(491)}
                                     + dots(7) + QStringList{Lgn(492)} + dots(7)
                                     + QStringList{Lgn(493)} + dots(10);
        QCOMPARE(expected.size(), 35);
        // An empty lotto draw gives the same lines for the closing and the reset variants.
        QCOMPARE(resultFileLines(engine, ResultVariant::Closing), expected);
        QCOMPARE(resultFileLines(engine, ResultVariant::Reset), expected);
    }

    void smallLottoDrawLineByLine()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        for (int n : kDrawn)
            engine.chosenNumber(n, EntrySource::Typed);
        QCOMPARE(engine.SLU(), QStringList{"00002"});

        // Drawn numbers are sorted and written with two digits. The header plus 15 numbers makes
        // 16 lines, already a multiple of eight.
        QStringList expected{Lgn(490)};
        expected << "01"
                 << "05"
                 << "12"
                 << "15"
                 << "21"
                 << "25"
                 << "32"
                 << "35"
                 << "41"
                 << "45"
                 << "52"
                 << "61"
                 << "72"
                 << "81"
                 << "88"; // 15 numbers: no filler
        // Header, one card and six dots make eight lines.
        expected << Lgn(491) << "00010" << dots(6);
        // Header, two cards and five dots make eight lines.
        expected << Lgn(492) << "00005"
                 << "00009" << dots(5); // two lines, then one short of full
        // Header, two cards and eight dots make 11 lines, the last block's three extra lines
        // included.
        expected << Lgn(493) << "00003"
                 << "00007" << dots(8); // one short of two lines sorts first
        QCOMPARE(resultFileLines(engine, ResultVariant::Closing), expected);
    }

    void bingoBlocks()
    {
        const DrawEngine engine = bingoDraw(true, true);
        QCOMPARE(engine.TLPA(), numbers(1, 7));
        QCOMPARE(engine.TLPB(), numbers(8, 13));
        // The drawn block is the header, the ten numbers and five dots: 16 lines.
        const QStringList drawnBlock = QStringList{Lgn(490)} + engine.sl() + dots(5);
        // In the closing lines the sums are 1 + 7 + 8 = 16, 1 + 6 + 1 = 8 and, for the block of
        // all 13 cards, 1 + 13 + 2 = 16.
        const QStringList head = drawnBlock + QStringList{Lgn(491)} + dots(7);
        // Seven winners: eight fillers; six: one.
        const QStringList closing = head + QStringList{"mdl A"} + numbers(1, 7) + dots(8)
                                    + QStringList{"mdl B"} + numbers(8, 13) + dots(1)
                                    + QStringList{"En jeu"} + numbers(1, 13) + dots(2);
        QCOMPARE(resultFileLines(engine, ResultVariant::Closing), closing);
        // The reset lines use uppercase pattern headers and leave out the block of cards still in
        // play.
        const QStringList reset = head + QStringList{"MDL A"} + numbers(1, 7) + dots(8)
                                  + QStringList{"MDL B"} + numbers(8, 13) + dots(1);
        QCOMPARE(resultFileLines(engine, ResultVariant::Reset), reset);
    }

    void bingoWithoutPatternBOrWinners()
    {
        // Without pattern B there is no B block at all, and with nothing drawn the A block is its
        // header and seven dots.
        const DrawEngine engine = bingoDraw(false, false);
        const QStringList expected = QStringList{Lgn(490)} + dots(7) + QStringList{Lgn(491)}
                                     + dots(7) + QStringList{"mdl A"} + dots(7)
                                     + QStringList{"En jeu"} + numbers(1, 13) + dots(2);
        QCOMPARE(resultFileLines(engine, ResultVariant::Closing), expected);
    }

    void nameOfTheFile()
    {
        // TraiteNomFic drops the full stops and turns colons into dashes, which gives text that is
        // usable in a file name.
        QCOMPARE(TraiteNomFic(QStringLiteral("sam. 12 déc. 2026 17:55:32")),
                 QStringLiteral("sam 12 déc 2026 17-55-32"));
        QCOMPARE(resultDateText(kWhen), QStringLiteral("sam 12 déc 2026 17-55-32"));
        // The name is the card file's base name, then " Date ", then the date text, then .txt.
        QCOMPARE(resultFileName(QStringLiteral("/d/TaqueralPlus2E/Cartes/Soirée 1.dat"), kWhen),
                 QStringLiteral("Soirée 1.dat Date sam 12 déc 2026 17-55-32.txt"));
        // Switching to English changes the day and month words; French is set again for the rest
        // of the test.
        sharedValues().Langue = QStringLiteral("Eng");
        QCOMPARE(resultDateText(kWhen), QStringLiteral("Sat 12 Dec 2026 17-55-32"));
        sharedValues().Langue = QStringLiteral("Frc");
    }

    void savedFileAndSameSecond()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        // Numbers entered from the grid give the same result lines as typed ones.
        for (int n : kDrawn)
            engine.chosenNumber(n, EntrySource::Grid);

        // The title is the file name without its .txt ending, and path puts it inside the results
        // folder.
        const ResultSave first = FichResultat(engine, ResultVariant::Closing, kWhen);
        QVERIFY(first.saved());
        QCOMPARE(first.title, QStringLiteral("Loto.dat Date sam 12 déc 2026 17-55-32"));
        QCOMPARE(first.path, resultsFolder() + u'/' + first.title + QStringLiteral(".txt"));
        QFile file(first.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file holds Latin-1 bytes, with each line ended by CR LF, the last one included.
        QCOMPARE(bytes,
                 (first.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(first.lines, resultFileLines(engine, ResultVariant::Closing));

        // The same second again keeps the first file.
        const ResultSave second = FichResultat(engine, ResultVariant::Closing, kWhen);
        QVERIFY(second.saved());
        // The second save in the same second takes the same title plus " (2)".
        QCOMPARE(second.title, first.title + QStringLiteral(" (2)"));
        QVERIFY(QFile::exists(first.path) && QFile::exists(second.path));
        QVERIFY(second.title.startsWith(QStringLiteral("Loto.dat"))); // the reader's filter
    }

    void missingFolderLeavesTheDrawIntact()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        for (int n : kDrawn)
            engine.chosenNumber(n, EntrySource::Typed);
        // Snapshot of the draw's lists, to prove the failed reset changed nothing.
        const QStringList lists = engine.TLG() + engine.DL() + engine.SLL() + engine.sl();
        QVERIFY(QDir(resultsFolder()).removeRecursively());

        const ResultSave reset = saveResultAndReset(engine, kWhen);
        // The missing folder stops the save before the reset, so the lists and counters keep their
        // values.
        QCOMPARE(reset.status, ResultSave::Status::FolderMissing);
        QCOMPARE(engine.TLG() + engine.DL() + engine.SLL() + engine.sl(), lists);
        QCOMPARE(engine.TCalcDLU(), 1);
        // The failure becomes exactly one notice, with the text Lgn(462).
        reportResultSaveFailure(reset);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().text, Lgn(462));

        // The closing save is refused the same way, and neither call creates the folder.
        QCOMPARE(saveClosingResult(engine, kWhen).status, ResultSave::Status::FolderMissing);
        QVERIFY(!QDir(resultsFolder()).exists()); // nothing created on the way
    }

    void failedWriteLeavesTheDrawIntact()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        engine.chosenNumber(12, EntrySource::Typed);
        // A dangling link where the file goes: the write can't land anywhere.
        const QString target = resultsFolder() + u'/' + resultFileName(engine.nomf(), kWhen);
        // A symbolic link to a path under a folder that does not exist takes the place of the
        // result file.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent-velquarto/dir/x.txt"), target));

        const ResultSave reset = saveResultAndReset(engine, kWhen);
        QCOMPARE(reset.status, ResultSave::Status::WriteFailed);
        QVERIFY(!reset.error.isEmpty());
        QCOMPARE(engine.sl(), QStringList{"12"}); // not reset
        reportResultSaveFailure(reset);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
        // The error notice names the path that could not be written.
        QVERIFY(m_notes->seen().first().text.contains(reset.path));
    }

    // A full disk that swallows the last buffered bytes: the draw stays, the box says why.
    void fullDiskLeavesTheDrawIntact()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(sixCards(), QStringLiteral("/d/Cartes/Loto.dat"));
        engine.chosenNumber(12, EntrySource::Typed);
        // FullDisk makes the device fail when it flushes, after earlier writes were accepted; no
        // result file may remain afterwards.
        FullDisk disk(FailingDevice::Failure::OnFlush, 10);
        const ResultSave reset = saveResultAndReset(engine, kWhen);
        QCOMPARE(reset.status, ResultSave::Status::WriteFailed);
        QCOMPARE(engine.sl(), QStringList{"12"});
        QVERIFY(QDir(resultsFolder()).entryList(QDir::Files).isEmpty());
        reportResultSaveFailure(reset);
        // The notice carries the system's reason text for a full disk.
        QVERIFY(m_notes->seen().first().text.contains(systemReason(ENOSPC)));
    }

    void resetWritesThenEmptiesTheDraw()
    {
        DrawEngine bingo = bingoDraw(true, true);
        // A successful reset writes the uppercase blocks without the in-play block, then empties
        // the drawn list and the pattern A winners.
        const ResultSave save = saveResultAndReset(bingo, kWhen);
        QVERIFY(save.saved());
        QVERIFY(save.lines.contains(QStringLiteral("MDL A")));
        QVERIFY(!save.lines.contains(QStringLiteral("En jeu")));
        QVERIFY(bingo.sl().isEmpty() && bingo.TLPA().isEmpty());
        QCOMPARE(save.title, QStringLiteral("Bingo.dat Date sam 12 déc 2026 17-55-32"));
    }

    // A whole random lotto draw with the limiter at work, a cancel, the
    // closing file, then a reset and a second draw.
    void wholeLottoDrawThroughTheEngine()
    {
        const QStringList cards = fixtures::randomLottoCards(1000, 21);
        // A fixed seed makes the order of random numbers the same on every run.
        QRandomGenerator seeded(77);
        DrawEngine engine(GameKind::Lotto, [&](int lowest, int highest) {
            // bounded excludes its upper bound, so highest + 1 lets highest itself be drawn.
            return int(seeded.bounded(lowest, highest + 1));
        });
        engine.FormCreation(cards, QStringLiteral("/d/Cartes/Grand loto.dat"));
        int takenBack = 0;
        // Each random draw must be accepted, and its number must appear as the last entry of
        // slNTR; the numbers taken back are summed.
        while (!engine.allDrawn()) {
            const EntryOutcome out = engine.randomDraw();
            QVERIFY(out.accepted());
            QCOMPARE(engine.slNTR().last(), numberText(out.number));
            takenBack += out.takenBack.size();
        }
        // All 90 numbers are out and all 1000 cards have reached the top category.
        QCOMPARE(engine.slNTR().size(), 90);
        QCOMPARE(engine.TCalcGG(), 1000);
        QVERIFY(takenBack > 0); // 1000 cards: early numbers often make two lines at once

        // Cancelling 45 succeeds and drops the drawn count from 90 to 89.
        QCOMPARE(engine.cancelNumber(45), DrawEngine::CancelStatus::Done);
        QCOMPARE(engine.drawnCount(), 89);
        const ResultSave closing = saveClosingResult(engine, kWhen);
        QVERIFY(closing.saved());
        QCOMPARE(closing.lines.size() % 8, 3); // blocks of eight lines, the last one three more
        QVERIFY(closing.lines.contains(engine.TLGU().value(0, QStringLiteral("-"))));

        // A reset in the same second as the closing file gets its own path rather than overwriting
        // it.
        const ResultSave reset = saveResultAndReset(engine, kWhen);
        QVERIFY(reset.saved());
        QVERIFY(reset.path != closing.path);
        // After the reset the card list is back to the original cards, and the next random draw
        // starts the clock.
        QCOMPARE(engine.ITG(), cards);
        QVERIFY(engine.randomDraw().startsClock);
    }

    void closingRules()
    {
        // Only a Yes answer saves and closes; No and a dismissed box keep the window open.
        QCOMPARE(closingStep(CloseAnswer::Yes), CloseStep::SaveThenClose);
        QCOMPARE(closingStep(CloseAnswer::No), CloseStep::StayOpen);
        QCOMPARE(closingStep(CloseAnswer::Dismissed), CloseStep::StayOpen);

        // The preview is off when the setting is absent and when it is "N"; only "Y" turns it on.
        QVERIFY(!resultPreviewRequested());
        EcritureRegistre(QStringLiteral("StrRegLancApercuResultat"), QStringLiteral("N"));
        QVERIFY(!resultPreviewRequested());
        EcritureRegistre(QStringLiteral("StrRegLancApercuResultat"), QStringLiteral("Y"));
        QVERIFY(resultPreviewRequested());

        // The lotto question starts with the note on how to reset, while bingo uses the text
        // Lgn(460).
        QVERIFY(closingQuestionText(GameKind::Lotto)
                    .startsWith(QStringLiteral("Remarque - Pour réinitialiser :\nCliquer sur le "
                                               "bouton 'Quitter - Réinitialiser'...\n\n")));
        QCOMPARE(closingQuestionText(GameKind::Bingo), Lgn(460));
    }
};

VQ_TEST_MAIN(TestResultFile)
#include "test_result_file.moc"

#include "vq_test.h"

#include "draw/draw_preparation_window.h"
#include "draw/draw_window.h"
#include "draw/result_file.h"
#include "draw/second_screen_window.h"
#include "games/automatic_game_window.h"
#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "mainwindow/game_list.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/window_openers.h"
#include "mainwindow/window_registry.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "platform/win1252.h"
#include "printing/issuing_window.h"
#include "printing/page_output.h"
#include "printing/print_window.h"
#include "sales/direct_sale_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The typical lotto evening, through the program's own windows, offscreen:
// a new automatic game, cards issued and printed to PDF, cards sold at the
// door, the draw prepared and played until a full card wins, the draw closed
// and its result file read back. Every window is driven through its handlers
// and every box is answered by the recording notifier: nothing waits on time.
class TestEveningRoad : public QObject {
    Q_OBJECT

    QString m_pdfFolder;

    static QString gameStates(const QString &path, int first, int last)
    {
        GameFile f(path);
        QString out;
        if (!f.open())
            return out;
        for (int n = first; n <= last; ++n)
            out += f.read(n).value_or(TCarte()).text(TCarte::EtatCarte);
        return out;
    }

    static bool isPdf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
    }

private slots:
    void initTestCase()
    {
        QFile::remove(SettingsStore::defaultPath());
        QDir(GetSpecialFolderPath()).removeRecursively();
        MainInitialisation::resetFirstCall();
        installMainWindowParts();
        // The audience screen, as the start-up makes it.
        registerProgramWindows();
        windowregistry::setInstance(QStringLiteral("TZTestBis"), new draw::TZTestBis);
        m_pdfFolder = vqtest::sandboxDir() + QStringLiteral("/pdf");
        QDir().mkpath(m_pdfFolder);
    }

    void wholeLottoEvening()
    {
        RecordingNotifier notes;
        FakeSoundPlayer sound;
        draw::setDrawSoundPlayer(&sound);
        // Each command's window is handed to the step of the evening that
        // drives it, in place of its modal loop.
        std::function<void(QWidget &)> drive;
        QStringList opened;
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            opened << className;
            if (drive)
                drive(window);
        });

        // Start-up: data folders, settings, built-in models, sample game.
        auto main = std::make_unique<TfrmMain>();
        main->setAppliedDpiReader([] { return std::optional<int>(96); });
        main->FormShow();
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));

        // 1. A new automatic lotto game.
        const QString game = QStringLiteral("Soirée du club.dat");
        const QString path = gameFilePath(game);
        drive = [](QWidget &w) {
            auto &crea = dynamic_cast<TfrmCreaTir &>(w);
            crea.setRandomSource(std::make_unique<SeededRandomSource>(2024));
            crea.show();
            QVERIFY(crea.RbtChoixLoto->isChecked());
            crea.EdtNomTirage->setText(QStringLiteral("Soirée du club"));
            crea.BtnLancement->click();
        };
        QVERIFY(main->commands().run(MainCommand::BtnGrdCreationClick));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(QFileInfo(path).size(), qint64(11201) * TCarte::Size);
        QCOMPARE(gameStates(path, 1, 3), QStringLiteral("DDD"));
        // The organiser picks it in the main window's list, beside the sample game.
        const QStringList games = gamelist::games(*main);
        QVERIFY(games.size() >= 2);
        gamelist::ListBox1Click(*main, int(games.indexOf(game)));
        QCOMPARE(gamelist::currentGame(*main), game);

        // 2. Six cards issued with their texts, printed to PDF.
        notes.clear();
        const QString issuedPdf = m_pdfFolder + QStringLiteral("/cartes emises.pdf");
        int pages = 0;
        drive = [&](QWidget &w) {
            auto &issuing = dynamic_cast<TfrmCreaCar &>(w);
            QCOMPARE(issuing.CbxNomTirage->currentText(), game);
            issuing.showPrintWindow = [&](TMainForm &form) {
                pages = form.PrintPreview().TotalPages();
                QCOMPARE(SaveAsPDF(form.PrintPreview(), issuedPdf), PdfResult::Written);
            };
            issuing.EdtNbCart->setText(QStringLiteral("6"));
            notes.answerNext(Yes); // print the cards now
            issuing.Button1Click();
        };
        QVERIFY(main->commands().run(MainCommand::BtnCreerCartonsClick));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(pages, 2); // three cards a page
        QVERIFY(isPdf(issuedPdf));
        QCOMPARE(gameStates(path, 1, 7), QStringLiteral("EEEEEED"));

        // 3. Three cards sold at the door to Jeanne Martin, printed with a
        // preview, which also goes to PDF.
        notes.clear();
        const QString soldPdf = m_pdfFolder + QStringLiteral("/vente directe.pdf");
        drive = [&](QWidget &w) {
            auto &sale = dynamic_cast<TfrmVDir &>(w);
            sale.showPrintWindow = [&](TMainForm &form) {
                QCOMPARE(SaveAsPDF(form.PrintPreview(), soldPdf), PdfResult::Written);
            };
            sale.printAtOnce = [](TMainForm &) { QFAIL("printed without the preview"); };
            sale.show();
            QCOMPARE(sale.ComboBox1->currentText(), game);
            sale.RadioButton6->click(); // "Oui, aperçu."
            sale.Edit2->setText(QStringLiteral("Martin"));
            sale.Edit3->setText(QStringLiteral("Jeanne"));
            sale.Edit9->clear();
            QTest::keyClicks(sale.Edit9, QStringLiteral("3"));
            sale.Button1Click();
        };
        QVERIFY(main->commands().run(MainCommand::Button7Click));
        QCOMPARE(notes.texts(), QStringList{Lgn(471)});
        QVERIFY(isPdf(soldPdf));
        QCOMPARE(gameStates(path, 1, 10), QStringLiteral("EEEEEEJJJD"));
        GameFile file(path);
        QVERIFY(file.open());
        const TCarte sold = *file.read(8);
        QCOMPARE(sold.text(TCarte::Nom), QStringLiteral("Martin"));
        const std::optional<cardline::CardLine> card = cardline::parse(sold.text(TCarte::LgnCarte));
        file.close();
        QVERIFY(card);
        QList<int> numbers;
        for (const QString &cell : card->cells)
            if (const int n = cardline::cellNumber(cell))
                numbers << n;
        QCOMPARE(numbers.size(), 15);

        // 4. The draw: the sold cards are in play, the issued ones out of play.
        // Winner announcements and the counter animation are switched off so
        // that nothing runs on a timer.
        notes.clear();
        for (const QString &name :
             {sharedValues().STR_REG_CP_ECRAN, sharedValues().STR_REG_CP_ECRAN_B,
              sharedValues().STR_REG_CP_LCSON, QStringLiteral("AnimCpt")})
            EcritureRegistre(name, QStringLiteral("N"));
        QStringList expected;
        int draws = 0;
        drive = [&](QWidget &w) {
            auto &prep = dynamic_cast<TfrmEchange &>(w);
            prep.show();
            QCOMPARE(prep.ComboBox1->currentText(), game);
            QCOMPARE(prep.lists().ITGJ(), (QStringList{"00007", "00008", "00009"}));
            QCOMPARE(prep.lists().ITGH().size(), 6);
            prep.showDrawWindow = [&](draw::DrawWindow &d) {
                ++draws;
                d.show();
                // Card 8's numbers, one by one, until it is full.
                for (int n : numbers) {
                    QVERIFY(d.engine().TLG().isEmpty());
                    d.Edit2->setText(QString::number(n));
                    d.Button11Click();
                }
                QCOMPARE(d.engine().drawnCount(), 15);
                QCOMPARE(d.engine().TLG(), QStringList{"00008"});
                QCOMPARE(d.itemCount(9), 1);
                // The draw window the preparation made opens the audience screen.
                d.BtnMultiEcr->click();
                QWidget *audience = windowregistry::instance(QStringLiteral("TZTestBis"));
                QVERIFY(audience && audience->isVisible());
                expected = draw::resultFileLines(d.engine(), draw::ResultVariant::Closing);
                notes.answerNext(Yes); // end the draw and keep its results
                d.close();
                QVERIFY(!d.isVisible());
            };
            prep.Button7->click();
        };
        QVERIFY(main->commands().run(MainCommand::Button8Click));
        QCOMPARE(draws, 1);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().text, draw::closingQuestionText(draw::GameKind::Lotto));
        QCOMPARE(opened, (QStringList{"TfrmCreaTir", "TfrmCreaCar", "TfrmVDir", "TfrmEchange"}));

        // 5. The result file, read back.
        const QString results = SharedValues::absolute(sharedValues().STR_CHEM_RESULT);
        const QStringList files =
            QDir(results).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(game + QStringLiteral(" Date ")));
        QFile result(results + u'/' + files.first());
        QVERIFY(result.open(QIODevice::ReadOnly));
        QStringList lines = win1252::decode(result.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QCOMPARE(lines, expected);
        QCOMPARE(lines.first(), Lgn(490));
        for (int n : numbers)
            QVERIFY(lines.contains(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))));
        const qsizetype fullBlock = lines.indexOf(Lgn(491));
        QVERIFY(fullBlock > 0);
        QCOMPARE(lines.at(fullBlock + 1), QStringLiteral("00008"));

        windowopeners::setModalRunner({});
        draw::setDrawSoundPlayer(nullptr);
    }
};

VQ_TEST_MAIN(TestEveningRoad)
#include "test_evening_road.moc"

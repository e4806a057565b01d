#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_header.h"
#include "held_program_clock.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/print_window.h"
#include "sale_fixtures.h"
#include "sales/direct_sale_window.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace directsale;

namespace {

const char *const kOptions[] = {option::ActivTit, option::ActivPrix, option::InfoPrix,
                                option::InfCompA, option::VInfCompA, option::VInfCompB,
                                option::InfImp,   option::DdeImp};

QString stored(const char *name)
{
    return LectureRegistreTexte(QLatin1String(name));
}

// Cards sold at 2,50 each, printed as `printing` says.
void sellAtTwoFifty(const QString &printing)
{
    EcritureRegistre(QLatin1String(option::InfImp), printing);
    EcritureRegistre(QLatin1String(option::ActivPrix), QStringLiteral("O"));
    EcritureRegistre(QLatin1String(option::InfoPrix), QStringLiteral("2,50"));
}

// What the window asked the print window to do.
struct Prints {
    int previews = 0;
    int direct = 0;
    int pages = 0;
    void attach(TfrmVDir &w)
    {
        w.showPrintWindow = [this](TMainForm &f) {
            ++previews;
            pages = f.PrintPreview().TotalPages();
        };
        w.printAtOnce = [this](TMainForm &f) {
            ++direct;
            pages = f.PrintPreview().TotalPages();
        };
    }
};

void typeQuantity(TfrmVDir &w, const QString &text)
{
    w.Edit9->clear();
    QTest::keyClicks(w.Edit9, text);
}

// The organiser at the print window a sale shows: once it has the keyboard,
// after a person's pause, Escape is pressed there, which closes it. The key
// is let go later, by the test, where the keyboard is then.
class EscapeOnPrintWindow {
public:
    EscapeOnPrintWindow()
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    int pressed() const { return m_pressed; }
    bool stuck() const { return m_stuck; }

private:
    void poll()
    {
        auto *form = dynamic_cast<TMainForm *>(QApplication::activeModalWidget());
        if (!form) {
            m_shown.invalidate();
            return;
        }
        if (!m_shown.isValid())
            m_shown.start();
        if (QApplication::activeWindow() != form) {
            // A print window that never takes the keyboard fails the test
            // rather than hanging it.
            if (m_shown.hasExpired(20000)) {
                m_stuck = true;
                form->reject();
            }
            return;
        }
        if (!m_shown.hasExpired(vqtest::kPersonPauseMs))
            return;
        m_shown.invalidate();
        ++m_pressed;
        QTest::keyPress(form->windowHandle(), Qt::Key_Escape);
    }

    QTimer m_poll;
    QElapsedTimer m_shown;
    int m_pressed = 0;
    bool m_stuck = false;
};

} // namespace

class TestFrmVDir : public QObject {
    Q_OBJECT

    QString m_lotto;

private slots:
    void init()
    {
        for (const char *name : kOptions)
            SuppressionValeurRegistre(QLatin1String(name));
        SuppressionValeurRegistre(QStringLiteral("ClicLB"));
        salefix::clearGames();
        m_lotto = salefix::automaticGame(QStringLiteral("Loto du club.dat"), GameKind::Lotto, 12);
    }

    // Minimised, the direct sale takes the whole program along.
    void minimisingTakesTheProgramAlong()
    {
        RecordingNotifier notes;
        QWidget main;
        main.show();
        TfrmVDir w(&main);
        w.show();
        w.showMinimized();
        QVERIFY(main.isMinimized());
        w.showNormal();
        QVERIFY(!main.isMinimized());
    }

    void firstOpeningStoresEveryOption()
    {
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(w.windowTitle(), Lgn(231));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Loto du club.dat"));
        QVERIFY(w.RadioButton2->isChecked());
        QVERIFY(w.RadioButton4->isChecked());
        QVERIFY(w.RadioButton10->isChecked());
        QVERIFY(w.RadioButton5->isChecked());
        QCOMPARE(w.Edit1->text(), QStringLiteral("0,00"));
        QVERIFY(!w.Edit1->isEnabled());
        QVERIFY(!w.Memo1->isEnabled());
        QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
        QCOMPARE(w.Label10->text(), QStringLiteral("0,00"));
        QCOMPARE(stored(option::ActivTit), QStringLiteral("N"));
        QCOMPARE(stored(option::ActivPrix), QStringLiteral("N"));
        QCOMPARE(stored(option::InfCompA), QStringLiteral("N"));
        QCOMPARE(stored(option::InfImp), QStringLiteral("D"));
        QCOMPARE(stored(option::DdeImp), QStringLiteral("O"));
        // Custom styles first, the predefined list waits on its entry 0.
        QVERIFY(w.RbtStylePerso->isChecked());
        QVERIFY(!w.CbxStylePreDef->isEnabled());
        QCOMPARE(w.CbxStylePreDef->count(), 61);
        QCOMPARE(w.CbxStylePreDef->currentIndex(), 0);
    }

    // Stored values come back; one that is none of the choices falls back to
    // the default and is stored again, so a sale always has a rule.
    void storedOptionsComeBack()
    {
        EcritureRegistre(QLatin1String(option::ActivTit), QStringLiteral("O"));
        EcritureRegistre(QLatin1String(option::ActivPrix), QStringLiteral("O"));
        EcritureRegistre(QLatin1String(option::InfoPrix), QStringLiteral("2,50"));
        EcritureRegistre(QLatin1String(option::InfCompA), QStringLiteral("Z"));
        EcritureRegistre(QLatin1String(option::VInfCompA), QStringLiteral("Bonne chance"));
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("Q"));
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        QVERIFY(w.RadioButton1->isChecked());
        QVERIFY(w.RadioButton3->isChecked());
        QCOMPARE(w.Edit1->text(), QStringLiteral("2,50"));
        QVERIFY(w.Edit1->isEnabled());
        QVERIFY(w.RadioButton10->isChecked());
        QCOMPARE(stored(option::InfCompA), QStringLiteral("N"));
        QCOMPARE(w.Memo1->text(), QStringLiteral("Bonne chance"));
        QVERIFY(w.RadioButton5->isChecked());
        QCOMPARE(stored(option::InfImp), QStringLiteral("D"));
        QCOMPARE(stored(option::DdeImp), QStringLiteral("O"));
    }

    void choicesAreStoredTheMomentTheyChange()
    {
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        w.RadioButton7->click();
        QCOMPARE(stored(option::InfImp), QStringLiteral("J"));
        QCOMPARE(stored(option::DdeImp), QStringLiteral("N"));
        w.RadioButton8->click();
        QCOMPARE(stored(option::InfImp), QStringLiteral("S"));
        QCOMPARE(stored(option::DdeImp), QStringLiteral("O"));
        w.RadioButton3->click();
        QCOMPARE(stored(option::ActivPrix), QStringLiteral("O"));
        QVERIFY(w.Edit1->isEnabled());
        w.RadioButton1->click();
        QCOMPARE(stored(option::ActivTit), QStringLiteral("O"));
        w.RadioButton9->click();
        QCOMPARE(stored(option::InfCompA), QStringLiteral("O"));
        QVERIFY(w.Memo1->isEnabled());
        // The card texts, typed key by key, wait for a pause in the typing:
        // cardTextsAreStoredOnceTypingPauses.
    }

    // Each save of the settings syncs twice, which a slow disk makes felt:
    // a card text is stored once the organiser stops typing, or at once
    // when its field is left or the window closed, never at every key.
    void cardTextsAreStoredOnceTypingPauses_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("a pause") << QString();
        QTest::newRow("Tab to the second text") << QStringLiteral("\t");
        QTest::newRow("Escape closes the window") << QStringLiteral("\x1b");
    }
    void cardTextsAreStoredOnceTypingPauses()
    {
        QFETCH(QString, end);
        vqtest::HeldProgramClock clock;
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        vqtest::clickAndFocus(w.RadioButton9);
        QCOMPARE(stored(option::InfCompA), QStringLiteral("O"));
        QCOMPARE(vqtest::clickAndFocus(w.Memo1), w.Memo1);
        const QString folder = QFileInfo(SettingsStore::defaultPath()).absolutePath();
        DiskSyncs syncs;
        vqtest::typeAtPace(clock, QStringLiteral("Loto 24"));
        QCOMPARE(w.Memo1->text(), QStringLiteral("Loto 24"));
        QCOMPARE(syncs.syncsOf(folder), 0);
        QCOMPARE(stored(option::VInfCompA), QString());
        if (end.isEmpty()) {
            clock.advance(CoalescedSettingsWriter::kTypingPauseMs - 1);
            QCOMPARE(syncs.syncsOf(folder), 0);
            clock.advance(1);
        } else {
            QTest::qWait(vqtest::kPersonPauseMs);
            clock.advance(vqtest::kPersonPauseMs);
            vqtest::typeAtPace(end);
        }
        // One save for both texts (the second stored for the first time),
        // at once when typing ended with a key.
        QCOMPARE(syncs.syncsOf(folder), 1);
        QCOMPARE(stored(option::VInfCompA), QStringLiteral("Loto 24"));
        QCOMPARE(w.isVisible(), end != QStringLiteral("\x1b"));
        if (end == QStringLiteral("\t")) {
            // Spaces alone are no text; the field left, nothing changed.
            FOCUS_IS(w.Memo2);
            vqtest::typeAtPace(clock, QStringLiteral("  \t"));
            QCOMPARE(stored(option::VInfCompB), QString());
            QCOMPARE(syncs.syncsOf(folder), 1);
        }
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    // A card scanned while the keyboard is in a card text, the first or the
    // second: the field gets back what the organiser typed, and so do the
    // stored text and the cards sold next, whether the scan is followed by a
    // pause or by Escape. The other text stays empty.
    void aScanInACardTextIsNeitherStoredNorPrinted_data()
    {
        QTest::addColumn<bool>("second"); // the second card text, else the first
        QTest::addColumn<bool>("pause");
        QTest::newRow("first text, Escape") << false << false;
        QTest::newRow("first text, a pause, then Escape") << false << true;
        QTest::newRow("second text, Escape") << true << false;
        QTest::newRow("second text, a pause, then Escape") << true << true;
    }
    void aScanInACardTextIsNeitherStoredNorPrinted()
    {
        QFETCH(bool, second);
        QFETCH(bool, pause);
        const QString typed = second ? QStringLiteral("Salle B") : QStringLiteral("Bonne soiree");
        QLineEdit *TfrmVDir::*const text = second ? &TfrmVDir::Memo2 : &TfrmVDir::Memo1;
        QLineEdit *TfrmVDir::*const other = second ? &TfrmVDir::Memo1 : &TfrmVDir::Memo2;
        const char *const storedAs = second ? option::VInfCompB : option::VInfCompA;
        const char *const otherStoredAs = second ? option::VInfCompA : option::VInfCompB;
        const TCarte::Field soldAs = second ? TCarte::InfB : TCarte::InfA;
        const TCarte::Field otherSoldAs = second ? TCarte::InfA : TCarte::InfB;
        const QString scan = QStringLiteral("1234567000053");
        salefix::installModels();
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("A"));
        // "O" opens both card texts to typing.
        EcritureRegistre(QLatin1String(option::InfCompA), QStringLiteral("O"));
        vqtest::HeldProgramClock clock;
        RecordingNotifier notes;
        {
            TfrmVDir w;
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(vqtest::clickAndFocus(w.*text), w.*text);
            vqtest::typeAtPace(clock, typed);
            QTest::qWait(vqtest::kPersonPauseMs);
            clock.advance(vqtest::kPersonPauseMs);
            vqtest::typeAsScanner(scan + u'\n');
            QCOMPARE((w.*text)->text(), typed);
            FOCUS_IS(w.*text);
            QTest::qWait(vqtest::kPersonPauseMs);
            if (pause) {
                clock.advance(CoalescedSettingsWriter::kTypingPauseMs);
                QCOMPARE(stored(storedAs), typed);
            }
            vqtest::typeAtPace(QStringLiteral("\x1b"));
            QVERIFY(!w.isVisible());
            QCOMPARE(stored(storedAs), typed);
            QCOMPARE(stored(otherStoredAs), QString());
        }

        TfrmVDir w;
        QStringList printed;
        w.showPrintWindow = [&printed](TMainForm &f) {
            for (int p = 0; p < f.PrintPreview().TotalPages(); ++p)
                for (const DrawOp &op : f.PrintPreview().page(p).ops)
                    if (!op.text.isEmpty())
                        printed << op.text;
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE((w.*text)->text(), typed);
        QCOMPARE((w.*other)->text(), QString());
        FOCUS_IS(w.Edit9);
        vqtest::typeAtPace(QStringLiteral("\b1"));
        QTest::qWait(vqtest::kPersonPauseMs);
        vqtest::clickAndFocus(w.Button1);
        QCOMPARE(notes.texts(), QStringList{Lgn(471)});
        const TCarte sold = salefix::record(m_lotto, 1);
        QCOMPARE(sold.text(soldAs).trimmed(), typed);
        QCOMPARE(sold.text(otherSoldAs).trimmed(), QString());
        QVERIFY2(printed.contains(typed), qPrintable(printed.join(u'|')));
        QVERIFY2(!printed.join(u'|').contains(scan.left(7)), qPrintable(printed.join(u'|')));
    }

    // Price typed "2.5": "2,5" while typed, "2,50" after leaving the field;
    // then the quantity 3 shows the total 7,50.
    void quantityAndPriceFields()
    {
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        w.RadioButton3->click();
        w.Edit1->clear();
        QTest::keyClicks(w.Edit1, QStringLiteral("-2.5."));
        QCOMPARE(w.Edit1->text(), QStringLiteral("2,5"));
        w.Edit1OnExit();
        QCOMPARE(w.Edit1->text(), QStringLiteral("2,50"));
        QCOMPARE(stored(option::InfoPrix), QStringLiteral("2,50"));
        w.Edit1->clear();
        QTest::keyClicks(w.Edit1, QStringLiteral("."));
        QCOMPARE(w.Edit1->text(), QStringLiteral("0,"));
        w.Edit1->setText(QStringLiteral("2,50"));

        typeQuantity(w, QStringLiteral("3a"));
        QCOMPARE(w.Edit9->text(), QStringLiteral("3"));
        QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Valid);
        QCOMPARE(w.Label10->text(), QStringLiteral("7,50") + Lgn(479));
        QTest::keyClicks(w.Edit9, QStringLiteral("12345"));
        QCOMPARE(w.Edit9->text().size(), 4);
        QVERIFY(notes.seen().isEmpty());

        // A percent sign passes the key filter and is refused at its release.
        typeQuantity(w, QStringLiteral("%"));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().text, Lgn(476));
        QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Invalid);

        notes.clear();
        w.Edit1->setText(QStringLiteral("abc"));
        w.Edit1OnExit();
        QCOMPARE(notes.texts(), QStringList{Lgn(476)});
        QCOMPARE(w.Edit1->text(), QStringLiteral("0,00"));
        QCOMPARE(stored(option::InfoPrix), QStringLiteral("2,50"));
    }

    // The quantity and price fields take the keys of any field; a quantity
    // of 0 is told when the field is left, not at every key.
    void fieldsTakeOrdinaryKeys()
    {
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Edit9->setFocus();
        QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
        for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                        Qt::Key_Down, Qt::Key_Delete})
            QTest::keyClick(w.Edit9, Qt::Key(key));
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(notes.seen().isEmpty());
        QTest::keyClick(w.Edit9, Qt::Key_3);
        QCOMPARE(w.Edit9->text(), QStringLiteral("3"));
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.Edit9->selectedText(), QStringLiteral("3"));
        QTest::keyClick(w.Edit9, Qt::Key_0);
        QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
        QVERIFY(notes.seen().isEmpty());
        QTest::keyClick(w.Edit9, Qt::Key_Tab); // leaving with 0
        QCOMPARE(notes.texts(), QStringList{Lgn(474)});

        notes.clear();
        w.RadioButton3->click();
        w.Edit1->setText(QStringLiteral("0,00"));
        w.Edit1->setFocus();
        w.Edit1->selectAll();
        QTest::keyClicks(w.Edit1, QStringLiteral("2,5"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("2,5"));
        w.Edit1OnExit();
        QCOMPARE(w.Edit1->text(), QStringLiteral("2,50"));
        QTest::keyClick(w.Edit1, Qt::Key_Home);
        QCOMPARE(w.Edit1->cursorPosition(), 0);
        QVERIFY(notes.seen().isEmpty());

        // Escape closes the window from either field.
        QTest::keyClick(w.Edit1, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Three cards with "Non, jamais.": written, reported, nothing printed; the
    // window stays ready for the next buyer, who gets card 4.
    void neverPrintModeSellsWithoutPrinting()
    {
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("J"));
        RecordingNotifier notes;
        TfrmVDir w;
        Prints prints;
        prints.attach(w);
        w.initialFrm();
        QVERIFY(w.RadioButton7->isChecked());
        w.RadioButton9->click();
        w.Memo1->setText(QStringLiteral("Loto du club"));
        w.Edit2->setText(QStringLiteral("Martin"));
        w.Edit8->setText(QStringLiteral("Lyon"));
        typeQuantity(w, QStringLiteral("3"));
        w.Button1Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(471)});
        QCOMPARE(notes.seen().first().title, Lgn(302));
        QCOMPARE(prints.previews + prints.direct, 0);
        QCOMPARE(salefix::states(m_lotto, 1, 4), QStringLiteral("JJJD"));
        const TCarte c = salefix::record(m_lotto, 3);
        QCOMPARE(c.text(TCarte::Nom), QStringLiteral("Martin"));
        QCOMPARE(c.text(TCarte::Ville), QStringLiteral("Lyon"));
        QCOMPARE(c.text(TCarte::InfA), QStringLiteral("Loto du club").leftJustified(70));
        // Ready for the next buyer: the texts stay.
        QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
        QVERIFY(w.Edit2->text().isEmpty());
        QCOMPARE(w.Memo1->text(), QStringLiteral("Loto du club"));

        notes.clear();
        typeQuantity(w, QStringLiteral("1"));
        w.Button1Click();
        QCOMPARE(salefix::states(m_lotto, 1, 5), QStringLiteral("JJJJD"));
    }

    // Each buyer's coupon lines go on that buyer's cards only; a refused
    // sale keeps what was typed.
    void buyersStayApart()
    {
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("J"));
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        w.RadioButton9->click();
        w.CheckBox2->click();
        QVERIFY(w.CheckBox2->isChecked());
        w.Memo1->setText(QStringLiteral("Loto du club"));
        w.Edit2->setText(QStringLiteral("Durand"));
        w.Memo3->setText(QStringLiteral("Marie D."));
        typeQuantity(w, QStringLiteral("99")); // twelve cards only: refused
        w.Button1Click();
        QCOMPARE(w.Edit2->text(), QStringLiteral("Durand"));
        QCOMPARE(w.Memo3->text(), QStringLiteral("Marie D."));
        QCOMPARE(w.Edit9->text(), QStringLiteral("99"));
        QCOMPARE(salefix::states(m_lotto, 1, 1), QStringLiteral("D"));

        typeQuantity(w, QStringLiteral("2"));
        w.Button1Click();
        QVERIFY(w.Memo3->text().isEmpty());
        QCOMPARE(w.Memo1->text(), QStringLiteral("Loto du club"));
        w.Edit2->setText(QStringLiteral("Petit"));
        typeQuantity(w, QStringLiteral("1"));
        w.Button1Click();
        QCOMPARE(salefix::states(m_lotto, 1, 4), QStringLiteral("JJJD"));
        QCOMPARE(salefix::record(m_lotto, 2).text(TCarte::InfMA).trimmed(),
                 QStringLiteral("Marie D."));
        QVERIFY(salefix::record(m_lotto, 3).text(TCarte::InfMA).trimmed().isEmpty());
        QCOMPARE(salefix::record(m_lotto, 3).text(TCarte::Nom).trimmed(), QStringLiteral("Petit"));
    }

    void printModes()
    {
        salefix::installModels();
        m_lotto = salefix::automaticGame(QStringLiteral("Loto du club.dat"), GameKind::Lotto, 40);
        struct Case {
            QRadioButton *TfrmVDir::*mode;
            int answer;
            QStringList notices;
            int previews, direct;
        };
        const Case cases[] = {
            {&TfrmVDir::RadioButton5, No, {Lgn(471), Lgn(472)}, 0, 0},
            {&TfrmVDir::RadioButton5, Yes, {Lgn(471), Lgn(472)}, 1, 0},
            {&TfrmVDir::RadioButton6, NoButton, {Lgn(471)}, 1, 0},
            {&TfrmVDir::RadioButton8, NoButton, {Lgn(471)}, 0, 1},
        };
        PrinterSetup::current().setPrinterInstalledOverride(1);
        for (const Case &c : cases) {
            RecordingNotifier notes;
            TfrmVDir w;
            Prints prints;
            prints.attach(w);
            w.initialFrm();
            (w.*c.mode)->click();
            if (c.answer != NoButton) {
                notes.answerNext(Ok);
                notes.answerNext(c.answer);
            }
            typeQuantity(w, QStringLiteral("2"));
            w.Button1Click();
            QCOMPARE(notes.texts(), c.notices);
            QCOMPARE(prints.previews, c.previews);
            QCOMPARE(prints.direct, c.direct);
            if (c.previews + c.direct > 0)
                QCOMPARE(prints.pages, 1);
        }
        // "Oui, sans aperçu." with no printer: the user is told, and the
        // preview opens so that a PDF can be made.
        PrinterSetup::current().setPrinterInstalledOverride(0);
        {
            RecordingNotifier notes;
            TfrmVDir w;
            Prints prints;
            prints.attach(w);
            w.initialFrm();
            w.RadioButton8->click();
            typeQuantity(w, QStringLiteral("2"));
            w.Button1Click();
            QCOMPARE(notes.texts(), (QStringList{Lgn(471), noPrinterText()}));
            QCOMPARE(prints.direct, 0);
            QCOMPARE(prints.previews, 1);
            QCOMPARE(prints.pages, 1);
        }
        PrinterSetup::current().setPrinterInstalledOverride(-1);

        // The predefined entry 0 prints plain lotto cards, four a page.
        RecordingNotifier notes;
        TfrmVDir w;
        Prints prints;
        prints.attach(w);
        w.initialFrm();
        w.RadioButton6->click();
        w.RbtStylePreDef->click();
        QVERIFY(w.CbxStylePreDef->isEnabled());
        typeQuantity(w, QStringLiteral("5"));
        w.Button1Click();
        QCOMPARE(prints.previews, 1);
        QCOMPARE(prints.pages, 2);
    }

    void refusedValidationsWriteNothing()
    {
        const QByteArray before = salefix::bytes(m_lotto);
        RecordingNotifier notes;
        TfrmVDir w;
        Prints prints;
        prints.attach(w);
        w.initialFrm();

        w.Edit9->setText(QStringLiteral(" "));
        w.Button1Click();
        w.Edit9->setText(QStringLiteral("0"));
        w.Button1Click();
        w.RadioButton1->click();
        w.Edit9->setText(QStringLiteral("2"));
        w.Button1Click();
        w.RadioButton2->click();
        w.RadioButton3->click();
        w.Edit1->clear();
        w.Button1Click();
        w.Edit1->setText(QStringLiteral("0,00"));
        w.Button1Click();
        w.RadioButton4->click();
        w.Edit9->setText(QStringLiteral("99")); // twelve cards only
        w.Button1Click();
        w.Edit9->setText(QStringLiteral("1,5")); // pasted, never checked
        w.Button1Click();
        QCOMPARE(notes.seen().size(), 7);
        const QStringList texts = notes.texts();
        QCOMPARE(texts.mid(0, 5), (QStringList{Lgn(473), Lgn(474), Lgn(475), Lgn(477), Lgn(478)}));
        QCOMPARE(texts.at(5), notEnoughText(13));
        QCOMPARE(notes.seen().at(6).icon, NoticeIcon::Error);
        QVERIFY(!texts.contains(Lgn(471)));
        QCOMPARE(salefix::bytes(m_lotto), before);
        QCOMPARE(prints.previews + prints.direct, 0);

        // The game vanished: nothing is reported as sold.
        notes.clear();
        QFile::remove(m_lotto);
        w.Edit9->setText(QStringLiteral("1"));
        w.Button1Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(313) + u'\n' + Lgn(312)});
    }

    // "<< Valider >>" on a game file cut short, automatic or manual: the box
    // names the file and says it is damaged; nothing is sold or written.
    // The organiser then chooses a whole game and sells from it.
    void aGameCutShortIsTold_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<qint64>("size");
        QTest::newRow("automatic, cut mid-record") << false << qint64(8) * TCarte::Size + 100;
        QTest::newRow("numbered manual game, 600 records") << true << qint64(600) * TCarte::Size;
    }
    void aGameCutShortIsTold()
    {
        QFETCH(bool, manual);
        QFETCH(qint64, size);
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("J"));
        // A manual game of today's form: every slot numbered, five cards typed in.
        QList<salefix::ManualCard> cards(11200, {QStringLiteral("Z"), {}});
        for (int i = 0; i < 5; ++i)
            cards[i] = {QStringLiteral("E"), QStringLiteral("02/06/2024 10:00:00")};
        const QString paper = salefix::manualGame(QStringLiteral("Papier.dat"), cards);
        const QString whole =
            salefix::automaticGame(QStringLiteral("Autre.dat"), GameKind::Lotto, 12);
        const QString damaged = manual ? paper : m_lotto;
        const QString damagedName = QFileInfo(damaged).fileName();
        const QString wholeName = QFileInfo(manual ? m_lotto : whole).fileName();
        RecordingNotifier notes;
        TfrmVDir w;
        Prints prints;
        prints.attach(w);
        w.initialFrm();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CHOOSE_BY_CLICKS(w.ComboBox1, damagedName);
        QVERIFY(QFile::resize(damaged, size));
        const QByteArray before = salefix::bytes(damaged);
        QTest::mouseClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        FOCUS_IS(w.Edit9);
        QTest::keyClicks(vqtest::focused(), QStringLiteral("2"));
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        const QString told = notes.texts().first();
        QVERIFY2(told.contains(QStringLiteral("« %1 »").arg(damagedName))
                     && told.contains(QStringLiteral("endommagé")),
                 qPrintable(told));
        QCOMPARE(salefix::bytes(damaged), before);
        QCOMPARE(prints.previews + prints.direct, 0);

        // Then a whole game: it sells, the keyboard where the quantity is typed.
        CHOOSE_BY_CLICKS(w.ComboBox1, wholeName);
        QTest::mouseClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        FOCUS_IS(w.Edit9);
        vqtest::typeAtPace(QStringLiteral("2"));
        QCOMPARE(w.Edit9->text(), QStringLiteral("2"));
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        QCOMPARE(notes.texts().mid(1), QStringList{QStringLiteral("Enregistrement terminé.")});
        QCOMPARE(salefix::states(gameFilePath(wholeName), 1, 3), QStringLiteral("JJD"));
        QCOMPARE(salefix::bytes(damaged), before);
    }

    // A game change empties the buyer's fields but keeps the card texts; a
    // bingo game drops the coupons a lotto game had ticked.
    void gameChange()
    {
        salefix::automaticGame(QStringLiteral("Bingo.dat"), GameKind::Bingo, 5);
        salefix::manualGame(QStringLiteral("Papier.dat"), {{"E", "01/06/2024 09:00:00"}});
        RecordingNotifier notes;
        TfrmVDir w;
        w.initialFrm();
        QCOMPARE(w.ComboBox1->count(), 3);
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Loto du club.dat")));
        QCOMPARE(w.TypTir, QStringLiteral("A"));
        QVERIFY(w.GroupBox9->isHidden());
        QVERIFY(!w.GroupBox10->isHidden());
        w.RadioButton9->click();
        w.Memo1->setText(QStringLiteral("Bonne soirée"));
        w.CheckBox2->click();
        QVERIFY(!w.Memo3->isHidden());
        QVERIFY(w.Label11->isHidden());
        w.Memo3->setText(QStringLiteral("Coupon"));
        w.Edit2->setText(QStringLiteral("Martin"));

        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Bingo.dat")));
        QCOMPARE(w.LblTp->text(), QStringLiteral("US"));
        QVERIFY(w.Edit2->text().isEmpty());
        QCOMPARE(w.Memo1->text(), QStringLiteral("Bonne soirée"));
        QCOMPARE(w.Memo1->maxLength(), 30);
        QVERIFY(!w.GroupBox9->isHidden());
        QVERIFY(w.GroupBox10->isHidden());
        QVERIFY(!w.CheckBox2->isChecked());
        QVERIFY(w.Memo3->isHidden());
        QVERIFY(w.RbtStylePerso->isChecked());

        typeQuantity(w, QStringLiteral("1"));
        w.RadioButton7->click();
        w.Button1Click();
        const TCarte c = salefix::record(gameFilePath(QStringLiteral("Bingo.dat")), 1);
        QCOMPARE(c.text(TCarte::EtatCarte), QStringLiteral("J"));
        QCOMPARE(c.text(TCarte::Coupon), QStringLiteral("N"));
        QCOMPARE(c.text(TCarte::InfMA), QString(17, u' '));

        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Papier.dat")));
        QCOMPARE(w.TypTir, QStringLiteral("M"));
        QCOMPARE(w.Memo1->maxLength(), 65);
        typeQuantity(w, QStringLiteral("1"));
        w.Button1Click();
        const TCarte m = salefix::record(gameFilePath(QStringLiteral("Papier.dat")), 1);
        QCOMPARE(m.text(TCarte::EtatCarte), QStringLiteral("J"));
        QCOMPARE(m.text(TCarte::Edit), QStringLiteral("01/06/2024 09:00:00"));
    }

    // The window keeps its size, and its fields their places under the
    // mouse, whatever the total says and whichever option shows; it opens
    // centred on the screen, not on the window that opened it.
    void keepsItsSizeWhateverItShows()
    {
        EcritureRegistre(QLatin1String(option::ActivPrix), QStringLiteral("O"));
        EcritureRegistre(QLatin1String(option::InfoPrix), QStringLiteral("2,50"));
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("J"));
        salefix::automaticGame(QStringLiteral("Quine.dat"), GameKind::Bingo, 12);
        RecordingNotifier notes;
        QWidget main;
        main.setGeometry(40, 40, 500, 300);
        main.show();
        TfrmVDir w(&main);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        const QPoint offCentre = w.frameGeometry().center() - screen.center();
        // (Up and down, within what the title bar is guessed to take before a
        // window manager has framed the window.)
        QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 15,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        const QSize size = w.size();
        const QPoint price = w.Edit1->mapTo(&w, QPoint());
        const auto same = [&](const char *after) {
            QVERIFY2(w.size() == size && w.Edit1->mapTo(&w, QPoint()) == price,
                     qPrintable(QStringLiteral("%1: %2x%3 (was %4x%5)")
                                    .arg(QLatin1String(after))
                                    .arg(w.width())
                                    .arg(w.height())
                                    .arg(size.width())
                                    .arg(size.height())));
        };
        QTest::mouseClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        vqtest::typeAtPace(QStringLiteral("3"));
        QCOMPARE(w.Label10->text(), QStringLiteral("7,50") + Lgn(479));
        same("7,50");
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        vqtest::typeAtPace(QStringLiteral("9999"));
        QCOMPARE(w.Label10->text(), QStringLiteral("24997,50") + Lgn(479));
        QVERIFY(w.Label10->width() >= w.Label10->sizeHint().width());
        same("24997,50");
        QTest::mouseClick(w.CheckBox2, Qt::LeftButton, {}, QPoint(8, w.CheckBox2->height() / 2));
        QVERIFY(w.Memo3->isVisible());
        same("coupons");
        QTest::mouseClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        vqtest::typeAtPace(QStringLiteral("2"));
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        QCOMPARE(notes.texts().last(), Lgn(471));
        QCOMPARE(w.Label10->text(), QStringLiteral("0,00"));
        same("sale");
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Quine.dat")));
        QCOMPARE(w.gameKind(), GameKind::Bingo);
        QVERIFY(w.GroupBox9->isVisible());
        same("bingo");
    }

    // A scan typed into a field after part of an entry typed by hand: the
    // window sells no scanned card, so the field keeps only what the person
    // typed, and the keyboard stays there. Left in the quantity, the scan
    // would sell thousands of cards.
    void aScanLeavesNothingInTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::newRow("Quantité") << "Edit9"
                                  << "3"
                                  << "2";
        QTest::newRow("Nom") << "Edit2"
                             << "Dur"
                             << "a";
        QTest::newRow("Tèl.") << "Edit4"
                              << "06"
                              << "1";
        QTest::newRow("CP") << "Edit7"
                            << "7"
                            << "5";
    }
    void aScanLeavesNothingInTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, next);
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QHash<QString, QLineEdit *> fields = {
            {"Edit9", w.Edit9}, {"Edit2", w.Edit2}, {"Edit4", w.Edit4}, {"Edit7", w.Edit7}};
        QLineEdit *edit = fields.value(field);
        QVERIFY(edit);
        const salefix::ScanInField seen =
            salefix::scanIntoField(edit, typed, QStringLiteral("4726000000018"), next);
        QCOMPARE(seen.afterScan, typed);
        QVERIFY2(seen.keyboard == edit, qPrintable(vqtest::describe(seen.keyboard)));
        QCOMPARE(seen.afterNextKey, typed + next);
        if (edit == w.Edit9)
            QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Valid);
        QVERIFY(w.isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    // After a sale, Escape closes its print window and is let go once the
    // keyboard is back in the quantity, which the sale has set to "0": that
    // key typed nothing there, nor does a scan, so leaving the field says
    // nothing. What the
    // organiser types is checked afresh for each buyer, the last buyer's
    // quantity too.
    void escapeOnThePrintWindowTypesNoQuantity()
    {
        salefix::installModels();
        sellAtTwoFifty(QStringLiteral("A"));
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        FOCUS_IS(w.Edit9);
        EscapeOnPrintWindow organiser;
        const auto click = [](QWidget *widget) {
            QTest::qWait(vqtest::kPersonPauseMs);
            return vqtest::clickAndFocus(widget);
        };

        const struct {
            QString quantity;
            QString states; // records 1 to 7 once sold
        } sales[] = {{QStringLiteral("3"), QStringLiteral("JJJDDDD")},
                     {QStringLiteral("3"), QStringLiteral("JJJJJJD")}};
        for (const auto &sale : sales) {
            notes.clear();
            // A double click selects the quantity in the field.
            QTest::qWait(vqtest::kPersonPauseMs);
            QTest::mouseDClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
            FOCUS_IS(w.Edit9);
            QCOMPARE(w.Edit9->selectedText(), QStringLiteral("0"));
            vqtest::typeAtPace(sale.quantity);
            QCOMPARE(w.Edit9->text(), sale.quantity);
            QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Valid);
            QCOMPARE(w.Label10->text(), QStringLiteral("7,50") + Lgn(479));
            click(w.Button1); // the sale, its print window and Escape there
            QVERIFY(!organiser.stuck());
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QCOMPARE(salefix::states(m_lotto, 1, 7), sale.states);
            // The window manager's part, which the offscreen platform has
            // not: the print window gone, the sale's window has the keyboard
            // back. The X server then hands it the Escape let go.
            if (QApplication::activeWindow() != &w) {
                w.activateWindow();
                QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
            }
            FOCUS_IS(w.Edit9);
            QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
            QTest::keyRelease(w.windowHandle(), Qt::Key_Escape);
            // The next buyer's card scanned there is no quantity either.
            QTest::qWait(vqtest::kPersonPauseMs);
            vqtest::typeAsScanner(QStringLiteral("4726000000018\n"));
            QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
            FOCUS_IS(w.Edit9);

            // The game list, then "Nom": no box, nothing sold.
            click(w.ComboBox1);
            QWidget *const list = QApplication::activePopupWidget();
            QVERIFY(list);
            QTest::keyClick(list, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            FOCUS_IS(w.ComboBox1);
            QCOMPARE(click(w.Edit2), w.Edit2);
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Neutral);
            QCOMPARE(salefix::states(m_lotto, 1, 7), sale.states);
        }
        QCOMPARE(organiser.pressed(), 2);

        // A quantity the organiser empties is told when the field is left.
        // The Escape that closes that box is let go in the field: the field
        // stays red, and leaving it again tells nothing more.
        notes.clear();
        QCOMPARE(click(w.Edit9), w.Edit9);
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.Edit9, Qt::Key_Backspace);
        vqtest::typeAtPace(QStringLiteral("\t"));
        QCOMPARE(notes.texts(), QStringList{Lgn(473)});
        FOCUS_IS(w.Edit9);
        QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Invalid);
        QTest::keyRelease(w.windowHandle(), Qt::Key_Escape);
        QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Invalid);
        QCOMPARE(click(w.Edit2), w.Edit2);
        QCOMPARE(notes.texts(), QStringList{Lgn(473)});

        // A 0 the organiser types is told when the field is left.
        notes.clear();
        QCOMPARE(click(w.Edit9), w.Edit9);
        QTest::keyClick(w.Edit9, Qt::Key_A, Qt::ControlModifier);
        vqtest::typeAtPace(QStringLiteral("0\t"));
        QCOMPARE(notes.texts(), QStringList{Lgn(474)});
        FOCUS_IS(w.Edit9);
        QCOMPARE(salefix::states(m_lotto, 1, 7), QStringLiteral("JJJJJJD"));
    }

    // The next buyer asks for as many cards as the last one, typed straight
    // after the sale with nothing in between: that quantity is checked
    // afresh, and its total shows before "<< Valider >>" is clicked. The
    // "0" the sale left is replaced by no key that checks the field itself.
    void theSameQuantityTwiceInARow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("0 erased with Backspace") << false;
        QTest::newRow("0 selected by a double click") << true;
    }
    void theSameQuantityTwiceInARow()
    {
        QFETCH(bool, doubleClick);
        sellAtTwoFifty(QStringLiteral("J"));
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (const QString &states : {QStringLiteral("JJJDDDD"), QStringLiteral("JJJJJJD")}) {
            notes.clear();
            FOCUS_IS(w.Edit9);
            QCOMPARE(w.Edit9->text(), QStringLiteral("0"));
            QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Neutral);
            QCOMPARE(w.Label10->text(), QStringLiteral("0,00"));
            if (doubleClick) {
                QTest::qWait(vqtest::kPersonPauseMs);
                QTest::mouseDClick(w.Edit9, Qt::LeftButton, {}, w.Edit9->rect().center());
                FOCUS_IS(w.Edit9);
                QCOMPARE(w.Edit9->selectedText(), QStringLiteral("0"));
                vqtest::typeAtPace(QStringLiteral("3"));
            } else {
                vqtest::typeAtPace(QStringLiteral("\b3"));
            }
            QCOMPARE(w.Edit9->text(), QStringLiteral("3"));
            QCOMPARE(w.Label10->text(), QStringLiteral("7,50") + Lgn(479));
            QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Valid);
            QVERIFY(notes.seen().isEmpty());
            QTest::qWait(vqtest::kPersonPauseMs);
            QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QCOMPARE(salefix::states(m_lotto, 1, 7), states);
        }
    }

    // « Enregistrement terminé. » comes once the cards sold are on the
    // disk; a disk that refuses them (a USB key pulled out, an I/O error,
    // space the system promised and did not have) fails the sale with the
    // game named, and nothing is told done.
    void aSaleIsOnTheDiskBeforeItIsToldDone_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("synced") << 0;
        QTest::newRow("the disk refuses") << EIO;
        QTest::newRow("the disk is full at the sync") << ENOSPC;
    }
    void aSaleIsOnTheDiskBeforeItIsToldDone()
    {
        QFETCH(int, refusal);
        sellAtTwoFifty(QStringLiteral("J"));
        RecordingNotifier notes;
        DiskSyncs syncs;
        syncs.logBoxesOf(notes);
        if (refusal != 0)
            syncs.failSyncsOf(m_lotto, refusal);
        TfrmVDir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        FOCUS_IS(w.Edit9);
        vqtest::typeAtPace(QStringLiteral("\b3"));
        QCOMPARE(w.Edit9->text(), QStringLiteral("3"));
        QTest::qWait(vqtest::kPersonPauseMs);
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        QCOMPARE(syncs.syncsOf(m_lotto), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(m_lotto), DiskSyncs::contentOf(m_lotto));
        if (refusal == 0) {
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QVERIFY(syncs.firstSyncOf(m_lotto) < syncs.firstBoxWith(Lgn(471)));
            return;
        }
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY2(notes.seen().first().text.contains(syncFailureText(m_lotto, refusal)),
                 qPrintable(notes.seen().first().text));
        // Like any refused sale, nothing typed is cleared and the keyboard
        // stays where the click left it.
        FOCUS_IS(w.Button1);
        QCOMPARE(w.Edit9->text(), QStringLiteral("3"));
    }

    void openingWithoutGamesFolder()
    {
        RecordingNotifier notes;
        // No games folder: the window opens and says so itself.
        QDir(gamesFolder()).removeRecursively();
        TfrmVDir w;
        w.initialFrm();
        QCOMPARE(notes.texts(), QStringList{Lgn(313) + u'\n' + Lgn(312)});
        QCOMPARE(w.ComboBox1->count(), 0);
        QVERIFY(w.RadioButton5->isChecked());
    }
};

// What a laptop of 1366 x 768 leaves free under its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestFrmVDir, QSize(1366, 728))
#include "test_direct_sale_window.moc"

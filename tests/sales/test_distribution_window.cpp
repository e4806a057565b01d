#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/player_base.h"
#include "games/player_record.h"
#include "games/sample_game.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sale_fixtures.h"
#include "sales/card_distribution.h"
#include "sales/distribution_window.h"
#include "sales/player_bases_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeWidget>

#include <cerrno>
#include <functional>
#include <optional>

// A holder in a failure message.
char *toString(const HolderDetails &d)
{
    const QStringList fields = {d.nom, d.prenom, d.adres1, d.adres2, d.cp, d.ville, d.tel};
    return QTest::toString(fields.join(u'|'));
}

namespace {

const QString kGame = QStringLiteral("Loto du club.dat");

// A holder with every field filled, so that a field left behind shows.
HolderDetails dupont()
{
    return {QStringLiteral("DUPONT"),     QStringLiteral("Jeanne"), QStringLiteral("3 rue Basse"),
            QStringLiteral("Bâtiment B"), QStringLiteral("69002"),  QStringLiteral("Lyon"),
            QStringLiteral("0478000000")};
}

HolderDetails bernard()
{
    return {QStringLiteral("BERNARD"),       QStringLiteral("Paul"),  QStringLiteral("8 quai Sud"),
            QStringLiteral("Appartement 4"), QStringLiteral("38000"), QStringLiteral("Grenoble"),
            QStringLiteral("0476111111")};
}

// Hands card `n` of the game at `path` to `holder`, as an earlier
// distribution did.
bool handOver(const QString &path, int n, const HolderDetails &holder)
{
    GameFile f(path);
    if (!f.open(GameFile::Mode::ReadWrite))
        return false;
    std::optional<TCarte> card = f.read(n);
    if (!card)
        return false;
    setHolder(*card, holder);
    card->setText(TCarte::EtatCarte, u"J");
    return f.write(n, *card);
}

// Cards 1-5 issued, card 6 handed to DUPONT.
QString makeGame()
{
    salefix::clearGames();
    QList<salefix::ManualCard> cards(6, {QStringLiteral("E"), QString()});
    const QString path = salefix::manualGame(kGame, cards);
    handOver(path, 6, dupont());
    return path;
}

QString baseFolder()
{
    const QString dir = playerbase::folder();
    QDir().mkpath(dir);
    return dir;
}

void selectRange(TfrmGestDist &w, const QString &from, const QString &to)
{
    w.Edit1->setText(from);
    w.Edit2->setText(to);
    w.VerActSL();
}

// Opened as the program opens it: modal, in front, with barcodes on (the
// scanner filter then watches every key of the program).
bool showModal(QWidget &w)
{
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

// Types into a field as a person does: the field takes the focus, then the
// keys go through the application's event filters.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
}

// The holder the seven fields show.
HolderDetails shownHolder(const TfrmGestDist &w)
{
    return {w.Edit3->text(), w.Edit4->text(), w.Edit5->text(), w.Edit6->text(),
            w.Edit7->text(), w.Edit8->text(), w.Edit10->text()};
}

// The seven holder fields, in the order of HolderDetails.
QList<QLineEdit *> holderFields(const TfrmGestDist &w)
{
    return {w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7, w.Edit8, w.Edit10};
}

// What the end of a hand-out or take-back empties: the range, the series
// and the seven holder fields.
QList<QLineEdit *> operationFields(const TfrmGestDist &w)
{
    return QList<QLineEdit *>{w.Edit1, w.Edit2, w.Edit11} + holderFields(w);
}

// The first of `fields` that holds a text, described; empty when none does.
QString fieldWithText(const QList<QLineEdit *> &fields)
{
    for (const QLineEdit *field : fields)
        if (!field->text().isEmpty())
            return vqtest::describe(field) + QStringLiteral(" kept its text");
    return {};
}

QStringList listed(TfrmGestDist &w)
{
    return static_cast<QStringListModel *>(w.ListBox1->model())->stringList();
}

void clickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The organiser types the buyer's details: a click into each of the seven
// fields, the keyboard checked there, then the text at a person's pace.
// The test stops at the first failure (QTest::currentTestFailed()).
void typeHolder(const TfrmGestDist &w, const HolderDetails &holder)
{
    const QStringList texts = {holder.nom, holder.prenom, holder.adres1, holder.adres2,
                               holder.cp,  holder.ville,  holder.tel};
    const QList<QLineEdit *> fields = holderFields(w);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        clickCentre(fields[i]);
        FOCUS_IS(fields[i]);
        vqtest::typeAtPace(texts[i]);
        QCOMPARE(fields[i]->text(), texts[i]);
    }
}

// A radio button stretched by its layout takes clicks on its circle and
// label only, not at its centre.
void clickCircle(QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect circle =
        button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, circle.center());
}

// A scanner's keys for card `card`: its thirteen digits (the check digit
// is not read) and Enter, within milliseconds.
QString scanOf(const QString &barcodeId, int card)
{
    return cardBarcode(barcodeId, card) + QStringLiteral("7\n");
}

// Clicks a card of the list as a person does.
void clickCard(TfrmGestDist &w, const QString &card)
{
    const int row = int(listed(w).indexOf(card));
    QVERIFY2(row >= 0, qPrintable(card));
    const QRect place = w.ListBox1->visualRect(w.ListBox1->model()->index(row, 0));
    QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {}, place.center());
}

// The texts of the box `button` opens, which is shown for real and closed
// with Return, as a person does after reading it.
QStringList boxesClosedWithReturn(QWidget *window, QWidget *button)
{
    QStringList texts;
    QTimer watch;
    watch.callOnTimeout(window, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        if (!box || !focus || focus->window() != box || !box->isActiveWindow())
            return;
        texts << box->text();
        QTest::keyClick(focus, Qt::Key_Return);
    });
    watch.start(20);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return texts;
}

} // namespace

class TestFrmGestDist : public QObject {
    Q_OBJECT

    QString m_game;

    // Opens the player bases with the window's "Créer-Selection base" button
    // and, once they have the keyboard, runs `act` in them; then leaves them.
    void inPlayerBases(TfrmGestDist &w, const std::function<void(TfrmGesBAs &)> &act)
    {
        TfrmGesBAs &bases = frmGesBAs();
        QTimer watch;
        watch.callOnTimeout(this, [&] {
            if (QApplication::activeModalWidget() != &bases || !QTest::qWaitForWindowActive(&bases))
                return;
            watch.stop();
            act(bases);
            if (bases.isVisible())
                bases.reject();
        });
        watch.start(10);
        QTest::mouseClick(w.Button5, Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_game = makeGame();
        SuppressionValeurRegistre(QStringLiteral("ClicLB"));
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        QDir(baseFolder()).removeRecursively();
        baseFolder();
    }

    void openingListsIssuedCards()
    {
        RecordingNotifier notes;
        TfrmGestDist w;
        w.initialFrm();
        QCOMPARE(w.ComboBox1->currentText(), kGame);
        QCOMPARE(listed(w), (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        QVERIFY(w.RadioButton4->isChecked());
        QVERIFY(w.RadioButton2->isChecked());
        QVERIFY(w.barcodeHookInstalled());
        QVERIFY(!w.BtnBarcode->isHidden());
        QVERIFY(notes.seen().isEmpty());

        sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        TfrmGestDist off;
        off.initialFrm();
        QVERIFY(!off.barcodeHookInstalled());
        QVERIFY(off.BtnBarcode->isHidden());
    }

    // A game cut short is told as damaged, with its file's name, not as a
    // game with no card issued; nothing of it is listed or written. A whole
    // game chosen next lists its cards and takes what is typed.
    void aGameCutShortIsToldAndAnotherChosen()
    {
        const QString cut = gameFilePath(QStringLiteral("Salle des fêtes.dat"));
        vqtest::putFile(cut, sampleGameBytes().left(300 * TCarte::Size));
        const QByteArray before = salefix::bytes(cut);
        RecordingNotifier notes;
        TfrmGestDist w;
        w.initialFrm();
        QVERIFY(showModal(w));
        QCOMPARE(w.ComboBox1->currentText(), kGame);
        QVERIFY(notes.seen().isEmpty());

        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("Salle des fêtes.dat"));
        QCOMPARE(notes.seen().size(), 1);
        const Notice told = notes.seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QVERIFY2(told.text.contains(QStringLiteral("« Salle des fêtes.dat »"))
                     && told.text.contains(QStringLiteral("endommagé")),
                 qPrintable(told.text));
        QVERIFY(listed(w).isEmpty());
        QVERIFY(!w.Edit3->isEnabled());
        QCOMPARE(salefix::bytes(cut), before);

        CHOOSE_BY_CLICKS(w.ComboBox1, kGame);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(listed(w), (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        FOCUS_IS(w.ComboBox1);
        QTest::mouseClick(w.Edit3, Qt::LeftButton, {}, w.Edit3->rect().center());
        FOCUS_IS(w.Edit3);
        vqtest::typeAtPace(QStringLiteral("Anne"));
        QCOMPARE(w.Edit3->text(), QStringLiteral("Anne"));
        QCOMPARE(salefix::bytes(cut), before);
        QVERIFY(QFile::remove(cut));
    }

    // A range typed backwards and a holder typed in full: the cards go to
    // that holder, every field is emptied and the list shows the cards
    // still to hand out.
    void distributingByRangeEndsInTheIssuedView()
    {
        // Card 5 held by a holder with only three fields, for the card click.
        HolderDetails martin;
        martin.nom = QStringLiteral("MARTIN");
        martin.prenom = QStringLiteral("Anne");
        martin.ville = QStringLiteral("Lyon");
        QVERIFY(handOver(m_game, 5, martin));
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        QCOMPARE(listed(w), (QStringList{"00001", "00002", "00003", "00004"}));
        clickCentre(w.Edit1);
        FOCUS_IS(w.Edit1);
        vqtest::typeAtPace(QStringLiteral("3\n"));
        FOCUS_IS(w.Edit2);
        QTest::qWait(vqtest::kPersonPauseMs);
        vqtest::typeAtPace(QStringLiteral("1"));
        QCOMPARE(w.selectedCards(), (QStringList{"00001", "00002", "00003"}));
        QVERIFY(w.GBL->title().contains(QStringLiteral("3")));

        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(notes.texts(), QStringList{Lgn(391)}); // no name yet
        FOCUS_IS(w.Edit3);
        notes.clear();
        typeHolder(w, bernard());
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(notes.texts(), QStringList{Lgn(401)});
        QCOMPARE(listed(w), QStringList{"00004"});
        const QString kept = fieldWithText(operationFields(w));
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        QCOMPARE(salefix::states(m_game, 1, 6), QStringLiteral("JJJEJJ"));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(holderOf(salefix::record(m_game, n)), bernard());

        // The card click shows the holder of a card, replacing what was typed,
        // empty fields included.
        clickCircle(w.RadioButton3);
        QCOMPARE(listed(w), (QStringList{"00001", "00002", "00003", "00005", "00006"}));
        clickCentre(w.Edit3);
        FOCUS_IS(w.Edit3);
        vqtest::typeAtPace(QStringLiteral("typed"));
        clickCard(w, QStringLiteral("00006"));
        QCOMPARE(shownHolder(w), dupont());
        clickCard(w, QStringLiteral("00005"));
        QCOMPARE(shownHolder(w), martin);
    }

    // Card 6 is held: the question names its holder. "Non" writes nothing
    // and the hand-out ends done; "Annuler" ends it with no card written.
    // Either way the holder typed goes from its seven fields.
    void heldCardAsksAndCancelSaysWhatWasWritten()
    {
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        for (const NoticeButton answer : {No, Cancel}) {
            notes.clear();
            clickCircle(w.RadioButton3);
            clickCentre(w.Edit11);
            FOCUS_IS(w.Edit11);
            vqtest::typeAtPace(QStringLiteral("6"));
            QCOMPARE(w.selectedCards(), QStringList{"00006"});
            typeHolder(w, bernard());
            if (QTest::currentTestFailed())
                return;
            notes.answerNext(answer);
            QTest::qWait(vqtest::kPersonPauseMs);
            clickCentre(w.Button3);
            QCOMPARE(notes.seen().first().text, distribution::questionText("DUPONT"));
            QCOMPARE(holderOf(salefix::record(m_game, 6)), dupont());
            if (answer == No) {
                QCOMPARE(notes.texts().last(), Lgn(401));
            } else {
                QCOMPARE(notes.seen().size(), 2);
                QVERIFY(!notes.texts().contains(Lgn(401)));
                QVERIFY(notes.texts().last().endsWith(QStringLiteral("aucune")));
            }
            // Either answer ends the hand-out: the next buyer starts anew.
            const QString kept = fieldWithText(operationFields(w));
            QVERIFY2(kept.isEmpty(), qPrintable(kept));
            QVERIFY(w.selectedCards().isEmpty());
        }
    }

    void takeBackReturnsCardsToIssued()
    {
        RecordingNotifier notes;
        TfrmGestDist w;
        w.initialFrm();
        w.RadioButton3->click();
        QVERIFY(!w.Button1->isHidden());
        selectRange(w, "6", "");
        w.Button1Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(401)});
        QCOMPARE(salefix::states(m_game, 6, 6), QStringLiteral("E"));
        QCOMPARE(salefix::record(m_game, 6).text(TCarte::Nom), QString());
        QVERIFY(w.RadioButton4->isChecked());
        QVERIFY(w.Button1->isHidden());
        QCOMPARE(listed(w).size(), 6);
    }

    // A take-back, its cards scanned, clicked or typed as a range, ends as a
    // hand-out does, whether the disk took it or refused its sync: nothing
    // is left in « Série », the range or the holder fields. The next buyer's
    // scans then name that buyer's cards alone, « Valider / Modifier » asks
    // for a name rather than take the holder shown, and a surname typed is
    // that surname alone. The returned cards stay on sale with no holder.
    void aTakeBackLeavesNothingToTheNextBuyer_data()
    {
        QTest::addColumn<QString>("chosenBy"); // "scan", "click" or "range"
        QTest::addColumn<int>("refusal");      // the take-back's sync error; 0: synced
        QTest::addColumn<QList<int>>("nextCards");
        QTest::newRow("card scanned, one card next") << "scan" << 0 << QList<int>{2};
        // Two scans in a row before a hand-out still choose both cards.
        QTest::newRow("card clicked, two cards next") << "click" << 0 << QList<int>{2, 4};
        QTest::newRow("range typed, one card next") << "range" << 0 << QList<int>{2};
        QTest::newRow("card scanned, the disk refuses") << "scan" << EIO << QList<int>{2};
        QTest::newRow("card clicked, the disk refuses") << "click" << EIO << QList<int>{2, 4};
        // (A second scan would choose anew and hide a range left behind.)
        QTest::newRow("range typed, the disk refuses") << "range" << EIO << QList<int>{2};
    }
    void aTakeBackLeavesNothingToTheNextBuyer()
    {
        QFETCH(QString, chosenBy);
        QFETCH(int, refusal);
        QFETCH(QList<int>, nextCards);
        QVERIFY(handOver(m_game, 5, bernard()));
        QVERIFY(CreaEnrgCodeBarre(kGame));
        const QString id = RechercheCodeBarre(kGame).trimmed();
        const QList<int> returned =
            chosenBy == QLatin1String("range") ? QList<int>{5, 6} : QList<int>{6};
        TfrmGestDist w;
        {
            RecordingNotifier notes;
            QVERIFY(showModal(w));
            clickCircle(w.RadioButton3);
            QCOMPARE(listed(w), (QStringList{"00005", "00006"}));
            // Nothing chosen yet: refused, and an Enter would not ask again.
            QTest::qWait(vqtest::kPersonPauseMs);
            clickCentre(w.Button1);
            QCOMPARE(notes.texts(), QStringList{Lgn(314) + u'\n' + Lgn(316)});
            FOCUS_IS(w.Edit1);
            notes.clear();
            if (chosenBy == QLatin1String("scan")) {
                vqtest::typeAsScanner(scanOf(id, 6));
                QCOMPARE(w.Edit11->text(), QStringLiteral("00006"));
            } else if (chosenBy == QLatin1String("click")) {
                clickCard(w, QStringLiteral("00006"));
                QCOMPARE(shownHolder(w), dupont());
            } else {
                QTest::qWait(vqtest::kPersonPauseMs);
                vqtest::typeAtPace(QStringLiteral("5\n"));
                FOCUS_IS(w.Edit2);
                QTest::qWait(vqtest::kPersonPauseMs);
                vqtest::typeAtPace(QStringLiteral("6"));
                QCOMPARE(w.Edit1->text(), QStringLiteral("5"));
                QCOMPARE(w.Edit2->text(), QStringLiteral("6"));
            }
            QStringList chosen;
            for (const int card : returned)
                chosen << QStringLiteral("%1").arg(card, 5, 10, QLatin1Char('0'));
            QCOMPARE(w.selectedCards(), chosen);
            QVERIFY(notes.seen().isEmpty());
        }
        {
            std::optional<DiskSyncs> syncs;
            if (refusal != 0)
                syncs.emplace().failSyncsOf(m_game, refusal);
            QTest::qWait(vqtest::kPersonPauseMs);
            const QStringList boxes = boxesClosedWithReturn(&w, w.Button1);
            QCOMPARE(boxes.size(), 1);
            if (refusal == 0)
                QCOMPARE(boxes.first(), Lgn(401));
            else
                QVERIFY2(boxes.first().contains(syncFailureText(m_game, refusal)),
                         qPrintable(boxes.first()));
        }
        for (const int card : returned) {
            QCOMPARE(salefix::record(m_game, card).text(TCarte::EtatCarte), QStringLiteral("E"));
            QCOMPARE(holderOf(salefix::record(m_game, card)), HolderDetails{});
        }
        const QList<QLineEdit *> fields = {w.Edit1, w.Edit2, w.Edit11, w.Edit3, w.Edit4,
                                           w.Edit5, w.Edit6, w.Edit7,  w.Edit8, w.Edit10};
        for (QLineEdit *field : fields)
            QVERIFY2(field->text().isEmpty(),
                     qPrintable(vqtest::describe(field) + QStringLiteral(" kept its text")));
        QVERIFY(w.selectedCards().isEmpty());
        // The keyboard waits in the first field that chooses cards. (Offscreen,
        // no window manager hands the activation back after the box.)
        QVERIFY2(w.focusWidget() == w.Edit1, qPrintable(vqtest::describe(w.focusWidget())));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        FOCUS_IS(w.Edit1);

        RecordingNotifier notes;
        QStringList numbers;
        for (const int card : nextCards) {
            QTest::qWait(vqtest::kPersonPauseMs);
            vqtest::typeAsScanner(scanOf(id, card));
            numbers << QStringLiteral("%1").arg(card, 5, 10, QLatin1Char('0'));
        }
        QCOMPARE(w.Edit11->text(), numbers.join(u','));
        QCOMPARE(w.selectedCards(), numbers);
        FOCUS_IS(w.Edit1);
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(notes.texts(), QStringList{Lgn(391)});
        for (const int card : nextCards)
            QCOMPARE(salefix::record(m_game, card).text(TCarte::EtatCarte), QStringLiteral("E"));

        // The keyboard goes to the name asked for.
        FOCUS_IS(w.Edit3);
        QTest::qWait(vqtest::kPersonPauseMs);
        vqtest::typeAtPace(QStringLiteral("Martin"));
        QCOMPARE(w.Edit3->text(), QStringLiteral("Martin"));
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(notes.texts(), (QStringList{Lgn(391), Lgn(401)}));
        HolderDetails martin;
        martin.nom = QStringLiteral("Martin");
        for (int n = 1; n <= 6; ++n) {
            const bool handedOut = nextCards.contains(n);
            const bool stillHeld = n == 5 && !returned.contains(5);
            const TCarte card = salefix::record(m_game, n);
            QCOMPARE(card.text(TCarte::EtatCarte),
                     handedOut || stillHeld ? QStringLiteral("J") : QStringLiteral("E"));
            QCOMPARE(holderOf(card), handedOut ? martin : stillHeld ? bernard() : HolderDetails{});
        }
    }

    // « Modifications terminées » comes once the cards are on the disk. A
    // disk that refuses them is told with the game named and nothing is
    // told done. Either way the range and the holder typed go, and the
    // keyboard waits in « Du n° » for the next buyer's cards.
    void cardsAreOnTheDiskBeforeTheyAreToldDone_data()
    {
        QTest::addColumn<bool>("handOut");
        QTest::addColumn<int>("refusal");
        QTest::newRow("hand out") << true << 0;
        QTest::newRow("hand out, the disk refuses") << true << EIO;
        QTest::newRow("take back") << false << 0;
        QTest::newRow("take back, the disk refuses") << false << EIO;
    }
    void cardsAreOnTheDiskBeforeTheyAreToldDone()
    {
        QFETCH(bool, handOut);
        QFETCH(int, refusal);
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        if (!handOut) {
            clickCircle(w.RadioButton3);
            QCOMPARE(listed(w), QStringList{"00006"});
        }
        clickCentre(w.Edit1);
        FOCUS_IS(w.Edit1);
        vqtest::typeAtPace(handOut ? QStringLiteral("1") : QStringLiteral("6"));
        if (handOut) {
            clickCentre(w.Edit2);
            FOCUS_IS(w.Edit2);
            vqtest::typeAtPace(QStringLiteral("3"));
            typeHolder(w, bernard());
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(w.selectedCards(),
                 handOut ? (QStringList{"00001", "00002", "00003"}) : QStringList{"00006"});
        QVERIFY(notes.seen().isEmpty());
        DiskSyncs syncs;
        syncs.logBoxesOf(notes);
        if (refusal != 0)
            syncs.failSyncsOf(m_game, refusal);
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(handOut ? w.Button3 : w.Button1);

        // One sync for the operation, not one a card.
        QCOMPARE(syncs.syncsOf(m_game), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(m_game), DiskSyncs::contentOf(m_game));
        const QString kept = fieldWithText(operationFields(w));
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        QVERIFY(w.selectedCards().isEmpty());
        FOCUS_IS(w.Edit1);
        if (refusal == 0) {
            QCOMPARE(notes.texts(), QStringList{Lgn(401)});
            QVERIFY(syncs.firstSyncOf(m_game) < syncs.firstBoxWith(Lgn(401)));
            QCOMPARE(salefix::states(m_game, 1, 6),
                     handOut ? QStringLiteral("JJJEEJ") : QStringLiteral("EEEEEE"));
            for (int n = 1; n <= 3 && handOut; ++n)
                QCOMPARE(holderOf(salefix::record(m_game, n)), bernard());
            return;
        }
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY2(notes.seen().first().text.contains(syncFailureText(m_game, refusal)),
                 qPrintable(notes.seen().first().text));
    }

    // A game that another program cut short after it was listed can't be
    // opened for the operation: told, nothing written, and the window ends
    // as after any hand-out or take-back, nothing chosen or typed kept.
    void aGameThatWontOpenEndsTheOperationToo_data()
    {
        QTest::addColumn<bool>("handOut");
        QTest::newRow("hand out") << true;
        QTest::newRow("take back") << false;
    }
    void aGameThatWontOpenEndsTheOperationToo()
    {
        QFETCH(bool, handOut);
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        if (handOut) {
            clickCentre(w.Edit1);
            FOCUS_IS(w.Edit1);
            vqtest::typeAtPace(QStringLiteral("1\n"));
            FOCUS_IS(w.Edit2);
            QTest::qWait(vqtest::kPersonPauseMs);
            vqtest::typeAtPace(QStringLiteral("2"));
            typeHolder(w, bernard());
            if (QTest::currentTestFailed())
                return;
        } else {
            clickCircle(w.RadioButton3);
            clickCard(w, QStringLiteral("00006"));
            QCOMPARE(shownHolder(w), dupont());
        }
        QCOMPARE(w.selectedCards(),
                 handOut ? (QStringList{"00001", "00002"}) : QStringList{"00006"});
        const QByteArray cut(100, 'x');
        vqtest::putFile(m_game, cut);
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(handOut ? w.Button3 : w.Button1);

        QCOMPARE(notes.texts(), QStringList{Lgn(handOut ? 313 : 311) + u'\n' + Lgn(312)});
        QCOMPARE(salefix::bytes(m_game), cut);
        const QString kept = fieldWithText(operationFields(w));
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        QVERIFY(w.selectedCards().isEmpty());
        FOCUS_IS(w.Edit1);
    }

    void playerBaseIsChosenFilledAndPruned()
    {
        RecordingNotifier notes;
        TfrmGesBAs &bases = frmGesBAs();
        bases.FormInitial();
        bases.Edit1->setText(QStringLiteral("Club/Nord:2"));
        bases.Button1Click();
        QVERIFY(QFileInfo::exists(baseFolder() + "/Club-Nord-2.dat"));
        QVERIFY(bases.Edit1->text().isEmpty());
        bases.Edit1->setText(QStringLiteral("Club:Nord/2"));
        bases.Button1Click();
        QCOMPARE(notes.texts().last(), Lgn(390) + u'\n' + Lgn(312));

        TfrmGestDist w;
        QVERIFY(showModal(w));
        // "Oui" without a base is refused before anything is written, and
        // what was typed stays for when a base is chosen.
        clickCircle(w.RadioButton1);
        QVERIFY(w.RadioButton1->isChecked());
        clickCentre(w.Edit1);
        FOCUS_IS(w.Edit1);
        vqtest::typeAtPace(QStringLiteral("1"));
        QCOMPARE(w.selectedCards(), QStringList{"00001"});
        typeHolder(w, bernard());
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(notes.seen().last().title, Lgn(393));
        QCOMPARE(salefix::states(m_game, 1, 1), QStringLiteral("E"));
        QCOMPARE(shownHolder(w), bernard());

        w.showPlayerBaseWindow = [&bases] {
            bases.ListBox1->setCurrentRow(0);
            bases.Button3Click();
        };
        clickCentre(w.Button5);
        QCOMPARE(w.Label10->text(), QStringLiteral("Club-Nord-2.dat"));
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);

        // Two players, the first added through a distribution: the card and
        // the base take the seven fields, which the window then empties.
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(w.Button3);
        QCOMPARE(salefix::states(m_game, 1, 1), QStringLiteral("J"));
        QCOMPARE(holderOf(salefix::record(m_game, 1)), bernard());
        const QString kept = fieldWithText(operationFields(w));
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        playerbase::File file(baseFolder() + "/Club-Nord-2.dat");
        QCOMPARE(file.recordCount(), 1);
        QCOMPARE(file.read(0)->details(), bernard());
        HolderDetails aubert;
        aubert.nom = QStringLiteral("AUBERT");
        QVERIFY(file.append(aubert));
        w.MajLWB();
        QCOMPARE(w.ListView1->topLevelItemCount(), 2);
        QCOMPARE(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("AUBERT"));
        QVERIFY(w.ListView1->isColumnHidden(2));

        // A wrong stored position must not pick or delete another player.
        QByteArray bytes = salefix::bytes(file.path());
        bytes[TBaseJoueur::Size] = char(0);
        QFile out(file.path());
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        w.Edit9->setText(QStringLiteral("aub"));
        w.EditKeyUpLW();
        QCOMPARE(w.ListView1->currentItem()->text(0), QStringLiteral("AUBERT"));
        w.clicLW();
        QCOMPARE(w.Edit3->text(), QStringLiteral("AUBERT"));
        notes.answerNext(Yes);
        w.Button10Click();
        QCOMPARE(w.ListView1->topLevelItemCount(), 1);
        QCOMPARE(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("BERNARD"));
        QCOMPARE(file.recordCount(), 2);
        QVERIFY(file.read(1)->hidden());
        QCOMPARE(file.read(0)->text(TBaseJoueur::Nom), QStringLiteral("BERNARD"));

        // A change of game forgets the base.
        w.ComboBox1Change();
        QVERIFY(w.Label10->text().isEmpty());
        QVERIFY(QFile::remove(file.path()));
    }

    void baseWindowDeletesOnlyWhenAsked()
    {
        RecordingNotifier notes;
        QVERIFY(QFile(baseFolder() + "/Nord.dat").open(QIODevice::WriteOnly));
        TfrmGesBAs &bases = frmGesBAs();
        bases.FormInitial();
        bases.ListBox1->clearSelection();
        bases.ListBox1->setCurrentRow(-1);
        bases.Button2Click();
        QCOMPARE(notes.texts().last(), Lgn(383) + u'\n' + Lgn(384));

        bases.ListBox1->setCurrentRow(0);
        notes.answerNext(No);
        bases.Button2Click();
        QCOMPARE(notes.texts().last(), Lgn(386));
        QVERIFY(QFileInfo::exists(baseFolder() + "/Nord.dat"));
        bases.ListBox1->setCurrentRow(0);
        notes.answerNext(Yes);
        bases.Button2Click();
        QVERIFY(!QFileInfo::exists(baseFolder() + "/Nord.dat"));
        QCOMPARE(bases.ListBox1->count(), 0);

        // A name of blanks is refused and the field emptied.
        bases.Edit1->setText(QStringLiteral("   "));
        bases.Button1Click();
        QCOMPARE(notes.texts().last(), Lgn(388));
        QVERIFY(bases.Edit1->text().isEmpty());
    }

    void scannerBuildsTheSeries()
    {
        QVERIFY(CreaEnrgCodeBarre(kGame));
        const QString id = RechercheCodeBarre(kGame).trimmed();
        RecordingNotifier notes;
        TfrmGestDist w;
        w.initialFrm();
        const auto scan = [&w](const QString &code) {
            for (const QChar c : code)
                w.ProcessBarcodeMessage(c);
        };
        scan(cardBarcode(id, 2) + "7\r");
        scan(QStringLiteral("noise"));
        scan(cardBarcode(id, 4) + "1\r");
        QCOMPARE(w.Edit11->text(), QStringLiteral("00002,00004"));
        QCOMPARE(w.selectedCards(), (QStringList{"00002", "00004"}));
        // Card 6 is not in this view: named, but nothing more is selected.
        scan(cardBarcode(id, 6));
        QCOMPARE(w.Edit11->text(), QStringLiteral("00002,00004,00006"));
        QCOMPARE(w.selectedCards().size(), 2);
        // Another game's code and a number past the last card change nothing.
        const QChar otherDigit(u'0' + (id.at(0).digitValue() + 1) % 10);
        scan(otherDigit + cardBarcode(id, 3).mid(1));
        scan(id + QStringLiteral("10001"));
        QCOMPARE(w.Edit11->text(), QStringLiteral("00002,00004,00006"));
        QVERIFY(notes.seen().isEmpty());
    }

    void typedDigitsReachTheFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Du n°") << QStringLiteral("Edit1") << QStringLiteral("20");
        QTest::newRow("Au n°") << QStringLiteral("Edit2") << QStringLiteral("15");
        QTest::newRow("Série") << QStringLiteral("Edit11") << QStringLiteral("1,3-4");
        QTest::newRow("address") << QStringLiteral("Edit5") << QStringLiteral("12 rue Haute");
        QTest::newRow("postcode") << QStringLiteral("Edit7") << QStringLiteral("69001");
        QTest::newRow("telephone") << QStringLiteral("Edit10") << QStringLiteral("0478123456");
        QTest::newRow("search") << QStringLiteral("Edit9") << QStringLiteral("B2");
    }
    void typedDigitsReachTheFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        QVERIFY(w.barcodeHookInstalled());
        const QHash<QString, QLineEdit *> fields = {
            {"Edit1", w.Edit1}, {"Edit2", w.Edit2},   {"Edit11", w.Edit11}, {"Edit5", w.Edit5},
            {"Edit7", w.Edit7}, {"Edit10", w.Edit10}, {"Edit9", w.Edit9}};
        QLineEdit *edit = fields.value(field);
        QVERIFY(edit);
        typeInto(edit, typed);
        QCOMPARE(edit->text(), typed);
        QVERIFY(notes.seen().isEmpty());
    }

    // A scan, keys and all, selects its card and a range typed by hand adds
    // to it; a scan into a box above the window is dropped and answers
    // nothing.
    void scanAndRangeSelectButABoxDropsTheScan()
    {
        QVERIFY(CreaEnrgCodeBarre(kGame));
        const QString id = RechercheCodeBarre(kGame).trimmed();
        TfrmGestDist w;
        {
            RecordingNotifier notes;
            QVERIFY(showModal(w));
            typeInto(w.ListBox1, cardBarcode(id, 2) + QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(w.Edit11->text(), QStringLiteral("00002"));
            QCOMPARE(w.selectedCards(), QStringList{"00002"});
            QVERIFY(w.isVisible());

            typeInto(w.Edit1, QStringLiteral("4"));
            typeInto(w.Edit2, QStringLiteral("5"));
            QCOMPARE(w.selectedCards(), (QStringList{"00002", "00004", "00005"}));
            QVERIFY(notes.seen().isEmpty());
        }

        // The help box of "Aide", shown for real, receives a scan of card 4.
        bool boxStayedOpen = false;
        QTimer watch;
        watch.callOnTimeout(this, [&] {
            // The scanner types where the keyboard is: wait until it is in the box.
            QWidget *box = QApplication::activeModalWidget();
            QWidget *focus = QApplication::focusWidget();
            if (!box || box == &w || !focus || focus->window() != box)
                return;
            watch.stop();
            QTest::keyClicks(focus, cardBarcode(id, 4) + QStringLiteral("1"));
            QTest::keyClick(focus, Qt::Key_Return);
            boxStayedOpen = QApplication::activeModalWidget() == box && box->isVisible();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watch.start(10);
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QVERIFY(boxStayedOpen);
        QCOMPARE(w.Edit11->text(), QStringLiteral("00002"));
        QCOMPARE(w.selectedCards(), (QStringList{"00002", "00004", "00005"}));
    }

    // A scan typed into a field after part of a name typed by hand: the card
    // is taken, the field keeps only what the person typed, and the keyboard
    // stays there for the rest of the name. A scan the window does not take
    // (another game's code, or barcodes off) leaves nothing in the field
    // either.
    void aScanLeavesNothingInTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("scanned"); // "own", "other" or "off"
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("series");
        QTest::newRow("Nom") << "Edit3"
                             << "Mart"
                             << "i"
                             << "own"
                             << "Mart"
                             << "00004";
        QTest::newRow("Prénom") << "Edit4"
                                << "An"
                                << "n"
                                << "own"
                                << "An"
                                << "00004";
        QTest::newRow("Tèl.") << "Edit10"
                              << "04"
                              << "7"
                              << "own"
                              << "04"
                              << "00004";
        QTest::newRow("search") << "Edit9"
                                << "Du"
                                << "p"
                                << "own"
                                << "Du"
                                << "00004";
        QTest::newRow("Série") << "Edit11"
                               << "1"
                               << ","
                               << "own"
                               << "1,00004"
                               << "1,00004";
        // The range fields are emptied by a scan, as they always were.
        QTest::newRow("Du n°") << "Edit1"
                               << "2"
                               << "3"
                               << "own"
                               << ""
                               << "00004";
        QTest::newRow("Nom, another game's code") << "Edit3"
                                                  << "Mart"
                                                  << "i"
                                                  << "other"
                                                  << "Mart"
                                                  << "";
        QTest::newRow("Nom, barcodes off") << "Edit3"
                                           << "Mart"
                                           << "i"
                                           << "off"
                                           << "Mart"
                                           << "";
    }
    void aScanLeavesNothingInTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, next);
        QFETCH(QString, scanned);
        QFETCH(QString, kept);
        QFETCH(QString, series);
        QVERIFY(CreaEnrgCodeBarre(kGame));
        const QString id = RechercheCodeBarre(kGame).trimmed();
        QString code = cardBarcode(id, 4) + QStringLiteral("7");
        if (scanned == QLatin1String("other"))
            code[0] = QChar(u'0' + (id.at(0).digitValue() + 1) % 10);
        if (scanned == QLatin1String("off"))
            sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        const QHash<QString, QLineEdit *> fields = {{"Edit1", w.Edit1},   {"Edit3", w.Edit3},
                                                    {"Edit4", w.Edit4},   {"Edit9", w.Edit9},
                                                    {"Edit10", w.Edit10}, {"Edit11", w.Edit11}};
        QLineEdit *edit = fields.value(field);
        QVERIFY(edit);
        const salefix::ScanInField seen = salefix::scanIntoField(edit, typed, code, next);
        QCOMPARE(seen.afterScan, kept);
        QVERIFY2(seen.keyboard == edit, qPrintable(vqtest::describe(seen.keyboard)));
        QCOMPARE(w.Edit11->text(), field == QLatin1String("Edit11") ? kept + next : series);
        // (A range typed after the scan chooses the cards anew.)
        if (field != QLatin1String("Edit1"))
            QCOMPARE(w.selectedCards().contains(QStringLiteral("00004")), !series.isEmpty());
        QCOMPARE(seen.afterNextKey, kept + next);
        QVERIFY(w.isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    // The player bases, opened from the window, take a name with digits.
    void baseNamedWithDigits()
    {
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        QString listedAfterCreation;
        inPlayerBases(w, [&](TfrmGesBAs &bases) {
            typeInto(bases.Edit1, QStringLiteral("Club/Nord:2"));
            QTest::mouseClick(bases.Button1, Qt::LeftButton);
            if (bases.ListBox1->count() == 1)
                listedAfterCreation = bases.ListBox1->item(0)->text();
            bases.ListBox1->setCurrentRow(0);
            QTest::mouseClick(bases.Button3, Qt::LeftButton);
        });
        QCOMPARE(listedAfterCreation, QStringLiteral("Club-Nord-2.dat"));
        QVERIFY(QFileInfo::exists(baseFolder() + "/Club-Nord-2.dat"));
        QCOMPARE(w.Label10->text(), QStringLiteral("Club-Nord-2.dat"));
        QVERIFY(notes.seen().isEmpty());
    }

    // Enter in the name field creates the base named, as its button does:
    // it neither chooses a base nor closes the window.
    void enterInBaseNameCreatesOnly()
    {
        RecordingNotifier notes;
        TfrmGestDist w;
        QVERIFY(showModal(w));
        QString current;
        bool stayedOpen = false;
        inPlayerBases(w, [&](TfrmGesBAs &bases) {
            typeInto(bases.Edit1, QStringLiteral("Sud"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(20);
            stayedOpen = bases.isVisible();
            if (bases.ListBox1->currentItem())
                current = bases.ListBox1->currentItem()->text();
        });
        QVERIFY(QFileInfo(baseFolder() + "/Sud.dat").isFile());
        QCOMPARE(current, QStringLiteral("Sud.dat"));
        QVERIFY(stayedOpen);
        QVERIFY(w.Label10->text().isEmpty());
        QVERIFY(notes.seen().isEmpty());
    }

    void barcodeHelpInBothLanguages()
    {
        const QString fr = distribution::barcodeHelpText();
        QVERIFY(fr.startsWith(QStringLiteral("Si vous disposez d'un lecteur code-barres \r\n")));
        QCOMPARE(fr.count(QString(71, u'-')), 3);
        setLanguageCode(QStringLiteral("Eng"));
        const QString en = distribution::barcodeHelpText();
        setLanguageCode(QStringLiteral("Frc"));
        QCOMPARE(en.count(QString(49, u'-') + u' ' + QString(22, u'-') + QStringLiteral("\r\n")),
                 3);
        QVERIFY(en.endsWith(QStringLiteral("'Links - Options'...")));
    }
};

VQ_TEST_MAIN(TestFrmGestDist)
#include "test_distribution_window.moc"

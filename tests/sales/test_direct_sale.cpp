/*
 * Tests the direct-sale routines: stored option letters, the rules for quantity and price input,
 * totals, print plans, and sellCards writing buyers into game files. Games come from the salefix
 * makers, which recreate each file, and cleanup empties the games folder after every test so no
 * game carries over. Sales are checked by rereading states, fields and raw bytes. DiskSyncs and
 * FileSizeLimit count syncs and simulate a full disk.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "printing/card_issuing.h"
#include "sale_fixtures.h"
#include "sales/direct_sale.h"
#include "shell/texts.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

using namespace directsale;

// These enums appear as QTest data columns, so they must be registered as metatypes.
Q_DECLARE_METATYPE(directsale::QuantityCheck)
Q_DECLARE_METATYPE(directsale::TotalCheck)
Q_DECLARE_METATYPE(directsale::Painter)

namespace {

Buyer martin()
{
    return {QStringLiteral("Martin"),          QStringLiteral("Jeanne"),
            QStringLiteral("3 rue des Lilas"), QString(),
            QStringLiteral("69001"),           QStringLiteral("Lyon"),
            QStringLiteral("0102030405")};
}

} // namespace

class TestDirectSale : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this slot after every test function.
    void cleanup() { salefix::clearGames(); }

    void optionFallsBackOnUnknownLetters_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("print");
        // An unset, foreign or lower-case letter falls back to N for the warning and D for
        // printing. S is accepted only for printing, and O only for the warning.
        QTest::newRow("unset") << QString() << "N"
                               << "D";
        QTest::newRow("valid") << "O"
                               << "O"
                               << "D";
        QTest::newRow("print letter") << "S"
                                      << "N"
                                      << "S";
        QTest::newRow("foreign") << "X"
                                 << "N"
                                 << "D";
        QTest::newRow("lower case") << "o"
                                    << "N"
                                    << "D";
    }
    void optionFallsBackOnUnknownLetters()
    {
        QFETCH(QString, stored);
        QFETCH(QString, warning);
        QFETCH(QString, print);
        // The same letter is stored under both settings so both readers judge the same input. An
        // empty row removes the settings instead.
        for (const char *name : {option::ActivTit, option::InfImp}) {
            if (stored.isEmpty())
                SuppressionValeurRegistre(QLatin1String(name));
            else
                EcritureRegistre(QLatin1String(name), stored);
        }
        QCOMPARE(restoredLetter(warningChoice()), warning);
        QCOMPARE(restoredLetter(printChoice()), print);
    }

    void printModeStoresBothValues()
    {
        // Each mode stores two letters: the first under InfImp and the second under DdeImp. For
        // example, Preview stores A and O. The loop also checks the round trip through
        // printModeLetter and printModeFrom.
        const std::pair<PrintMode, const char *> modes[] = {{PrintMode::Ask, "DO"},
                                                            {PrintMode::Preview, "AO"},
                                                            {PrintMode::Never, "JN"},
                                                            {PrintMode::Direct, "SO"}};
        for (const auto &[mode, letters] : modes) {
            storePrintMode(mode);
            QCOMPARE(LectureRegistreTexte(QLatin1String(option::InfImp)),
                     QString(QLatin1Char(letters[0])));
            QCOMPARE(LectureRegistreTexte(QLatin1String(option::DdeImp)),
                     QString(QLatin1Char(letters[1])));
            QCOMPARE(printModeFrom(printModeLetter(mode)), mode);
        }
    }

    void quantityCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QuantityCheck>("check");
        QTest::addColumn<QString>("text");
        // Spaces are trimmed and leading zeros dropped. A comma is the decimal mark, and the value
        // is rounded: 2,5 gives 3 and 1,4 gives 1. A full stop makes the text not a number.
        QTest::newRow("empty") << "  " << QuantityCheck::Empty << QString();
        QTest::newRow("zero") << " 0 " << QuantityCheck::Zero << QString();
        QTest::newRow("whole") << "3" << QuantityCheck::Ok << "3";
        QTest::newRow("leading zeros") << "007" << QuantityCheck::Ok << "7";
        QTest::newRow("comma rounds") << "2,5" << QuantityCheck::Ok << "3";
        QTest::newRow("comma rounds down") << "1,4" << QuantityCheck::Ok << "1";
        QTest::newRow("percent") << "3%" << QuantityCheck::NotNumber << QString();
        QTest::newRow("apostrophe") << "'" << QuantityCheck::NotNumber << QString();
        QTest::newRow("full stop") << "2.5" << QuantityCheck::NotNumber << QString();
    }
    void quantityCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QuantityCheck, check);
        QFETCH(QString, text);
        const QuantityResult r = checkQuantity(typed);
        QCOMPARE(r.check, check);
        QCOMPARE(r.text, text);
    }

    void quantityKeysAndSaleQuantity()
    {
        // The key filter accepts %, the apostrophe, comma, full stop and backspace even though
        // checkQuantity refuses text built from some of them. Accepting keys and checking the
        // final text are separate steps.
        for (QChar c : QStringLiteral("0123456789%',.\b"))
            QVERIFY(acceptQuantityKey(c));
        for (QChar c : QStringLiteral("a-+ \r\t"))
            QVERIFY(!acceptQuantityKey(c));
        // saleQuantity accepts only positive whole numbers, after trimming.
        QCOMPARE(saleQuantity(QStringLiteral(" 12 ")), std::optional<int>(12));
        QCOMPARE(saleQuantity(QStringLiteral("0")), std::nullopt);
        QCOMPARE(saleQuantity(QStringLiteral("2,5")), std::nullopt);
        QCOMPARE(saleQuantity(QStringLiteral("-3")), std::nullopt);
    }

    void priceKeys()
    {
        using A = PriceKey::Action;
        struct Case {
            QString current;
            QChar typed;
            A action;
            QString result; // the character inserted or the new text
        };
        // A decimal mark typed into an empty field replaces the text with "0,". A full stop typed
        // after digits inserts a comma. A second decimal mark is refused.
        const Case cases[] = {
            {QString(), u'.', A::ReplaceText, QStringLiteral("0,")},
            {QString(), u',', A::ReplaceText, QStringLiteral("0,")},
            {QStringLiteral("2"), u'.', A::Insert, QStringLiteral(",")},
            {QStringLiteral("2,5"), u',', A::Refuse, QString()},
            {QStringLiteral("2,5"), u'.', A::Refuse, QString()},
            {QStringLiteral("2"), u'5', A::Insert, QStringLiteral("5")},
            {QStringLiteral("2"), u'%', A::Insert, QStringLiteral("%")},
            {QStringLiteral("2"), u'-', A::Refuse, QString()},
            {QStringLiteral("2"), u'a', A::Refuse, QString()},
        };
        for (const Case &c : cases) {
            const PriceKey k = priceKey(c.current, c.typed);
            QCOMPARE(k.action, c.action);
            if (c.action == A::Insert)
                QCOMPARE(QString(k.character), c.result);
            if (c.action == A::ReplaceText)
                QCOMPARE(k.text, c.result);
        }
    }

    void priceLeavingAndTotal()
    {
        // Leaving the field pads to two decimals. Blank text is valid and stored as "0".
        // Unreadable text is invalid and resets the field to "0,00".
        PriceExit e = priceExit(QStringLiteral("2,5"));
        QVERIFY(e.valid);
        QCOMPARE(e.fieldText, QStringLiteral("2,50"));
        QCOMPARE(e.stored, QStringLiteral("2,50"));
        e = priceExit(QStringLiteral("12"));
        QCOMPARE(e.fieldText, QStringLiteral("12,00"));
        e = priceExit(QStringLiteral("  "));
        QVERIFY(e.valid);
        QCOMPARE(e.stored, QStringLiteral("0"));
        e = priceExit(QStringLiteral("2%"));
        QVERIFY(!e.valid);
        QCOMPARE(e.fieldText, QStringLiteral("0,00"));
    }

    void total_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<TotalCheck>("check");
        QTest::addColumn<QString>("amount");
        // Three at 2,50 gives 7,50. The checked text adds the program's currency text, Lgn(479),
        // after the amount.
        QTest::newRow("three at 2,50") << "2,50"
                                       << "3" << TotalCheck::Ok << "7,50";
        QTest::newRow("ten at 1") << "1"
                                  << "10" << TotalCheck::Ok << "10,00";
        QTest::newRow("no price") << " "
                                  << "3" << TotalCheck::PriceEmpty << QString();
        QTest::newRow("zero price") << "0,00"
                                    << "3" << TotalCheck::PriceZero << QString();
        // A price of zero gives PriceZero whether written as "0" or "0,00".
        QTest::newRow("zero written short") << "0"
                                            << "3" << TotalCheck::PriceZero << QString();
        QTest::newRow("quantity unreadable") << "2,50"
                                             << "3%" << TotalCheck::Unreadable << QString();
    }
    void total()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(TotalCheck, check);
        QFETCH(QString, amount);
        const TotalResult r = computeTotal(price, quantity);
        QCOMPARE(r.check, check);
        if (check == TotalCheck::Ok)
            QCOMPARE(r.text, amount + Lgn(479));
    }

    // Three cards of a fresh automatic game: records 1 to 3 in play with the
    // buyer, and both the next sale and the next issue start at record 4.
    void automaticSaleTakesTheNextAvailableCards()
    {
        // An eight-card lotto game. The snapshot of the whole file and of record 2 lets the test
        // prove that nothing outside the sale moved.
        const QString path =
            salefix::automaticGame(QStringLiteral("Soirée.dat"), GameKind::Lotto, 8);
        const QByteArray before = salefix::bytes(path);
        const TCarte untouched = salefix::record(path, 2);

        SaleOutcome out =
            sellCards(path, 3, martin(), SaleTexts{}, QStringLiteral("21/06/2024 20:15:00"));
        QCOMPARE(out.status, SaleStatus::Sold);
        QCOMPARE(out.sold, (QStringList{"00001", "00002", "00003"}));
        // "JJJDD" means records 1 to 3 are in play and records 4 and 5 are still available.
        QCOMPARE(salefix::states(path, 1, 5), QStringLiteral("JJJDD"));
        const TCarte sold = salefix::record(path, 2);
        QCOMPARE(sold.text(TCarte::Nom), QStringLiteral("Martin"));
        QCOMPARE(sold.text(TCarte::Prenom), QStringLiteral("Jeanne"));
        QCOMPARE(sold.text(TCarte::Adres1), QStringLiteral("3 rue des Lilas"));
        QCOMPARE(sold.text(TCarte::CP), QStringLiteral("69001"));
        QCOMPARE(sold.text(TCarte::Ville), QStringLiteral("Lyon"));
        QCOMPARE(sold.text(TCarte::Tel), QStringLiteral("0102030405"));
        QCOMPARE(sold.text(TCarte::Edit), QStringLiteral("21/06/2024 20:15:00"));
        // Texts off: the stored texts, coupon lines and flag stay.
        for (TCarte::Field f : {TCarte::LgnCarte, TCarte::InfA, TCarte::InfB, TCarte::InfMA,
                                TCarte::InfMB, TCarte::Coupon})
            QCOMPARE(sold.text(f), untouched.text(f));
        // Nothing else of the file moved.
        const QByteArray after = salefix::bytes(path);
        QCOMPARE(after.size(), before.size());
        // Records from 4 onward are byte-identical and the size is unchanged, so only the header
        // and records 1 to 3 may differ.
        QCOMPARE(after.mid(4 * TCarte::Size), before.mid(4 * TCarte::Size));

        GameFile file(path);
        QVERIFY(file.open(GameFile::Mode::ReadWrite));
        // The issuing scan over capacity 8 starts at card 00004, so issuing and selling agree on
        // the next card.
        QCOMPARE(issuing::scanAvailableCards(file, 8)->first(), QStringLiteral("00004"));
        file.close();
        // No time is passed here, so the sale stamps its own. The regular expression checks only
        // the shape of that stamp.
        out = sellCards(path, 1, Buyer{}, SaleTexts{});
        QCOMPARE(out.sold, QStringList{"00004"});
        // A date taken at the sale itself.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(salefix::record(path, 4).text(TCarte::Edit))
                    .hasMatch());
    }

    // The sale's one sync comes after its last card: every card sold, or,
    // when the disk fills up at the fourth (a file-size limit stands in for
    // it), the three sold before, which are told sold and so synced too.
    void soldCardsAreSyncedOnce_data()
    {
        // With 4, records 0 to 3 fit, so writing card 4 fails. Cards 4 and 5 stay D, giving
        // "JJJDD".
        QTest::addColumn<int>("writableRecords"); // writes past them fail; 0: none fails
        QTest::addColumn<QStringList>("sold");
        QTest::addColumn<QString>("states");
        QTest::newRow("every card sold")
            << 0 << QStringList{"00001", "00002", "00003", "00004", "00005"} << "JJJJJ";
        QTest::newRow("the disk fills up at the fourth card")
            << 4 << QStringList{"00001", "00002", "00003"} << "JJJDD";
    }
    void soldCardsAreSyncedOnce()
    {
        QFETCH(int, writableRecords);
        QFETCH(QStringList, sold);
        QFETCH(QString, states);
        const QString path =
            salefix::automaticGame(QStringLiteral("Soirée.dat"), GameKind::Lotto, 8);
        DiskSyncs syncs;
        SaleOutcome out;
        {
            std::optional<FileSizeLimit> full;
            if (writableRecords > 0)
                full.emplace(qint64(writableRecords) * TCarte::Size);
            out = sellCards(path, 5, martin(), SaleTexts{});
        }
        QCOMPARE(out.sold, sold);
        if (writableRecords > 0) {
            QCOMPARE(out.status, SaleStatus::WriteFailed);
            QVERIFY2(out.error.contains(systemReason(EFBIG)), qPrintable(out.error));
        } else {
            QCOMPARE(out.status, SaleStatus::Sold);
        }
        QCOMPARE(syncs.syncsOf(path), 1);
        // The content seen at the single sync equals the final file, so the three cards sold
        // before the failure were synced.
        QCOMPARE(syncs.seenAtLastSyncOf(path), DiskSyncs::contentOf(path));
        QCOMPARE(salefix::states(path, 1, 5), states);
    }

    // Sheet cards follow the cards; asking for more than remain writes nothing
    // and names the file's record count.
    void sheetsFollowAndShortageWritesNothing()
    {
        // Four cards and one sheet. Selling five reaches past the cards into the sheet, and record
        // 5 carries "001" in DispC.
        const QString path =
            salefix::automaticGame(QStringLiteral("Planches.dat"), GameKind::Lotto, 4, 1);
        QCOMPARE(sellCards(path, 5, Buyer{}, SaleTexts{}).sold.last(), QStringLiteral("00005"));
        QCOMPARE(salefix::record(path, 5).text(TCarte::DispC), QStringLiteral("001"));

        const QByteArray before = salefix::bytes(path);
        // Asking for six when five remain is refused before any write. The file keeps all its
        // bytes, and the outcome reports 11 records.
        const SaleOutcome out = sellCards(path, 6, Buyer{}, SaleTexts{});
        QCOMPARE(out.status, SaleStatus::NotEnough);
        QCOMPARE(out.onSale, 5);
        QCOMPARE(out.records, qint64(11));
        QCOMPARE(salefix::bytes(path), before);
        QCOMPARE(notEnoughText(out.records),
                 Lgn(322) + QStringLiteral("11") + Lgn(323) + u'\n' + Lgn(324));
    }

    // A manual game sells its entered cards in record order; they keep the
    // date they were typed in.
    void manualGameSellsEnteredCards()
    {
        const QString path =
            salefix::manualGame(QStringLiteral("Papier.dat"), {{"Z", {}},
                                                               {"E", "02/06/2024 10:00:00"},
                                                               {"J", "02/06/2024 10:01:00"},
                                                               {"E", "02/06/2024 10:02:00"},
                                                               {"E", "02/06/2024 10:03:00"}});
        // Card 1 is Z and card 3 is already J, so the sale takes cards 2 and 4 in record order.
        // Card 5 stays E, giving "ZJJJE".
        const SaleOutcome out = sellCards(path, 2, martin(), SaleTexts{});
        QCOMPARE(out.status, SaleStatus::Sold);
        QCOMPARE(out.sold, (QStringList{"00002", "00004"}));
        QCOMPARE(salefix::states(path, 1, 5), QStringLiteral("ZJJJE"));
        // Manual cards keep the time they were entered instead of getting the sale time.
        QCOMPARE(salefix::record(path, 2).text(TCarte::Edit),
                 QStringLiteral("02/06/2024 10:00:00"));
        QCOMPARE(salefix::record(path, 4).text(TCarte::Edit),
                 QStringLiteral("02/06/2024 10:02:00"));
        QCOMPARE(salefix::record(path, 4).text(TCarte::Nom), QStringLiteral("Martin"));
    }

    // A game file shorter than its kind implies is damaged, automatic or
    // manual: the reason names it and nothing is sold from what is left.
    void aGameCutShortSellsNothing_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sold");
        const qint64 record = TCarte::Size;
        // Ten thousand cards and 200 sheets. Sheets take six records each, as the eleven-record
        // file of the earlier test shows, so a whole file is 1 + 10000 + 1200 = 11201 records. Any
        // shorter size, including one cut mid-record, must be refused.
        QTest::newRow("after record 50") << false << 51 * record << false;
        QTest::newRow("at 600") << false << 600 * record << false;
        QTest::newRow("mid-record") << false << 2000 * record + 300 << false;
        QTest::newRow("last card missing") << false << 11200 * record << false;
        QTest::newRow("whole") << false << 11201 * record << true;
        QTest::newRow("manual, last card missing") << true << 5 * record << false;
        QTest::newRow("manual, last card cut") << true << 6 * record - 1 << false;
        QTest::newRow("manual, whole") << true << 6 * record << true;
    }
    void aGameCutShortSellsNothing()
    {
        QFETCH(bool, manual);
        QFETCH(qint64, size);
        QFETCH(bool, sold);
        const QString path =
            manual
                ? salefix::manualGame(QStringLiteral("Coupé.dat"),
                                      {{"E", {}}, {"E", {}}, {"E", {}}, {"E", {}}, {"E", {}}})
                : salefix::automaticGame(QStringLiteral("Coupé.dat"), GameKind::Lotto, 10000, 200);
        // resize cuts the file to the row's size before the sale is tried.
        QVERIFY(QFile::resize(path, size));
        const QByteArray before = salefix::bytes(path);
        const SaleOutcome out = sellCards(path, 2, martin(), SaleTexts{});
        if (sold) {
            QCOMPARE(out.status, SaleStatus::Sold);
            QCOMPARE(out.sold, (QStringList{"00001", "00002"}));
            return;
        }
        QCOMPARE(out.status, SaleStatus::Unreadable);
        QVERIFY(out.sold.isEmpty());
        // The reason names the file between « » and calls it damaged. The file bytes must be
        // unchanged after the refusal.
        QVERIFY2(out.error.contains(QStringLiteral("« Coupé.dat »"))
                     && out.error.contains(QStringLiteral("endommagé")),
                 qPrintable(out.error));
        QCOMPARE(salefix::bytes(path), before);
    }

    void cardTextsWritten()
    {
        const QString path =
            salefix::automaticGame(QStringLiteral("Textes.dat"), GameKind::Lotto, 4);
        SaleTexts texts;
        texts.write = true;
        QCOMPARE(sellCards(path, 1, Buyer{}, texts).status, SaleStatus::Sold);
        TCarte c = salefix::record(path, 1);
        // Texts on but empty: the text fields become spaces to their widths of 70 and 17, and the
        // coupon flag becomes N.
        QCOMPARE(c.text(TCarte::InfA), QString(70, u' '));
        QCOMPARE(c.text(TCarte::InfB), QString(70, u' '));
        QCOMPARE(c.text(TCarte::InfMA), QString(17, u' '));
        QCOMPARE(c.text(TCarte::InfMB), QString(17, u' '));
        QCOMPARE(c.text(TCarte::Coupon), QStringLiteral("N"));

        texts.infA = QStringLiteral("Loto du club ");
        // Eighty characters are cut to the 70-character field. The coupon text goes into InfMA,
        // and coupons on sets the flag to C.
        texts.infB = QString(80, u'x'); // cut to the field
        texts.couponA = QStringLiteral("Bon n°");
        texts.coupons = true;
        QCOMPARE(sellCards(path, 1, Buyer{}, texts).sold, QStringList{"00002"});
        c = salefix::record(path, 2);
        QCOMPARE(c.text(TCarte::InfA), QStringLiteral("Loto du club ").leftJustified(70));
        QCOMPARE(c.text(TCarte::InfB), QString(70, u'x'));
        QCOMPARE(c.text(TCarte::InfMA), QStringLiteral("Bon n°").leftJustified(17));
        QCOMPARE(c.text(TCarte::Coupon), QStringLiteral("C"));
    }

    void refusals()
    {
        // A game path with no file behind it is refused as GameMissing.
        QCOMPARE(
            sellCards(gameFilePath(QStringLiteral("Absent.dat")), 1, Buyer{}, SaleTexts{}).status,
            SaleStatus::GameMissing);

        const QString noKind = salefix::gameWithoutKind(QStringLiteral("SansType.dat"));
        // The kindless game reads back an empty kind rather than no kind. The sale refuses it as
        // NoKind and leaves the file untouched.
        QCOMPARE(RechercheCapTirTyp(noKind), std::optional<QString>(QString()));
        const QByteArray before = salefix::bytes(noKind);
        QCOMPARE(sellCards(noKind, 1, Buyer{}, SaleTexts{}).status, SaleStatus::NoKind);
        QCOMPARE(salefix::bytes(noKind), before);

        // A record that does not hold its own card is never offered nor written.
        const QString path =
            salefix::automaticGame(QStringLiteral("Abime.dat"), GameKind::Lotto, 3);
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            TCarte c = *f.read(1);
            // Record 1 now carries card 2's line, so the searches and ChargFinCrea skip or refuse
            // it. The sale takes card 00002, giving "DJD".
            c.setText(TCarte::LgnCarte, salefix::record(path, 2).text(TCarte::LgnCarte));
            QVERIFY(f.write(1, c));
            QCOMPARE(RechercheEtat(f, QStringLiteral("D"), 1), std::nullopt);
            QCOMPARE(RechercheEtat(f, QStringLiteral("D"), 2), std::optional<QString>("00002"));
            QString error;
            QVERIFY(!ChargFinCrea(f, QStringLiteral("00001"), Buyer{}, SaleTexts{}, false,
                                  QString(), &error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(sellCards(path, 1, Buyer{}, SaleTexts{}).sold, QStringList{"00002"});
        QCOMPARE(salefix::states(path, 1, 3), QStringLiteral("DJD"));

        // A file that can't be opened for writing sells nothing.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QFile probe(path);
        if (!probe.open(QIODevice::ReadWrite)) // an administrator writes anyway
            QCOMPARE(sellCards(path, 1, Buyer{}, SaleTexts{}).status, SaleStatus::OpenFailed);
        probe.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void printPlans()
    {
        const QString model = QStringLiteral("3 Cartes par page ");
        struct Case {
            GameKind kind;
            bool custom;
            int entry;
            Painter painter;
        };
        // A custom plan uses the model for both kinds. Lotto entries 0 and -1 give the plain lotto
        // painter, and 12 gives the style. For bingo, entry 0 still uses the model. The model name
        // is compared without its trailing space.
        const Case cases[] = {
            {GameKind::Lotto, true, 5, Painter::Model},
            {GameKind::Lotto, false, 0, Painter::PlainLotto},
            {GameKind::Lotto, false, -1, Painter::PlainLotto},
            {GameKind::Lotto, false, 12, Painter::Style},
            {GameKind::Bingo, true, 0, Painter::Model},
            {GameKind::Bingo, false, 0, Painter::Model},
            {GameKind::Bingo, false, 60, Painter::Style},
        };
        for (const Case &c : cases) {
            const PrintPlan plan = printPlan(c.kind, c.custom, model, c.entry);
            QCOMPARE(plan.painter, c.painter);
            if (c.painter == Painter::Model)
                QCOMPARE(plan.model, model.trimmed());
            if (c.painter == Painter::Style)
                QCOMPARE(plan.style, c.entry);
        }
    }
};

VQ_TEST_MAIN(TestDirectSale)
#include "test_direct_sale.moc"

/*
 * Checks the series-selection helpers: the validity check for one card number, the per-key filter,
 * turning "from", "to" and series text into card numbers, matching and selecting those numbers in
 * a list of zero-padded items, and a line edit filtered as it is typed into. The evaluation and
 * selection results come from the VerActSL overloads: one returns an optional whose absence means
 * the input is invalid, and the list overload returns -1 when invalid and otherwise the count of
 * rows it selected.
 */
#include "vq_test.h"

#include "games/series_selection.h"
#include "games/series_selection_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace series;

namespace {

// The card numbers a valid input names, as plain numbers for readable tables.
QList<int> named(const Wanted &wanted)
{
    return wanted.numbers();
}

// Inclusive on both ends, so span(20, 25) gives six numbers; a first greater than last gives an
// empty list.
QList<int> span(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

// Pads each number with zeros to five characters, so 7 becomes "00007"; 10000 already has five and
// stays as it is.
QStringList cardItems(const QList<int> &cards)
{
    QStringList items;
    for (int n : cards)
        items << QString::number(n).rightJustified(5, u'0');
    return items;
}

// Reads each selected row's text back as an int, so "00012" gives 12, in row order.
QList<int> selectedCards(QListWidget &list)
{
    QList<int> out;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            out << list.item(row)->text().toInt();
    return out;
}

} // namespace

class TestSeriesSelection : public QObject {
    Q_OBJECT

private slots:
    void CtlValTable()
    {
        // Valid means 1 to 10000 after the blanks around it are trimmed, with a plus sign or
        // leading zeros allowed; a digit string too long for an int is refused rather than
        // wrapped.
        const QList<QPair<QString, bool>> cases = {
            {"1", true},      {" 5 ", true},  {"10000", true},
            {"+5", true},     {"0005", true}, {"0", false},
            {"10001", false}, {"-5", false},  {"", false},
            {"  ", false},    {"5.0", false}, {"abc", false},
            {"5 5", false},   {"1e3", false}, {"99999999999999999999", false}};
        for (const auto &[text, valid] : cases)
            QVERIFY2(CtlVal(text) == valid, qPrintable(text));
    }

    void keyFilter()
    {
        // Digits and these separators pass; control codes 8 and 6 pass too, 13 moves to the next
        // control, and 22 is discarded like letters and other punctuation.
        for (QChar c : QStringLiteral("0123456789-.,%'"))
            QCOMPARE(VerNum(c), KeyAction::Accept);
        for (ushort code : {8, 6})
            QCOMPARE(VerNum(QChar(code)), KeyAction::Accept);
        QCOMPARE(VerNum(QChar(13)), KeyAction::NextControl);
        for (QChar c : QStringLiteral("a Z+/;:é\t"))
            QCOMPARE(VerNum(c), KeyAction::Discard);
        QCOMPARE(VerNum(QChar(22)), KeyAction::Discard);
    }

    void evaluation_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("series");
        QTest::addColumn<bool>("raffle");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("cards");
        // Raffle comes last with a default so standard rows can omit it, but it is streamed before
        // valid to keep the order of the columns added above.
        const auto row = [](const char *name, const char *from, const char *to, const char *series,
                            bool valid, QList<int> cards, bool raffle = false) {
            QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to)
                                << QString::fromUtf8(series) << raffle << valid << cards;
        };
        // The range 10..14 and the series 7, 12, 20..25 and 50 are merged: 12 falls inside the
        // range and appears once, and the result is in ascending order.
        row("worked example", "10", "14", "7.12.20-25.50", true,
            QList<int>{7} + span(10, 14) + span(20, 25) + QList<int>{50});
        row("reversed range", "", "", "25-20", true, span(20, 25));
        row("from alone", "30", "", "", true, {30});
        row("to alone", "", " 30 ", "", true, {30});
        row("range in the from field", "5-9", "", "", true, span(5, 9));
        row("both ends equal", "", "", "5-5", true, {5});
        row("from and to equal", "8", "8", "", true, {8});
        row("blanks separate", "", "", " 3 4,,5 ", true, {3, 4, 5});
        row("comma at the end", "", "", "3,", true, {3});
        row("leading zeros", "", "", "0005", true, {5});
        row("1 and 10000", "", "", "1.10000", true, {1, 10000});
        row("nothing typed", "", "", "", false, {});
        row("blanks only", " ", "", "  ", false, {});
        row("separators only", "", "", ",,", false, {});
        row("a point alone", "", "", ".", false, {});
        row("zero", "", "", "3.0", false, {});
        row("10001", "", "", "10001", false, {});
        row("5-", "", "", "4.5-", false, {});
        row("-5", "", "", "-5.4", false, {});
        row("1-5-9", "", "", "1-5-9", false, {});
        row("bad from", "0", "9", "3", false, {});
        row("letter", "", "", "3,a", false, {});
        // In the raffle variant a comma or blank separates numbers, a slash marks a range (7/9
        // gives 7, 8 and 9), and a point is refused.
        row("raffle comma", "", "", "7,12", true, {7, 12}, true);
        row("raffle blank", "", "", "7 12", true, {7, 12}, true);
        row("raffle point", "", "", "7.12", false, {}, true);
        row("raffle slash", "", "", "7/9", true, span(7, 9), true);
    }
    void evaluation()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, series);
        QFETCH(bool, raffle);
        QFETCH(bool, valid);
        QFETCH(QList<int>, cards);
        const auto result =
            VerActSL(from, to, series, raffle ? Variant::Raffle : Variant::Standard);
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(named(*result), cards);
    }

    // A single longer than five characters is matched as typed, so it
    // names no card; as a range end it is a number.
    void singlesMatchAsTyped()
    {
        const QStringList items = cardItems(span(1, 20));
        // Against 00001..00020, "000005" has six characters and equals no item; as a range end it
        // is read as 5, so rows 4 and 5 (items 00005 and 00006) match.
        QVERIFY(matchingRows(items, *VerActSL({}, {}, QStringLiteral("000005"))).isEmpty());
        QCOMPARE(matchingRows(items, *VerActSL({}, {}, QStringLiteral("000005-6"))),
                 (QList<int>{4, 5}));
    }

    void selectsInAList()
    {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.addItems(cardItems({1, 2, 3, 4, 6, 7, 8, 12, 20}));

        // Rows named are 2, 3 and 4 from the range and 12 from the series; the return value is
        // that count, 4.
        QCOMPARE(VerActSL(&list, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("12.99")),
                 4);
        QCOMPARE(selectedCards(list), (QList<int>{2, 3, 4, 12})); // 5 and 99 are skipped

        // Invalid and empty inputs keep the selection.
        QCOMPARE(VerActSL(&list, {}, {}, QStringLiteral("3.0")), -1);
        QCOMPARE(VerActSL(&list, {}, {}, {}), -1);
        QCOMPARE(selectedCards(list), (QList<int>{2, 3, 4, 12}));

        // A valid input that matches nothing clears it.
        QCOMPARE(VerActSL(&list, {}, {}, QStringLiteral("5")), 0);
        QVERIFY(selectedCards(list).isEmpty());
        // The count sits between prefix and suffix exactly as given, with the double blank kept.
        QCOMPARE(selectionCaption(QStringLiteral("Liste  > "), 0, QStringLiteral(" sélection(s).")),
                 QStringLiteral("Liste  > 0 sélection(s)."));
    }

    void fieldsFilterTypedCharacters()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        // Only the first field gets the filter; the second is there to receive focus when Return
        // is pressed.
        installVerNum(first);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();

        // The letters and the blank are discarded, leaving "12.-3"; Backspace is still let through
        // and deletes.
        QTest::keyClicks(first, QStringLiteral("12a.b -3"));
        QCOMPARE(first->text(), QStringLiteral("12.-3"));
        QTest::keyClick(first, Qt::Key_Backspace);
        QCOMPARE(first->text(), QStringLiteral("12.-"));
        // Pasting is not filtered.
        first->clear();
        // insert() bypasses key events, so the filter never sees the blank or the letter.
        first->insert(QStringLiteral("4 a"));
        QCOMPARE(first->text(), QStringLiteral("4 a"));

        // Return hands focus to the next field and leaves the text as it was; QTRY_VERIFY keeps
        // checking until focus arrives or the wait times out.
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(second->hasFocus());
        QCOMPARE(first->text(), QStringLiteral("4 a"));
    }
};

VQ_TEST_MAIN(TestSeriesSelection)
#include "test_series_selection.moc"

/*
 * Checks the page-progress helpers: a ProgressScope opened with a page count reports start, one
 * step per page and finish to whatever PaintProgress is installed, even when painting throws;
 * pageStepText builds the step label from message 417; and pagesFor rounds item counts up to whole
 * pages. RecordingProgress logs each call as one text line so the order of calls can be compared.
 */
#include "vq_test.h"

#include "printing/paint_progress.h"
#include "shell/texts.h"

#include <stdexcept>

namespace {

class RecordingProgress : public PaintProgress {
public:
    void start(int maximum) override { log.append(QStringLiteral("start %1").arg(maximum)); }
    void step(const QString &label, int position) override
    {
        log.append(QStringLiteral("%1|%2").arg(label).arg(position));
    }
    void finish() override { log.append(QStringLiteral("finish")); }
    QStringList log;
};

} // namespace

class TestPaintProgress : public QObject {
    Q_OBJECT

private slots:
    void stepsCountPagesAndTheDialogGoesOnEveryPath()
    {
        RecordingProgress rec;
        // Installed for this test and cleared afterwards, so later code does not report into a
        // recorder that no longer exists.
        setPaintProgress(&rec);
        try {
            // pagesFor(9, 4) is 3: nine items, four to a page, one left over.
            ProgressScope progress(pagesFor(9, 4));
            progress.pageStep(1, 3, 1);
            // The throw leaves the scope early; finish must still be logged.
            throw std::runtime_error("painter failed");
        } catch (const std::runtime_error &) {
        }
        setPaintProgress(nullptr);
        QCOMPARE(rec.log.size(), 3);
        QCOMPARE(rec.log[0], QStringLiteral("start 3"));
        // Only the end is checked, since the label's head comes from message 417.
        QVERIFY(rec.log[1].endsWith(QStringLiteral("1 / 3.|1")));
        QCOMPARE(rec.log[2], QStringLiteral("finish"));
    }

    void stepTextStartsWithMessage417()
    {
        // The expected head is the French default when message 417 has no text.
        const QString head =
            Lgn(417).isEmpty() ? QStringLiteral("Création de la page n° ") : Lgn(417);
        QCOMPARE(pageStepText(2, 5), head + QStringLiteral("2 / 5."));
    }

    void pageCountsRoundUp_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 4 << 0;
        QTest::newRow("one") << 1 << 4 << 1;
        QTest::newRow("full") << 8 << 4 << 2;
        QTest::newRow("one over") << 9 << 4 << 3;
    }
    void pageCountsRoundUp()
    {
        QFETCH(int, items);
        QFETCH(int, perPage);
        QFETCH(int, pages);
        QCOMPARE(pagesFor(items, perPage), pages);
    }
};

VQ_TEST_MAIN(TestPaintProgress)
#include "test_paint_progress.moc"

/*
 * Checks how a paged document leaves the program: SaveAsPDF writes each page at its own size and
 * orientation, matching the on-screen rendering pixel for pixel at the same resolution, while the
 * progress gauge advances; printPages sends a chosen page range to a QPrinter measured from the
 * paper's edge; an empty document produces no file; and a failed save leaves any earlier file
 * byte-identical with nothing else beside it. Each test fills its document with buildMixedDocument
 * and writes into the sandbox directory. The progress test routes whole-file writes through
 * GaugeWatchingDevice with setWholeFileInterposer and must clear the interposer right after the
 * save so later writes go straight to disk.
 */
#include "vq_test.h"

#include "printing/page_document.h"
#include "printing/page_output.h"
#include "printing_test_util.h"

#include "failing_device.h"

#include "platform/file_writes.h"
#include "shell/progress_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <memory>

using namespace printtest;

namespace {

// Three pages: A4 portrait, A4 landscape, Letter portrait, each with a frame
// and a text so that its content can be found again.
void buildMixedDocument(PageDocument &doc)
{
    // Clearing first lets the helper refill a used document; every test relies on exactly these
    // three pages at indices 0 to 2.
    doc.clear();
    // Sizes are in hundredths of a millimetre: 21000 x 29700 is 210 x 297 mm (A4), the second
    // swaps them for landscape, and 21590 x 27940 is 215.9 x 279.4 mm (Letter).
    const QList<QSize> sizes = {{21000, 29700}, {29700, 21000}, {21590, 27940}};
    for (const QSize &s : sizes) {
        doc.addPage(s.width(), s.height());
        PageCanvas &c = doc.Canvas();
        c.pen.width = 50;
        // A clear brush leaves the frame hollow, so inside it only the text is dark; the inner
        // text check in pdfMatchesThePreview relies on that.
        c.brush.clear = true;
        // The frame runs from 20 mm in at the left and top to 20 mm short of the right edge and 80
        // mm down; the printer test looks for its corner at 20 mm.
        c.FrameRect(2000, 2000, s.width() - 2000, 8000);
        c.font.size = 40;
        // The text shares the frame's rectangle, giving the preview comparison a second,
        // font-dependent shape to measure.
        c.TextRect(2000, 2000, s.width() - 2000, 8000, QStringLiteral("MMMM 1234"));
    }
}

// Hands every byte on to the file and notes what the progress dialog showed
// at that moment.
class GaugeWatchingDevice : public QIODevice {
public:
    // One sample of the gauge per write: whether it was shown, its position and its maximum.
    struct Seen {
        bool visible;
        int position;
        int maximum;
    };
    // The device opens itself write-only in the constructor because QIODevice::write refuses a
    // device that is not open.
    GaugeWatchingDevice(QIODevice &target, QList<Seen> &seen) : m_target(target), m_seen(seen)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    // Reads are refused with -1; the device only forwards writes.
    qint64 readData(char *, qint64) override { return -1; }
    // Each write samples the gauge before forwarding, so the last sample shows the gauge as the
    // final bytes leave; the target's return value is handed back so a short or failed write still
    // reaches the caller.
    qint64 writeData(const char *data, qint64 len) override
    {
        const Tfrmgauge &g = frmgauge();
        m_seen.append({g.isVisible(), g.position(), g.maximum()});
        return m_target.write(data, len);
    }

private:
    // Both members are references: the target file and the sample list must outlive the device,
    // and the test reads its local list after SaveAsPDF returns.
    QIODevice &m_target;
    QList<Seen> &m_seen;
};

} // namespace

class TestPageOutput : public QObject {
    Q_OBJECT

private slots:
    // Exports the three mixed pages and reads each page box back from the PDF.
    void pdfKeepsEachPageSizeAndOrientation()
    {
        PageDocument doc;
        buildMixedDocument(doc);
        const QString file = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("mixed.pdf"));
        QString error;
        // The error out-parameter is optional; the other tests leave it out.
        QCOMPARE(SaveAsPDF(doc, file, &error), PdfResult::Written);
        const QList<QSizeF> pages = pdfPageSizes(file);
        QCOMPARE(pages.size(), 3);
        // Points, one unit of rounding allowed.
        const QList<QSizeF> expected = {{595.3, 841.9}, {841.9, 595.3}, {612, 792}};
        for (int i = 0; i < 3; ++i) {
            // The page index is the failure message, so a failure names the page.
            QVERIFY2(qAbs(pages[i].width() - expected[i].width()) < 1.5,
                     qPrintable(QString::number(i)));
            QVERIFY2(qAbs(pages[i].height() - expected[i].height()) < 1.5,
                     qPrintable(QString::number(i)));
        }
    }

    void pdfMatchesThePreview()
    {
        PageDocument doc;
        buildMixedDocument(doc);
        const QString file = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("match.pdf"));
        QCOMPARE(SaveAsPDF(doc, file), PdfResult::Written);
        // Same page, same resolution: the frame and the text land on the same
        // pixels, so fonts have the same size in both.
        for (int page : {1, 2}) {
            // rasterisePdfPage counts pages from 1 and renderAt from 0, hence page - 1; both
            // render at 60 dots per inch.
            const QImage pdf = rasterisePdfPage(file, page, 60);
            const QImage preview = renderAt(doc, page - 1, 60);
            QVERIFY(!pdf.isNull());
            // Widths may differ by one pixel of rounding.
            QVERIFY(qAbs(pdf.width() - preview.width()) <= 1);
            // The same top band is cut from both images, so their dark bounds are in the same
            // coordinates and can be compared directly.
            const QRect frameBand(0, 0, preview.width(), preview.height() / 4);
            const QRect a = darkBounds(pdf.copy(frameBand));
            const QRect b = darkBounds(preview.copy(frameBand));
            QVERIFY(!b.isEmpty());
            // Each corner may drift at most two pixels, x and y added together; the message prints
            // both boxes.
            QVERIFY2((a.topLeft() - b.topLeft()).manhattanLength() <= 2
                         && (a.bottomRight() - b.bottomRight()).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("pdf %1,%2 %3x%4 preview %5,%6 %7x%8")
                                    .arg(a.x())
                                    .arg(a.y())
                                    .arg(a.width())
                                    .arg(a.height())
                                    .arg(b.x())
                                    .arg(b.y())
                                    .arg(b.width())
                                    .arg(b.height())));
            // The text alone, inside the frame.
            const QRect inner(QPoint(b.left() + 3, b.top() + 3),
                              QPoint(b.right() - 3, b.bottom() - 3));
            // The box shrunk by 3 pixels a side leaves the frame's lines out, so only the text's
            // ink is measured; equal width and height mean the same font size.
            const QRect ta = darkBounds(pdf.copy(inner));
            const QRect tb = darkBounds(preview.copy(inner));
            QVERIFY(!tb.isEmpty());
            QVERIFY2(qAbs(ta.width() - tb.width()) <= 2 && qAbs(ta.height() - tb.height()) <= 2,
                     qPrintable(QStringLiteral("text pdf %1x%2 preview %3x%4")
                                    .arg(ta.width())
                                    .arg(ta.height())
                                    .arg(tb.width())
                                    .arg(tb.height())));
        }
    }

    // Nine A4 pages join the three mixed ones, giving 12, so the gauge has several steps to show.
    void progressAdvancesWhileThePdfIsWritten()
    {
        PageDocument doc;
        buildMixedDocument(doc);
        for (int i = 0; i < 9; ++i) {
            doc.addPage(21000, 29700);
            doc.Canvas().TextRect(2000, 2000, 19000, 8000, QString::number(i));
        }
        const int pages = doc.TotalPages();
        QList<GaugeWatchingDevice::Seen> seen;
        // From here every whole-file write passes through a GaugeWatchingDevice that samples the
        // gauge; the lambda captures seen by reference.
        setWholeFileInterposer(
            [&](QIODevice &file) { return std::make_unique<GaugeWatchingDevice>(file, seen); });
        const QString file = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("gauge.pdf"));
        const PdfResult result = SaveAsPDF(doc, file);
        // Cleared before any check can fail and return early, so other tests write without the
        // sampler.
        setWholeFileInterposer({});
        QCOMPARE(result, PdfResult::Written);
        QVERIFY(!seen.isEmpty());
        QList<int> positions;
        for (const auto &s : seen) {
            QVERIFY(s.visible); // up from the first byte to the last
            // The maximum equals the page count from the very first byte.
            QCOMPARE(s.maximum, pages);
            // Consecutive equal positions collapse into one, leaving the distinct positions in the
            // order seen.
            if (positions.isEmpty() || positions.last() != s.position)
                positions << s.position;
        }
        // The gauge never moves backwards.
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
        // At least half as many distinct positions as pages: with 12 pages, 6.
        QVERIFY2(positions.size() >= pages / 2, qPrintable(QString::number(positions.size())));
        QCOMPARE(positions.last(), pages);
        // Hidden again once SaveAsPDF has returned.
        QVERIFY(!frmgauge().isVisible());
    }

    void printerPrintsTheChosenRangeFromThePaperEdge()
    {
        PageDocument doc;
        buildMixedDocument(doc);
        const QString file = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Page numbers count from 1: 2 to 3 prints the landscape A4 and the Letter page.
        QVERIFY(printPages(printer, doc, 2, 3));
        const QList<QSizeF> pages = pdfPageSizes(file);
        // Only the two chosen pages reach the file, the landscape one first.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].width() > pages[0].height()); // the landscape page
        // Full page: the frame starts 20 mm from the paper's edge.
        const QImage img = rasterisePdfPage(file, 1, 127); // 5 px a millimetre
        const QRect frame = darkBounds(img);
        // The frame starts at 2000 units, 20 mm, which at 5 pixels a millimetre is pixel 100; two
        // pixels of slack either way.
        QVERIFY2(qAbs(frame.left() - 100) <= 2 && qAbs(frame.top() - 100) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(frame.left()).arg(frame.top())));
    }

    // An empty document exports as NothingToExport and no file; printing its page 1 to 1 still
    // reports success but writes nothing.
    void emptyDocumentExportsAndPrintsNothing()
    {
        PageDocument doc;
        const QString file = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("empty.pdf"));
        QCOMPARE(SaveAsPDF(doc, file), PdfResult::NothingToExport);
        QVERIFY(!QFileInfo::exists(file));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QVERIFY(printPages(printer, doc, 1, 1));
        QVERIFY(!QFileInfo::exists(file));
    }

    void failedWriteKeepsTheOldFile()
    {
        PageDocument doc;
        buildMixedDocument(doc);
        // A folder where the file should be: the write cannot succeed.
        const QString dir = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("locked"));
        // mkpath makes out.pdf a directory, so the save cannot create the file.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/out.pdf")));
        QString error;
        QCOMPARE(SaveAsPDF(doc, dir + QStringLiteral("/out.pdf"), &error), PdfResult::Failed);
        QVERIFY(!error.isEmpty());
        // The directory is still there: the failed save neither removed nor replaced it.
        QVERIFY(QFileInfo(dir + QStringLiteral("/out.pdf")).isDir());

        // An existing PDF stays whole when the disk fills up under the new
        // one, or takes bytes it never writes; no temporary file is left.
        const QString folder = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(folder));
        const QString kept = folder + QStringLiteral("/kept.pdf");
        // A first good save provides the bytes that must survive.
        QCOMPARE(SaveAsPDF(doc, kept), PdfResult::Written);
        const QByteArray before = vqtest::fileBytes(kept);
        QVERIFY(!before.isEmpty());
        // A fourth page makes the new save differ from the first, so an unchanged file proves the
        // old one was kept, not rewritten alike.
        doc.addPage(21000, 29700);
        doc.Canvas().TextRect(2000, 2000, 19000, 8000, QStringLiteral("nouvelle page"));
        for (const auto failure :
             {FailingDevice::Failure::AfterBytes, FailingDevice::Failure::OnFlush}) {
            error.clear();
            // Starts at Written so a save that never ran cannot pass as Failed.
            PdfResult second = PdfResult::Written;
            {
                // The inner braces limit FullDisk to this one save; the checks below read the file
                // outside its scope.
                FullDisk disk(failure, 2000);
                second = SaveAsPDF(doc, kept, &error);
            }
            QCOMPARE(second, PdfResult::Failed);
            QVERIFY(!error.isEmpty());
            // Byte for byte the first save.
            QCOMPARE(vqtest::fileBytes(kept), before);
            // Hidden and system files are listed too, so a leftover file of any kind would show
            // beside kept.pdf.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                     QStringList{QStringLiteral("kept.pdf")});
        }
    }
};

VQ_TEST_MAIN(TestPageOutput)
#include "test_page_output.moc"

/*
 * Drives the print-preview window TMainForm through Qt test slots. Each test builds a fresh form,
 * and most fill its engine with EnvoiTab rows or load a preview file. The tests then exercise the
 * menus, zoom, page tabs, printing, PDF export, drag and drop, closing and minimising. Dialogs are
 * bypassed by assigning the form's runPrintDialog and choosePdfFile callbacks, and notices are
 * read back from a RecordingNotifier. init resets the shared paper, printer-installed override and
 * skin flags before every test, and cleanup sets the override back to -1, so no test leaks printer
 * state into the next.
 */
#include "vq_test.h"

#include "platform/notices.h"
#include "printing/listing_painter.h"
#include "printing/page_tabs.h"
#include "printing/preview_file.h"
#include "printing/preview_pane.h"
#include "printing/print_window.h"
#include "printing_test_util.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Builds a path inside the sandbox directory, so the PDFs, preview files and folders these tests
// create stay out of the working folder.
QString path(const QString &name)
{
    return QDir(vqtest::sandboxDir()).filePath(name);
}

// Makes n distinct rows "Carte 0" to "Carte n-1". For example, rows(3) gives three rows, while 150
// rows make the ResultN listing span at least three pages, as pageTabsFollowTheDocument asserts.
QStringList rows(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(QStringLiteral("Carte %1").arg(i));
    return l;
}

// Reads every tab caption in index order, so a whole tab strip can be compared with a QStringList
// in one QCOMPARE.
QStringList tabCaptions(PageTabs *tabs)
{
    QStringList l;
    for (int i = 0; i < tabs->count(); ++i)
        l.append(tabs->tabText(i));
    return l;
}

// Returns fallback when text is empty, so the caption and title checks still hold when the Lgn
// lookup yields an empty string.
QString orDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

// QtTest runs init before and cleanup after each private slot, so every test starts from the same
// shared printer and skin state.
class TestPrintWindow : public QObject {
    Q_OBJECT

private:
    // Created fresh in init and released in cleanup; tests read seen() to assert that no notice,
    // or exactly one, was raised during the test.
    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    // Default paper, a printer-installed override of 1 (under which the tests expect printing to
    // be offered), both skin flags false and no lockSkinSelectors hook.
    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        PrinterSetup::current().setPaper(PaperSetup{});
        PrinterSetup::current().setPrinterInstalledOverride(1);
        sharedValues().BLC_SKS_IMP = false;
        sharedValues().BLC_SKS_DES = false;
        sharedValues().lockSkinSelectors = nullptr;
    }
    // Puts the printer-installed override back to -1 after each test, so neither the 1 from init
    // nor a 0 set by a test stays in force.
    void cleanup()
    {
        m_notes.reset();
        PrinterSetup::current().setPrinterInstalledOverride(-1);
    }

    // Showing the form sets its caption, menu texts and the Ctrl+P shortcut, and raises
    // BLC_SKS_IMP. The lockSkinSelectors hook runs only when BLC_SKS_DES was already true, so the
    // count is 0 after the first form and 1 after the second.
    void showingSetsCaptionsAndLocksTheSkins()
    {
        int locks = 0;
        sharedValues().lockSkinSelectors = [&] { ++locks; };
        {
            // This inner scope destroys the first form before BLC_SKS_DES is set, so only the
            // second form's show can count a lock.
            TMainForm form;
            form.show();
            QCOMPARE(form.windowTitle(), orDefault(Lgn(155), QStringLiteral("Loto - Impressions")));
            QVERIFY(sharedValues().BLC_SKS_IMP);
            QCOMPARE(locks, 0); // the main window's own flag is not set
            QCOMPARE(form.SsMnPdf_A->text(), QStringLiteral("Exporter en Pdf"));
            QCOMPARE(form.SsMnPdf_B->text(), QStringLiteral("Aide Export Pdf."));
            QCOMPARE(form.FilePrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        }
        sharedValues().BLC_SKS_DES = true;
        TMainForm form;
        form.show();
        QCOMPARE(locks, 1);
    }

    // FilePopupClick recomputes the File menu. Print needs both a page and an installed printer,
    // and Open stays disabled without a printer, whether the menu is refreshed by FilePopupClick
    // or by aboutToShow.
    void fileMenuOffersPrintingOnlyWithAPrinterAndAPage()
    {
        TMainForm form;
        form.FilePopupClick();
        QVERIFY(!form.FilePrint->isEnabled()); // no document yet
        EnvoiTab(form.engine(), rows(3), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        form.FilePopupClick();
        QVERIFY(form.FilePrint->isEnabled());
        PrinterSetup::current().setPrinterInstalledOverride(0);
        form.FilePopupClick();
        QVERIFY(!form.FilePrint->isEnabled());
        QVERIFY(!form.FileOpen->isEnabled());
        emit form.FilePopup->aboutToShow();
        QVERIFY(!form.FileOpen->isEnabled());

        // Asked to print all the same (a caller printing at once), it says
        // why nothing was printed.
        RecordingNotifier notes;
        bool dialogShown = false;
        // Stands in for the print dialog; the flag flips only if FilePrintClick goes as far as
        // asking for a dialog.
        form.runPrintDialog = [&](QPrinter &, int) { return dialogShown = true; };
        form.FilePrintClick();
        QCOMPARE(notes.texts(), QStringList{noPrinterText()});
        QVERIFY(!dialogShown);
    }

    // Zoom25 and Zoom200 set the pane's Zoom to the values checked here and are not left checked,
    // while Zoom150 and ZoomWholePage stay checked and uncheck each other.
    void zoomMenuMarksTheCurrentZoom()
    {
        TMainForm form;
        EnvoiTab(form.engine(), rows(3), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        form.show();
        form.Zoom25->trigger();
        QCOMPARE(form.previewPane()->Zoom(), 30);
        // After Zoom25, showing the zoom menu must leave every entry unchecked.
        emit form.ZoomPopup->aboutToShow();
        for (QAction *a : form.ZoomPopup->actions())
            QVERIFY(!a->isChecked());
        form.Zoom200->trigger();
        QCOMPARE(form.previewPane()->Zoom(), 159);
        QVERIFY(!form.Zoom200->isChecked());
        form.Zoom150->trigger();
        QVERIFY(form.Zoom150->isChecked());
        form.ZoomWholePage->trigger();
        QVERIFY(form.ZoomWholePage->isChecked());
        QVERIFY(!form.Zoom150->isChecked());
        QCOMPARE(form.previewPane()->zoomState(), ZoomState::WholePage);
    }

    // Even an empty listing yields one tab. Tabs are one per page and captioned from "1".
    // setCurrentPage(99) is clamped to the last page, and the tab index then stays one below the
    // page number.
    void pageTabsFollowTheDocument()
    {
        TMainForm form;
        EnvoiTab(form.engine(), {}, QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        PageTabs *tabs = form.previewPane()->PageNavigator();
        QCOMPARE(tabCaptions(tabs), QStringList{QStringLiteral("1")});

        EnvoiTab(form.engine(), rows(150), QLatin1String(ListingCode::ResultN),
                 QStringLiteral("Jeu"));
        const int pages = form.PrintPreview().TotalPages();
        QVERIFY(pages >= 3);
        QCOMPARE(tabs->count(), pages);
        QCOMPARE(tabs->tabText(pages - 1), QString::number(pages));
        // Tab index 2 selects page 3, because tab indices count from 0 and pages count from 1.
        tabs->setCurrentIndex(2);
        QCOMPARE(form.previewPane()->CurrentPage(), 3);
        form.previewPane()->setCurrentPage(99);
        QCOMPARE(form.previewPane()->CurrentPage(), pages);
        QCOMPARE(tabs->currentIndex(), pages - 1);

        // A shorter listing rebuilds the strip down to a single tab and resets the current page to
        // 1.
        EnvoiTab(form.engine(), rows(2), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        QCOMPARE(tabCaptions(tabs), QStringList{QStringLiteral("1")});
        QCOMPARE(form.previewPane()->CurrentPage(), 1);
    }

    // runPrintDialog receives the printer and the page count. Here it sends output to a PDF file
    // and picks pages 2 to 3, so exactly two PDF pages must come out, and the range first offered
    // must be AllPages.
    void printsThePageRangeUnderTheJobTitle()
    {
        TMainForm form;
        EnvoiTab(form.engine(), rows(150), QLatin1String(ListingCode::ResultN),
                 QStringLiteral("Jeu"));
        const QString file = path(QStringLiteral("range.pdf"));
        int offeredPages = 0;
        QPrinter::PrintRange offeredRange = QPrinter::Selection;
        form.runPrintDialog = [&](QPrinter &printer, int pageCount) {
            offeredPages = pageCount;
            offeredRange = printer.printRange();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return true;
        };
        form.show();
        form.FilePrint->trigger();
        QCOMPARE(offeredPages, form.PrintPreview().TotalPages());
        QCOMPARE(offeredRange, QPrinter::AllPages);
        QCOMPARE(printtest::pdfPageSizes(file).size(), 2);
        // The job title is the window title with " - " appended and nothing after it.
        QCOMPARE(form.lastJobTitle(), form.windowTitle() + QStringLiteral(" - "));
        QVERIFY(m_notes->seen().isEmpty());

        // All pages.
        const QString all = path(QStringLiteral("all.pdf"));
        // Leaving the printer's range untouched prints every preview page.
        form.runPrintDialog = [&](QPrinter &printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(all);
            return true;
        };
        form.FilePrintClick();
        QCOMPARE(printtest::pdfPageSizes(all).size(), form.PrintPreview().TotalPages());

        // Cancelled: nothing.
        const QString none = path(QStringLiteral("none.pdf"));
        // Returning false acts as a cancelled dialog, so no file may be written.
        form.runPrintDialog = [&](QPrinter &printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(none);
            return false;
        };
        form.FilePrintClick();
        QVERIFY(!QFileInfo::exists(none));
    }

    // choosePdfFile replaces the save dialog. Emitting aboutToShow on CrerPDF1 is what must enable
    // SsMnPdf_A, and the export must write one PDF page per preview page without any notice.
    void exportsThePdfChosenInTheSaveDialog()
    {
        TMainForm form;
        EnvoiTab(form.engine(), rows(150), QLatin1String(ListingCode::ResultN),
                 QStringLiteral("Jeu"));
        const QString file = path(QStringLiteral("export.pdf"));
        form.choosePdfFile = [&] { return file; };
        emit form.CrerPDF1->aboutToShow();
        QVERIFY(form.SsMnPdf_A->isEnabled());
        form.SsMnPdf_A->trigger();
        QCOMPARE(printtest::pdfPageSizes(file).size(), form.PrintPreview().TotalPages());
        QVERIFY(m_notes->seen().isEmpty());

        // A write that fails is reported.
        QVERIFY(QDir().mkpath(path(QStringLiteral("dir.pdf"))));
        form.choosePdfFile = [&] { return path(QStringLiteral("dir.pdf")); };
        form.SsMnPdf_AClick();
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().at(0).icon, NoticeIcon::Error);
        QVERIFY(m_notes->seen().at(0).text.contains(QStringLiteral("dir.pdf")));
    }

    // The PDF help raises a single information notice whose text is exactly pdfHelpText and names
    // the export entry by its menu caption.
    void pdfHelpExplainsThisProgramsExport()
    {
        TMainForm form;
        form.SsMnPdf_B->trigger();
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice &n = m_notes->seen().at(0);
        QCOMPARE(n.icon, NoticeIcon::Information);
        QCOMPARE(n.title, orDefault(Lgn(302), QStringLiteral("Remarque")));
        QCOMPARE(n.text, TMainForm::pdfHelpText());
        QVERIFY(n.text.contains(QStringLiteral("Exporter en Pdf")));
        QVERIFY(!n.text.contains(QStringLiteral("Microsoft")));
    }

    // A saved preview with no pages loads to zero pages and zero tabs. Print and export are then
    // disabled, direct calls to FilePrintClick and SsMnPdf_AClick ask for no dialog and write
    // nothing, and the zoom actions raise no notice.
    void aDocumentWithoutPagesDoesNothingWithoutError()
    {
        PageDocument empty;
        QVERIFY(savePreviewFile(empty, path(QStringLiteral("nothing.ppv"))));
        TMainForm form;
        form.DepotFichierApercu({path(QStringLiteral("nothing.ppv"))});
        QCOMPARE(form.PrintPreview().TotalPages(), 0);
        bool asked = false;
        form.runPrintDialog = [&](QPrinter &, int) { return asked = true; };
        form.choosePdfFile = [&] {
            asked = true;
            return path(QStringLiteral("nothing.pdf"));
        };
        form.show();
        QCOMPARE(form.previewPane()->CurrentPage(), 0);
        QCOMPARE(form.previewPane()->PageNavigator()->count(), 0);
        form.FilePopupClick();
        QVERIFY(!form.FilePrint->isEnabled());
        emit form.CrerPDF1->aboutToShow();
        QVERIFY(!form.SsMnPdf_A->isEnabled());
        form.FilePrintClick();
        form.SsMnPdf_AClick();
        form.Zoom100->trigger();
        form.ZoomPageWidth->trigger();
        QVERIFY(!asked);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("nothing.pdf"))));
        QVERIFY(m_notes->seen().isEmpty());
    }

    // The export's save dialog opens in the documents folder, not in the
    // program's folder (the working folder once installed).
    void pdfExportOpensInTheDocumentsFolder()
    {
        // The test expects the dialog in the Documents folder under the home directory, so that
        // folder is created if missing.
        const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));
        const QString programFolder = path(QStringLiteral("programme"));
        QVERIFY(QDir().mkpath(programFolder));
        const QString before = QDir::currentPath();
        // Moves the working folder into the sandbox, so a dialog that opened in the working folder
        // would not match the expected path.
        QDir::setCurrent(programFolder);
        TMainForm form;
        EnvoiTab(form.engine(), rows(3), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        QString openedIn;
        // The save dialog runs modally inside trigger. This zero-delay timer fires from that
        // dialog's event loop, records the visible QFileDialog's folder and rejects it so trigger
        // returns; rejecting chooses no file, so no notice is expected.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                    openedIn = dialog->directory().absolutePath();
                    dialog->reject();
                }
        });
        emit form.CrerPDF1->aboutToShow();
        form.SsMnPdf_A->trigger();
        // Restores the working folder before comparing, because a failing QCOMPARE returns at once
        // and would otherwise leave later tests in the sandbox folder.
        QDir::setCurrent(before);
        QCOMPARE(openedIn, documents);
        QVERIFY(m_notes->seen().isEmpty());
    }

    // Dropping preview files replaces the document with the two saved pages. other.ppv is never
    // written, yet the drop is still accepted and raises no notice.
    void droppedPreviewFileReplacesTheDocument()
    {
        PageDocument saved;
        // Two pages of 29700 by 21000 units; the text is drawn after the second addPage, and the
        // check reads it as the first op of page index 1.
        saved.addPage(29700, 21000);
        saved.addPage(29700, 21000);
        saved.Canvas().TextRect(0, 0, 1000, 1000, QStringLiteral("déposé"));
        QVERIFY(savePreviewFile(saved, path(QStringLiteral("dropped.ppv"))));

        TMainForm form;
        EnvoiTab(form.engine(), rows(3), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        form.show();

        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path(QStringLiteral("dropped.ppv"))),
                      QUrl::fromLocalFile(path(QStringLiteral("other.ppv")))});
        const QPoint at(50, 50);
        // The enter and drop events are delivered with sendEvent, which is synchronous, so the
        // document is already replaced when the checks run.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QVERIFY(drop.isAccepted());

        QCOMPARE(form.PrintPreview().TotalPages(), 2);
        QCOMPARE(form.PrintPreview().page(1).ops.at(0).text, QStringLiteral("déposé"));
        QCOMPARE(tabCaptions(form.previewPane()->PageNavigator()),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(m_notes->seen().isEmpty());

        // A damaged file: one error box, the document stays.
        QFile bad(path(QStringLiteral("bad.ppv")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Writes bytes that the preview loader must reject.
        bad.write("VQPPV\x1a\r\n garbage");
        bad.close();
        QMimeData badMime;
        badMime.setUrls({QUrl::fromLocalFile(path(QStringLiteral("bad.ppv")))});
        // A drop goes to the window that took the drag's entry.
        QDragEnterEvent badEnter(at, Qt::CopyAction, &badMime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &badEnter);
        QDropEvent badDrop(QPointF(at), Qt::CopyAction, &badMime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &badDrop);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().at(0).icon, NoticeIcon::Error);
        QCOMPARE(form.PrintPreview().TotalPages(), 2);
        // After the failed load, the form must have removed any override cursor it set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // Text that is no file is not taken.
        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // A QEvent starts out accepted, so the flag is cleared first; isAccepted afterwards then
        // reflects only the form's refusal of plain text.
        textEnter.setAccepted(false);
        QApplication::sendEvent(&form, &textEnter);
        QVERIFY(!textEnter.isAccepted());
    }

    // Closing through FileExit hides the form and resets both the shared printer setup and the
    // form's own preview to portrait, even when both were landscape.
    void closingSetsThePrinterBackToPortrait()
    {
        TMainForm form;
        form.PrintPreview().setOrientation(QPageLayout::Landscape);
        EnvoiTab(form.engine(), rows(3), QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));
        PrinterSetup::current().setOrientation(QPageLayout::Landscape);
        form.show();
        form.FileExit->trigger();
        QVERIFY(!form.isVisible());
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
        QCOMPARE(form.PrintPreview().Orientation(), QPageLayout::Portrait);
    }

    // MinimisationAppli minimises the other shown top-level widget as well as the form, and
    // RestaurationAppli brings both back.
    void minimisingTakesTheWholeApplicationAlong()
    {
        QWidget mainWindow;
        mainWindow.show();
        TMainForm form;
        form.show();
        form.MinimisationAppli();
        QVERIFY(mainWindow.isMinimized());
        QVERIFY(form.isMinimized());
        form.RestaurationAppli();
        QVERIFY(!mainWindow.isMinimized());
        QVERIFY(!form.isMinimized());
    }
};

// The moc include after this line is needed because this Q_OBJECT class is declared in a .cpp file
// rather than a header.
VQ_TEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"

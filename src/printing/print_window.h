#pragma once

#include "printing/print_engine.h"
#include "printing/zoom_model.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class PreviewPane;
class ProgramMinimiser;
class ProgressOwner;
class QAction;
class QMenu;
class QMenuBar;
class QPrinter;

// The print window. Every caller follows one protocol:
//   auto form = std::make_unique<TMainForm>();      // 1. create
//   form->engine().BC_POS = ...; BC_PREFIX_PPAL...; // 2. issuing and reprint only
//   EnvoiTab(form->engine(), rows, code, heading);  // 3. one painter
//   form->ShowModal();  /* or form->FilePrintClick() */ // 4. show (or print at once)
//   form.reset();                                    // 5. destroy
// What the user is told when a print is asked for and no printer is
// installed: the preview can make a PDF instead.
QString noPrinterText();

class TMainForm : public QDialog {
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    PrintEngine &engine() { return m_engine; }
    PageDocument &PrintPreview() { return m_engine.PrintPreview(); }
    PreviewPane *previewPane() const { return m_pane; }

    // Shows the window maximised and modal until the user closes it.
    int ShowModal();

    // Menu handlers.
    void FilePopupClick(); // enables "Imprimer..." with a printer and a page
    void FilePrintClick(); // print dialog, then the chosen pages
    void FileExitClick();
    void ZoomClick(ZoomItem item);
    void ZoomPopupClick(); // puts the check mark on the current zoom's entry
    void PdfPopupClick();  // enables the export when there is a page
    void SsMnPdf_AClick(); // PDF export
    void SsMnPdf_BClick(); // how the PDF export works
    // Loads the first of dropped files as the preview document.
    void DepotFichierApercu(const QStringList &paths);
    // Minimising the print window minimises the whole application; restoring
    // brings the print window back to the front.
    void MinimisationAppli();
    void RestaurationAppli();

    // Test seams. The print dialog: prepare `printer` (pages 1 to
    // `pageCount`, all pages) and answer whether the user confirmed.
    std::function<bool(QPrinter &printer, int pageCount)> runPrintDialog;
    // The PDF save dialog: the chosen file, empty when cancelled.
    std::function<QString()> choosePdfFile;

    // The job title the last print used.
    QString lastJobTitle() const { return m_lastJobTitle; }

    QMenuBar *MainMenu = nullptr;
    QMenu *FilePopup = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FilePrint = nullptr;
    QAction *FileExit = nullptr;
    QMenu *ZoomPopup = nullptr;
    // "Zoom" menu: the fixed scales.
    QAction *Zoom25 = nullptr, *Zoom50 = nullptr, *Zoom100 = nullptr, *Zoom150 = nullptr,
            *Zoom200 = nullptr;
    QAction *ZoomPageWidth = nullptr, *ZoomPageHeight = nullptr, *ZoomWholePage = nullptr;
    QMenu *CrerPDF1 = nullptr; // "&Créer PDF" menu
    QAction *SsMnPdf_A = nullptr, *SsMnPdf_B = nullptr;

    // The text of the PDF help box.
    static QString pdfHelpText();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void FormShow();
    void FormClose();
    void MajCaptionNv();
    QAction *zoomAction(ZoomItem item) const;

    PrintEngine m_engine;
    PreviewPane *m_pane = nullptr;
    QString m_openDialogFileName; // never set: "Ouvrir..." stays disabled
    QString m_lastJobTitle;
    bool m_closed = false;
    ProgramMinimiser *m_minimiser; // owned by the window
    // The window that made this one paints its pages while this one exists:
    // the painters' progress stands above it.
    std::unique_ptr<ProgressOwner> m_painter;
};

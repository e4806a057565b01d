/*
 * Runs the print preview window: a maximised modal dialog whose menu bar drives a PreviewPane
 * showing the PrintEngine's page document. Callers fill the engine's document first, then call
 * ShowModal or FilePrintClick. Each time the window is shown, FormShow lays the caption tables
 * over the built-in menu texts. When it closes, FormClose puts the printer and the document back
 * to portrait. Printing and PDF export go through the runPrintDialog and choosePdfFile function
 * members, so either dialog can be replaced. Dropped local files load into the preview.
 */
#include "printing/print_window.h"

#include "shell/program_minimise.h"
#include "shell/progress_dialog.h"

#include "platform/file_dialogs.h"
#include "platform/notices.h"
#include "printing/page_output.h"
#include "printing/preview_file.h"
#include "printing/preview_pane.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

// Hourglass cursor for the duration of a block, restored on every path.
class WaitCursor {
public:
    // Override cursors stack, so each WaitCursor pushes one and its destructor pops exactly that
    // one, also on early returns and exceptions.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Used where a translated text can be empty, e.g. a number the table lacks, so a built-in text
// shows instead of a blank.
QString orDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

QString programTitle()
{
    // Message 0 holds the program's name; the shared constant is used when it is empty.
    return orDefault(Lgn(0), sharedValues().STR_NOM_PROG);
}

// Only local file paths are kept, and remote URLs are skipped. A null mime or a drag of remote
// items gives an empty list, which the drag handlers refuse.
QStringList localFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime)
        return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

// Builds the menus with built-in captions, wires each entry to its handler and installs the
// default dialogs in the two function members. m_painter is made only when there is a parent
// window, and lives as long as this one.
TMainForm::TMainForm(QWidget *parent)
    : QDialog(parent), m_minimiser(new ProgramMinimiser(this)),
      m_painter(parent ? std::make_unique<ProgressOwner>(parent) : nullptr)
{
    setWindowTitle(QStringLiteral("Loto - Impressions"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    setAcceptDrops(true);

    // Zero margins and spacing let the preview pane fill the whole area under the menu bar.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu = new QMenuBar(this);
    layout->setMenuBar(MainMenu);
    m_pane = new PreviewPane(this);
    layout->addWidget(m_pane);
    // The pane shows the engine's own document, so pages painted into the engine later appear
    // without another call.
    m_pane->setDocument(&m_engine.PrintPreview());

    // Design-time captions; FormShow puts the caption table's texts over them.
    FilePopup = MainMenu->addMenu(QStringLiteral("&Fichier"));
    FileOpen = FilePopup->addAction(QStringLiteral("Ouvrir..."));
    FileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Nothing in this window enables it, so the entry stays greyed.
    FileOpen->setEnabled(false);
    FilePrint = FilePopup->addAction(QStringLiteral("Imprimer..."));
    FilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    FilePopup->addSeparator();
    FileExit = FilePopup->addAction(QStringLiteral("Quitter ..."));
    FileExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    ZoomPopup = MainMenu->addMenu(QStringLiteral("&Zoom"));
    // The captured item tells ZoomClick which scale was picked; the entries are checkable so
    // ZoomPopupClick can mark the current one.
    auto addZoom = [&](const QString &caption, ZoomItem item) {
        QAction *a = ZoomPopup->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, item] { ZoomClick(item); });
        return a;
    };
    Zoom25 = addZoom(QStringLiteral("25%"), ZoomItem::Zoom25);
    Zoom50 = addZoom(QStringLiteral("50%"), ZoomItem::Zoom50);
    Zoom100 = addZoom(QStringLiteral("100%"), ZoomItem::Zoom100);
    Zoom150 = addZoom(QStringLiteral("150%"), ZoomItem::Zoom150);
    Zoom200 = addZoom(QStringLiteral("200%"), ZoomItem::Zoom200);
    ZoomPopup->addSeparator();
    ZoomPageWidth = addZoom(QStringLiteral("Largeur Page"), ZoomItem::PageWidth);
    ZoomPageHeight = addZoom(QStringLiteral("Hauteur Page"), ZoomItem::PageHeight);
    ZoomWholePage = addZoom(QStringLiteral("Page Entière"), ZoomItem::WholePage);

    CrerPDF1 = MainMenu->addMenu(QStringLiteral("&Créer PDF"));
    SsMnPdf_A = CrerPDF1->addAction(QStringLiteral("Exporter en Pdf"));
    SsMnPdf_B = CrerPDF1->addAction(QStringLiteral("Aide Export Pdf."));

    // aboutToShow handlers refresh enabled and checked states just before a menu opens, so they
    // match the document at that moment.
    connect(FilePopup, &QMenu::aboutToShow, this, [this] { FilePopupClick(); });
    connect(ZoomPopup, &QMenu::aboutToShow, this, [this] { ZoomPopupClick(); });
    connect(CrerPDF1, &QMenu::aboutToShow, this, [this] { PdfPopupClick(); });
    connect(FilePrint, &QAction::triggered, this, [this] { FilePrintClick(); });
    connect(FileExit, &QAction::triggered, this, [this] { FileExitClick(); });
    connect(SsMnPdf_A, &QAction::triggered, this, [this] { SsMnPdf_AClick(); });
    connect(SsMnPdf_B, &QAction::triggered, this, [this] { SsMnPdf_BClick(); });

    // Offers pages 1..pageCount with page-range selection, and is true only when the user accepts.
    runPrintDialog = [this](QPrinter &printer, int pageCount) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pageCount);
        return dialog.exec() == QDialog::Accepted;
    };
    choosePdfFile = [this] {
        return chooseFileToSave(
            this, DialogFiles::Pdf, QStringLiteral("Save As PDF"),
            {QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*.*)")},
            QStringLiteral("pdf"));
    };
}

TMainForm::~TMainForm()
{
    // FormDestroy: no more dropped files.
    setAcceptDrops(false);
}

int TMainForm::ShowModal()
{
    // Maximising before exec opens the modal window already full-size; exec returns the dialog's
    // result code.
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TMainForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, e.g. restoring after a minimise. Only
    // shows asked for by the program rerun FormShow and its shared-value setup.
    if (!e->spontaneous())
        FormShow();
}

void TMainForm::MajCaptionNv()
{
    // The caption table first, in menu order, then the message table's texts
    // over some of them. A number without a text keeps the caption in place.
    auto set = [](auto *item, const QString &text) {
        if (!text.isEmpty())
            item->setTitle(text);
    };
    auto setAction = [](QAction *a, const QString &text) {
        if (!text.isEmpty())
            a->setText(text);
    };
    set(FilePopup, LgnC(715));
    setAction(FileOpen, LgnC(716));
    setAction(FilePrint, LgnC(717));
    setAction(FileExit, LgnC(719));
    set(ZoomPopup, LgnC(720));
    setAction(Zoom25, LgnC(721));
    setAction(Zoom50, LgnC(722));
    setAction(Zoom100, LgnC(723));
    setAction(Zoom150, LgnC(724));
    setAction(Zoom200, LgnC(725));
    setAction(ZoomPageWidth, LgnC(727));
    setAction(ZoomPageHeight, LgnC(728));
    setAction(ZoomWholePage, LgnC(729));
    set(CrerPDF1, LgnC(730));
}

void TMainForm::FormShow()
{
    // Cleared so a window shown again resets the printer and document on its next close too.
    m_closed = false;
    MajCaptionNv();
    SharedValues &values = sharedValues();
    values.BLC_SKS_IMP = true;
    // The lock is called only when BLC_SKS_DES is set and a callback is installed.
    if (values.BLC_SKS_DES && values.lockSkinSelectors)
        values.lockSkinSelectors();
    // The check digit is always computed by the encoder: nothing to switch on.
    auto set = [](QMenu *menu, const QString &text) {
        if (!text.isEmpty())
            menu->setTitle(text);
    };
    auto setAction = [](QAction *a, const QString &text) {
        if (!text.isEmpty())
            a->setText(text);
    };
    set(FilePopup, Lgn(156));
    setAction(FileOpen, Lgn(157));
    setAction(FilePrint, Lgn(158));
    setAction(FileExit, Lgn(159));
    set(ZoomPopup, Lgn(160));
    setAction(ZoomPageWidth, Lgn(161));
    setAction(ZoomPageHeight, Lgn(162));
    setAction(ZoomWholePage, Lgn(163));
    set(CrerPDF1, Lgn(164));
    // The title falls back to the built-in one when message 155 is empty.
    setWindowTitle(orDefault(Lgn(155), QStringLiteral("Loto - Impressions")));
}

QString noPrinterText()
{
    return frEn(QStringLiteral("Aucune imprimante n'est installée : rien n'a été imprimé.\n"
                               "L'aperçu permet d'en créer un fichier PDF (menu PDF)."),
                QStringLiteral("No printer is installed: nothing was printed.\n"
                               "The preview can make a PDF file of it (PDF menu)."));
}

void TMainForm::FilePopupClick()
{
    // Both an installed printer and at least one page are needed; either one missing greys the
    // entry out.
    FilePrint->setEnabled(PrinterSetup::current().printerInstalled()
                          && PrintPreview().TotalPages() > 0);
}

void TMainForm::FilePrintClick()
{
    PageDocument &doc = PrintPreview();
    const int count = doc.TotalPages();
    // An empty document prints nothing and shows no message.
    if (count == 0)
        return;
    // A direct FilePrintClick call skips the menu's enabled state and can reach here with no
    // printer, so the user is pointed to the PDF export.
    if (!PrinterSetup::current().printerInstalled()) {
        notices::information(programTitle(), noPrinterText(), this);
        return;
    }
    const ProgressOwner progressOwner(this);

    QPrinter printer(QPrinter::HighResolution);
    const Page &first = doc.page(0);
    // The printer takes the first page's orientation only.
    printer.setPageOrientation(first.orientation());
    // With no range set and AllPages, the dialog opens on all pages.
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
    // With no dialog installed the print is dropped, as if cancelled.
    if (!runPrintDialog || !runPrintDialog(printer, count))
        return;

    WaitCursor wait;
    // The job title is kept so lastJobTitle can report it after the print.
    m_lastJobTitle = windowTitle() + QStringLiteral(" - ") + m_openDialogFileName;
    printer.setDocName(m_lastJobTitle);
    int from = 1;
    int to = count;
    // Example with 10 pages: a range of 3 to 5 prints pages 3..5, and a range with toPage 0 runs
    // to page 10. AllPages, or a fromPage of 0, prints 1..10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : count;
    }
    if (!printPages(printer, doc, from, to))
        notices::error(programTitle(), QStringLiteral("L'impression n'a pas pu être réalisée."),
                       this);
}

void TMainForm::FileExitClick()
{
    close();
}

QAction *TMainForm::zoomAction(ZoomItem item) const
{
    // Maps a menu item to its action. None, or any value the switch lacks, gives nullptr.
    switch (item) {
    case ZoomItem::Zoom25:
        return Zoom25;
    case ZoomItem::Zoom50:
        return Zoom50;
    case ZoomItem::Zoom100:
        return Zoom100;
    case ZoomItem::Zoom150:
        return Zoom150;
    case ZoomItem::Zoom200:
        return Zoom200;
    case ZoomItem::PageWidth:
        return ZoomPageWidth;
    case ZoomItem::PageHeight:
        return ZoomPageHeight;
    case ZoomItem::WholePage:
        return ZoomWholePage;
    case ZoomItem::None:
        break;
    }
    return nullptr;
}

void TMainForm::ZoomClick(ZoomItem item)
{
    // The three fit modes set a zoom state, while each fixed scale becomes a percentage through
    // ZoomModel::percentOf.
    switch (item) {
    case ZoomItem::PageWidth:
        m_pane->setZoomState(ZoomState::PageWidth);
        break;
    case ZoomItem::PageHeight:
        m_pane->setZoomState(ZoomState::PageHeight);
        break;
    case ZoomItem::WholePage:
        m_pane->setZoomState(ZoomState::WholePage);
        break;
    case ZoomItem::None:
        break;
    default:
        m_pane->setZoom(ZoomModel::percentOf(item));
        break;
    }
    // Moves the check mark at once rather than waiting for the menu to reopen.
    ZoomPopupClick();
}

void TMainForm::ZoomPopupClick()
{
    // All eight entries are cleared first, so at most one ends up checked; when the model reports
    // None, none is checked.
    for (ZoomItem item :
         {ZoomItem::Zoom25, ZoomItem::Zoom50, ZoomItem::Zoom100, ZoomItem::Zoom150,
          ZoomItem::Zoom200, ZoomItem::PageWidth, ZoomItem::PageHeight, ZoomItem::WholePage})
        zoomAction(item)->setChecked(false);
    if (QAction *a = zoomAction(m_pane->zoomModel().checkedItem()))
        a->setChecked(true);
}

void TMainForm::PdfPopupClick()
{
    SsMnPdf_A->setEnabled(PrintPreview().TotalPages() > 0);
}

void TMainForm::SsMnPdf_AClick()
{
    // Nothing happens without pages or without a file chooser.
    if (PrintPreview().TotalPages() == 0 || !choosePdfFile)
        return;
    const QString fileName = choosePdfFile();
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    WaitCursor wait;
    const ProgressOwner progressOwner(this);
    QString error;
    // The window title goes into SaveAsPDF. On Failed, the file name and the error text that
    // SaveAsPDF filled in are shown.
    if (SaveAsPDF(PrintPreview(), fileName, &error, windowTitle()) == PdfResult::Failed)
        notices::error(
            programTitle(),
            QStringLiteral("Le fichier PDF « %1 » n'a pas pu être écrit.\n%2").arg(fileName, error),
            this);
}

QString TMainForm::pdfHelpText()
{
    // Paragraphs are separated by one blank line.
    const QString sep = QStringLiteral("\n\n");
    return QStringLiteral("Les exports PDF sont réalisés directement par ce programme.") + sep
           + QStringLiteral(
               "Sur cet écran: Sélectionnez Créer PDF > Exporter en Pdf, puis choisissez le nom "
               "et le dossier du fichier.")
           + sep
           + QStringLiteral(
               "Chaque page de l'aperçu devient une page du fichier PDF, à sa taille et dans son "
               "orientation, telle qu'elle est imprimée.");
}

void TMainForm::SsMnPdf_BClick()
{
    notices::information(orDefault(Lgn(302), QStringLiteral("Remarque")), pdfHelpText(), this);
}

void TMainForm::DepotFichierApercu(const QStringList &paths)
{
    // Only the first path is loaded, and the others are ignored.
    if (paths.isEmpty())
        return;
    QString error;
    bool loaded;
    {
        // The cursor's scope ends before the error box, so the box isn't shown under the
        // hourglass.
        WaitCursor wait;
        loaded = LoadFromFile(PrintPreview(), paths.first(), &error);
    }
    if (!loaded)
        notices::error(programTitle(), error, this);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *e)
{
    // Accepting both here and on every move keeps the drop allowed while the pointer crosses the
    // window.
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent *e)
{
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *e)
{
    const QStringList files = localFiles(e->mimeData());
    // The drop is released at once; the file is read afterwards.
    e->acceptProposedAction();
    DepotFichierApercu(files);
}

void TMainForm::FormClose()
{
    // QDialog::closeEvent can end the dialog through done, so both overrides may run for one
    // closing; this flag keeps the reset to once.
    if (m_closed)
        return;
    m_closed = true;
    PrinterSetup::current().setOrientation(QPageLayout::Portrait);
    PageDocument &doc = PrintPreview();
    doc.setOrientation(QPageLayout::Portrait);
    // 21000 x 29700 units is 210 x 297 mm at the 0.01 mm unit the painters use, where a 50-unit
    // pen is 0.5 mm.
    doc.setPaperSize(21000, 29700);
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    // Runs for the close button and FileExitClick; done covers exec ending by accept or reject,
    // e.g. Escape.
    FormClose();
    QDialog::closeEvent(e);
}

void TMainForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TMainForm::MinimisationAppli()
{
    // The minimiser was made with this window as parent.
    m_minimiser->minimiseProgram();
}

void TMainForm::RestaurationAppli()
{
    m_minimiser->restoreProgram();
}

/*
 * The designer window. It has a model list per kind (lotto or bingo), one element tab per card or
 * picture of the model being edited, and a preview of the pages that model prints. m_edit holds
 * the model, its kind, the name of the file it came from (NomAncienFichier) and a snapshot retaken
 * after each load or save. Each path that replaces or leaves the model (another list entry,
 * another kind, a new model, save as, closing) first asks to save through askSaveChanges and
 * saveInto. loadModel then rebuilds every tab from what it read. The window is the ElementHost of
 * its frames: they edit m_edit through editedModel and ask for redraws through
 * EnvoiInfosImpression, which queues one LancementImpressionL per event-loop turn.
 */
#include "designer/layout_designer_window.h"

#include "designer/model_dialogs.h"
#include "designer/model_files.h"
#include "models/element_defaults.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/page_output.h"
#include "printing/preview_pane.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton *designerButton(const QString &text, QWidget *parent)
{
    // In a QDialog a focused autoDefault button becomes the default and Enter presses it; with
    // both flags off, Enter presses no button.
    auto *b = new QPushButton(text, parent);
    // Enter in a field never fires a button of the designer.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Icons drawn here, so that they look alike on every system.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    // Drawn on a transparent 32 by 32 pixmap; the buttons show the icons at 24 by 24.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

QIcon saveIcon(bool alternative)
{
    // The green variant is used when the setting "AppliPresNv" reads "2" (see the constructor);
    // otherwise the icon is blue.
    const QColor body = alternative ? QColor(0x2e, 0x7d, 0x32) : QColor(0x1f, 0x4e, 0x9a);
    return drawnIcon([body](QPainter &p) {
        p.setPen(QPen(body.darker(140), 1.5));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawRect(QRectF(8, 18, 16, 9));
    });
}

QIcon deleteIcon()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x80, 0x20, 0x20), 1.5));
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawRect(QRectF(9, 10, 14, 18));
        p.drawRect(QRectF(6, 6, 20, 4));
        p.drawRect(QRectF(13, 3, 6, 3));
        p.setPen(QPen(Qt::white, 1.5));
        for (int x : {13, 16, 19})
            p.drawLine(x, 13, x, 25);
    });
}

QIcon printerIcon(bool twoPages)
{
    return drawnIcon([twoPages](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        p.setBrush(Qt::white);
        if (twoPages)
            p.drawRect(QRectF(12, 2, 14, 12));
        p.drawRect(QRectF(9, 5, 14, 12));
        p.setBrush(QColor(0x60, 0x60, 0x60));
        p.drawRoundedRect(QRectF(3, 14, 26, 10), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 21, 14, 8));
    });
}

QString title()
{
    // The caption of every notice this window shows.
    return sharedValues().STR_NOM_PROG;
}

// The gauge of the shared progress window, shown for one operation.
void progressStep(Tfrmgauge &gauge, int position, const QString &text)
{
    gauge.step(position, text);
}

} // namespace

TFrmPresntCart::TFrmPresntCart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPresntCart"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // Models.
    GbxModeles = new QGroupBox(this);
    RbtLotos = new QRadioButton(GbxModeles);
    RbtBingos = new QRadioButton(GbxModeles);
    CbxChoixModele = new QComboBox(GbxModeles);
    CbxChoixModele->setEditable(false); // pick-only: typed keys choose nothing
    CbxChoixModele->setMinimumContentsLength(28);
    BtnAjoutModele = designerButton(QStringLiteral("Nouveau Modèle"), GbxModeles);
    BtnEnrgSlt = designerButton(QString(), GbxModeles);
    BtnEnrgSlt->setIconSize(QSize(24, 24));
    BtnEnrgSlt->setToolTip(frEn(QStringLiteral("Enregistrer"), QStringLiteral("Save")));
    BtnEnregSous = designerButton(QString(), GbxModeles);
    BtnSupprModele = designerButton(QString(), GbxModeles);
    BtnSupprModele->setIcon(deleteIcon());
    BtnSupprModele->setIconSize(QSize(24, 24));
    BtnSupprModele->setToolTip(
        frEn(QStringLiteral("Supprimer le modèle"), QStringLiteral("Delete the model")));
    BtnValider = designerButton(QString(), GbxModeles);
    // Shown only while the list holds no model (setEditingVisible(false)), in place of the editing
    // buttons and tabs.
    BtnBigCreationMdl = designerButton(QString(), this);
    BtnBigCreationMdl->setMinimumHeight(60);
    BtnBigCreationMdl->hide();

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(RbtLotos);
    kinds->addWidget(RbtBingos);
    kinds->addStretch();
    auto *modelButtons = new QHBoxLayout;
    modelButtons->addWidget(BtnAjoutModele);
    modelButtons->addWidget(BtnEnrgSlt);
    modelButtons->addWidget(BtnEnregSous);
    modelButtons->addWidget(BtnSupprModele);
    modelButtons->addStretch();
    auto *modelLayout = new QVBoxLayout(GbxModeles);
    modelLayout->addLayout(kinds);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(CbxChoixModele, 1);
    listRow->addWidget(BtnValider);
    modelLayout->addLayout(listRow);
    modelLayout->addLayout(modelButtons);

    // Elements.
    BtnAjoutCarte = designerButton(QString(), this);
    BtnAjoutImage = designerButton(QString(), this);
    BtnSupprimerCarte = designerButton(QString(), this);
    auto *elementButtons = new QHBoxLayout;
    elementButtons->addWidget(BtnAjoutCarte);
    elementButtons->addWidget(BtnAjoutImage);
    elementButtons->addWidget(BtnSupprimerCarte);
    elementButtons->addStretch();
    PgCtrlElements = new QTabWidget(this);
    PgCtrlElements->setObjectName(QStringLiteral("PgCtrlElements"));
    PgCtrlElements->setUsesScrollButtons(true);
    BtnQuitter = designerButton(QString(), this);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(GbxModeles);
    leftLayout->addWidget(BtnBigCreationMdl);
    leftLayout->addLayout(elementButtons);
    leftLayout->addWidget(PgCtrlElements, 1);
    leftLayout->addWidget(BtnQuitter, 0, Qt::AlignRight);

    // Preview.
    RepCartesChk = new QCheckBox(this);
    BtnPageMoins = designerButton(QString(), this);
    BtnPagePlus = designerButton(QString(), this);
    BtnImpressTest = designerButton(QString(), this);
    BtnImpressTest->setIcon(printerIcon(false));
    BtnImpressTest->setIconSize(QSize(24, 24));
    BtnImpressTest->setToolTip(frEn(QStringLiteral("Imprimer"), QStringLiteral("Print")));
    BtnImpressSCD = designerButton(QString(), this);
    BtnImpressSCD->setIcon(printerIcon(true));
    BtnImpressSCD->setIconSize(QSize(24, 24));
    BtnImpressSCD->setToolTip(BtnImpressTest->toolTip());
    Preview = new PreviewPane(this);
    Preview->setThumbnailsVisible(false);
    // The preview shows the engine's PrintPreview document, which each LancementImpressionL
    // rebuilds.
    Preview->setDocument(&m_engine.PrintPreview());
    // The whole page at once: the designer is about where things stand.
    Preview->setZoomState(ZoomState::WholePage);
    auto *previewBar = new QHBoxLayout;
    previewBar->addWidget(RepCartesChk);
    previewBar->addStretch();
    previewBar->addWidget(BtnPageMoins);
    previewBar->addWidget(BtnPagePlus);
    previewBar->addWidget(BtnImpressTest);
    previewBar->addWidget(BtnImpressSCD);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(previewBar);
    rightLayout->addWidget(Preview, 1);

    // The whole content in a scroll area: on a screen lower than the element
    // tabs, the window fits the screen and scrolls to "Quitter".
    auto *body = new QWidget(this);
    auto *splitter = new QSplitter(body);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    (new QVBoxLayout(body))->addWidget(splitter);
    new WindowScrollArea(body, this);

    // The captions and messages are set before anything reads them, including the print tooltip
    // copied just below.
    MajCaptionNv();
    BtnEnrgSlt->setIcon(
        saveIcon(LectureRegistreTexte(QStringLiteral("AppliPresNv")) == QLatin1String("2")));
    setTabOrder(RbtLotos, RbtBingos);
    setTabOrder(RbtBingos, CbxChoixModele);

    // Both are members, so tests can replace the modal steps. askPrinter returns false on cancel.
    // The page bound is at least 1, so the dialog accepts even an empty document, and it prints
    // all pages unless a page range is chosen.
    runDialog = [](QDialog &d) { return d.exec(); };
    askPrinter = [this](QPrinter &printer, int &from, int &to) {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, std::max(1, previewDocument().TotalPages()));
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        from = 1;
        to = previewDocument().TotalPages();
        if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
            from = dialog.fromPage();
            to = dialog.toPage();
        }
        return true;
    };

    // clicked, not toggled: setChecked from code (reverting in chooseKind, or in newModel) does
    // not rerun chooseKind.
    connect(RbtLotos, &QRadioButton::clicked, this, [this] { RbtLotosClick(); });
    connect(RbtBingos, &QRadioButton::clicked, this, [this] { RbtBingosClick(); });
    // activated fires only on a user's pick, so the setCurrentIndex calls in fillModelList and
    // selectEntry never load a model.
    connect(CbxChoixModele, &QComboBox::activated, this, [this] { CbxChoixModele_vxChange(); });
    connect(BtnValider, &QPushButton::clicked, this, [this] { BtnValiderClick(); });
    connect(BtnAjoutModele, &QPushButton::clicked, this, [this] { BtnAjoutModeleClick(); });
    connect(BtnBigCreationMdl, &QPushButton::clicked, this, [this] { BtnAjoutModeleClick(); });
    connect(BtnEnrgSlt, &QPushButton::clicked, this, [this] { BtnEnrgSltClick(); });
    connect(BtnEnregSous, &QPushButton::clicked, this, [this] { BtnEnregSousClick(); });
    connect(BtnSupprModele, &QPushButton::clicked, this, [this] { BtnSupprModeleClick(); });
    connect(BtnAjoutCarte, &QPushButton::clicked, this, [this] { BtnAjoutCarteClick(); });
    connect(BtnAjoutImage, &QPushButton::clicked, this, [this] { BtnAjoutImageClick(); });
    connect(BtnSupprimerCarte, &QPushButton::clicked, this, [this] { BtnSupprimerCarteClick(); });
    connect(RepCartesChk, &QCheckBox::clicked, this, [this] { RepCartesChkClick(); });
    connect(BtnPageMoins, &QPushButton::clicked, this, [this] { BtnPageMoinsClick(); });
    connect(BtnPagePlus, &QPushButton::clicked, this, [this] { BtnPagePlusClick(); });
    connect(BtnImpressTest, &QPushButton::clicked, this, [this] { BtnImpressTestClick(); });
    // Both print buttons run the same handler: the page range is chosen in the print dialog.
    connect(BtnImpressSCD, &QPushButton::clicked, this, [this] { BtnImpressTestClick(); });
    connect(BtnQuitter, &QPushButton::clicked, this, [this] { close(); });
    // Each time a tab becomes current, its frame resets its captions to the current language.
    // Widgets that are not element frames give no interface and are skipped.
    connect(PgCtrlElements, &QTabWidget::currentChanged, this, [this](int index) {
        if (IMyInterface1 *frame = elementInterface(PgCtrlElements->widget(index)))
            frame->TraitementUn();
    });

    // The filter discards printable keys typed into the model list; see eventFilter.
    CbxChoixModele->installEventFilter(this);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TFrmPresntCart::~TFrmPresntCart()
{
    *m_alive = false;
}

void TFrmPresntCart::MajCaptionNv()
{
    setWindowTitle(frEn(QStringLiteral("Présentation personnalisée des cartes"),
                        QStringLiteral("Personalized cards presentation")));
    // The messages are kept in members because later questions and notices use them. The controls
    // get their text by caption number through CaptionRoutine.
    MSG_NO_CRD_VISIBLE = frEn(QStringLiteral("Aucune carte n'est visible pour ce modèle..."),
                              QStringLiteral("There are no visible cards for this model..."));
    MSG_ENRG_MDF = frEn(QStringLiteral("Souhaitez-vous enregistrer les modifications ?"),
                        QStringLiteral("Do you want to save changes?"));
    MSG_ENRG_MDF_2 = frEn(QStringLiteral("Document modifié"), QStringLiteral("Document modified"));
    MSG_ENRG_MDF_3 = frEn(
        QStringLiteral("Enregistrer vos modifications avant d'afficher / retirer les repères."),
        QStringLiteral("Save your changes before displaying/removing markers."));
    TXT_PREP_PAGE =
        frEn(QStringLiteral("Préparation des pages"), QStringLiteral("Preparing pages"));
    BtnAjoutModele->setText(frEn(QStringLiteral("Nouveau Modèle"), QStringLiteral("New Model")));
    CaptionRoutine()
        .add(201, GbxModeles)
        .add(202, BtnQuitter)
        .add(203, BtnValider)
        .add(204, BtnPagePlus)
        .add(205, BtnPageMoins)
        .add(206, RepCartesChk)
        .add(207, BtnBigCreationMdl)
        .add(209, BtnEnregSous)
        .add(210, BtnAjoutCarte)
        .add(211, BtnAjoutImage)
        .add(212, BtnSupprimerCarte)
        .add(213, RbtLotos)
        .add(214, RbtBingos)
        .apply();
}

// --- Preview ----------------------------------------------------------------------

void TFrmPresntCart::EnvoiInfosImpression()
{
    // Coalescing: the flag stays set until the queued call runs. For example, three changes in one
    // turn make the first call queue a redraw and the next two return here.
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    // One redraw for all the changes of one event-loop turn.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_redrawPending = false;
            LancementImpressionL();
        },
        Qt::QueuedConnection);
}

void TFrmPresntCart::LancementImpressionL()
{
    // A direct call also clears the flag, so the next EnvoiInfosImpression queues again even if an
    // earlier queued call is still waiting.
    m_redrawPending = false;
    ++m_redraws;
    DesignerPreview options;
    options.markers = m_markers;
    options.noCardText = MSG_NO_CRD_VISIBLE;
    options.english = languageCode() == QLatin1String("Eng");
    options.pictures = &m_pictures;
    // The page shown is kept across the rebuild, so the preview stays where the user was. Page 0
    // or less is not restored.
    const int page = Preview->CurrentPage();
    QString error;
    // The leading :: calls the free LancementImpressionL, not this member, which would recurse.
    if (!::LancementImpressionL(m_engine, m_edit.model, options, &error))
        notices::error(title(), error, this);
    if (page > 0)
        Preview->setCurrentPage(page);
}

void TFrmPresntCart::BtnPageMoinsClick()
{
    Preview->setCurrentPage(Preview->CurrentPage() - 1);
}

void TFrmPresntCart::BtnPagePlusClick()
{
    Preview->setCurrentPage(Preview->CurrentPage() + 1);
}

void TFrmPresntCart::BtnImpressTestClick()
{
    const PageDocument &doc = previewDocument();
    // With no pages, neither the printer dialog nor any output happens.
    if (doc.TotalPages() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(windowTitle() + QStringLiteral(" - "));
    int from = 1, to = doc.TotalPages();
    // No askPrinter installed, or a cancelled dialog, prints nothing.
    if (!askPrinter || !askPrinter(printer, from, to))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = printPages(printer, doc, from, to);
    // The cursor is restored before any error box, so the box is not shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!printed)
        notices::error(title(),
                       frEn(QStringLiteral("L'impression n'a pas pu se faire."),
                            QStringLiteral("The pages could not be printed.")),
                       this);
}

// --- Opening and the model list ------------------------------------------------------

void TFrmPresntCart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SharedValues &v = sharedValues();
    // Set on every show. lockSkinSelectors runs only when BLC_SKS_DES is also set and a handler is
    // installed.
    v.BLC_SKS_IMP = true;
    if (v.BLC_SKS_DES && v.lockSkinSelectors)
        v.lockSkinSelectors();
    // Set up when first shown, not on every activation: a box closing must
    // never reload the model being edited.
    if (!m_shown) {
        m_shown = true;
        Lancement_Reinit_Show();
        // Maximised within what the screen leaves, not the content's height.
        fitWindowToScreen(this);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

bool TFrmPresntCart::hasModels() const
{
    return CbxChoixModele->count() > 0;
}

QString TFrmPresntCart::chosenName() const
{
    return CbxChoixModele->currentText();
}

void TFrmPresntCart::fillModelList(ModelKind kind)
{
    // While m_filling is set, CbxChoixModele_vxChange returns at once.
    m_filling = true;
    CbxChoixModele->clear();
    bool missing = false;
    const QStringList names = CreationListeCbxPresentation(kind, &missing);
    // Without the model folder the list says so; it holds no model then.
    if (!missing)
        CbxChoixModele->addItems(names);
    else
        CbxChoixModele->setPlaceholderText(names.value(0));
    m_filling = false;
}

void TFrmPresntCart::selectEntry(const QString &name)
{
    m_filling = true;
    int index = -1;
    // The comparison ignores case, so "abc" selects "ABC". An unknown name selects the first
    // entry, or none (-1) when the list is empty.
    for (int i = 0; i < CbxChoixModele->count(); ++i)
        if (CbxChoixModele->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    CbxChoixModele->setCurrentIndex(index < 0 && hasModels() ? 0 : index);
    m_filling = false;
}

void TFrmPresntCart::setEditingVisible(bool on)
{
    // The controls that need a model. The large "new model" button takes their place when they are
    // hidden.
    for (QWidget *w :
         {static_cast<QWidget *>(BtnEnregSous), static_cast<QWidget *>(BtnEnrgSlt),
          static_cast<QWidget *>(BtnSupprModele), static_cast<QWidget *>(BtnAjoutCarte),
          static_cast<QWidget *>(BtnAjoutImage), static_cast<QWidget *>(BtnSupprimerCarte),
          static_cast<QWidget *>(PgCtrlElements)})
        w->setVisible(on);
    BtnBigCreationMdl->setVisible(!on);
}

void TFrmPresntCart::Lancement_Reinit_Show()
{
    // Back to the opening state: markers off, lotto kind, no tabs, no file name. With no model
    // there is only the create button and an empty preview. Otherwise the first model is loaded;
    // if that fails, the name stays empty and the preview is redrawn.
    m_markers = false;
    SetCheckedState(false);
    RbtLotos->setChecked(true);
    removeAllTabs();
    m_edit.NomAncienFichier.clear();
    fillModelList(ModelKind::Lotto);
    if (!hasModels()) {
        setEditingVisible(false);
        m_edit.takeSnapshot();
        LancementImpressionL();
        return;
    }
    setEditingVisible(true);
    selectEntry(CbxChoixModele->itemText(0));
    if (loadModel(chosenName()))
        m_edit.NomAncienFichier = chosenName();
    else
        LancementImpressionL();
}

// --- Tabs ------------------------------------------------------------------------------

QWidget *TFrmPresntCart::AddTabsheetInitUtils(QChar kind, const QString &mode, int slot)
{
    // "Autom" rebuilds a tab for an element m_edit already holds, at the slot given. Any other
    // mode checks capacity, takes m_edit.nextSlot() and adds the element to m_edit. For example,
    // an English card in slot 3 gets the caption "Card3", the object name "FRAME3" and the tabName
    // "TAB3"; a picture gets "IMG3".
    const bool autom = mode == QLatin1String("Autom");
    if (!autom) {
        if (kind == u'C' ? !m_edit.canAddCard() : !m_edit.canAddPicture())
            return nullptr;
        slot = m_edit.nextSlot();
    }
    const bool english = languageCode() == QLatin1String("Eng");
    const QString caption =
        (kind == u'C' ? (english ? QStringLiteral("Card") : QStringLiteral("Carte"))
                      : (english ? QStringLiteral("Picture") : QStringLiteral("Image")))
        + QString::number(slot);
    QWidget *frame = createElementFrame(QStringLiteral("TAncestorFrame1"), *this, PgCtrlElements);
    IMyInterface1 *element = elementInterface(frame);
    // A frame without the interface is dropped before anything reaches m_edit, so a failure adds
    // neither a tab nor an element.
    if (!element) {
        delete frame;
        return nullptr;
    }
    frame->setObjectName(QStringLiteral("FRAME") + QString::number(slot));
    const int index = PgCtrlElements->addTab(frame, caption);
    PgCtrlElements->widget(index)->setProperty(
        "tabName",
        (kind == u'C' ? QStringLiteral("TAB") : QStringLiteral("IMG")) + QString::number(slot));
    // The element must exist in m_edit before TraitementCartInit or TraitementImgInit fills its
    // slot with defaults. "Autom" instead shows the values already read.
    if (!autom)
        m_edit.addElement(slot, kind);
    if (kind == u'C')
        autom ? element->TraitementCart(slot, caption) : element->TraitementCartInit(slot, caption);
    else
        autom ? element->TraitementImg(slot, caption) : element->TraitementImgInit(slot, caption);
    return frame;
}

void TFrmPresntCart::removeAllTabs()
{
    // With no tabs, no progress window is shown, but m_edit's elements are still cleared.
    const int last = PgCtrlElements->count();
    if (last == 0) {
        m_edit.removeAllElements();
        return;
    }
    ProgressSession session(this, last);
    // Tabs go from last to first; for 3 tabs the gauge steps 1, 2, 3 remove indices 2, 1, 0.
    // removeTab does not delete the page, hence the explicit delete.
    for (int i = last; i >= 1; --i) {
        progressStep(session.gauge(), last - i + 1,
                     QStringLiteral("Suppression onglet page: ") + QString::number(i)
                         + QStringLiteral(" / ") + QString::number(last) + QStringLiteral("."));
        QWidget *page = PgCtrlElements->widget(i - 1);
        PgCtrlElements->removeTab(i - 1);
        delete page;
    }
    m_edit.removeAllElements();
}

bool TFrmPresntCart::loadModel(const QString &name)
{
    // The file is read into a local model first: on failure, return happens before any tab or
    // m_edit changes.
    LayoutModel read;
    const ModelLoad load = readModelForEditing(name, read);
    if (load.status != ModelReadStatus::Read) {
        // A model read half way is never shown, so it can never be saved
        // half read: the model being edited stays.
        notices::error(title(), load.error, this);
        return false;
    }
    {
        // Nothing chooses another model while this one loads; the keyboard
        // stays on "Actualiser" or the list that asked for it.
        const DisabledWhileWorking listBusy(CbxChoixModele);
        const DisabledWhileWorking refreshBusy(BtnValider);
        const DisabledWhileWorking markersBusy(RepCartesChk);
        removeAllTabs();
        // The model read replaces m_edit's, then one tab is built per element, in the order
        // elements() gives, with "Autom" so each frame shows the values read.
        m_edit.adopt(read);
        m_edit.setKind(load.kind);
        {
            // The gauge runs to kSlotCount - 1 and steps by slot number; the last step fills it
            // whatever slots were used.
            ProgressSession session(this, pres::kSlotCount - 1);
            for (const EditedModel::Element &e : m_edit.elements()) {
                progressStep(session.gauge(), e.slot, TXT_PREP_PAGE + QStringLiteral("."));
                AddTabsheetInitUtils(e.kind, QStringLiteral("Autom"), e.slot);
            }
            progressStep(session.gauge(), pres::kSlotCount - 1,
                         TXT_PREP_PAGE + QStringLiteral("."));
        }
        // A direct redraw, not a queued one: the preview is current before the snapshot and the
        // first tab are set.
        LancementImpressionL();
    }
    if (PgCtrlElements->count() > 0)
        PgCtrlElements->setCurrentIndex(0);
    // Taken last, so the model just loaded counts as unmodified.
    m_edit.takeSnapshot();
    return true;
}

// --- Questions and saving ------------------------------------------------------------

TFrmPresntCart::Answer TFrmPresntCart::askSaveChanges()
{
    // Yes is the default button. Any answer other than Yes or No, such as closing the box, counts
    // as Cancel.
    const int b = notices::box(MSG_ENRG_MDF_2, MSG_ENRG_MDF, NoticeIcon::Question,
                               Yes | No | Cancel, Yes, this);
    return b == Yes ? Answer::Yes : b == No ? Answer::No : Answer::Cancel;
}

bool TFrmPresntCart::saveInto(const QString &name)
{
    QString error;
    // The snapshot is retaken only on success. A failed save shows the error and leaves the model
    // counted as modified, so callers stop.
    if (!CreaFichPresentation(m_edit.model, name, m_edit.kind(), &error)) {
        notices::error(title(),
                       frEn(QStringLiteral("Le modèle « %1 » n'a pas pu être enregistré.\n%2"),
                            QStringLiteral("The model \"%1\" could not be saved.\n%2"))
                           .arg(name, error),
                       this);
        return false;
    }
    m_edit.takeSnapshot();
    return true;
}

void TFrmPresntCart::chooseModel(const QString &name, bool ask)
{
    // ask is true only for a choice made in the list. If the previous model's file can no longer
    // be found, the whole window is reset. If the user cancels or the save fails, the list goes
    // back to the previous entry and nothing loads.
    const QString previous = m_edit.NomAncienFichier;
    if (ask && !previous.isEmpty()) {
        ModelKind kind = m_edit.kind();
        if (findModelFile(previous, &kind).isEmpty()) {
            notices::error(title(),
                           frEn(QStringLiteral("Erreur, le fichier n'est pas accessible. 4139"),
                                QStringLiteral("Error, the file is not accessible. 4139")),
                           this);
            Lancement_Reinit_Show();
            return;
        }
        if (m_edit.modified()) {
            const Answer a = askSaveChanges();
            if (a == Answer::Cancel || (a == Answer::Yes && !saveInto(previous))) {
                selectEntry(previous);
                return;
            }
        }
    }
    if (loadModel(name))
        m_edit.NomAncienFichier = name;
    else
        selectEntry(previous);
}

void TFrmPresntCart::CbxChoixModele_vxChange()
{
    if (m_filling || !hasModels())
        return;
    // Choosing the same entry again reloads it from disk, after the save question if there are
    // changes.
    chooseModel(chosenName(), true);
}

void TFrmPresntCart::BtnValiderClick()
{
    CbxChoixModele_vxChange();
}

void TFrmPresntCart::chooseKind(ModelKind kind)
{
    // Changes are never dropped unasked: switching to a kind without models
    // would otherwise forget them.
    if (!m_edit.NomAncienFichier.isEmpty() && m_edit.modified()) {
        const Answer a = askSaveChanges();
        if (a == Answer::Cancel || (a == Answer::Yes && !saveInto(m_edit.NomAncienFichier))) {
            (m_edit.kind() == ModelKind::Lotto ? RbtLotos : RbtBingos)->setChecked(true);
            return;
        }
    }
    setEditingVisible(true);
    fillModelList(kind);
    if (!hasModels()) {
        setEditingVisible(false);
        // A kind with no model hides the editing controls and counts as unmodified.
        m_edit.takeSnapshot();
        if (kind == ModelKind::Bingo)
            CbxChoixModele->setCurrentIndex(-1);
        return;
    }
    selectEntry(CbxChoixModele->itemText(0));
    // false: the save question was already asked above, so it is not asked twice.
    chooseModel(chosenName(), false);
}

void TFrmPresntCart::RbtLotosClick()
{
    chooseKind(ModelKind::Lotto);
}

void TFrmPresntCart::RbtBingosClick()
{
    chooseKind(ModelKind::Bingo);
}

// --- New model, save, save as, delete ----------------------------------------------

void TFrmPresntCart::newModel(bool emptyList, bool unchangedGivesCurrent)
{
    // With models listed (emptyList false), changes are saved or the command stops, and the new
    // model starts empty. With an empty list there is no file to save to. Answering Yes keeps the
    // current elements for the new name (fresh false), and No starts empty. unchangedGivesCurrent,
    // used by the save buttons, keeps unchanged elements too.
    bool fresh = true;
    if (!emptyList) {
        if (m_edit.modified()) {
            const Answer a = askSaveChanges();
            if (a == Answer::Cancel)
                return;
            if (a == Answer::Yes && !saveInto(m_edit.NomAncienFichier))
                return;
        }
    } else if (m_edit.modified() && m_edit.elementCount() > 0) {
        const Answer a = askSaveChanges();
        if (a == Answer::Cancel)
            return;
        fresh = a == Answer::No;
    } else if (unchangedGivesCurrent && m_edit.elementCount() > 0) {
        fresh = false;
    }

    // The creation dialog leaves its choices and the file name in the settings. An empty name
    // means it was cancelled, and the choices are cleared in every case.
    NewModelChoices::clearSettings();
    TFrmCreationMdl dialog(this);
    runDialog(dialog);
    const NewModelChoices choices = NewModelChoices::fromSettings();
    const QString name = LectureRegistreTexte(QStringLiteral("NomFichModele"));
    const ModelKind kind =
        choices.gameKind == QLatin1String("LT") ? ModelKind::Lotto : ModelKind::Bingo;
    if (name.isEmpty()) {
        NewModelChoices::clearSettings();
        return;
    }
    (kind == ModelKind::Lotto ? RbtLotos : RbtBingos)->setChecked(true);
    // A fresh model gets one default card (mode "Init"), then the model-wide values chosen in the
    // dialog.
    if (fresh) {
        removeAllTabs();
        setEditingVisible(true);
        m_edit.setKind(kind);
        AddTabsheetInitUtils(u'C', QStringLiteral("Init"));
        m_edit.model.setModelWide(pres::Orientation, choices.orientation);
        m_edit.model.setModelWide(pres::FormatPageA4A3, choices.format);
        m_edit.model.setModelWide(pres::SensCartCase1CaseCart2, choices.cardKind);
        m_edit.model.setModelWide(pres::TypeLtBng, choices.gameKind);
    } else {
        m_edit.setKind(kind);
    }
    NewModelChoices::clearSettings();
    // After saving, the list is refilled and the model is reloaded from its file, so the tabs show
    // what was written.
    if (!saveInto(name))
        return;
    setEditingVisible(true);
    fillModelList(kind);
    selectEntry(name);
    if (loadModel(chosenName()))
        m_edit.NomAncienFichier = chosenName();
}

void TFrmPresntCart::BtnAjoutModeleClick()
{
    newModel(!hasModels(), false);
}

void TFrmPresntCart::BtnEnrgSltClick()
{
    // With no model listed, both save buttons create one and keep the current elements.
    if (!hasModels()) {
        newModel(true, true);
        return;
    }
    if (!m_edit.modified())
        return;
    ModelKind kind = m_edit.kind();
    if (findModelFile(chosenName(), &kind).isEmpty()) {
        notices::error(title(),
                       frEn(QStringLiteral("Erreur, le fichier n'est pas accessible."),
                            QStringLiteral("Error, the file is not accessible.")),
                       this);
        return;
    }
    // findModelFile may report the file's kind, which then becomes the model's kind before it is
    // saved.
    m_edit.setKind(kind);
    saveInto(chosenName());
}

void TFrmPresntCart::BtnEnregSousClick()
{
    if (!hasModels()) {
        newModel(true, true);
        return;
    }
    if (m_edit.modified()) {
        const Answer a = askSaveChanges();
        if (a == Answer::Cancel || (a == Answer::Yes && !saveInto(m_edit.NomAncienFichier)))
            return;
    }
    // The name is cleared before and after the dialog, so a stale name is never taken as the
    // user's choice.
    EcritureRegistre(QStringLiteral("NomFichModele"), QString());
    TFrmModeleEnrgSous dialog(chosenName(), this);
    runDialog(dialog);
    const QString name = LectureRegistreTexte(QStringLiteral("NomFichModele"));
    EcritureRegistre(QStringLiteral("NomFichModele"), QString());
    if (name.isEmpty())
        return;
    QString target = name;
    // A built-in model or a model of the other kind is never overwritten;
    // a model of the same kind only once the user agrees.
    switch (saveAsTarget(name, m_edit.kind())) {
    case SaveAsTarget::Refused:
        notices::information(title(), nameTakenMessage(), this);
        return;
    case SaveAsTarget::Replaces:
        if (!notices::askYesNo(title(),
                               frEn(QStringLiteral("Un modèle porte déjà ce nom. Voulez-vous le "
                                                   "remplacer ?"),
                                    QStringLiteral("A model already has this name. Do you want to "
                                                   "replace it?")),
                               this, No))
            return;
        // The model is written under the name existingModelName gives for the model already there.
        target = existingModelName(name, m_edit.kind());
        break;
    case SaveAsTarget::NewFile:
        break;
    }
    if (!saveInto(target))
        return;
    fillModelList(m_edit.kind());
    // From here on, the model being edited belongs to the new name.
    m_edit.NomAncienFichier = target;
    selectEntry(target);
}

void TFrmPresntCart::BtnSupprModeleClick()
{
    KeyboardBack back(CbxChoixModele);
    if (!notices::askYesNo(title(),
                           frEn(QStringLiteral("Voulez-vous supprimer ce modèle ?"),
                                QStringLiteral("Do you want to delete this model?")),
                           this, No))
        return;
    const QString name = chosenName();
    ModelKind kind = m_edit.kind();
    // When no file is found, nothing is deleted, but the list and tabs are still refreshed.
    if (!findModelFile(name, &kind).isEmpty()) {
        QString error;
        if (!trashModel(name, kind, &error)) {
            notices::error(title(), error, this);
            return;
        }
    }
    // The list is refilled for the kind whose button is checked.
    fillModelList(RbtLotos->isChecked() ? ModelKind::Lotto : ModelKind::Bingo);
    removeAllTabs();
    m_edit.NomAncienFichier.clear();
    if (!hasModels()) {
        setEditingVisible(false);
        CbxChoixModele->setCurrentIndex(-1);
        m_edit.takeSnapshot();
        LancementImpressionL();
        return;
    }
    selectEntry(CbxChoixModele->itemText(0));
    if (loadModel(chosenName()))
        m_edit.NomAncienFichier = chosenName();
    else
        LancementImpressionL();
}

// --- Elements ----------------------------------------------------------------------------

void TFrmPresntCart::BtnAjoutCarteClick()
{
    // Either limit refuses the card: the count against kMaxCards, or canAddCard.
    if (m_edit.cardCount() >= pres::kMaxCards || !m_edit.canAddCard()) {
        notices::information(title(),
                             frEn(QStringLiteral("Le nombre maximum de cartes est 24."),
                                  QStringLiteral("The maximum quantity of cards is 24.")),
                             this);
        return;
    }
    // The keyboard stays on "Ajouter Carte": the next Enter adds a card again.
    const DisabledWhileWorking busy(BtnAjoutCarte);
    if (QWidget *tab = AddTabsheetInitUtils(u'C', QStringLiteral("Utils")))
        PgCtrlElements->setCurrentWidget(tab);
}

void TFrmPresntCart::BtnAjoutImageClick()
{
    if (m_edit.pictureCount() >= pres::kMaxPictures || !m_edit.canAddPicture()) {
        notices::information(title(),
                             frEn(QStringLiteral("Le nombre maximum d'images est 5."),
                                  QStringLiteral("The maximum quantity of pictures is 5.")),
                             this);
        return;
    }
    if (QWidget *tab = AddTabsheetInitUtils(u'I', QStringLiteral("Utils")))
        PgCtrlElements->setCurrentWidget(tab);
}

void TFrmPresntCart::BtnSupprimerCarteClick()
{
    KeyboardBack back(PgCtrlElements);
    // The model keeps at least one element: with one (or none), nothing is removed.
    if (m_edit.elements().size() <= 1) {
        notices::information(
            title(),
            frEn(QStringLiteral("Cette carte ne peut pas être supprimée. Vous pouvez cependant "
                                "supprimer le modèle ..."),
                 QStringLiteral("This card cannot be deleted. You can, however, delete the "
                                "template...")),
            this);
        return;
    }
    if (!notices::askYesNo(title(),
                           frEn(QStringLiteral("Voulez-vous supprimer le dernier élement crée ?"),
                                QStringLiteral("Do you want to delete the last item created?")),
                           this, No))
        return;
    // The tab taken away is FRAME followed by the element count before removal; with 4 elements,
    // the tab named "FRAME4" is removed. If m_edit refuses to remove, no tab changes.
    const int slot = m_edit.elementCount();
    if (!m_edit.removeLastElement())
        return;
    const QString frameName = QStringLiteral("FRAME") + QString::number(slot);
    for (int i = 0; i < PgCtrlElements->count(); ++i)
        if (PgCtrlElements->widget(i)->objectName() == frameName) {
            QWidget *page = PgCtrlElements->widget(i);
            PgCtrlElements->removeTab(i);
            delete page;
            break;
        }
    // Queued redraw: the preview follows on the next event-loop turn.
    EnvoiInfosImpression();
}

// --- Markers -------------------------------------------------------------------------------

void TFrmPresntCart::SetCheckedState(bool checked)
{
    // No signal of the box runs while its state is set from code.
    const QSignalBlocker block(RepCartesChk);
    RepCartesChk->setChecked(checked);
}

void TFrmPresntCart::RepCartesChkClick()
{
    // Showing or hiding markers reloads the model from its file, which would drop unsaved changes,
    // so it is refused while modified and the box goes back to m_markers.
    if (m_edit.modified()) {
        notices::information(title(), MSG_ENRG_MDF_3, this);
        SetCheckedState(m_markers);
        return;
    }
    m_markers = RepCartesChk->isChecked();
    const DisabledWhileWorking busy(RepCartesChk);
    // With no file, or a failed load, the preview is only redrawn with the new marker setting.
    if (m_edit.NomAncienFichier.isEmpty() || !loadModel(m_edit.NomAncienFichier))
        LancementImpressionL();
}

// --- Closing -------------------------------------------------------------------------------

bool TFrmPresntCart::FormCloseQuery()
{
    // true lets the window close. With no model, or a file that cannot be found, it closes without
    // a question. With changes, Yes closes only if the save succeeds, and Cancel keeps the window
    // open.
    if (!hasModels())
        return true;
    const QString name = chosenName();
    if (findModelFile(name).isEmpty()) {
        notices::error(title(),
                       frEn(QStringLiteral("Erreur, le fichier n'est pas accessible. 3525"),
                            QStringLiteral("Error, the file is not accessible.")),
                       this);
        return true;
    }
    if (!m_edit.modified())
        return true;
    switch (askSaveChanges()) {
    case Answer::Yes:
        return saveInto(name);
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TFrmPresntCart::closeEvent(QCloseEvent *event)
{
    // m_closing is set once the question has passed, so the close does not ask twice.
    // QDialog::closeEvent calls reject(), which must then go through to QDialog::reject.
    if (!m_closing && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // Every frame is deleted while the window closes.
    removeAllTabs();
    QDialog::closeEvent(event);
    // The window holding the parent is raised and activated, so focus goes back to it.
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr) {
        main->raise();
        main->activateWindow();
    }
}

bool TFrmPresntCart::eventFilter(QObject *watched, QEvent *event)
{
    // The model list is pick-only: typed characters choose nothing; the keys
    // that move through the list still work.
    if (watched == CbxChoixModele && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Only keys whose text starts with a printable character are swallowed. Arrow and page
        // keys give no printable text, so they still move through the list.
        if (!typed.isEmpty() && typed.at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPresntCart::reject()
{
    // Escape closes through the same question as the close box.
    if (!m_closing) {
        close();
        return;
    }
    QDialog::reject();
}

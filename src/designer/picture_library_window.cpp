/*
 * Builds the picture library window (TFrmChxImage) and its naming dialog (TAA_AJ_IMG) on top of a
 * PictureAddition, which holds the state of an addition while the window shows it. Each opening of
 * the window that is not spontaneous refills the list, and picking an entry displays that file.
 * Ouvrir gets a path through chooseSourceFile, lets addition.open load it, runs the naming dialog
 * through runNamingDialog and passes the confirmed name on. Ajouter calls addition.add and refills
 * the list on success. The zoom only scales the displayed copy: redraw scales the held picture by
 * m_zoom percent, and showPicture resets the zoom to 100 without calling setZoom.
 */
#include "designer/picture_library_window.h"

#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void chxImageNotice(QWidget *parent, const QString &text)
{
    // Every message of this window goes through here, as an information box with only Ok, titled
    // by Lgn(0).
    notices::box(Lgn(0), text, NoticeIcon::Information, Ok, NoButton, parent);
}

} // namespace

TAA_AJ_IMG::TAA_AJ_IMG(QWidget *parent)
    : QDialog(parent), SkLabel1(new QLabel(this)), SkLabel2(new QLabel(this)),
      Edt_Actuel(new QLineEdit(this)), Edt_Souhait(new QLineEdit(this)),
      BtnContinuer(new QPushButton(QStringLiteral("Continuer >>>"), this))
{
    setWindowTitle(QStringLiteral("Ajout Image"));
    // Title bar, system menu and close button only, so the dialog shows no minimise or maximise
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *heading = new QLabel(QStringLiteral("Sur l'écran suivant"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    SkLabel1->setWordWrap(true);
    SkLabel2->setWordWrap(true);
    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(SkLabel1);
    left->addWidget(SkLabel2);
    left->addStretch(1);

    // The current name is shown but cannot be edited; only the wished name is checked.
    Edt_Actuel->setReadOnly(true);
    Edt_Actuel->setMaxLength(200);
    Edt_Souhait->setMaxLength(200);
    auto *group = new QGroupBox(QStringLiteral("Nom de l'image"), this);
    auto *fields = new QGridLayout(group);
    fields->addWidget(new QLabel(QStringLiteral("Nom Actuel"), group), 0, 0);
    fields->addWidget(Edt_Actuel, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Nom souhaité"), group), 1, 0);
    fields->addWidget(Edt_Souhait, 1, 1);
    fields->addWidget(BtnContinuer, 2, 1, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(group, 2);
    // Continuer is the default button, so Enter in the wished-name field confirms too.
    BtnContinuer->setDefault(true);
    connect(BtnContinuer, &QPushButton::clicked, this, [this] { confirm(); });
    resize(620, 220);
}

void TAA_AJ_IMG::confirm()
{
    // A refusal keeps the dialog open with focus back in the wished name. confirmedName is set
    // only on acceptance, so a dialog closed any other way leaves it empty, and openSource reads
    // that as no name.
    const WantedName wanted = checkWantedName(Edt_Souhait->text(), Nom_Dossier);
    if (!wanted.refusal.isEmpty()) {
        chxImageNotice(this, wanted.refusal);
        Edt_Souhait->setFocus();
        return;
    }
    confirmedName = wanted.cleaned;
    accept();
}

TFrmChxImage::TFrmChxImage(QWidget *parent)
    : QDialog(parent), addition(pictureLibraryFolder()), CbxListeImage(new QComboBox(this)),
      BtnSupprimer(new QToolButton(this)), Info_Label(new QLabel(this)),
      ImageScrollBox(new QScrollArea(this)), m_view(new QLabel), ZoomEdit(new QSpinBox(this)),
      BtnOuvrir(new QPushButton(LgnC(395), this)), BtnAjouter(new QPushButton(LgnC(398), this)),
      BtnQuitter(new QToolButton(this)), Info_Label_Bas(new QLabel(this))
{
    setSizeGripEnabled(true);
    auto *listGroup = new QGroupBox(LgnC(394), this);
    auto *listRow = new QHBoxLayout;
    // Not editable: the user can only pick names that exist in the folder.
    CbxListeImage->setEditable(false);
    listRow->addWidget(CbxListeImage, 1);
    BtnSupprimer->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnSupprimer->setToolTip(QStringLiteral("Supprimer l'image ..."));
    listRow->addWidget(BtnSupprimer);
    auto *listLayout = new QVBoxLayout(listGroup);
    listLayout->addLayout(listRow);
    listLayout->addWidget(Info_Label);

    m_view->setAlignment(Qt::AlignCenter);
    ImageScrollBox->setWidget(m_view);
    ImageScrollBox->setWidgetResizable(true);
    ImageScrollBox->setAlignment(Qt::AlignCenter);
    // With both scroll bars off, a zoomed picture larger than the box cannot be scrolled to.
    ImageScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ImageScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ImageScrollBox->setMinimumSize(320, 240);

    auto *zoomGroup = new QGroupBox(LgnC(396), this);
    auto *zoomRow = new QHBoxLayout(zoomGroup);
    zoomRow->addWidget(new QLabel(LgnC(397), zoomGroup));
    // 5 to 200 percent, starting at 20. showPicture sets it to 100 for each picture shown.
    ZoomEdit->setRange(5, 200);
    ZoomEdit->setValue(20);
    zoomRow->addWidget(ZoomEdit);

    BtnQuitter->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(zoomGroup);
    buttons->addStretch(1);
    buttons->addWidget(BtnOuvrir);
    buttons->addWidget(BtnAjouter);
    buttons->addWidget(BtnQuitter);
    // Neither push button takes the default, so Enter does not trigger Ouvrir or Ajouter.
    for (QPushButton *b : {BtnOuvrir, BtnAjouter})
        b->setAutoDefault(false);

    // The hint lines keep their room while hidden and never ask for more
    // width: when one appears, the window keeps its size and its buttons
    // their places.
    for (QLabel *hint : {Info_Label, Info_Label_Bas}) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        hint->setSizePolicy(policy);
        hint->setFixedHeight(hint->fontMetrics().height());
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listGroup);
    layout->addWidget(ImageScrollBox, 1);
    layout->addLayout(buttons);
    layout->addWidget(Info_Label_Bas);

    // activated fires on the user's choice only, not on the setCurrentIndex(-1) of fillList.
    connect(CbxListeImage, &QComboBox::activated, this, [this] { viewSelected(); });
    connect(BtnSupprimer, &QToolButton::clicked, this, [this] { deleteSelected(); });
    connect(BtnOuvrir, &QPushButton::clicked, this, [this] { openSource(); });
    connect(BtnAjouter, &QPushButton::clicked, this, [this] { addPicture(); });
    connect(BtnQuitter, &QToolButton::clicked, this, &QDialog::close);
    // m_settingZoom is true while showPicture resets the box, so that reset does not reach
    // setZoom.
    connect(ZoomEdit, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_settingZoom)
            setZoom(value);
    });

    // Both are stored functions set here; openSource calls them rather than the dialogs directly,
    // so other functions can take their place.
    chooseSourceFile = [](QWidget *owner) {
        return chooseFileToOpen(owner, DialogFiles::Pictures, QString(), readablePictureFilter());
    };
    runNamingDialog = [](TAA_AJ_IMG &dialog) { dialog.exec(); };
    resize(720, 560);
}

void TFrmChxImage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored from the task bar: keep the chosen picture and its lines.
    if (event->spontaneous())
        return;
    // A real opening hides both hint lines and reloads the list, so files added or removed since
    // then appear.
    Info_Label->hide();
    Info_Label_Bas->hide();
    fillList();
    setWindowTitle(
        frEn(QStringLiteral("Bibliothèque images - Mise à jour"), QStringLiteral("Add Picture")));
}

void TFrmChxImage::fillList()
{
    CbxListeImage->clear();
    const std::optional<QStringList> names = libraryPictureNames(addition.folder());
    if (names)
        CbxListeImage->addItems(*names);
    else
        CbxListeImage->addItem(Lgn(329));
    // No entry is selected after a refill, so currentText() stays empty until the user picks one;
    // viewSelected and deleteSelected both check for that.
    CbxListeImage->setCurrentIndex(-1);
    Info_Label->setText(
        CbxListeImage->count() > 0
            ? QStringLiteral("Ajouter une image - Cliquer sur > 'Ouvrir - Choix image'")
            : QStringLiteral("Liste vide - Cliquer sur > 'Ouvrir - Choix image'"));
    Info_Label->show();
}

void TFrmChxImage::viewSelected()
{
    const QString name = CbxListeImage->currentText().trimmed();
    if (name.isEmpty())
        return;
    // Showing a library entry disables Ajouter; only a successful openSource enables it again.
    BtnAjouter->setEnabled(false);
    // FFileName now names the shown entry, not a future library file.
    addition.FFileName = addition.folder() + QLatin1Char('/') + name;
    // An entry that cannot be read (the missing-folder line) shows nothing.
    const std::optional<QImage> image =
        isPictureFileName(name) ? readPicture(addition.FFileName) : std::nullopt;
    addition.show(image ? *image : QImage());
    showPicture(addition.picture());
}

void TFrmChxImage::openSource()
{
    // An empty path means the file dialog was cancelled, which clears the name held for an
    // addition.
    const QString source = chooseSourceFile(this);
    if (source.isEmpty()) {
        addition.cancelOpening();
        return;
    }
    const QString refusal = addition.open(source);
    // On a refusal the picture shown before stays, and Ajouter keeps its state.
    if (!refusal.isEmpty()) {
        chxImageNotice(this, refusal);
        return;
    }
    showPicture(addition.picture());

    TAA_AJ_IMG dialog(this);
    const QFileInfo info(source);
    dialog.SkLabel1->setText(QStringLiteral("Affichage de: ") + info.fileName() + QLatin1Char('.'));
    dialog.SkLabel2->setText(
        QStringLiteral("Utiliser le zoom pour adapter la taille de l'image si nécessaire.\n"
                       "Puis cliquer sur le bouton: \n + Ajouter l'image "));
    // completeBaseName drops only the last extension: "Plan.v2.png" is offered as "Plan.v2".
    dialog.Edt_Actuel->setText(info.completeBaseName());
    dialog.Edt_Souhait->setText(info.completeBaseName());
    dialog.Nom_Dossier = addition.folder() + QLatin1Char('/');
    // Clears any earlier confirmed name, so only this dialog's answer counts.
    addition.startNaming();
    runNamingDialog(dialog);
    // A dialog closed without confirming leaves no confirmed name, and Ajouter then reports
    // NothingChosen.
    if (!dialog.confirmedName.isEmpty()) {
        addition.confirmName(dialog.confirmedName);
        showLowerHint(QStringLiteral("Si l'image convient cliquer sur 'Ajouter l'image'"),
                      BtnOuvrir->x() - Info_Label_Bas->x());
    }
    // Enabled even when no name was confirmed; add() then answers with its own message.
    BtnAjouter->setEnabled(true);
}

void TFrmChxImage::addPicture()
{
    // Redraws at the current zoom. The file written holds m_image at its own size, not the zoomed
    // view.
    redraw();
    switch (addition.add()) {
    case PictureAddition::AddResult::NothingChosen:
        chxImageNotice(this, QStringLiteral("Choisir une nouvelle image ... avant de valider."));
        break;
    case PictureAddition::AddResult::Cancelled:
        chxImageNotice(this, QStringLiteral("Opération annulée."));
        break;
    case PictureAddition::AddResult::Failed:
        chxImageNotice(this, QStringLiteral("Erreur. Vérifiez le fichier."));
        break;
    case PictureAddition::AddResult::Added:
        // The refilled list now holds the new ".jpg" file, with nothing selected.
        fillList();
        chxImageNotice(this, QStringLiteral("Ajout Terminé. \n"
                                            "Cette image est maintenant disponible dans la "
                                            "liste ... "));
        showLowerHint(QStringLiteral("Image Ajoutée - Quitter et retourner à la "
                                     "personnalisation des cartes si besoin."),
                      10);
        break;
    }
}

void TFrmChxImage::showLowerHint(const QString &text, int indent)
{
    // Indented as asked where the line has room for the text, else only as
    // far as leaves it whole.
    const int room =
        Info_Label_Bas->width() - Info_Label_Bas->fontMetrics().horizontalAdvance(text);
    // Label 400 wide, text 300 wide, indent 150: room is 100 and the margin is clamp(100, 0, 150)
    // = 100. Text wider than the label gives a negative room and no margin, and a negative indent
    // also gives 0.
    Info_Label_Bas->setContentsMargins(std::clamp(room, 0, std::max(indent, 0)), 0, 0, 0);
    Info_Label_Bas->setText(text);
    Info_Label_Bas->show();
}

void TFrmChxImage::deleteSelected()
{
    // Empty after each refill until an entry is picked.
    const QString name = CbxListeImage->currentText().trimmed();
    if (name.isEmpty()) {
        chxImageNotice(this, QStringLiteral("Sélectionner une image dans la liste."));
        return;
    }
    // The warning always comes first, then the Yes/No question; any answer but Yes stops here.
    chxImageNotice(this,
                   QStringLiteral("Attention ! Vérifier que cette image n'est pas dans une "
                                  "présentation... \n"
                                  "Soyez prudent avant de répondre 'Oui' à la question qui va "
                                  "suivre ..."));
    if (notices::box(Lgn(0), QStringLiteral("Voulez-vous supprimer cette image ?"),
                     NoticeIcon::None, Yes | No, NoButton, this)
        != Yes)
        return;
    const QString path = addition.folder() + QLatin1Char('/') + name;
    // A name that is not a regular file, such as the missing-folder line, ends here without a word
    // after the Yes.
    if (!QFileInfo(path).isFile())
        return;
    if (!DeleteFileToRecycleBin(path)) {
        chxImageNotice(this, QStringLiteral("Erreur. Vérifiez le fichier."));
        return;
    }
    // After a deletion the list is refilled with nothing selected, and the held picture and view
    // are emptied so Ajouter cannot write the deleted picture.
    fillList();
    addition.show(QImage());
    showPicture(QImage());
}

void TFrmChxImage::setZoom(int percent)
{
    // Ignored while no picture is held, so moving the spin box over an empty view changes nothing.
    // The cap of 200 matches the spin box's range.
    if (percent <= 0 || addition.picture().isNull())
        return;
    m_zoom = qMin(percent, 200);
    redraw();
}

void TFrmChxImage::showPicture(const QImage &image)
{
    // The held picture's own width and height as text, "0" for a null image.
    OrgnPresImgLongueurW = QString::number(image.width());
    OrgnPresImgLargeurH = QString::number(image.height());
    m_zoom = 100;
    // Set around the reset so that the valueChanged handler skips setZoom.
    m_settingZoom = true;
    ZoomEdit->setValue(100);
    m_settingZoom = false;
    redraw();
}

void TFrmChxImage::redraw()
{
    const QImage &image = addition.picture();
    if (image.isNull()) {
        m_view->clear();
        return;
    }
    OrgnPresImgLongueurW = QString::number(image.width());
    OrgnPresImgLargeurH = QString::number(image.height());
    // Integer percent of each side: 800×600 at 20 gives 160×120, and a 10-pixel width at 5 gives
    // 0, raised to 1. IgnoreAspectRatio is used because both sides scale by the same percent,
    // apart from rounding.
    const QSize size(qMax(1, image.width() * m_zoom / 100), qMax(1, image.height() * m_zoom / 100));
    m_view->setPixmap(
        QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

/*
 * Shows, inserts, moves, resizes and deletes up to six partner logos on a screen window, with a
 * PartnerLogoStore holding the slot table and writing changes to the game's logo file. A size grip
 * (SizeCtrl) made on the window is told about the logo labels; its callbacks choose the logo being
 * edited, rescale its picture while it is sized, and write its place and size back when the drag
 * ends. Four edit buttons appear above the chosen logo. TimerBZ1 clears the grip's selection once
 * it goes quiet, then starts Timer1LS, which removes the buttons when nothing is selected. Most
 * edits end by reloading the screen through ChargementGlobal_Serie.
 */
#include "draw/partner_logo_overlay.h"

#include "draw/logo_picture.h"
#include "draw/partner_logo_help_window.h"
#include "platform/notices.h"
#include "shell/program_clock.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace draw {

namespace partner_logo_overlay {

const QString &logosTitle()
{
    static const QString title = QStringLiteral("Logos partenaires");
    return title;
}

// When set through setBeep, key beeps call this function instead of QApplication::beep.
std::function<void()> &beepOverride()
{
    static std::function<void()> beep;
    return beep;
}

// The picture copy of a slot of the table (whose names the store's read has
// checked), or empty when there is none.
QString pictureCopy(const QString &folder, const QString &NFich)
{
    // Blank names give an empty path. The name is appended to `folder` as it is, with no separator
    // added.
    const QString name = NFich.trimmed();
    if (name.isEmpty())
        return {};
    const QString path = folder + name;
    // A named file that no longer exists gives the same empty result as no name at all.
    return QFileInfo(path).isFile() ? path : QString();
}

// The slot a logo control edits: the last digit of its section name
// ("P_LT_PM_AL_3" -> 3), -1 when it is not a slot 0 to 5.
int slotOfSection(const QString &section)
{
    // For example, "P_LT_PM_AL_3" gives 3, while a name ending in 6 to 9 or in a letter gives -1.
    if (section.isEmpty())
        return -1;
    const QChar last = section.back();
    return last >= u'0' && last <= u'5' ? last.digitValue() : -1;
}

// Object names of the edit buttons, in the same index order as TFrext::editButtonIcon.
const char *const kButtonNames[4] = {"BtnSp", "BtnTtSp", "BtnGrid", "BtnInf"};

// What deleting a logo writes to its slot.
QList<PartnerLogoStore::SlotValue> deletionValues(int slot)
{
    // Keys and values pair up by position: the file name is emptied, Actif becomes "N", and every
    // place, size and Tag is set to 0.
    static const char *const keys[7] = {"NFich", "Actif", "Height", "Left", "Top", "Width", "Tag"};
    static const char *const values[7] = {"", "N", "0", "0", "0", "0", "0"};
    QList<PartnerLogoStore::SlotValue> out;
    for (int i = 0; i < 7; ++i)
        out.append({slot, QString::fromLatin1(keys[i]), QString::fromLatin1(values[i])});
    return out;
}

} // namespace partner_logo_overlay

using namespace partner_logo_overlay;

void PartnerLogoOverlay::setBeep(std::function<void()> beep)
{
    // The beep is kept in a function-static slot, so it applies to every overlay, not only this
    // one.
    beepOverride() = std::move(beep);
}

PartnerLogoOverlay::PartnerLogoOverlay(Host host, QWidget *window, QWidget *gridPanel)
    : m_host(host), m_window(window), m_gridPanel(gridPanel), m_store(host)
{
    // WinCtFrm starts as the window itself until a screen is loaded. TimerBZ1 is started only
    // after the grip exists.
    m_store.setDefaultFolders();
    WinCtFrm = window;
    ProgramClock &clock = programClock();
    Timer1LS = clock.createTimer(1000, false, [this] { Timer1LSTimer(); });
    TimerBZ1 = clock.createTimer(5000, false, [this] { TimerBZ1Timer(); });
    Size_Ctrl_FormCreation();
    TimerBZ1->start();
}

PartnerLogoOverlay::~PartnerLogoOverlay()
{
    // Both timers are stopped first, because their actions capture this overlay.
    Timer1LS->stop();
    TimerBZ1->stop();
    // The window goes: the grip lets go of its controls first.
    if (m_sizeCtrl) {
        m_sizeCtrl->setEnabled(false);
        delete m_sizeCtrl.data();
    }
}

// Replaces any existing grip: the old one is disabled and deleted, then a new one is made on the
// window, given its look and callbacks, told about the window's logos and enabled.
void PartnerLogoOverlay::Size_Ctrl_FormCreation()
{
    if (m_sizeCtrl) {
        m_sizeCtrl->setEnabled(false);
        delete m_sizeCtrl.data();
    }
    auto *ctrl = new SizeCtrl(m_window);
    m_sizeCtrl = ctrl;
    ctrl->BtnSize = 8;
    ctrl->BtnColor = QColor(220, 20, 60);
    ctrl->HoverBtnColor = QColor(124, 252, 0);
    ctrl->BtnFrameColor = QColor(255, 0, 0);
    ctrl->HoverBtnFrameColor = QColor(0, 100, 0);
    ctrl->MultiTargetResize = false;
    ctrl->OnTargetChange = [this] { SizeCtrlTargetChange(); };
    ctrl->OnDuringSizeMove = [this](int dx, int dy, SizeCtrl::State state) {
        SizeCtrlDuringSizeMove(dx, dy, state);
    };
    ctrl->OnEndSizeMove = [this] { SizeCtrlEndSizeMove(); };
    ctrl->GridSize = 10;
    ctrl->OnMouseDown = [this](QWidget *target, QPoint point, bool &handled) {
        SizeCtrlMouseDown(target, point, handled);
    };
    ctrl->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) { SizeCtrlKeyDown(key, shift); };
    if (m_window)
        Inscription_Logos(m_window, *ctrl);
    ctrl->setEnabled(true);
}

void PartnerLogoOverlay::enableGrip()
{
    // An enabled grip is left as it is. On a draw window, a disabled grip is kept if
    // setEnabled(true) reports success; every other case builds a fresh grip.
    if (m_sizeCtrl && m_sizeCtrl->Enabled())
        return;
    // The audience screens make the grip afresh; the draw windows only when
    // it does not come back on.
    if (m_sizeCtrl && isDrawWindow() && m_sizeCtrl->setEnabled(true))
        return;
    Size_Ctrl_FormCreation();
}

void PartnerLogoOverlay::setFolders(const QString &Chem_INI, const QString &Chem_PICP)
{
    m_store.Chem_INI = Chem_INI;
    m_store.Chem_PICP = Chem_PICP;
}

void PartnerLogoOverlay::useDefaultFolders()
{
    m_store.setDefaultFolders();
}

void PartnerLogoOverlay::Update()
{
    if (m_sizeCtrl)
        m_sizeCtrl->Update();
}

QLabel *PartnerLogoOverlay::logo(int slot) const
{
    // Out-of-range slots, including the -1 that GlbNxtId holds when no logo is chosen, give
    // nullptr, so callers can pass GlbNxtId directly.
    return slot >= 0 && slot < kLogoSlots ? ImgSlt[size_t(slot)].data() : nullptr;
}

QAbstractButton *PartnerLogoOverlay::editButton(int index) const
{
    return index >= 0 && index < 4 ? m_buttons[size_t(index)].data() : nullptr;
}

bool PartnerLogoOverlay::editButtonsShown() const
{
    for (const auto &b : m_buttons)
        if (b)
            return true;
    return false;
}

void PartnerLogoOverlay::hostNotice(const QString &text)
{
    // Draw windows get a short notice; other windows get a titled information box.
    if (isDrawWindow())
        notices::shortNotice(text, m_window);
    else
        notices::information(logosTitle(), text, m_window);
}

// --- Showing a screen ------------------------------------------------------------------

void PartnerLogoOverlay::ChargementGlobal_Serie(const QString &NomElt, const QString &NomJeu,
                                                QWidget *aParent)
{
    // The grip is readied first, because the calls at the end of this method dereference
    // m_sizeCtrl.
    enableGrip();
    Element_Lect = NomElt;
    m_store.Fich_INI = NomJeu;
    WinCtFrm = aParent;
    // No game, or a screen that is not one of the eight: nothing to show and
    // no file to make.
    if (NomJeu.isEmpty() || NomEltVersId(NomElt) == 0 || !aParent) {
        destroyLogos();
        return;
    }
    // Reads the screen's slot table, builds the labels from it, then re-registers the window's
    // controls so the grip drops the deleted labels and learns the new ones.
    m_store.LectureBlocFileL(NomElt, NomJeu);
    Chargement_Glob_Img(aParent);
    Desinscription_Ctrls(aParent, *m_sizeCtrl);
    Inscription_Logos(aParent, *m_sizeCtrl);
}

// Only slots whose Actif is "Y" and whose picture copy exists get a label. Each label is placed at
// its stored geometry and then filled by Redim_Img.
void PartnerLogoOverlay::Chargement_Glob_Img(QWidget *aParent)
{
    destroyLogos();
    for (int i = 0; i < kLogoSlots; ++i) {
        const TEltBloc &slot = m_store.TabEltBloc[size_t(i)];
        if (slot.Actif != QLatin1String("Y"))
            continue;
        const QString path = pictureCopy(m_store.Chem_PICP, slot.NFich);
        if (path.isEmpty())
            continue;
        const QImage picture = readLogoPicture(path);
        if (picture.isNull()) {
            // A picture that cannot be shown frees its slot; the other
            // slots are still shown. The table holds the screen just read.
            m_store.writeSlotValues(Element_Lect,
                                    {{i, QStringLiteral("NFich"), QString()},
                                     {i, QStringLiteral("Actif"), QStringLiteral("N")}});
            continue;
        }
        // The store's read has made every place and size a whole number.
        const int width = slot.Width.toInt(), height = slot.Height.toInt();
        auto *label = new QLabel(aParent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setScaledContents(false);
        label->setObjectName(slot.Name);
        // Hint records the slot index, and Tag marks the label as a logo control.
        label->setProperty("Hint", i);
        label->setProperty("Tag", kLogoControlTag);
        label->setGeometry(slot.Left.toInt(), slot.Top.toInt(), width, height);
        label->show();
        label->raise();
        ImgSlt[size_t(i)] = label;
        m_store.ImageBs = picture;
        BX = picture;
        // GlbNxtId points at this slot so that Redim_Img finds the label. After the loop,
        // GlbNxtId, ImageBs and BX all refer to the last slot shown.
        GlbNxtId = i;
        Redim_Img(BX, width, height);
    }
}

void PartnerLogoOverlay::Redim_Img(const QImage &bitmap, int width, int height)
{
    QLabel *label = logo(GlbNxtId);
    if (!label)
        return;
    // Negative sizes are clamped to 0 before resampling; a drag passes the base size plus an
    // offset, which can fall below zero.
    label->setPixmap(QPixmap::fromImage(lanczosResample(bitmap, qMax(0, width), qMax(0, height))));
}

void PartnerLogoOverlay::destroyLogos()
{
    for (auto &slot : ImgSlt) {
        if (!slot)
            continue;
        // The label is unregistered from the grip before it is deleted.
        if (m_sizeCtrl)
            m_sizeCtrl->UnRegisterControl(slot);
        delete slot.data();
        slot.clear();
    }
}

void PartnerLogoOverlay::destroyButtons()
{
    for (auto &button : m_buttons) {
        if (!button)
            continue;
        // A button may be the one whose click is being handled.
        button->hide();
        // The button is detached and deleted later rather than at once, so a button whose clicked
        // handler is still running is not destroyed under it.
        button->setParent(nullptr);
        button->deleteLater();
        button.clear();
    }
}

// --- Inserting --------------------------------------------------------------------------

void PartnerLogoOverlay::Creation_Nouv_Img(const QString &NomBlocElt, const QString &NomJeu,
                                           QWidget *aParent)
{
    enableGrip();
    m_store.ImageBs = QImage();
    // Everything about the previous selection is cleared before any step can fail, so every early
    // return below leaves no selection, no logos and no buttons until a reload.
    m_sizeCtrl->ClearTargets();
    m_store.NomAttente_Fich.clear();
    GlbNxtId = -1;
    destroyLogos();
    destroyButtons();

    Element_Lect = NomBlocElt;
    WinCtFrm = aParent;
    // Only the eight screens of a named game hold logos.
    if (NomJeu.isEmpty() || NomEltVersId(NomBlocElt) == 0 || !aParent)
        return;
    m_store.Fich_INI = NomJeu;
    // A missing logo file is created from the original, then checked again.
    if (!m_store.iniExists())
        m_store.CreerIniOriginal(NomJeu);
    m_store.Fich_INI = NomJeu;
    if (!m_store.iniExists()) {
        // The file could not be written: no slot to fill.
        ChargementGlobal_Serie(NomBlocElt, NomJeu, aParent);
        return;
    }

    const int k = m_store.Next_Dispo(NomBlocElt);
    GlbNxtId = k;
    // A slot outside 0 to 5 is taken as no free slot: the screen is reloaded unchanged and a
    // notice is shown.
    if (k < 0 || k >= kLogoSlots) {
        GlbNxtId = -1;
        m_sizeCtrl->ClearTargets();
        ChargementGlobal_Serie(NomBlocElt, NomJeu, aParent);
        hostNotice(QStringLiteral("Le nombre max. d'images insérables de 6"));
        return;
    }

    m_store.Selection_Fichier(m_window);
    if (m_store.NomAttente_Fich.trimmed().isEmpty()) {
        // Cancelled, refused or not copied: the screen as it was.
        GlbNxtId = -1;
        ChargementGlobal_Serie(NomBlocElt, NomJeu, aParent);
        return;
    }

    // "Y" tells SizeCtrlTargetChange that the next target change comes from this insertion, so it
    // takes the picture from ImageBs instead of re-reading the slot.
    CreaEnCourYN = QStringLiteral("Y");
    m_store.Fich_INI = NomJeu;
    const QString copy = m_store.NomAttente_Fich;
    // The new slot starts at 200,200, with the size of m_store.ImageBs.
    const bool written = m_store.writeSlotValues(
        NomBlocElt, {{k, QStringLiteral("NFich"), copy},
                     {k, QStringLiteral("Actif"), QStringLiteral("Y")},
                     {k, QStringLiteral("Height"), QString::number(m_store.ImageBs.height())},
                     {k, QStringLiteral("Left"), QStringLiteral("200")},
                     {k, QStringLiteral("Top"), QStringLiteral("200")},
                     {k, QStringLiteral("Width"), QString::number(m_store.ImageBs.width())}});
    if (!written) {
        // The logo file said why; the copy no slot names would only linger.
        QFile::remove(m_store.Chem_PICP + copy);
        CreaEnCourYN.clear();
        GlbNxtId = -1;
        ChargementGlobal_Serie(NomBlocElt, NomJeu, aParent);
        return;
    }

    ChargementGlobal_Serie(NomBlocElt, NomJeu, aParent);

    // The reload builds a label only for a picture that reads; no label here means the slot was
    // freed during that reload.
    if (!logo(k)) {
        // The picture could not be shown ("Image invalide"): its slot is free
        // again, and the copy it alone named goes with it.
        QFile::remove(m_store.Chem_PICP + copy);
        CreaEnCourYN.clear();
        return;
    }
    GlbNxtId = k;
    // The picture is read back from the stored copy, and the new logo becomes the grip's only
    // target, with its buttons shown.
    m_store.ImageBs = readLogoPicture(m_store.Chem_PICP + copy);
    BX = m_store.ImageBs;
    Creation_Btns(k, aParent);
    m_sizeCtrl->ClearTargets();
    m_sizeCtrl->AddTarget(logo(k));
}

// --- Edit buttons -------------------------------------------------------------------------

void PartnerLogoOverlay::Creation_Btns(int CompImg_Idx, QWidget *aParent)
{
    QLabel *target = logo(CompImg_Idx);
    if (!target || !aParent)
        return;
    destroyButtons();
    const std::function<void()> actions[4] = {[this] { BtnSpClick(); }, [this] { BtnTtSpClick(); },
                                              [this] { BtnGridClick(); },
                                              [this] { BtnInfClick(); }};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(aParent);
        button->setObjectName(QString::fromLatin1(kButtonNames[i]));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(TFrext::editButtonIcon(i));
        button->setIconSize(QSize(16, 16));
        // Buttons are 22 px square in a row 27 px apart, 27 px above the logo's top-left corner.
        // For example, a logo at (200,200) gets buttons at x = 200, 227, 254 and 281, with y =
        // 173.
        button->setGeometry(target->x() + 27 * i, target->y() - 27, 22, 22);
        // The button is the connection's context, so the connection ends when the button is
        // deleted.
        QObject::connect(button, &QPushButton::clicked, button, actions[i]);
        button->show();
        button->raise();
        m_buttons[size_t(i)] = button;
    }
}

void PartnerLogoOverlay::writeDeletion(const QString &screen, int slot)
{
    // Slots outside 0 to 5, such as the -1 of no selection, write nothing.
    if (slot < 0 || slot >= kLogoSlots)
        return;
    m_store.writeSlotValues(screen, deletionValues(slot));
}

void PartnerLogoOverlay::BtnSpClick()
{
    if (notices::box(logosTitle(), QStringLiteral("Supprimer cet élément ?"), NoticeIcon::Question,
                     Yes | No, Yes, m_window)
        != Yes)
        return;
    // Timer1LS is paused during the delete and reload. Restarting it afterwards lets it remove the
    // buttons left over from the deleted logo once the grip has no target.
    Timer1LS->stop();
    m_sizeCtrl->ClearTargets();
    writeDeletion(Element_Lect, GlbNxtId);
    ChargementGlobal_Serie(Element_Lect, m_store.Fich_INI, WinCtFrm);
    Timer1LS->start();
}

void PartnerLogoOverlay::BtnTtSpClick()
{
    // Element_Lect_Ts is set only when a logo is chosen through the grip; without it, there is no
    // screen to clear.
    if (Element_Lect_Ts.isEmpty()) {
        hostNotice(QStringLiteral("Refaire une sélection d'image ou relancer l'affichage"));
        return;
    }
    if (notices::box(logosTitle(), QStringLiteral("Supprimer TOUS les éléments de cet écran ?"),
                     NoticeIcon::Question, Yes | No, Yes, m_window)
        != Yes)
        return;
    Timer1LS->stop();
    m_sizeCtrl->ClearTargets();
    QList<PartnerLogoStore::SlotValue> values;
    for (int slot = 0; slot < kLogoSlots; ++slot)
        values += deletionValues(slot);
    // All six slots of the screen are cleared in a single write.
    m_store.writeSlotValues(Element_Lect_Ts, values); // one error at most
    ChargementGlobal_Serie(Element_Lect_Ts, m_store.Fich_INI, WinCtFrm);
    Timer1LS->start();
}

void PartnerLogoOverlay::BtnGridClick()
{
    // Only screens whose name ends in "AL" have a grid.
    if (!Element_Lect.endsWith(QLatin1String("AL"))) {
        notices::information(logosTitle(),
                             QStringLiteral("Fonctionnalité disponible si grille associée..."),
                             m_window);
        return;
    }
    const int answer =
        notices::box(logosTitle(), QStringLiteral("Afficher la grille sur cet écran ?"),
                     NoticeIcon::Question, Yes | No, Yes, m_window);
    const QString key = QStringLiteral("Gr_") + Element_Lect;
    // The choice is stored as the Global key "Gr_" followed by the screen name, "Y" or "N". The
    // panel then follows what the file reads back, and is hidden only when it reads "N".
    m_store.writeGlobalValue(key, answer == Yes ? QStringLiteral("Y") : QStringLiteral("N"),
                             m_window);
    if (m_gridPanel)
        m_gridPanel->setVisible(m_store.LectureIniFileL(QStringLiteral("Global"), key)
                                != QLatin1String("N"));
}

void PartnerLogoOverlay::BtnInfClick()
{
    TFrext *help = Frext();
    if (!help)
        return;
    // On an audience screen, the dialog is set to stay on top so the screen does not cover it;
    // exec() then shows it modally.
    if (!isDrawWindow()) {
        // Over the audience screen, which stays on top itself.
        if (m_window)
            m_window->activateWindow();
        help->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        help->raise();
    }
    help->exec();
}

// --- The grip's events ---------------------------------------------------------------------

void PartnerLogoOverlay::SizeCtrlTargetChange()
{
    // Nom_encours keeps the last chosen name even when the selection empties. A change whose name
    // equals Trgt_Previous is ignored, and Trgt_Previous itself is updated only when more than one
    // target is selected.
    const int n = m_sizeCtrl ? m_sizeCtrl->TargetCount() : 0;
    QWidget *first = n > 0 ? m_sizeCtrl->Targets(0) : nullptr;
    if (first)
        Nom_encours = first->objectName();
    if (Trgt_Previous == Nom_encours)
        return;
    if (n > 1)
        Trgt_Previous = Nom_encours;
    if (CreaEnCourYN == QLatin1String("Y")) {
        BX = m_store.ImageBs;
        CreaEnCourYN.clear();
        if (BX.isNull())
            hostNotice(isDrawWindow() ? QStringLiteral("bug ligne 1399")
                                      : QStringLiteral("bug ligne 1650"));
    } else if (first) {
        // The last ten characters of the target's name are taken as its section, whose final digit
        // gives the slot.
        const QString section = first->objectName().right(10);
        // The slot is the one the section names, whatever its Index says.
        GlbNxtId = slotOfSection(section);
        Element_Lect_Ts = RegexElement(section);
        // Its picture: the slot table of the screen shown holds the same name
        // as the file, checked when the screen was read.
        const QString path =
            GlbNxtId >= 0 && Element_Lect_Ts == Element_Lect
                ? pictureCopy(m_store.Chem_PICP, m_store.TabEltBloc[size_t(GlbNxtId)].NFich)
                : QString();
        if (!path.isEmpty()) {
            m_store.ImageBs = readLogoPicture(path);
            BX = m_store.ImageBs;
        }
        destroyButtons();
        Creation_Btns(GlbNxtId, WinCtFrm);
    }
    // Restarting TimerBZ1 on every selection change pushes back the automatic deselection.
    TimerBZ1->stop();
    TimerBZ1->start();
}

void PartnerLogoOverlay::SizeCtrlDuringSizeMove(int dx, int dy, SizeCtrl::State state)
{
    TimerBZ1->stop();
    QWidget *target =
        m_sizeCtrl && m_sizeCtrl->TargetCount() > 0 ? m_sizeCtrl->Targets(0) : nullptr;
    // The size is captured at the first callback of a drag, so every offset applies to the
    // starting size. For example, 120x80 with dx = 30 and dy = -10 gives 150x70.
    if (target && !m_dragBase.isValid())
        m_dragBase = target->size();
    // Only sizing rescales the picture; a move leaves it as it is.
    if (state != SizeCtrl::State::scsSizing || !logo(GlbNxtId) || !target)
        return;
    Redim_Img(BX, m_dragBase.width() + dx, m_dragBase.height() + dy);
}

void PartnerLogoOverlay::SizeCtrlEndSizeMove()
{
    // Cleared so the next drag captures a fresh base size.
    m_dragBase = QSize();
    QWidget *target =
        m_sizeCtrl && m_sizeCtrl->TargetCount() > 0 ? m_sizeCtrl->Targets(0) : nullptr;
    if (target) {
        // The edit buttons follow the logo to its new place.
        for (int i = 0; i < 4; ++i)
            if (m_buttons[size_t(i)])
                m_buttons[size_t(i)]->move(target->x() + 27 * i, target->y() - 27);
        if (!target->objectName().isEmpty() && GlbNxtId >= 0 && GlbNxtId < kLogoSlots) {
            const int k = GlbNxtId;
            m_store.writeSlotValues(
                Element_Lect, {{k, QStringLiteral("Height"), QString::number(target->height())},
                               {k, QStringLiteral("Left"), QString::number(target->x())},
                               {k, QStringLiteral("Top"), QString::number(target->y())},
                               {k, QStringLiteral("Width"), QString::number(target->width())}});
            // The picture at the size the grip settled on.
            if (logo(GlbNxtId) == target && target->size() != logo(GlbNxtId)->pixmap().size())
                Redim_Img(BX, target->width(), target->height());
        }
    }
    TimerBZ1->start();
}

void PartnerLogoOverlay::SizeCtrlMouseDown(QWidget *target, QPoint point, bool &handled)
{
    // A click on another page's tab still turns the page.
    auto *pages = qobject_cast<QTabWidget *>(target);
    if (!pages)
        return;
    QTabBar *bar = pages->tabBar();
    // The click point is mapped from the tab widget's coordinates into the tab bar's before the
    // tab lookup.
    const int tab = bar->tabAt(bar->mapFrom(pages, point));
    if (tab >= 0 && tab != pages->currentIndex()) {
        // The click is reported to the grip as handled only when it turns to a different page.
        handled = true;
        pages->setCurrentIndex(tab);
    }
}

void PartnerLogoOverlay::SizeCtrlKeyDown(int key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (!beepsForKey(key))
        return;
    if (beepOverride())
        beepOverride()();
    else
        QApplication::beep();
}

// --- Timers and reset ------------------------------------------------------------------------

void PartnerLogoOverlay::TimerBZ1Timer()
{
    if (m_sizeCtrl)
        m_sizeCtrl->ClearTargets();
    // Hands over to Timer1LS and stops itself, so each restart of TimerBZ1 clears the selection
    // only once.
    Timer1LS->start();
    TimerBZ1->stop();
}

void PartnerLogoOverlay::Timer1LSTimer()
{
    // The buttons stay as long as a logo is selected.
    if (m_sizeCtrl && m_sizeCtrl->TargetCount() > 0)
        return;
    destroyButtons();
}

// Disables the grip rather than deleting it; enableGrip later re-enables it or builds a new one.
// CreaEnCourYN is set to "N", which is not "Y", so no insertion is pending.
void PartnerLogoOverlay::Reset_Global()
{
    Timer1LS->stop();
    if (m_sizeCtrl)
        m_sizeCtrl->ClearTargets();
    m_store.ImageBs = QImage();
    m_store.NomAttente_Fich.clear();
    destroyLogos();
    destroyButtons();
    if (m_sizeCtrl)
        m_sizeCtrl->setEnabled(false);
    Element_Lect.clear();
    Element_Lect_Ts.clear();
    Trgt_Previous.clear();
    Nom_encours.clear();
    GlbNxtId = -1;
    CreaEnCourYN = QStringLiteral("N");
}

QString PartnerLogoOverlay::LectureIniFileL(const QString &section, const QString &key,
                                            const QString &NomJeu)
{
    // Without a game, this returns empty and leaves Fich_INI untouched; otherwise the store's
    // current file becomes NomJeu as a side effect.
    if (NomJeu.isEmpty())
        return {};
    m_store.Fich_INI = NomJeu;
    return m_store.LectureIniFileL(section, key);
}

} // namespace draw

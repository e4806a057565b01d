#pragma once

#include "draw/logo_overlay.h"
#include "draw/partner_logo_store.h"
#include "draw/size_control.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QWidget;
class ClockTimer;

namespace draw {

// The partner logos over a window's full-screen displays: up to six pictures
// per screen, placed from the game's logo file, moved and resized with the
// grip, deleted one by one or all at once, and the grid panel shown or hidden
// on the screens that have one. One implementation for the two draw windows
// and the two audience screens; the host only changes the boxes and the help.
//
// The overlay reacts to the grip's callbacks, so a test drives it by calling
// them (or the handlers below) without any mouse work.
class PartnerLogoOverlay : public LogoOverlay {
public:
    using Host = PartnerLogoStore::Host;

    // `window` owns the grip and parents the boxes; `gridPanel` is the panel
    // the grid button hides (PnlCont).
    PartnerLogoOverlay(Host host, QWidget *window, QWidget *gridPanel);
    ~PartnerLogoOverlay() override;
    PartnerLogoOverlay(const PartnerLogoOverlay &) = delete;
    PartnerLogoOverlay &operator=(const PartnerLogoOverlay &) = delete;

    // --- What the windows call --------------------------------------------
    void ChargementGlobal_Serie(const QString &NomElt, const QString &NomJeu,
                                QWidget *aParent) override;
    void Creation_Nouv_Img(const QString &NomBlocElt, const QString &NomJeu,
                           QWidget *aParent) override;
    void Reset_Global() override;
    QString LectureIniFileL(const QString &section, const QString &key,
                            const QString &NomJeu) override;
    void setFolders(const QString &Chem_INI, const QString &Chem_PICP) override;
    void Update() override;
    // The data folders of the program (the audience screens, when shown).
    void useDefaultFolders();

    // --- Routines -----------------------------------------------------------
    void Size_Ctrl_FormCreation();
    void Chargement_Glob_Img(QWidget *aParent);
    void Creation_Btns(int CompImg_Idx, QWidget *aParent);
    void Redim_Img(const QImage &bitmap, int width, int height);

    void BtnSpClick();
    void BtnTtSpClick();
    void BtnGridClick();
    void BtnInfClick();

    void SizeCtrlTargetChange();
    void SizeCtrlDuringSizeMove(int dx, int dy, SizeCtrl::State state);
    void SizeCtrlEndSizeMove();
    void SizeCtrlMouseDown(QWidget *target, QPoint point, bool &handled);
    void SizeCtrlKeyDown(int key, Qt::KeyboardModifiers shift);

    void TimerBZ1Timer();
    void Timer1LSTimer();

    // --- State, for the windows and tests -----------------------------------
    SizeCtrl *sizeCtrl() const { return m_sizeCtrl; }
    PartnerLogoStore &store() { return m_store; }
    QLabel *logo(int slot) const;
    // BtnSp, BtnTtSp, BtnGrid, BtnInf; nullptr when not shown.
    QAbstractButton *editButton(int index) const;
    bool editButtonsShown() const;
    ClockTimer &timerBZ1() const { return *TimerBZ1; }
    ClockTimer &timer1LS() const { return *Timer1LS; }

    QImage BX;
    int GlbNxtId = -1;
    QString CreaEnCourYN;
    QString Element_Lect, Element_Lect_Ts;
    QString Trgt_Previous, Nom_encours;
    QPointer<QWidget> WinCtFrm;

    // The beep of refused keys; tests count it. Empty: the system beep.
    static void setBeep(std::function<void()> beep);

private:
    bool isDrawWindow() const { return m_host == Host::DrawWindow; }
    // The boxes whose look differs between the draw windows and the screens.
    void hostNotice(const QString &text);
    void destroyLogos();
    void destroyButtons();
    void writeDeletion(const QString &screen, int slot);
    void enableGrip();

    Host m_host;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_gridPanel;
    PartnerLogoStore m_store;
    QPointer<SizeCtrl> m_sizeCtrl;
    std::array<QPointer<QLabel>, 10> ImgSlt;
    std::array<QPointer<QAbstractButton>, 4> m_buttons;
    std::unique_ptr<ClockTimer> TimerBZ1; // 5 s after a change, lets go of the resize handles
    std::unique_ptr<ClockTimer> Timer1LS;
    // The target's size when the current drag began: the picture follows
    // the handles from there.
    QSize m_dragBase;
};

} // namespace draw

#pragma once

#include <QString>

class QWidget;

namespace draw {

// What the draw window's page commands ask of the partner logos placed on
// its full-screen pages. Until the logos exist, a window holds the silent
// overlay: nothing is placed and no logo file is read, so the board stays
// visible.
class LogoOverlay {
public:
    virtual ~LogoOverlay() = default;

    // ChargementGlobal_Serie: the logos of one screen ("LT_PM_AL") of the
    // game's logo file, placed on `page`.
    virtual void ChargementGlobal_Serie(const QString &screen, const QString &Fich_INI,
                                        QWidget *page)
    {
        Q_UNUSED(screen);
        Q_UNUSED(Fich_INI);
        Q_UNUSED(page);
    }
    // Creation_Nouv_Img: lets the organiser insert one logo on a screen.
    virtual void Creation_Nouv_Img(const QString &screen, const QString &Fich_INI, QWidget *page)
    {
        Q_UNUSED(screen);
        Q_UNUSED(Fich_INI);
        Q_UNUSED(page);
    }
    // Reset_Global: every logo taken off the pages.
    virtual void Reset_Global() {}
    // The folders of the logo files and of the picture copies (ending in "/").
    virtual void setFolders(const QString &Chem_INI, const QString &Chem_PICP)
    {
        Q_UNUSED(Chem_INI);
        Q_UNUSED(Chem_PICP);
    }
    // The window changed size: the selection handles follow.
    virtual void Update() {}
    // LectureIniFileL: a value of the game's logo file; empty when absent.
    virtual QString LectureIniFileL(const QString &section, const QString &key,
                                    const QString &Fich_INI)
    {
        Q_UNUSED(section);
        Q_UNUSED(key);
        Q_UNUSED(Fich_INI);
        return {};
    }
};

inline LogoOverlay &silentLogoOverlay()
{
    static LogoOverlay overlay;
    return overlay;
}

} // namespace draw

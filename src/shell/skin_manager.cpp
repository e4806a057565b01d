/*
 * Switches and stores the program's skin. setSkin checks the name against the skin table, emits
 * beforeChange, applies the palette, then stores the skin number and emits skinChanged. When that
 * step throws, it falls back to "Agate" once. Switching the manager off immediately forces it back
 * on with "Agate". At start, ActivSkinsRegistre applies the stored skin number or the default one.
 */
#include "shell/skin_manager.h"

#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "shell/skin_table.h"

#include <QApplication>
#include <QScopeGuard>
#include <QThread>

SkinManager &SkinManager::instance()
{
    static SkinManager *manager = new SkinManager; // lives as long as the process
    return *manager;
}

bool SkinManager::setSkin(const QString &name)
{
    // Table names are zero-based and palette numbers one-based: the first name applies palette 1.
    const int index = skins::names().indexOf(name.trimmed());
    if (index < 0)
        return false;
    // The name is taken from the table, so surrounding spaces in the caller's name are not kept in
    // m_name.
    const QString coming = skins::names().at(index);
    emit beforeChange(m_name, coming);
    m_name = coming;
    applyPalette(index + 1);
    sSkinManager1AfterChange();
    return true;
}

void SkinManager::setActive(bool active)
{
    m_active = active;
    sSkinManager1Deactivate();
}

void SkinManager::applyPalette(int number)
{
    // A plain QCoreApplication has no palette, so the palette is set only under a QApplication.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setPalette(skins::palette(number));
}

void SkinManager::sSkinManager1AfterChange()
{
    try {
        const int number = skins::RetourIndexSkn(m_name);
        skins::storeSkin(number);
        emit skinChanged(number);
    } catch (...) {
        // A failing change falls back to "Agate", once.
        if (m_fallingBack)
            return;
        // The nested setSkin runs this function again. If that also throws, the flag makes it
        // return at once instead of recursing.
        m_fallingBack = true;
        try {
            setSkin(QStringLiteral("Agate"));
            skins::storeSkin(1);
        } catch (...) {
        }
        m_fallingBack = false;
    }
}

void SkinManager::sSkinManager1Deactivate()
{
    // The manager settles before anything else repaints.
    const auto settle = qScopeGuard([] { QThread::msleep(50); });
    if (m_active)
        return;
    SharedValues &values = sharedValues();
    values.BLC_SKS_DES = true;
    // The flag is set before setSkin, so a later setActive(false) runs this path again.
    m_active = true;
    setSkin(QStringLiteral("Agate"));
    skins::storeSkin(1);
    if (values.BLC_SKS_IMP && values.BLC_SKS_DES && values.lockSkinSelectors)
        values.lockSkinSelectors();
}

namespace skins {

int ActivSkinsRegistre()
{
    const QString numberName = QStringLiteral("AppliPresNv");
    int number = kDefaultSkin;
    bool ok = true;
    if (ValeurRegistreRenseignee(numberName)) {
        // A stored number exists: AppliPres is set to "-1". A text that is not a number clears ok
        // and leads to the default skin below.
        EcritureRegistre(QStringLiteral("AppliPres"), QStringLiteral("-1"));
        number = LectureRegistreTexte(numberName).toInt(&ok);
    }
    SkinManager &manager = SkinManager::instance();
    // A number with no skin name also makes setSkin fail. The number stored is then read back from
    // the name actually shown.
    if (ok && manager.setSkin(skinName(number))) {
        const int shown = RetourIndexSkn(manager.skinName());
        storeSkin(shown);
        QCoreApplication::processEvents();
        return shown;
    }
    // Not a skin number: the first start's skin.
    manager.setSkin(skinName(kDefaultSkin));
    EcritureRegistre(QStringLiteral("AppliPres"), QStringLiteral("-1"));
    storeSkin(kDefaultSkin);
    return kDefaultSkin;
}

int presetBeforeLeaving(const QString &leaving)
{
    // Only "Black" (after trimming) gives a preset; every other skin gives 0.
    return leaving.trimmed() == skinName(kBlackSkin) ? kBlackSkin : 0;
}

} // namespace skins

#pragma once

#include <QObject>
#include <QString>

// The program's skin manager (`sSkinManager1`): holds the current skin, one
// of the 39 of the skin table, and draws the whole program with its palette.
// Every window may switch the skin (the draw window goes to "Black"); every
// change is stored in `AppliPresNv` and `AppliPresNom` here, whoever made it,
// so the rule works without the main window. Windows that colour controls of
// their own from the skin listen to `skinChanged`.
class SkinManager : public QObject {
    Q_OBJECT

public:
    static SkinManager &instance();

    // The current skin; "Agate" until one is set.
    const QString &skinName() const { return m_name; }
    // Switches to one of the 39 skins, running the change events (also for
    // the skin already shown). False, and nothing changes, for any other name.
    bool setSkin(const QString &name);

    bool isActive() const { return m_active; }
    // Switching the manager off runs `sSkinManager1Deactivate`, which
    // switches it on again with "Agate".
    void setActive(bool active);

signals:
    // Before the palette changes; `leaving` is the skin shown until now.
    void beforeChange(const QString &leaving, const QString &coming);
    // After a change was stored: the skin number now in `AppliPresNv`.
    void skinChanged(int number);

private:
    SkinManager() = default;
    void applyPalette(int number);
    void sSkinManager1AfterChange();
    void sSkinManager1Deactivate();

    QString m_name = QStringLiteral("Agate");
    bool m_active = true;
    bool m_fallingBack = false;
};

namespace skins {
// Applies the stored skin at start (`ActivSkinsRegistre`): `AppliPresNv`, or
// 14 "Grey Oscuro" when it is absent or no skin number; stored back with its
// name. Gives the skin number shown.
int ActivSkinsRegistre();
// The preset to apply before leaving a skin: preset 3 when leaving "Black".
int presetBeforeLeaving(const QString &leaving);
} // namespace skins

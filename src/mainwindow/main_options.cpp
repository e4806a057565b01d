/*
 * Keeps the main window's options in the settings store as short text codes and reads them back
 * for the window. Each setter writes its setting as soon as it is called. Each reader returns an
 * optional: a known code gives a value, unknown text gives nothing so the caller keeps what it
 * shows, and an absent setting gives a default. Some readers also write that default back.
 */
#include "mainwindow/main_options.h"

#include "platform/settings_store.h"
#include "shell/shared_values.h"

namespace mainoptions {

namespace {
// The yes/no codes are used by the barcode, winner-effect and start-up options; the shown/hidden
// pair is used only by the two bar settings.
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kShown = QStringLiteral("O");
const QString kHidden = QStringLiteral("F");

QString yesNo(bool b)
{
    return b ? kYes : kNo;
}
} // namespace

void setBarcodes(bool active)
{
    // The shared value and the stored setting get the same code, so the running program and the
    // next start agree.
    sharedValues().Utils_Code_Barre_YN = yesNo(active);
    EcritureRegistre(QStringLiteral("RgUtilsCodeBarreYN"), yesNo(active));
}

void setWinnerEffect(const QString &settingName, bool ticked)
{
    EcritureRegistre(settingName, yesNo(ticked));
}

void setCommandLayout(QChar layout)
{
    EcritureRegistre(QStringLiteral("AffBtnStdMen"), QString(layout));
}

std::optional<QChar> storedCommandLayout()
{
    const QString name = QStringLiteral("AffBtnStdMen");
    // A missing setting is written as "T" before returning, so the next read finds it.
    if (!ValeurRegistreRenseignee(name)) {
        setCommandLayout(u'T');
        return QChar(u'T');
    }
    const QString v = LectureRegistreTexte(name);
    if (v == QLatin1String("S") || v == QLatin1String("M") || v == QLatin1String("I")
        || v == QLatin1String("T"))
        return v.at(0);
    // Only the four layout letters pass. Any other text, such as a lowercase "t", gives nothing.
    return std::nullopt;
}

void setLeftBar(bool shown)
{
    EcritureRegistre(QStringLiteral("BarreCdeGauche"), shown ? kShown : kHidden);
}

void setTopBar(bool shown)
{
    EcritureRegistre(QStringLiteral("BarreCdeHaut"), shown ? kShown : kHidden);
}

namespace {
// A bar flag: "O" shown, "F" hidden, absent gives `absentDefault`, anything
// else leaves the bar as it is.
std::optional<bool> storedBar(const QString &name, bool absentDefault)
{
    if (!ValeurRegistreRenseignee(name))
        return absentDefault;
    const QString v = LectureRegistreTexte(name);
    if (v == kShown)
        return true;
    if (v == kHidden)
        return false;
    return std::nullopt;
}
} // namespace

std::optional<bool> storedLeftBar()
{
    return storedBar(QStringLiteral("BarreCdeGauche"), true);
}

std::optional<bool> storedTopBar()
{
    return storedBar(QStringLiteral("BarreCdeHaut"), false);
}

std::optional<bool> storedYesNo(const QString &settingName, bool absentDefault)
{
    // Unlike storedBar, an absent yes/no value is written back here, so later starts read the
    // stored code.
    if (!ValeurRegistreRenseignee(settingName)) {
        EcritureRegistre(settingName, yesNo(absentDefault));
        return absentDefault;
    }
    const QString v = LectureRegistreTexte(settingName);
    if (v == kYes)
        return true;
    if (v == kNo)
        return false;
    return std::nullopt;
}

} // namespace mainoptions

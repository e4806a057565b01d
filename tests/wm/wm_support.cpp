#include "wm_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString windowId(const QWidget *window)
{
    return QString::number(window->window()->winId());
}

} // namespace

bool wm::available()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !qEnvironmentVariableIsEmpty("VELQUARTO_WM");
}

QList<WId> wm::stacking()
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x200008, 0x400007"
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &m : hex.globalMatch(out))
        ids << WId(m.captured().toULongLong(nullptr, 16));
    return ids;
}

int wm::stackIndex(const QWidget *window)
{
    return int(stacking().indexOf(window->window()->winId()));
}

WId wm::focusedWindow()
{
    return WId(
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong());
}

bool wm::viewable(const QWidget *window)
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId(window)})
               .contains(QLatin1String("IsViewable"))
           && !iconic(window);
}

bool wm::iconic(const QWidget *window)
{
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), windowId(window), QStringLiteral("WM_STATE")})
        .contains(QLatin1String("Iconic"));
}

void wm::minimise(const QWidget *window)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), windowId(window)});
}

void wm::activate(const QWidget *window)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), windowId(window)});
}

void wm::typeKeys(const QString &text)
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

void wm::pressKey(const QString &keysym)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keysym});
}

#include "vq_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {
QTemporaryDir *g_sandbox = nullptr;
}

namespace vqtest {

void isolateEnvironment()
{
    if (g_sandbox)
        return;
    g_sandbox = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velquarto-test-XXXXXX"));
    const QString root = g_sandbox->path();
    const auto setDir = [&](const char *var, const QString &sub) {
        const QString dir = root + u'/' + sub;
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    };
    setDir("HOME", QStringLiteral("home"));
    setDir("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    setDir("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    setDir("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    setDir("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::atexit([] {
        delete g_sandbox;
        g_sandbox = nullptr;
    });
}

void useOffscreenScreens(const QList<QSize> &sizes, Frames frames)
{
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return; // a real display keeps its own screens
    QJsonArray screens;
    int x = 0;
    for (const QSize &size : sizes) {
        screens.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("screen%1").arg(x)},
                                   {QStringLiteral("x"), x},
                                   {QStringLiteral("y"), 0},
                                   {QStringLiteral("width"), size.width()},
                                   {QStringLiteral("height"), size.height()},
                                   {QStringLiteral("logicalDpi"), 96},
                                   {QStringLiteral("logicalBaseDpi"), 96},
                                   {QStringLiteral("dpr"), 1.0}});
        x += size.width();
    }
    const QString path = sandboxDir() + QStringLiteral("/screens.json");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(
        QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens},
                                  {QStringLiteral("windowFrameMargins"), frames == Frames::Thin}})
            .toJson());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

QString sandboxDir()
{
    return g_sandbox ? g_sandbox->path() : QString();
}

} // namespace vqtest

QString vqtest::undrawableButtonText(const QWidget *window)
{
    const QStringList families = QFontDatabase::families();
    QString missing;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        for (char32_t c : b->text().toUcs4()) {
            if (c < 0x80)
                continue;
            const bool drawn = std::any_of(families.begin(), families.end(), [c](const QString &f) {
                return QFontMetrics(QFont(f)).inFontUcs4(c);
            });
            if (!drawn)
                missing += QString::fromUcs4(&c, 1);
        }
    }
    return missing;
}

QByteArray vqtest::fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void vqtest::putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

namespace {
void typeOne(QChar c)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        QTest::qFail("no widget has the keyboard", __FILE__, __LINE__);
    if (!target)
        return;
    if (c == u'\n')
        QTest::keyClick(target, Qt::Key_Return);
    else if (c == u'\t')
        QTest::keyClick(target, Qt::Key_Tab);
    else if (c == QChar(0x1b))
        QTest::keyClick(target, Qt::Key_Escape);
    else
        QTest::keyClick(target, c.toLatin1());
}
} // namespace

void vqtest::typeAtPace(const QString &keys, int pauseMs)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            QTest::qWait(pauseMs);
        typeOne(keys[i]);
    }
    QCoreApplication::processEvents();
}

void vqtest::typeAsScanner(const QString &keys)
{
    for (QChar c : keys)
        typeOne(c);
    QCoreApplication::processEvents();
}

QWidget *vqtest::clickAndFocus(QWidget *button)
{
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QTest::qWait(50);
    return QApplication::focusWidget();
}

namespace {
// A bound on waits for what follows a click at once: it only stops a hang.
constexpr int kHangMs = 20000;
// How far (in x + y) the mouse has to move from the click that opened a
// list box's list before the list takes a release of the button: until
// then, Qt takes a release for the end of that click, for a double click's
// time measured by a timer that a busy machine delivers late.
constexpr int kOpeningClickSlop = 9;

QString nameOfBox(const QComboBox *box)
{
    return box->objectName().isEmpty()
               ? QStringLiteral("the list box showing \"%1\"").arg(box->currentText())
               : box->objectName();
}
} // namespace

QString vqtest::chooseByClicks(QComboBox *box, const QString &text)
{
    if (!box)
        return QStringLiteral("no list box to choose \"%1\" in").arg(text);
    const QString name = nameOfBox(box);
    const int row = box->findText(text);
    if (row < 0)
        return QStringLiteral("%1 holds no entry \"%2\"").arg(name, text);
    // The mouse goes onto the list box before it clicks there: the window
    // system knows where the mouse is from its moves alone, and takes a move
    // to where it already is for no move.
    const QPoint opening = box->rect().center();
    if (QWindow *window = box->window()->windowHandle())
        QTest::mouseMove(window, window->mapFromGlobal(box->mapToGlobal(opening)));
    QTest::mouseClick(box, Qt::LeftButton, {}, opening);
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, kHangMs))
        return QStringLiteral("the list of %1 did not open at a click").arg(name);

    // Then onto the entry, away from the click that opened the list, so that
    // the list takes the next click however late its timer runs.
    const QModelIndex entry = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(entry);
    QWidget *viewport = list->viewport();
    const QRect rect = list->visualRect(entry);
    const QPoint openedAt = viewport->mapFromGlobal(box->mapToGlobal(opening));
    QPoint at = rect.center();
    if ((at - openedAt).manhattanLength() <= kOpeningClickSlop) {
        // The entry lies under that click: the far end of the entry.
        const int left = rect.left() + 2;
        const int right = rect.right() - 2;
        at.setX(qAbs(left - openedAt.x()) > qAbs(right - openedAt.x()) ? left : right);
        if ((at - openedAt).manhattanLength() <= kOpeningClickSlop)
            return QStringLiteral("\"%1\" lies under the click that opened the list of %2")
                .arg(text, name);
    }
    QWindow *popup = list->window()->windowHandle();
    if (!popup)
        return QStringLiteral("the list of %1 shows in no window").arg(name);
    QTest::mouseMove(popup, popup->mapFromGlobal(viewport->mapToGlobal(at)));
    // The list lights the entry under the mouse: the move reached it.
    if (list->currentIndex() != entry)
        return QStringLiteral("the mouse on \"%1\" left \"%2\" lit in the list of %3")
            .arg(text, list->currentIndex().data().toString(), name);

    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    if (!QTest::qWaitFor([list] { return !list->isVisible(); }, kHangMs))
        return QStringLiteral("the list of %1 stayed open after a click on \"%2\"").arg(name, text);
    if (box->currentIndex() != row)
        return QStringLiteral("a click on \"%1\" left \"%2\" chosen in %3")
            .arg(text, box->currentText(), name);
    return {};
}

QWidget *vqtest::openedModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == QLatin1String("frmgauge"))
        return nullptr;
    return modal;
}

QWidget *vqtest::focused()
{
    return QApplication::focusWidget();
}

QString vqtest::describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(widget))
        text = b->text();
    else if (const auto *e = qobject_cast<const QLineEdit *>(widget))
        text = e->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

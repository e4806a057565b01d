#include "shell/progress_dialog.h"

#include "platform/keyboard_handback.h"
#include "shell/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

ProgressGauge::ProgressGauge(QWidget *parent) : QWidget(parent) {}

void ProgressGauge::setMaxValue(int max)
{
    m_max = qMax(0, max);
    m_progress = qBound(0, m_progress, m_max);
    update();
}

void ProgressGauge::setProgress(int progress)
{
    m_progress = qBound(0, progress, m_max);
    update();
}

int ProgressGauge::percent() const
{
    if (m_max <= 0)
        return 0;
    return int(qint64(m_progress) * 100 / m_max);
}

QString ProgressGauge::text() const
{
    return QString::number(percent()) + u'%';
}

void ProgressGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), palette().base());
    const int filled = m_max > 0 ? int(qint64(width()) * m_progress / m_max) : 0;
    const QRect bar(0, 0, filled, height());
    p.fillRect(bar, Qt::black);
    p.setPen(palette().mid().color());
    p.drawRect(frame);
    // The percentage reads white over the filled part, black elsewhere.
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, text());
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text());
}

Tfrmgauge::Tfrmgauge(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmgauge"));
    setWindowTitle(QStringLiteral("Patientez ..."));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    setFixedSize(456, 145);

    Label1 = new QLabel(QStringLiteral("Progression"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(40, 32, 377, 30);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ProgressBar1 = new ProgressGauge(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(40, 71, 377, 21);
    ProgressBar1->setMaxValue(100);
    ProgressBar1->setProgress(0);
    keyboard_handback::install();
}

QString Tfrmgauge::stepText() const
{
    return Label1->text();
}

void Tfrmgauge::setStepText(const QString &text)
{
    Label1->setText(text);
}

int Tfrmgauge::maximum() const
{
    return ProgressBar1->maxValue();
}

void Tfrmgauge::setMaximum(int max)
{
    ProgressBar1->setMaxValue(max);
}

int Tfrmgauge::position() const
{
    return ProgressBar1->progress();
}

void Tfrmgauge::setPosition(int position)
{
    ProgressBar1->setProgress(position);
}

int Tfrmgauge::percent() const
{
    return ProgressBar1->percent();
}

void Tfrmgauge::step(int position, const QString &text)
{
    setStepText(text);
    setPosition(position);
    pump();
}

void Tfrmgauge::pump(bool force)
{
    static QElapsedTimer last;
    if (!force && last.isValid() && last.elapsed() < 40)
        return;
    last.start();
    QCoreApplication::processEvents();
}

void Tfrmgauge::reject()
{
    // Escape: the window stays until its owner hides it.
}

void Tfrmgauge::showEvent(QShowEvent *event)
{
    setWindowTitle(Lgn(488));
    if (!event->spontaneous()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void Tfrmgauge::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    keyboard_handback::giveBackToFocusedWindow();
    // Work that disabled the widget moved the keyboard off it; it goes back
    // now that the widget takes keys again.
    QWidget *before = m_keyboardBefore;
    m_keyboardBefore = nullptr;
    if (before && before->window() != this && before->isVisible() && before->isEnabled()
        && before->window()->focusWidget() != before)
        before->setFocus(Qt::OtherFocusReason);
}

void Tfrmgauge::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

Tfrmgauge &frmgauge()
{
    static Tfrmgauge *instance = [] {
        auto *g = new Tfrmgauge;
        // Gone before the application object; never created again.
        qAddPostRoutine([] { delete &frmgauge(); });
        return g;
    }();
    return *instance;
}

namespace {

QPointer<QWidget> &progressOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

} // namespace

ProgressOwner::ProgressOwner(QWidget *window) : m_previous(progressOwner())
{
    progressOwner() = window;
}

ProgressOwner::~ProgressOwner()
{
    progressOwner() = m_previous;
}

QWidget *ProgressOwner::current()
{
    return progressOwner();
}

void Tfrmgauge::showAbove(QWidget *owner)
{
    if (!owner)
        owner = ProgressOwner::current();
    QWidget *window = owner ? owner->window() : nullptr;
    if (window == this)
        window = nullptr;
    if (!isVisible() && isMinimized()) {
        // Hidden while the program was minimised: its native window still
        // holds the iconic state, and giving the state back would map it on
        // its own. A fresh one shows normally.
        overrideWindowState(windowState() & ~Qt::WindowMinimized);
        destroy();
    }
    winId();
    // The transient parent is read when the window is mapped: set while
    // hidden, so a gauge already up keeps the owner it was shown for.
    if (!isVisible()) {
        if (QWindow *handle = windowHandle())
            handle->setTransientParent(window ? window->windowHandle() : nullptr);
        // Modal to its owner, as the window manager must know: openbox keeps
        // a modal window of a modal window above its owner whenever the owner
        // is raised or activated (Qt does so for the window under a box that
        // closed just before the work), but restacks a plain transient below.
        setWindowModality(Qt::WindowModal);
        m_keyboardBefore = QApplication::focusWidget();
    }
    show();
    raise();
}

ProgressSession::ProgressSession(QWidget *owner, int maximum) : m_gauge(frmgauge())
{
    m_gauge.showAbove(owner);
    m_gauge.setMaximum(maximum);
}

ProgressSession::~ProgressSession()
{
    m_gauge.hide();
    Tfrmgauge::pump(true);
}

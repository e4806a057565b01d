#include "printing/paint_progress.h"

#include "shell/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The user cannot close it: work in progress decides when it goes.
class ProgressWindow : public QDialog {
public:
    ProgressWindow()
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setModal(true);
        auto *layout = new QVBoxLayout(this);
        label = new QLabel(this);
        bar = new QProgressBar(this);
        bar->setMinimumWidth(360);
        layout->addWidget(label);
        layout->addWidget(bar);
    }
    QLabel *label;
    QProgressBar *bar;

protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
    void reject() override {}
};

class DialogPaintProgress : public PaintProgress {
public:
    void start(int maximum) override
    {
        if (!qApp)
            return;
        if (!m_window)
            m_window = new ProgressWindow;
        const QString caption = Lgn(488);
        m_window->setWindowTitle(caption.isEmpty() ? QStringLiteral("Patientez") : caption);
        m_window->bar->setRange(0, qMax(1, maximum));
        m_window->bar->setValue(0);
        m_window->label->clear();
        m_window->show();
    }
    void step(const QString &label, int position) override
    {
        if (!m_window)
            return;
        m_window->label->setText(label);
        if (position > 0)
            m_window->bar->setValue(position);
    }
    void finish() override
    {
        if (m_window)
            m_window->hide();
    }

private:
    ProgressWindow *m_window = nullptr;
};

PaintProgress *g_installed = nullptr;

} // namespace

PaintProgress &paintProgress()
{
    static DialogPaintProgress dialog;
    return g_installed ? *g_installed : dialog;
}

void setPaintProgress(PaintProgress *progress)
{
    g_installed = progress;
}

QString pageStepText(int page, int pages)
{
    QString head = Lgn(417);
    if (head.isEmpty())
        head = QStringLiteral("Création de la page n° ");
    return head + QString::number(page) + QStringLiteral(" / ") + QString::number(pages)
           + QLatin1Char('.');
}

int pagesFor(int items, int perPage)
{
    return perPage > 0 ? (items + perPage - 1) / perPage : 0;
}

ProgressScope::ProgressScope(int maximum, PaintProgress &progress) : m_progress(progress)
{
    m_progress.start(maximum);
}

ProgressScope::~ProgressScope()
{
    m_progress.finish();
}

void ProgressScope::step(const QString &label, int position)
{
    m_progress.step(label, position);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastPump < 0 || now - m_lastPump >= 40) {
        m_lastPump = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

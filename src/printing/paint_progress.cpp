#include "printing/paint_progress.h"

#include "shell/progress_dialog.h"
#include "shell/texts.h"

#include <QApplication>
#include <QDateTime>

namespace {

// The shell's shared progress dialog, which the user cannot close.
class GaugePaintProgress : public PaintProgress {
public:
    void start(int maximum) override
    {
        if (!qApp)
            return;
        Tfrmgauge &g = frmgauge();
        g.setMaximum(qMax(1, maximum));
        g.setPosition(0);
        g.setStepText(QString());
        g.showAbove(nullptr); // above the window named by the running ProgressOwner
    }
    void step(const QString &label, int position) override
    {
        if (!qApp)
            return;
        Tfrmgauge &g = frmgauge();
        g.setStepText(label);
        if (position > 0)
            g.setPosition(position);
    }
    void finish() override
    {
        if (qApp)
            frmgauge().hide();
    }
};

PaintProgress *g_installed = nullptr;

} // namespace

PaintProgress &paintProgress()
{
    static GaugePaintProgress gauge;
    return g_installed ? *g_installed : gauge;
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

QString pdfPageStepText(int page, int pages)
{
    return QStringLiteral("Écriture du PDF : page %1 / %2.").arg(page).arg(pages);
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

#include "mainwindow/window_openers.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_listing.h"
#include "mainwindow/window_registry.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

namespace windowopeners {

namespace {

ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

// Ends a local loop when a plain window is hidden or closed.
class EndOnHide : public QObject {
public:
    explicit EndOnHide(QEventLoop &loop) : m_loop(loop) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};

void runModal(QWidget &window)
{
    // The opener frees the window itself.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto *dialog = qobject_cast<QDialog *>(&window)) {
        dialog->exec();
        return;
    }
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    EndOnHide end(loop);
    window.installEventFilter(&end);
    window.show();
    if (window.isVisible())
        loop.exec();
    window.removeEventFilter(&end);
}

} // namespace

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}

void showModal(QWidget &window, const QString &className)
{
    // The fresh instance is the class's instance while it is shown; the
    // one created at start-up comes back afterwards.
    const QPointer<QWidget> previous = windowregistry::instance(className);
    windowregistry::setInstance(className, &window);
    struct Restore {
        QString name;
        QPointer<QWidget> previous;
        ~Restore() { windowregistry::setInstance(name, previous.data()); }
    } restore{className, previous};
    if (runner())
        runner()(window, className);
    else
        runModal(window);
}

void reportNoIssuableGame()
{
    const QString folder = gamesFolderSetting();
    // A missing folder was already reported by the window itself.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QStringList names = listGameFiles(folder);
    bool ok = false;
    const int pos = LectureRegistreTexte(QStringLiteral("ClicLB")).toInt(&ok);
    if (ok && pos >= 0 && pos < names.size()) {
        const std::optional<TCarte> header =
            GameFile::readHeader(QDir(folder).filePath(names[pos]));
        if (!header || !header->numIsZero()) {
            // Not a manual game: a file that can't be read as a game.
            notices::information(Lgn(302), Lgn(321));
            return;
        }
        if (header->text(TCarte::Tel) == QLatin1String("A")) {
            // An automatic game the window did not offer: no "manual" reason.
            notices::information(Lgn(302), Lgn(435));
            return;
        }
    }
    notices::information(Lgn(437), Lgn(435) + QLatin1Char('\r') + Lgn(436));
}

} // namespace windowopeners

#include "vq_test.h"

#include "platform/file_dialogs.h"
#include "platform/settings_store.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString home(const QString &name)
{
    return QDir::home().filePath(name);
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QDir().mkpath(home(QStringLiteral("Documents")));
        QDir().mkpath(home(QStringLiteral("Pictures")));
        for (DialogFiles kind :
             {DialogFiles::Pdf, DialogFiles::Pictures, DialogFiles::Games, DialogFiles::Backups})
            EcritureRegistre(dialogFolderSetting(kind), QString());
    }

    void opensWhereTheOrganiserLooks_data()
    {
        QTest::addColumn<DialogFiles>("kind");
        QTest::addColumn<QString>("usual");
        QTest::newRow("pdf") << DialogFiles::Pdf << QStringLiteral("Documents");
        QTest::newRow("pictures") << DialogFiles::Pictures << QStringLiteral("Pictures");
        QTest::newRow("games") << DialogFiles::Games << QStringLiteral("Documents");
        QTest::newRow("backups") << DialogFiles::Backups << QStringLiteral("Documents");
    }
    void opensWhereTheOrganiserLooks()
    {
        QFETCH(DialogFiles, kind);
        QFETCH(QString, usual);
        QCOMPARE(dialogFolder(kind), home(usual));

        // The folder of the last file chosen, for that kind only.
        const QString used = home(QStringLiteral("soirée ") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(used));
        rememberDialogChoice(kind, used + QStringLiteral("/nouveau.pdf"));
        QCOMPARE(dialogFolder(kind), used);
        const DialogFiles other = kind == DialogFiles::Pdf ? DialogFiles::Games : DialogFiles::Pdf;
        QVERIFY(dialogFolder(other) != used);
        // A cancelled dialog changes nothing; a chosen folder is kept itself.
        rememberDialogChoice(kind, QString());
        QCOMPARE(dialogFolder(kind), used);
        rememberDialogChoice(kind, home(usual));
        QCOMPARE(dialogFolder(kind), home(usual));
        rememberDialogChoice(kind, used);
        // A folder the window shows comes first while it exists.
        QCOMPARE(dialogFolder(kind, home(usual)), home(usual));
        QCOMPARE(dialogFolder(kind, home(QStringLiteral("parti"))), used);

        // A folder gone since falls back to the usual one, and that to home.
        QVERIFY(QDir(used).removeRecursively());
        QCOMPARE(dialogFolder(kind), home(usual));
        QVERIFY(QDir(home(usual)).removeRecursively());
        QCOMPARE(dialogFolder(kind), QDir::homePath());
    }

    // The dialog itself opens there, and the next one where the last file went.
    void theDialogOpensThereAndRemembers()
    {
        const QString documents = home(QStringLiteral("Documents"));
        const QString exports = home(QStringLiteral("Documents/exports"));
        QVERIFY(QDir().mkpath(exports));
        QStringList openedIn;
        // Each entry typed into the name field (an empty one: nothing), then
        // the accept button.
        QStringList typed;
        const auto answer = [&] {
            QFileDialog *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QFileDialog *>(w))
                    dialog = static_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            openedIn << dialog->directory().absolutePath();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QPushButton *accept = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (!name || !accept) {
                dialog->reject();
                QFAIL("not the file dialog expected");
            }
            for (const QString &entry : typed) {
                if (!entry.isEmpty()) {
                    name->clear();
                    QTest::keyClicks(name, entry);
                }
                // Escape puts the name completion's suggestions away first.
                if (QWidget *suggestions = QApplication::activePopupWidget())
                    QTest::keyClick(suggestions, Qt::Key_Escape);
                QTest::mouseClick(accept, Qt::LeftButton);
            }
            if (dialog->isVisible()) {
                dialog->reject();
                QFAIL("the dialog stayed open");
            }
        };
        const auto save = [&](const QStringList &entries) {
            typed = entries;
            QTimer::singleShot(0, this, answer);
            return chooseFileToSave(nullptr, DialogFiles::Pdf, QStringLiteral("PDF"),
                                    {QStringLiteral("PDF Files (*.pdf)")}, QStringLiteral("pdf"));
        };
        QCOMPARE(save({QStringLiteral("cartes")}), documents + QStringLiteral("/cartes.pdf"));
        // A path into another folder: the button opens it first, then saves.
        QCOMPARE(save({exports + QStringLiteral("/encore"), QString()}),
                 exports + QStringLiteral("/encore.pdf"));
        QCOMPARE(save({QStringLiteral("fin")}), exports + QStringLiteral("/fin.pdf"));
        QCOMPARE(openedIn, (QStringList{documents, documents, exports}));
    }
};

VQ_TEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"

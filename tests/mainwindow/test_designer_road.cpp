/*
 * Drives the layout designer through the program's own entry points, first from the main window's
 * customisation command and then from the issuing window's new-style button, and checks the model
 * files it leaves and the names the issuing window then offers. A modal runner installed with
 * windowopeners::setModalRunner records each opened class name and hands the window to the current
 * `drive` function in place of a modal loop. Inside the designer, `runDialog` answers the name
 * dialogs, and the RecordingNotifier answers the yes/no boxes in the order they are queued.
 */
#include "vq_test.h"

#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/window_openers.h"
#include "mainwindow/window_registry.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "shell/shared_values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// A model made in the layout designer, from the main window's button and
// from the issuing window's style button, and offered by the issuing window.
class TestDesignerRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The settings file and the special folder are wiped so the start-up builds its folders
        // and settings afresh, and resetFirstCall lets the main window's first-call initialisation
        // run again in this process.
        QFile::remove(SettingsStore::defaultPath());
        QDir(GetSpecialFolderPath()).removeRecursively();
        MainInitialisation::resetFirstCall();
        // Parts and program windows are registered before any window is made, so the commands and
        // openers find the classes they open.
        installMainWindowParts();
        registerProgramWindows();
    }

    void modelMadeInTheDesignerIsOffered()
    {
        RecordingNotifier notes;
        std::function<void(QWidget &)> drive;
        QStringList opened;
        // `drive` is captured by reference, so assigning a new lambda between steps changes what
        // the next opened window receives without reinstalling the runner.
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            opened << className;
            if (drive)
                drive(window);
        });
        auto main = std::make_unique<TfrmMain>();
        // A fixed reader returning 96 keeps the main window's show independent of the screen it
        // runs on.
        main->setAppliedDpiReader([] { return std::optional<int>(96); });
        main->FormShow();
        // Boxes raised during start-up are dropped, so later answers and counts concern only the
        // designer steps.
        notes.clear();

        const auto answerDialogs = [](const QString &name) {
            return [name](QDialog &d) {
                if (auto *c = dynamic_cast<TFrmCreationMdl *>(&d)) {
                    c->EdtNomModele->setText(name);
                    c->BtnValiderClick();
                } else if (auto *s = dynamic_cast<TFrmModeleEnrgSous *>(&d)) {
                    s->EdtNouveauNom->setText(name);
                    s->BtnCreerClick();
                }
                return d.result();
            };
        };

        // From "Personnalisation des cartons de jeu": a new model, a card and
        // a picture added, the picture removed again, saved under another
        // name, and the first one deleted.
        drive = [&](QWidget &w) {
            auto &designer = dynamic_cast<TFrmPresntCart &>(w);
            designer.show();
            designer.runDialog = answerDialogs(QStringLiteral("Loto du club"));
            designer.BtnAjoutModeleClick();
            designer.BtnAjoutCarteClick();
            designer.BtnAjoutImageClick();
            // After the model, the card and the picture are added the element tabs number three;
            // the Yes queued next answers the removal's question.
            QCOMPARE(designer.PgCtrlElements->count(), 3);
            notes.answerNext(Yes);
            designer.BtnSupprimerCarteClick();
            notes.answerNext(Yes); // save the changes first
            designer.runDialog = answerDialogs(QStringLiteral("Loto du club 2"));
            // Save-as under the second name leaves that name current in the model choice.
            designer.BtnEnregSousClick();
            QCOMPARE(designer.CbxChoixModele->currentText(), QStringLiteral("Loto du club 2"));
            designer.CbxChoixModele->setCurrentIndex(
                designer.CbxChoixModele->findText(QStringLiteral("Loto du club")));
            // The change handler is called directly after the programmatic selection, so the
            // designer switches to the first model before it is deleted.
            designer.CbxChoixModele_vxChange();
            // The count is taken before the deletion, so the comparison below checks that exactly
            // one entry went.
            const int listed = designer.CbxChoixModele->count();
            notes.answerNext(Yes);
            designer.BtnSupprModeleClick();
            QCOMPARE(designer.CbxChoixModele->count(), listed - 1);
            QCOMPARE(designer.CbxChoixModele->findText(QStringLiteral("Loto du club")), -1);
            designer.close();
        };
        QVERIFY(main->commands().run(MainCommand::BtnPersonnalisationCartonsClick));
        QCOMPARE(opened, QStringList{QStringLiteral("TFrmPresntCart")});
        // The save-as wrote its own file in the lotto model folder, and the deletion removed the
        // first model's file.
        QVERIFY(
            QFile::exists(modelFolder(ModelKind::Lotto) + QStringLiteral("Loto du club 2.dat")));
        QVERIFY(!QFile::exists(modelFolder(ModelKind::Lotto) + QStringLiteral("Loto du club.dat")));

        // The issuing window's style button opens the designer; the model
        // made there is offered at once.
        opened.clear();
        TfrmCreaCar issuing;
        // The issuing window is built directly rather than through a command; initialFrm fills its
        // lists before the button is pressed.
        issuing.initialFrm();
        drive = [&](QWidget &w) {
            auto &designer = dynamic_cast<TFrmPresntCart &>(w);
            designer.show();
            designer.runDialog = answerDialogs(QStringLiteral("Grand loto"));
            designer.BtnAjoutModeleClick();
            designer.close();
        };
        // The button goes through the same modal runner, so the second `drive` runs the designer.
        issuing.BtnCrCartStyleNouveau->click();
        QCOMPARE(opened, QStringList{QStringLiteral("TFrmPresntCart")});
        QVERIFY(issuing.CbxStylPerso->findText(QStringLiteral("Grand loto")) >= 0);
        // The model saved in the first part is still listed beside the one just made.
        QVERIFY(issuing.CbxStylPerso->findText(QStringLiteral("Loto du club 2")) >= 0);
        // The runner captures locals of this function, so it is cleared before they go out of
        // scope.
        windowopeners::setModalRunner({});
    }
};

VQ_TEST_MAIN(TestDesignerRoad)
#include "test_designer_road.moc"

/*
 * Checks the picture library: the name rules of checkWantedName and withJpegExtension, the source
 * checks of refuseSourcePicture and PictureAddition, and the TFrmChxImage window's open, name and
 * add path, its listing, deleting and stable layout. init wipes both the data folder and the
 * picture folder, so every test starts with an empty library. Notices go to a RecordingNotifier
 * whose queued answers decide each confirmation. Source files come through the window's
 * chooseSourceFile hook and names through runNamingDialog. Where the real modal naming dialog is
 * wanted, a 10 ms timer finds it and clicks through it.
 */
#include "designer/picture_library.h"
#include "designer/picture_library_window.h"
#include "platform/notices.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include "vq_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>

namespace {

// Writes into a "sources" folder under the sandbox, kept apart from the library folder, and
// returns the full path.
QString writeSource(const QString &name, const QImage &image, const char *format)
{
    const QString dir = vqtest::sandboxDir() + QStringLiteral("/sources");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    image.save(path, format);
    return path;
}

// The 40-pixel width is what later shows up as OrgnPresImgLongueurW "40".
QImage redSquare()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A file of exactly `size` bytes starting with a valid picture.
QString sourceOfSize(const QString &name, qint64 size)
{
    // Pads the BMP with zero bytes up to exactly size, so the picture still decodes while the file
    // length hits a chosen boundary, such as 1099999 against 1100000 bytes.
    const QString path = writeSource(name, redSquare(), "BMP");
    QFile f(path);
    f.open(QIODevice::Append);
    f.write(QByteArray(size - f.size(), '\0'));
    return path;
}

} // namespace

class TestPictureLibrary : public QObject {
    Q_OBJECT

    RecordingNotifier *notes = nullptr;
    // The library folder from pictureLibraryFolder, recreated empty before each test.
    QString folder;

private slots:
    // The picture folder is removed and made again, since createDataFolders alone may leave
    // earlier pictures in place.
    void init()
    {
        QDir(SharedValues::absolute(sharedValues().STR_CHEM_DOSS)).removeRecursively();
        QVERIFY(createDataFolders(nullptr));
        folder = pictureLibraryFolder();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        notes = new RecordingNotifier;
    }
    void cleanup() { delete notes; }

    // Rows pin these rules. Leading and trailing spaces are not counted, so 2 + 21 + 1 characters
    // pass. A colon becomes "-". "photo.final" is cleaned unchanged; only withJpegExtension swaps
    // its ending. "a." plus 29 x is 31 characters and is refused, since the whole typed text
    // counts. Blanks only is refused as empty. "Logo" clashes with the Logo.jpg made by the test.
    // A refused name always comes back with cleaned empty.
    void wantedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("refusal");
        const QString tooLong =
            QStringLiteral("Le nom du fichier souhaité doit contenir au maximum 21 caractères.");
        QTest::newRow("21 characters") << QString(21, u'a') << QString(21, u'a') << QString();
        QTest::newRow("22 characters") << QString(22, u'a') << QString() << tooLong;
        QTest::newRow("spaces not counted")
            << QStringLiteral("  ") + QString(21, u'b') + QStringLiteral(" ") << QString(21, u'b')
            << QString();
        QTest::newRow("colon cleaned")
            << QStringLiteral("Affiche: été") << QStringLiteral("Affiche- été") << QString();
        QTest::newRow("extension replaced")
            << QStringLiteral("photo.final") << QStringLiteral("photo.final") << QString();
        QTest::newRow("31 characters even when the file name is short")
            << QStringLiteral("a.") + QString(29, u'x') << QString() << tooLong;
        QTest::newRow("empty") << QStringLiteral("   ") << QString()
                               << QStringLiteral("Indiquer un nom de fichier pour l'image.");
        QTest::newRow("existing") << QStringLiteral(
            "Logo") << QString() << QStringLiteral("Un fichier porte le même nom. Changer le nom.");
    }
    void wantedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QFETCH(QString, refusal);
        // Logo.jpg is made before every row so the "existing" row has a file to clash with.
        QFile(folder + QStringLiteral("/Logo.jpg")).open(QIODevice::WriteOnly);
        const WantedName w = checkWantedName(typed, folder);
        QCOMPARE(w.refusal, refusal);
        QCOMPARE(w.cleaned, cleaned);
        QCOMPARE(withJpegExtension(QStringLiteral("Affiche- été")),
                 QStringLiteral("Affiche- été.jpg"));
        QCOMPARE(withJpegExtension(QStringLiteral("photo.final")), QStringLiteral("photo.jpg"));
    }

    // "Logo.png" and "photo.final" lose their ending. "Salle St. Jean" and "v1.2 finale", whose
    // text after the last dot holds a space, keep the whole name and just gain ".jpg".
    void jpegNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no dot") << QStringLiteral("Affiche- été")
                                << QStringLiteral("Affiche- été.jpg");
        QTest::newRow("extension") << QStringLiteral("Logo.png") << QStringLiteral("Logo.jpg");
        QTest::newRow("any extension")
            << QStringLiteral("photo.final") << QStringLiteral("photo.jpg");
        QTest::newRow("dot inside a name")
            << QStringLiteral("Salle St. Jean") << QStringLiteral("Salle St. Jean.jpg");
        QTest::newRow("two dots, the last inside")
            << QStringLiteral("v1.2 finale") << QStringLiteral("v1.2 finale.jpg");
    }
    void jpegNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QCOMPARE(withJpegExtension(name), stored);
    }

    // A wished name typed in the naming dialog keeps its dot.
    void wishedNameKeepsItsDots()
    {
        const QString source = writeSource(QStringLiteral("salle.png"), redSquare(), "PNG");
        TFrmChxImage w;
        w.chooseSourceFile = [&](QWidget *) { return source; };
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The click on BtnOuvrir blocks inside the naming dialog's own event loop, so a timer
        // polling every 10 ms drives that dialog. It waits until the dialog is active, types the
        // name, clicks Continuer, and rejects the dialog if it is still open so the test cannot
        // hang.
        QTimer watch;
        watch.callOnTimeout(&w, [&] {
            auto *d = dynamic_cast<TAA_AJ_IMG *>(QApplication::activeModalWidget());
            if (!d || !QTest::qWaitForWindowActive(d))
                return;
            watch.stop();
            d->Edt_Souhait->setFocus();
            QTest::keyClick(d->Edt_Souhait, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d->Edt_Souhait, QStringLiteral("Salle St. Jean"));
            QTest::mouseClick(d->BtnContinuer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        watch.start(10);
        QTest::mouseClick(w.BtnOuvrir, Qt::LeftButton);
        QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
        QVERIFY(QFileInfo(folder + QStringLiteral("/Salle St. Jean.jpg")).isFile());
        QCOMPARE(w.CbxListeImage->itemText(0), QStringLiteral("Salle St. Jean.jpg"));
    }

    // Logo.png is refused because Logo.jpg already holds its base name. Sizes are checked in
    // bytes: 1099999 passes and is stored as text in PresTailleImg, while 1100000 is refused. A
    // refusal leaves PresNomImg empty.
    void sourceRefusals()
    {
        QFile(folder + QStringLiteral("/Logo.jpg")).open(QIODevice::WriteOnly);
        const QString logo = writeSource(QStringLiteral("Logo.png"), redSquare(), "PNG");
        QCOMPARE(refuseSourcePicture(logo, folder),
                 QStringLiteral("Ce fichier image est déjà dans la liste. \n"
                                "Renommer ou choisir un autre fichier"));

        PictureAddition add(folder);
        QCOMPARE(add.open(sourceOfSize(QStringLiteral("big.bmp"), 1099999)), QString());
        QCOMPARE(add.PresTailleImg, QStringLiteral("1099999"));
        QCOMPARE(
            add.open(sourceOfSize(QStringLiteral("bigger.bmp"), 1100000)),
            QStringLiteral("Le fichier image doit avoir une taille inférieure à 1 Mo (1024 ko)."));
        QVERIFY(add.PresNomImg.isEmpty());

        // A file that does not decode as a picture gives the generic check-the-file error.
        const QString damaged = vqtest::sandboxDir() + QStringLiteral("/sources/damaged.jpg");
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 not really a jpeg");
        f.close();
        QCOMPARE(add.open(damaged), QStringLiteral("Erreur. Vérifiez le fichier."));
        QVERIFY(add.PresNomImg.isEmpty());
    }

    // The window's whole path: open, name, add; the list and the file follow.
    void addThroughWindow()
    {
        // A fully transparent 20 by 20 source checks how transparency is flattened in the JPEG
        // written to the library.
        QImage clear(20, 20, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const QString source = writeSource(QStringLiteral("clear.png"), clear, "PNG");

        TFrmChxImage w;
        w.show();
        QCOMPARE(w.CbxListeImage->count(), 0);
        QCOMPARE(w.Info_Label->text(),
                 QStringLiteral("Liste vide - Cliquer sur > 'Ouvrir - Choix image'"));
        // Zoom starts at 20 with nothing opened and becomes 100 once a source is opened.
        QCOMPARE(w.ZoomEdit->value(), 20);
        w.chooseSourceFile = [&](QWidget *) { return source; };
        w.runNamingDialog = [](TAA_AJ_IMG &d) {
            // The naming dialog offers the source name without its extension, "clear".
            QCOMPARE(d.Edt_Actuel->text(), QStringLiteral("clear"));
            d.Edt_Souhait->setText(QStringLiteral("Affiche: été"));
            d.confirm();
        };
        w.openSource();
        QCOMPARE(w.ZoomEdit->value(), 100);
        QCOMPARE(w.OrgnPresImgLongueurW, QStringLiteral("20"));
        QVERIFY(w.BtnAjouter->isEnabled());
        // Zoom changes only the view; the written file stays 20 by 20 pixels.
        w.ZoomEdit->setValue(50); // the view only: the file keeps its pixel size
        w.addPicture();
        QCOMPARE(notes->texts().last(),
                 QStringLiteral("Ajout Terminé. \nCette image est maintenant disponible dans "
                                "la liste ... "));
        const QString written = folder + QStringLiteral("/Affiche- été.jpg");
        QImage back(written);
        QCOMPARE(back.size(), QSize(20, 20));
        // Transparent parts land on white, not black.
        QVERIFY(qGray(back.pixel(10, 10)) > 240);
        QCOMPARE(w.CbxListeImage->count(), 1);
        QCOMPARE(w.CbxListeImage->itemText(0), QStringLiteral("Affiche- été.jpg"));

        // Nothing pending any more.
        w.addPicture();
        QCOMPARE(notes->texts().last(),
                 QStringLiteral("Choisir une nouvelle image ... avant de valider."));
    }

    // A hint line appearing under the buttons neither widens the window nor
    // moves its buttons, and shows whole.
    void hintLinesMoveNothing()
    {
        const QString source = writeSource(QStringLiteral("red.png"), redSquare(), "PNG");
        TFrmChxImage w;
        w.chooseSourceFile = [&](QWidget *) { return source; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Size and button position are taken after the window is exposed. same() asserts both are
        // unchanged and that the hint label is visible and wide enough for its whole text.
        const QSize size = w.size();
        const QPoint add = w.BtnAjouter->mapTo(&w, QPoint());
        const auto same = [&](const char *after) {
            QVERIFY2(w.size() == size && w.BtnAjouter->mapTo(&w, QPoint()) == add,
                     qPrintable(QStringLiteral("%1: %2x%3, add at %4,%5")
                                    .arg(QLatin1String(after))
                                    .arg(w.width())
                                    .arg(w.height())
                                    .arg(w.BtnAjouter->mapTo(&w, QPoint()).x())
                                    .arg(w.BtnAjouter->mapTo(&w, QPoint()).y())));
            const QLabel *hint = w.Info_Label_Bas;
            QVERIFY(hint->isVisible());
            QVERIFY(hint->contentsRect().width()
                    >= hint->fontMetrics().horizontalAdvance(hint->text()));
        };
        // The naming dialog, shown for real, is confirmed with its button.
        QTimer watch;
        // Only Continuer is clicked, so the dialog's suggested name is kept.
        watch.callOnTimeout(this, [&] {
            auto *dialog = dynamic_cast<TAA_AJ_IMG *>(QApplication::activeModalWidget());
            if (!dialog || !QTest::qWaitForWindowExposed(dialog))
                return;
            watch.stop();
            QTest::mouseClick(dialog->BtnContinuer, Qt::LeftButton);
        });
        watch.start(10);
        QTest::mouseClick(w.BtnOuvrir, Qt::LeftButton);
        QCOMPARE(w.Info_Label_Bas->text(),
                 QStringLiteral("Si l'image convient cliquer sur 'Ajouter l'image'"));
        same("Continuer");
        QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
        QVERIFY(w.Info_Label_Bas->text().startsWith(QStringLiteral("Image Ajoutée")));
        same("added");
    }

    // An empty path from chooseSourceFile cancels the second opening. That also drops the first,
    // so the add reports the cancellation and writes nothing.
    void addSequences()
    {
        const QString a = writeSource(QStringLiteral("a.png"), redSquare(), "PNG");
        const QString b = writeSource(QStringLiteral("b.png"), redSquare(), "PNG");
        TFrmChxImage w;
        w.show();
        QString next = a;
        bool confirmName = true;
        w.chooseSourceFile = [&](QWidget *) { return next; };
        w.runNamingDialog = [&](TAA_AJ_IMG &d) {
            if (confirmName)
                d.confirm();
        };
        // Named, then a second opening cancelled: nothing is written.
        w.openSource();
        next.clear();
        w.openSource();
        w.addPicture();
        QCOMPARE(notes->texts().last(), QStringLiteral("Opération annulée."));
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());

        // Named, then another picture whose naming dialog is closed.
        next = a;
        // The unconfirmed naming dialog for b clears what a had made pending, so nothing is
        // written.
        w.openSource();
        next = b;
        confirmName = false;
        w.openSource();
        w.addPicture();
        QCOMPARE(notes->texts().last(),
                 QStringLiteral("Choisir une nouvelle image ... avant de valider."));
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    void listAndDelete()
    {
        // notes.txt is not listed while Upper.JPG is, so the count of 1 shows that only JPEG files
        // count and that an upper-case extension is accepted.
        QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
        redSquare().save(folder + QStringLiteral("/Upper.JPG"), "JPEG");
        TFrmChxImage w;
        w.show();
        QCOMPARE(w.CbxListeImage->count(), 1);
        w.CbxListeImage->setCurrentIndex(0);
        w.viewSelected();
        QCOMPARE(w.OrgnPresImgLongueurW, QStringLiteral("40"));
        QVERIFY(!w.BtnAjouter->isEnabled());

        // Minimised and restored by the system, the window keeps the choice.
        QHideEvent hidden;
        // Marking both events spontaneous makes them look like the system minimising and restoring
        // the window; the choice in the list must survive.
        QSpontaneKeyEvent::setSpontaneous(&hidden);
        qApp->notify(&w, &hidden); // sendEvent would clear the flag
        QShowEvent shown;
        QSpontaneKeyEvent::setSpontaneous(&shown);
        qApp->notify(&w, &shown);
        QCOMPARE(w.CbxListeImage->currentIndex(), 0);

        // Each delete asks twice: Ok to the first prompt and then No or Yes for the deletion
        // itself.
        notes->answerNext(Ok);
        notes->answerNext(No);
        w.deleteSelected();
        QVERIFY(QFile::exists(folder + QStringLiteral("/Upper.JPG")));
        notes->answerNext(Ok);
        notes->answerNext(Yes);
        w.deleteSelected();
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Upper.JPG")));
        QCOMPARE(w.CbxListeImage->count(), 0);

        // With the list now empty, delete asks for a selection instead of prompting.
        w.deleteSelected();
        QCOMPARE(notes->texts().last(), QStringLiteral("Sélectionner une image dans la liste."));

        // A missing folder: one line that shows nothing when chosen.
        QDir(folder).removeRecursively();
        w.fillList();
        QCOMPARE(w.CbxListeImage->count(), 1);
        QCOMPARE(w.CbxListeImage->itemText(0), Lgn(329));
        QCOMPARE(w.Info_Label->text(),
                 QStringLiteral("Ajouter une image - Cliquer sur > 'Ouvrir - Choix image'"));
        w.CbxListeImage->setCurrentIndex(0);
        w.viewSelected();
        QCOMPARE(w.OrgnPresImgLongueurW, QStringLiteral("0"));
    }
};

VQ_TEST_MAIN(TestPictureLibrary)
#include "test_picture_library.moc"

/*
 * Tests the presentation options: the colour table and its names, the four settings kColour,
 * kBold, kSize and kKeep, the TFrmPres window that shows them on opening and writes each choice at
 * once, the reset at start, and the values painters read. init points the settings store at a new
 * file for every case, so each case starts with nothing stored. cleanupTestCase removes that
 * override.
 */
#include "vq_test.h"

#include "models/card_presentation_window.h"
#include "models/colour_table.h"
#include "models/presentation_options.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Reads a setting's text by its key name; put below writes one.
QString stored(const char *name)
{
    return LectureRegistreTexte(QLatin1String(name));
}
void put(const char *name, const QString &value)
{
    EcritureRegistre(QLatin1String(name), value);
}
} // namespace

class TestPresentationOptions : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the cases run, so that each case gets its own file inside m_dir: s1.conf, s2.conf and
    // so on.
    int m_run = 0;

private slots:
    void init()
    {
        // A fresh, empty settings store for every case.
        SettingsStore::setDefaultPathOverride(
            m_dir.filePath(QStringLiteral("s%1.conf").arg(++m_run)));
    }
    void cleanupTestCase() { SettingsStore::setDefaultPathOverride(QString()); }

    // The table has 17 entries, 0 to 16. Indices 3 and 5 share one colour, as do 8 and 14, and -1
    // or 17 give no colour. Names follow the language code, which is set back to French for the
    // later cases.
    void colourTable()
    {
        QCOMPARE(int(TabCouleurs().size()), 17);
        QCOMPARE(colourAt(0), std::optional<QRgb>(qRgb(0, 255, 255))); // cyan, not light blue
        QCOMPARE(colourName(1), QStringLiteral("Noir"));
        QCOMPARE(colourName(3), QStringLiteral("Gris Foncé"));
        QCOMPARE(colourAt(3), colourAt(5));
        QCOMPARE(colourAt(8), colourAt(14));
        QVERIFY(!colourAt(17).has_value());
        QVERIFY(!colourAt(-1).has_value());
        setLanguageCode(QStringLiteral("Eng"));
        QCOMPARE(colourName(0), QStringLiteral("Aqua"));
        setLanguageCode(QStringLiteral("Frc"));
    }

    // resetAtStart stores colour "1", bold "N" and size "26", but leaves kKeep unset. Opening the
    // window checks the matching buttons, with 26 on the third size button, and only then stores
    // kKeep as "N".
    void firstOpeningWritesEveryRadioValue()
    {
        // First start: the main window resets, then the window opens.
        presentation::resetAtStart();
        QCOMPARE(stored(presentation::kColour), QStringLiteral("1"));
        QCOMPARE(stored(presentation::kBold), QStringLiteral("N"));
        QCOMPARE(stored(presentation::kSize), QStringLiteral("26"));
        QVERIFY(!ExisteValeurRegistre(QLatin1String(presentation::kKeep)));

        TFrmPres form;
        form.show();
        QCOMPARE(form.ColorSmallCombo->currentText(), QStringLiteral("Noir"));
        QVERIFY(form.RbGrasNon->isChecked());
        QVERIFY(form.RbTaille[2]->isChecked());
        QCOMPARE(form.RbTaille[2]->text(), QStringLiteral("26"));
        QVERIFY(form.RbApplNon->isChecked());
        QCOMPARE(stored(presentation::kKeep), QStringLiteral("N"));
        QCOMPARE(form.windowTitle(), Lgn(580));
    }

    // Each row gives the stored colour, bold and size, then the combo index and the bold and size
    // values expected after opening. A size of 25, or an unreadable size, becomes 26. Bold "X"
    // stays and an empty bold becomes "N". An unreadable colour selects index 1, while "20",
    // beyond the 17 entries, selects nothing.
    void openingShowsTheStoredChoices_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("colourIndex"); // -1: no selection
        QTest::addColumn<QString>("boldAfter");
        QTest::addColumn<QString>("sizeAfter");
        QTest::newRow("as stored") << "13"
                                   << "O"
                                   << "30" << 13 << "O"
                                   << "30";
        QTest::newRow("size 25 becomes 26") << "1"
                                            << "N"
                                            << "25" << 1 << "N"
                                            << "26";
        QTest::newRow("unreadable") << "rouge"
                                    << "X"
                                    << "grand" << 1 << "X"
                                    << "26";
        QTest::newRow("colour outside the table") << "20"
                                                  << ""
                                                  << "" << -1 << "N"
                                                  << "26";
    }
    void openingShowsTheStoredChoices()
    {
        QFETCH(QString, colour);
        QFETCH(QString, bold);
        QFETCH(QString, size);
        QFETCH(int, colourIndex);
        QFETCH(QString, boldAfter);
        QFETCH(QString, sizeAfter);
        put(presentation::kColour, colour);
        put(presentation::kBold, bold);
        put(presentation::kSize, size);
        TFrmPres form;
        form.show();
        QCOMPARE(form.ColorSmallCombo->currentIndex(), colourIndex);
        // Selecting the entry on opening writes nothing.
        QCOMPARE(stored(presentation::kColour), colour);
        QCOMPARE(stored(presentation::kBold), boldAfter);
        QCOMPARE(stored(presentation::kSize), sizeAfter);
        // "X" selects neither bold button.
        QCOMPARE(form.RbGrasOui->isChecked() || form.RbGrasNon->isChecked(), boldAfter != "X");
    }

    // Every click writes its setting straight away: the fifth size button stores "30". activated
    // is emitted directly, as a user's pick would emit it, and index 3 draws the same grey as
    // index 5.
    void choicesAreWrittenAtOnce()
    {
        TFrmPres form;
        form.show();
        QTest::mouseClick(form.RbGrasOui, Qt::LeftButton);
        QCOMPARE(stored(presentation::kBold), QStringLiteral("O"));
        QTest::mouseClick(form.RbTaille[4], Qt::LeftButton);
        QCOMPARE(stored(presentation::kSize), QStringLiteral("30"));
        QTest::mouseClick(form.RbApplOui, Qt::LeftButton);
        QCOMPARE(stored(presentation::kKeep), QStringLiteral("O"));
        // The user's choice of "Gris Foncé" stores its index; its grey is that of "Gris".
        emit form.ColorSmallCombo->activated(3);
        QCOMPARE(stored(presentation::kColour), QStringLiteral("3"));
        QCOMPARE(presentation::lineColour(), qRgb(128, 128, 128));
        put(presentation::kColour, QStringLiteral("5"));
        QCOMPARE(presentation::lineColour(), qRgb(128, 128, 128));
    }

    // The reset button restores colour, bold and size but keeps kKeep. It sends exactly one
    // notice, which RecordingNotifier captures, and hides the window. resetAtStart then follows
    // kKeep: with "O" the size 28 stays, and with "N" it goes back to 26.
    void resetKeepsTheKeepFlagAndCloses()
    {
        RecordingNotifier notes;
        put(presentation::kColour, QStringLiteral("13"));
        put(presentation::kBold, QStringLiteral("O"));
        put(presentation::kSize, QStringLiteral("30"));
        put(presentation::kKeep, QStringLiteral("O"));
        TFrmPres form;
        form.show();
        QTest::mouseClick(form.BtnReinit, Qt::LeftButton);
        QCOMPARE(notes.texts(), QStringList{QStringLiteral("La réinitialisation est terminée")});
        QVERIFY(!form.isVisible());
        QCOMPARE(stored(presentation::kColour), QStringLiteral("1"));
        QCOMPARE(stored(presentation::kBold), QStringLiteral("N"));
        QCOMPARE(stored(presentation::kSize), QStringLiteral("26"));
        QCOMPARE(stored(presentation::kKeep), QStringLiteral("O"));
        // Kept: the next start leaves the values.
        put(presentation::kSize, QStringLiteral("28"));
        presentation::resetAtStart();
        QCOMPARE(stored(presentation::kSize), QStringLiteral("28"));
        // Not kept: back to the defaults.
        put(presentation::kKeep, QStringLiteral("N"));
        presentation::resetAtStart();
        QCOMPARE(stored(presentation::kSize), QStringLiteral("26"));
    }

    // With nothing stored, lineColour gives black, boldNumbers false and numberSize 26. lineColour
    // also gives black for an unreadable or out-of-table colour, and bold "X" gives no value. Both
    // numberSize calls turn a stored 25 into 26.
    void paintersReadings()
    {
        QCOMPARE(presentation::lineColour(), qRgb(0, 0, 0)); // absent
        QCOMPARE(presentation::boldNumbers(), std::optional<bool>(false));
        QCOMPARE(presentation::numberSize(), 26);
        put(presentation::kColour, QStringLiteral("x"));
        QCOMPARE(presentation::lineColour(), qRgb(0, 0, 0));
        put(presentation::kColour, QStringLiteral("99"));
        QCOMPARE(presentation::lineColour(), qRgb(0, 0, 0));
        put(presentation::kBold, QStringLiteral("X"));
        QVERIFY(!presentation::boldNumbers().has_value());
        put(presentation::kSize, QStringLiteral("25"));
        QCOMPARE(presentation::numberSize(), 26);
        QCOMPARE(stored(presentation::kSize), QStringLiteral("25")); // lotto leaves it
        QCOMPARE(presentation::numberSize(true), 26);
        QCOMPARE(stored(presentation::kSize), QStringLiteral("26")); // bingo stores 26
    }
};

VQ_TEST_MAIN(TestPresentationOptions)
#include "test_presentation_options.moc"

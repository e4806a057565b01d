/*
 * Tests PartnerLogoOverlay, which places chosen pictures as logos on a screen in up to kLogoSlots
 * slots and records each slot in an INI logo file. The unit cases drive an overlay in a bare Host
 * window: inserting, selecting with the size control and its four edit buttons, moving and
 * resizing, deleting, toggling the grid, the help dialog, key beeps and failure paths. The later
 * cases check the same behaviour through the lotto and bingo draw windows and their second
 * screens. initTestCase installs fakes once for the whole class: a picture chooser that answers
 * m_chosen, a copy-time clock that steps one second per call, and a beep counter. init gives each
 * case a fresh fake program clock, a notice recorder and a logo file name of its own, so no case
 * sees another case's slots.
 */
#include "vq_test.h"

#include "draw/draw_window.h"
#include "draw/logo_picture.h"
#include "draw/partner_logo_help_window.h"
#include "draw/partner_logo_overlay.h"
#include "draw/partner_logo_store.h"
#include "draw/second_screen_window.h"
#include "draw/size_control.h"
#include "game_fixture.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/program_clock.h"
#include "shell/texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace draw;

namespace {

// A picture with a gradient and a stripe, so that any rendering shows.
QString writePicture(const QString &name, QSize size)
{
    // Red grows with x, green grows with y and blue stays at 90. A white stripe one sixth wide
    // starts a third of the way across; for 120 x 60 it covers x 40 to 59.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    QPainter(&image).fillRect(size.width() / 3, 0, size.width() / 6, size.height(), Qt::white);
    const QString path = vqtest::sandboxDir() + u'/' + name;
    image.save(path);
    return path;
}

// Refuses what an INI file starts with and hands anything else on, so that
// a picture copy is written and the logo file is not.
class IniRefusingDevice : public QIODevice {
public:
    // Opens itself write-only as soon as it is built, so the writer can write to it straight away.
    explicit IniRefusingDevice(QIODevice &target) : m_target(target) { open(QIODevice::WriteOnly); }

protected:
    // Reading is not supported; every read fails.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // Only the first write is judged. If it begins with '[', the start of an INI section, it
        // fails with a disk-full error text. A refused write leaves m_first set, and after one
        // accepted write every later write passes through.
        if (m_first && len > 0 && data[0] == '[') {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_first = false;
        // Returns whatever the wrapped device returns, so a failure there still reaches the
        // writer.
        return m_target.write(data, len);
    }

private:
    QIODevice &m_target;
    bool m_first = true;
};

// The window that carries the overlay in the unit cases: a page with a grid
// panel, like the draw window's page with the board.
struct Host {
    QWidget window;
    QWidget *gridPanel;
    std::unique_ptr<PartnerLogoOverlay> overlay;

    // A 900 x 700 window with the grid panel on its right half, from x 450. The window is shown
    // before the overlay is built on it, with the window as the logos' parent and the panel as the
    // grid it toggles.
    explicit Host(PartnerLogoOverlay::Host kind = PartnerLogoOverlay::Host::DrawWindow)
    {
        window.resize(900, 700);
        gridPanel = new QWidget(&window);
        gridPanel->setGeometry(450, 0, 450, 700);
        window.show();
        overlay = std::make_unique<PartnerLogoOverlay>(kind, &window, gridPanel);
    }
};

} // namespace

class TestPartnerLogoOverlay : public QObject {
    Q_OBJECT

    FakeProgramClock *m_clock = nullptr;
    // Recorder for notices and questions; each case creates a new one and cleanup deletes it.
    RecordingNotifier *m_notes = nullptr;
    // Installed as the draw sound player in initTestCase.
    FakeSoundPlayer m_sound;
    QString m_picture;      // 120 x 60
    QString m_chosen;       // what the picture dialog answers
    int m_chooserCalls = 0; // how often it was opened
    int m_beeps = 0;
    // Counts the cases so that each case gets its own logo file: Jeu1.ini, Jeu2.ini and so on.
    int m_gameNumber = 0;
    QString m_ini; // this case's logo file name
    QString m_gameFile;

    // Reads one key from a section of this case's logo file through the overlay's own reader.
    QString read(PartnerLogoOverlay &o, const QString &section, const char *key)
    {
        return o.LectureIniFileL(section, QString::fromLatin1(key), m_ini);
    }

    // Inserts the chosen picture on a screen; the slot it took.
    int insert(Host &h, const QString &screen)
    {
        h.overlay->Creation_Nouv_Img(screen, m_ini, &h.window);
        // After an insertion GlbNxtId holds the slot that was taken. When nothing is inserted it
        // stays at -1, as nothingInsertedWithoutAPicture checks.
        return h.overlay->GlbNxtId;
    }

    QStringList copies() const
    {
        // Lists the picture-copy folder of a DrawWindow store with default folders. This is the
        // folder the stored NFich names are looked up in. The folder is shared by all cases, so
        // counts only grow across the run.
        PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
        store.setDefaultFolders();
        return QDir(store.Chem_PICP).entryList(QDir::Files);
    }

    void openDraw(DrawWindow &w)
    {
        // A lotto game with a single line holding three rows of five numbers. After showing the
        // window, the fake clock is advanced 400 ms before the case goes on.
        w.FormCreation(nullptr,
                       {fixtures::lottoLine(
                           1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}})},
                       m_gameFile);
        w.setGameName(QStringLiteral("Logos.dat"));
        w.setGridBlock(QStringLiteral("NO"));
        w.show();
        m_clock->advance(400);
    }

private slots:
    void initTestCase()
    {
        PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
        store.setDefaultFolders();
        // Both folders must exist before the first insertion writes the logo file and copies the
        // picture.
        QVERIFY(QDir().mkpath(store.Chem_INI));
        QVERIFY(QDir().mkpath(store.Chem_PICP));
        m_picture = writePicture(QStringLiteral("sponsor.png"), QSize(120, 60));
        // Replaces the file dialog: every opening is counted and answers the path in m_chosen,
        // with an empty string meaning cancelled.
        PartnerLogoStore::setPictureChooser([this](QWidget *, const QString &) {
            ++m_chooserCalls;
            return m_chosen;
        });
        // A second later at every copy, so that every copy has its own name.
        PartnerLogoStore::setNow([] {
            static QDateTime at(QDate(2025, 1, 7), QTime(9, 5, 3));
            at = at.addSecs(1);
            return at;
        });
        PartnerLogoOverlay::setBeep([this] { ++m_beeps; });
        m_gameFile = fixtures::writeGame(QStringLiteral("Logos.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void cleanupTestCase()
    {
        // Empty hooks are set so that nothing keeps calling into this test object after it is
        // gone.
        PartnerLogoStore::setPictureChooser({});
        PartnerLogoStore::setNow({});
        PartnerLogoOverlay::setBeep({});
    }

    void init()
    {
        // The fake clock drives the selection fade. It must be installed before any overlay starts
        // timing.
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        m_notes = new RecordingNotifier;
        m_chosen = m_picture;
        m_chooserCalls = 0;
        m_beeps = 0;
        m_ini = QStringLiteral("Jeu%1.ini").arg(++m_gameNumber);
        // French texts, because the cases compare the exact French notices.
        setLanguageCode(QStringLiteral("Frc"));
    }

    void cleanup()
    {
        delete m_notes;
        m_notes = nullptr;
        // The override is removed before the clock is deleted, so nothing can reach a deleted
        // clock in between.
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
    }

    void insertionIsSelectedWithItsButtons()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        // The first insertion on a screen takes slot 0.
        QCOMPARE(insert(h, QStringLiteral("LT_PM_NR")), 0);

        QLabel *logo = o.logo(0);
        QVERIFY(logo);
        QCOMPARE(logo->parentWidget(), &h.window);
        // A new logo goes at 200, 200 at the picture's own 120 x 60 size. Its name is P_ followed
        // by the screen and the slot.
        QCOMPARE(logo->geometry(), QRect(200, 200, 120, 60));
        QCOMPARE(logo->objectName(), QStringLiteral("P_LT_PM_NR_0"));
        QCOMPARE(logo->property("Tag").toInt(), kLogoControlTag);
        // The shown pixmap must equal a Lanczos resample of the picture read from disk, converted
        // to one format so the pixels compare.
        QCOMPARE(logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 lanczosResample(readLogoPicture(m_picture), 120, 60)
                     .convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(o.sizeCtrl()->TargetCount(), 1);
        QCOMPARE(o.sizeCtrl()->Targets(0), logo);
        // The buttons are 22 x 22 and 27 pixels apart: left = logo left + 27 * i, and top = logo
        // top − 27, so 200 − 27 = 173.
        const char *names[4] = {"BtnSp", "BtnTtSp", "BtnGrid", "BtnInf"};
        const int lefts[4] = {200, 227, 254, 281};
        for (int i = 0; i < 4; ++i) {
            QAbstractButton *b = o.editButton(i);
            QVERIFY(b);
            QCOMPARE(b->objectName(), QString::fromLatin1(names[i]));
            QCOMPARE(b->geometry(), QRect(lefts[i], 173, 22, 22));
            QVERIFY(b->isVisible());
        }

        const QString section = QStringLiteral("LT_PM_NR_0");
        QCOMPARE(read(o, section, "Actif"), QStringLiteral("Y"));
        QCOMPARE(read(o, section, "Width"), QStringLiteral("120"));
        QCOMPARE(read(o, section, "Height"), QStringLiteral("60"));
        QCOMPARE(read(o, section, "Left"), QStringLiteral("200"));
        QCOMPARE(read(o, section, "Top"), QStringLiteral("200"));
        QVERIFY(copies().contains(read(o, section, "NFich")));
        // Each screen keeps its own slots.
        for (int slot = 0; slot < kLogoSlots; ++slot) {
            const QString other = QStringLiteral("LT_PM_AL_%1").arg(slot);
            QCOMPARE(read(o, other, "Actif"), QStringLiteral("N"));
            QCOMPARE(read(o, other, "NFich"), QString());
        }
        // A good insertion raises no notice at all.
        QVERIFY(m_notes->seen().isEmpty());
    }

    void dragAndResizeAreStored()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        insert(h, QStringLiteral("LT_PM_NR"));
        SizeCtrl *grip = o.sizeCtrl();
        QLabel *logo = o.logo(0);

        // Moved to 10, 15: stored, the buttons follow (partly off the page).
        grip->OnDuringSizeMove(-190, -185, SizeCtrl::State::scsMoving);
        // The grip's move callback is followed by the move the grip would make, then by the end of
        // the move, which writes the stored position.
        logo->move(10, 15);
        grip->OnEndSizeMove();
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_0"), "Left"), QStringLiteral("10"));
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_0"), "Top"), QStringLiteral("15"));
        // The buttons follow the logo: top 15 − 27 = −12, and the last button's left is 10 + 3 ×
        // 27 = 91.
        QCOMPARE(o.editButton(0)->geometry(), QRect(10, -12, 22, 22));
        QCOMPARE(o.editButton(3)->geometry(), QRect(91, -12, 22, 22));

        // Shrunk: the picture follows the handles at every step, from the
        // full-size picture, and the new size is stored.
        const QImage full = readLogoPicture(m_picture);
        grip->OnDuringSizeMove(-100, -40, SizeCtrl::State::scsSizing);
        // During sizing the pixmap already takes the new size, 120 − 100 by 60 − 40 = 20 x 20,
        // before the end of the move.
        QCOMPARE(logo->pixmap().size(), QSize(20, 20));
        logo->resize(20, 20);
        grip->OnEndSizeMove();
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_0"), "Width"), QStringLiteral("20"));
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_0"), "Height"), QStringLiteral("20"));
        // Back to its size: as sharp as a direct rendering.
        grip->OnDuringSizeMove(100, 40, SizeCtrl::State::scsSizing);
        // Growing back renders again from the full picture, not from the 20 x 20 one, so the
        // result matches a direct resample at 120 x 60.
        QCOMPARE(logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 lanczosResample(full, 120, 60).convertToFormat(QImage::Format_ARGB32));
        logo->resize(120, 60);
        grip->OnEndSizeMove();

        // The next showing of the game's screen finds it in place.
        Host again;
        // A second overlay loading the same screen from the same file restores the stored
        // geometry. The logo is registered with the size control but not selected.
        again.overlay->ChargementGlobal_Serie(QStringLiteral("LT_PM_NR"), m_ini, &again.window);
        QVERIFY(again.overlay->logo(0));
        QCOMPARE(again.overlay->logo(0)->geometry(), QRect(10, 15, 120, 60));
        QVERIFY(again.overlay->sizeCtrl()->isRegistered(again.overlay->logo(0)));
        QCOMPARE(again.overlay->sizeCtrl()->TargetCount(), 0);
    }

    void selectionFadesOnTheClock()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        insert(h, QStringLiteral("LT_PM_NR"));
        // The selection lasts 5000 ms: at 4990 ms the logo is still selected, and at 5000 ms it is
        // not.
        m_clock->advance(4990);
        QCOMPARE(o.sizeCtrl()->TargetCount(), 1);
        m_clock->advance(10);
        QCOMPARE(o.sizeCtrl()->TargetCount(), 0);
        QVERIFY(o.logo(0)); // the logo stays, unselected
        m_clock->advance(1000);
        // The edit buttons are gone within a further 1000 ms.
        QVERIFY(!o.editButtonsShown());

        // A new selection shows the buttons again; a drag holds the handles.
        o.sizeCtrl()->AddTarget(o.logo(0));
        QVERIFY(o.editButtonsShown());
        m_clock->advance(4000);
        // The drag starts 4000 ms after the new selection. A further 10000 ms still leave the logo
        // selected, so a drag holds off the fade.
        o.sizeCtrl()->OnDuringSizeMove(5, 5, SizeCtrl::State::scsMoving);
        m_clock->advance(10000);
        QCOMPARE(o.sizeCtrl()->TargetCount(), 1);
        o.sizeCtrl()->OnEndSizeMove();
        // The end of the move starts the wait again; 5000 ms later the selection is gone.
        m_clock->advance(5000);
        QCOMPARE(o.sizeCtrl()->TargetCount(), 0);
    }

    void deleteOneAndAll()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        // Nothing selected since the reset: nothing to delete.
        o.Reset_Global();
        // With no selection since the reset, "delete all" only shows a notice, titled with the
        // application's display name.
        o.BtnTtSpClick();
        QCOMPARE(m_notes->texts(), QStringList{QStringLiteral(
                                       "Refaire une sélection d'image ou relancer l'affichage")});
        QCOMPARE(m_notes->seen().last().title, QApplication::applicationDisplayName());
        m_notes->clear();

        for (int i = 0; i < 4; ++i)
            QCOMPARE(insert(h, QStringLiteral("LT_PM_NR")), i);
        // The copy of slot 3 went away: its slot reads free at the next showing.
        QFile::remove(o.store().Chem_PICP + read(o, QStringLiteral("LT_PM_NR_3"), "NFich"));

        // One: answered No keeps it, Yes clears its slot.
        o.sizeCtrl()->ClearTargets();
        o.sizeCtrl()->AddTarget(o.logo(1));
        // Selecting a logo makes its slot the one the edit buttons act on.
        QCOMPARE(o.GlbNxtId, 1);
        // Queues the answer for the next question.
        m_notes->answerNext(No);
        o.editButton(0)->click();
        QCOMPARE(m_notes->seen().last().text, QStringLiteral("Supprimer cet élément ?"));
        QCOMPARE(m_notes->seen().last().title, QStringLiteral("Logos partenaires"));
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Question);
        QVERIFY(o.logo(1));
        m_notes->answerNext(Yes);
        o.editButton(0)->click();
        QVERIFY(!o.logo(1));
        QVERIFY(o.logo(0) && o.logo(2));
        QVERIFY(!o.logo(3)); // its picture is missing
        const QString one = QStringLiteral("LT_PM_NR_1");
        // A deleted slot has its numbers reset to 0, an empty NFich and Actif = N, but keeps its
        // Name.
        for (const char *key : {"Height", "Left", "Top", "Width", "Tag"})
            QCOMPARE(read(o, one, key), QStringLiteral("0"));
        QCOMPARE(read(o, one, "NFich"), QString());
        QCOMPARE(read(o, one, "Actif"), QStringLiteral("N"));
        QCOMPARE(read(o, one, "Name"), QStringLiteral("P_LT_PM_NR_1"));

        // All: every slot of the screen, the one with the missing picture too.
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_3"), "Width"), QStringLiteral("120"));
        o.sizeCtrl()->AddTarget(o.logo(2));
        m_notes->answerNext(Yes);
        o.editButton(1)->click();
        QCOMPARE(m_notes->seen().last().text,
                 QStringLiteral("Supprimer TOUS les éléments de cet écran ?"));
        for (int slot = 0; slot < kLogoSlots; ++slot) {
            const QString section = QStringLiteral("LT_PM_NR_%1").arg(slot);
            QVERIFY(!o.logo(slot));
            QCOMPARE(read(o, section, "Actif"), QStringLiteral("N"));
            QCOMPARE(read(o, section, "Width"), QStringLiteral("0"));
            QCOMPARE(read(o, section, "NFich"), QString());
        }
        // The copies stay in the folder.
        QVERIFY(copies().size() >= 3);
    }

    // A logo file that can't be written: one error for the insertion (not
    // one per value), no slot taken, no stray copy; the same for delete all.
    void unwritableLogoFileSaysSoOnce()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        QCOMPARE(insert(h, QStringLiteral("LT_PM_NR")), 0);
        // The file as it is before the failing operations, to compare with afterwards.
        const QByteArray before = [&] {
            QFile f(o.store().iniPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QStringList copiesBefore = copies();
        // Only the logo file fails: the picture copy itself is written.
        setWholeFileInterposer([](QIODevice &file) -> std::unique_ptr<QIODevice> {
            return std::make_unique<IniRefusingDevice>(file);
        });
        m_notes->clear();
        insert(h, QStringLiteral("LT_PM_NR"));
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
        QVERIFY(!o.logo(1));
        QVERIFY(o.logo(0));
        // The picture copy was written but is gone again, so the failed insertion leaves no stray
        // copy.
        QCOMPARE(copies(), copiesBefore);

        m_notes->clear();
        o.sizeCtrl()->AddTarget(o.logo(0));
        m_notes->answerNext(Yes);
        o.BtnTtSpClick();
        // The question comes first, then a single error for the whole deletion, not one error per
        // value.
        QCOMPARE(m_notes->seen().size(), 2); // the question, then one error
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Error);
        // The interposer is removed before reading back. The file must be byte for byte as before.
        setWholeFileInterposer({});
        QFile f(o.store().iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void gridButton()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        // Not on a screen without the grid.
        insert(h, QStringLiteral("LT_PM_NR"));
        // On an NR screen the grid button only shows an information notice.
        o.editButton(2)->click();
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Fonctionnalité disponible si grille associée...")});
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Information);
        m_notes->clear();

        insert(h, QStringLiteral("LT_PM_AL"));
        m_notes->answerNext(No);
        o.editButton(2)->click();
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Afficher la grille sur cet écran ?")});
        QVERIFY(!h.gridPanel->isVisible());
        // Answering No hides the panel and stores N for this screen under Global; the NR screen's
        // entry stays Y.
        QCOMPARE(read(o, QStringLiteral("Global"), "Gr_LT_PM_AL"), QStringLiteral("N"));
        QCOMPARE(read(o, QStringLiteral("Global"), "Gr_LT_PM_NR"), QStringLiteral("Y"));
        m_notes->answerNext(Yes);
        o.editButton(2)->click();
        QVERIFY(h.gridPanel->isVisible());
        QCOMPARE(read(o, QStringLiteral("Global"), "Gr_LT_PM_AL"), QStringLiteral("Y"));

        // A logo file that can't be written: one error naming it, and the
        // grid as the file still has it.
        setWholeFileInterposer([](QIODevice &file) -> std::unique_ptr<QIODevice> {
            return std::make_unique<IniRefusingDevice>(file);
        });
        m_notes->clear();
        m_notes->answerNext(No);
        o.editButton(2)->click();
        setWholeFileInterposer({});
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Error);
        // The error text contains the logo file's name.
        QVERIFY(m_notes->seen().last().text.contains(o.store().Fich_INI));
        // After the failed write the panel stays as the file still records it, visible and Y.
        QVERIFY(h.gridPanel->isVisible());
        QCOMPARE(read(o, QStringLiteral("Global"), "Gr_LT_PM_AL"), QStringLiteral("Y"));
    }

    void helpButton()
    {
        // Built first because the overlay's help button shows the program's single TFrext.
        TFrext help; // the program's one instance
        for (auto kind :
             {PartnerLogoOverlay::Host::DrawWindow, PartnerLogoOverlay::Host::SecondScreen}) {
            Host h(kind);
            insert(h, QStringLiteral("LT_SC_NR"));
            bool shownModal = false;
            // Runs inside the modal loop the help button starts. It records that the dialog is
            // visible and modal, then rejects it so the click returns.
            QTimer::singleShot(0, &help, [&] {
                shownModal = help.isVisible() && help.isModal();
                help.reject();
            });
            h.overlay->editButton(3)->click();
            QVERIFY(shownModal);
            // Over the audience screen, which stays on top itself.
            QCOMPARE(bool(help.windowFlags() & Qt::WindowStaysOnTopHint),
                     kind == PartnerLogoOverlay::Host::SecondScreen);
        }
    }

    // Letters, digits, punctuation and function keys beep. Arrows, modifiers, space and delete do
    // not.
    void keysThatBeep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("beeps");
        QTest::newRow("A") << int(Qt::Key_A) << true;
        QTest::newRow("7") << int(Qt::Key_7) << true;
        QTest::newRow("comma") << int(Qt::Key_Comma) << true;
        QTest::newRow("F5") << int(Qt::Key_F5) << true;
        QTest::newRow("left") << int(Qt::Key_Left) << false;
        QTest::newRow("up") << int(Qt::Key_Up) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << false;
        QTest::newRow("right") << int(Qt::Key_Right) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("control") << int(Qt::Key_Control) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
    }

    void keysThatBeep()
    {
        QFETCH(int, key);
        QFETCH(bool, beeps);
        Host h;
        insert(h, QStringLiteral("LT_PM_NR"));
        h.overlay->sizeCtrl()->OnKeyDown(key, Qt::NoModifier);
        // Exactly one beep for a key that beeps, none for the others.
        QCOMPARE(m_beeps, beeps ? 1 : 0);
    }

    void seventhLogoIsRefused()
    {
        Host h;
        for (int i = 0; i < kLogoSlots; ++i)
            QCOMPARE(insert(h, QStringLiteral("BG_SC_AL")), i);
        const QStringList before = copies();
        m_chooserCalls = 0;
        // With all slots full, a seventh insertion is refused before the chooser opens, so no copy
        // is made.
        insert(h, QStringLiteral("BG_SC_AL"));
        QCOMPARE(m_chooserCalls, 0);
        QCOMPARE(copies(), before);
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Le nombre max. d'images insérables de 6")});
        for (int i = 0; i < kLogoSlots; ++i)
            QVERIFY(h.overlay->logo(i));

        // The audience screens say it in their own box.
        Host screen(PartnerLogoOverlay::Host::SecondScreen);
        m_notes->clear();
        screen.overlay->Creation_Nouv_Img(QStringLiteral("BG_SC_AL"), m_ini, &screen.window);
        QCOMPARE(m_notes->seen().size(), 1);
        // On the second screen the notice has its own title and an information icon.
        QCOMPARE(m_notes->seen().last().title, QStringLiteral("Logos partenaires"));
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Information);
    }

    void nothingInsertedWithoutAPicture_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("chosen");
        // The rows are: a cancelled chooser (empty path), a path that does not exist, a screen
        // code of no window, and a lower-case screen code, so screen codes are matched by case.
        QTest::newRow("cancelled") << "LT_PM_NR"
                                   << "";
        QTest::newRow("vanished file") << "LT_PM_NR"
                                       << "/nonexistent/logo.png";
        QTest::newRow("screen of no window") << "LT_XX_NR"
                                             << "picture";
        QTest::newRow("lower-case screen") << "lt_pm_nr"
                                           << "picture";
    }

    void nothingInsertedWithoutAPicture()
    {
        QFETCH(QString, screen);
        QFETCH(QString, chosen);
        // "picture" stands for the real test picture; any other value is passed on as the chosen
        // path.
        m_chosen = chosen == QLatin1String("picture") ? m_picture : chosen;
        Host h;
        insert(h, screen);
        for (int i = 0; i < kLogoSlots; ++i) {
            QVERIFY(!h.overlay->logo(i));
            // Unwritten sections may read empty or N; either way no slot may read as taken.
            QCOMPARE(read(*h.overlay, QStringLiteral("LT_PM_NR_%1").arg(i), "Actif").isEmpty()
                         || read(*h.overlay, QStringLiteral("LT_PM_NR_%1").arg(i), "Actif")
                                == QLatin1String("N"),
                     true);
        }
        QVERIFY(!h.overlay->editButtonsShown());
        // A failed insertion leaves GlbNxtId at -1 and the edit buttons hidden.
        QCOMPARE(h.overlay->GlbNxtId, -1);
    }

    void unreadablePictureFreesOnlyItsSlot()
    {
        Host h;
        for (int i = 0; i < 3; ++i)
            insert(h, QStringLiteral("LT_PM_NR"));
        // The copy of slot 1 is damaged.
        const QString bad =
            h.overlay->store().Chem_PICP + read(*h.overlay, QStringLiteral("LT_PM_NR_1"), "NFich");
        QFile file(bad);
        // Overwrites slot 1's copy with text so that it no longer reads as a picture.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
        file.close();

        Host again;
        // Loading the screen frees only the slot whose picture cannot be read (Actif = N, empty
        // NFich); slots 0 and 2 still load.
        again.overlay->ChargementGlobal_Serie(QStringLiteral("LT_PM_NR"), m_ini, &again.window);
        QVERIFY(again.overlay->logo(0));
        QVERIFY(!again.overlay->logo(1));
        QVERIFY(again.overlay->logo(2));
        QCOMPARE(read(*again.overlay, QStringLiteral("LT_PM_NR_1"), "Actif"), QStringLiteral("N"));
        QCOMPARE(read(*again.overlay, QStringLiteral("LT_PM_NR_1"), "NFich"), QString());
        QCOMPARE(read(*again.overlay, QStringLiteral("LT_PM_NR_2"), "Actif"), QStringLiteral("Y"));
    }

    // Text renamed ".png": "Image invalide", no logo, no slot, no copy left.
    void invalidPictureLeavesNothingBehind()
    {
        Host h;
        const QString fake = vqtest::sandboxDir() + QStringLiteral("/fake.png");
        QFile file(fake);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("hello, this is text");
        file.close();
        const QStringList before = copies();
        m_chosen = fake;
        insert(h, QStringLiteral("LT_PM_NR"));
        // A text file named .png is rejected with "Image invalide". No slot is written and the
        // copy is removed again.
        QCOMPARE(m_notes->texts(), QStringList{QStringLiteral("Image invalide")});
        QVERIFY(!h.overlay->logo(0));
        QCOMPARE(read(*h.overlay, QStringLiteral("LT_PM_NR_0"), "Actif"), QStringLiteral("N"));
        QCOMPARE(read(*h.overlay, QStringLiteral("LT_PM_NR_0"), "NFich"), QString());
        QCOMPARE(copies(), before);
    }

    void damagedIndexEditsTheSlotOfItsSection()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        insert(h, QStringLiteral("LT_PM_NR"));
        insert(h, QStringLiteral("LT_PM_NR"));
        // Writes a wrong Index of 9 into slot 1's section.
        o.store().EcritureLigneFileL(QStringLiteral("LT_PM_NR"), 1, QStringLiteral("Index"),
                                     QStringLiteral("9"));
        o.sizeCtrl()->ClearTargets();
        o.sizeCtrl()->AddTarget(o.logo(1));
        QCOMPARE(o.GlbNxtId, 1);
        o.logo(1)->move(30, 40);
        o.sizeCtrl()->OnEndSizeMove();
        // The move is stored in the section of the selected slot, whatever its Index says; slot 0
        // keeps its left of 200.
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_1"), "Left"), QStringLiteral("30"));
        QCOMPARE(read(o, QStringLiteral("LT_PM_NR_0"), "Left"), QStringLiteral("200"));
    }

    void resetTakesEverythingOff()
    {
        Host h;
        PartnerLogoOverlay &o = *h.overlay;
        insert(h, QStringLiteral("LT_PM_AL"));
        // The reset takes off the logos and the buttons, disables the grip and sets GlbNxtId to -1
        // and CreaEnCourYN to N.
        o.Reset_Global();
        QVERIFY(!o.logo(0));
        QVERIFY(!o.editButtonsShown());
        QVERIFY(!o.sizeCtrl()->Enabled());
        QCOMPARE(o.GlbNxtId, -1);
        QCOMPARE(o.CreaEnCourYN, QStringLiteral("N"));
        // Showing the screen again brings the logo back and the grip on.
        o.ChargementGlobal_Serie(QStringLiteral("LT_PM_AL"), m_ini, &h.window);
        QVERIFY(o.logo(0));
        QVERIFY(o.sizeCtrl()->Enabled());
    }

    // --- The windows ----------------------------------------------------------------

    void drawWindowButtons()
    {
        TfrmTirage w;
        openDraw(w);
        m_notes->clear();
        PartnerLogoOverlay *o = w.partnerLogos();
        QVERIFY(o);
        const QString ini = w.Fich_INI;
        // The logo file is expected as Logos.ini for the game Logos.dat set in openDraw.
        QCOMPARE(ini, QStringLiteral("Logos.ini"));
        const QString al0 = QStringLiteral("LT_PM_AL_0");
        const QString nr0 = QStringLiteral("LT_PM_NR_0");

        w.Button7->click(); // "Plein écran": the page with grid
        QVERIFY(w.BtnLogo->isEnabled());
        w.BtnLogo->click();
        QCOMPARE(o->LectureIniFileL(al0, QStringLiteral("Actif"), ini), QStringLiteral("Y"));
        QVERIFY(o->logo(0));
        // From the full-screen page with grid, BtnLogo inserts on the LT_PM_AL screen and places
        // the logo on TabSheet3.
        QCOMPARE(o->logo(0)->parentWidget(), w.TabSheet3);

        // The board hidden from the logo's grid button stays hidden when the
        // page comes back through "Permanent - avec Grille".
        m_notes->answerNext(No);
        o->editButton(2)->click();
        // Answering No to the logo's grid question hides the board panel.
        QVERIFY(!w.PnlCont->isVisibleTo(&w));
        w.sSpeedButton2->click(); // back: the logos go
        QVERIFY(!o->logo(0));
        w.PmPermAvecGrilleClick();
        // The board stays hidden when the page comes back, while the logos load again.
        QVERIFY(!w.PnlCont->isVisibleTo(&w));
        QVERIFY(o->logo(0));
        QCOMPARE(o->logo(0)->parentWidget(), w.TabSheet3);

        // "N° et Grille" cleared: the screen without grid, on the same page.
        w.ChkAffGrlNum->click();
        // Clearing ChkAffGrlNum takes the logos off the page; checking it again brings them back.
        QVERIFY(!o->logo(0));
        w.ChkAffGrlNum->click();
        QVERIFY(o->logo(0));
        w.sSpeedButton2->click();

        // The permanent page without grid has its own screen.
        w.PmPermSansGrilleClick();
        QVERIFY(w.BtnLogos->isEnabled());
        w.BtnLogos->click();
        QCOMPARE(o->LectureIniFileL(nr0, QStringLiteral("Actif"), ini), QStringLiteral("Y"));
        // The permanent page without grid uses the LT_PM_NR screen on TabSheet2.
        QCOMPARE(o->logo(0)->parentWidget(), w.TabSheet2);
        w.Button9->click(); // "<< RETOUR"
        QVERIFY(!o->logo(0));

        // A request to close takes the logos off before its question.
        w.PmPermSansGrilleClick();
        QVERIFY(o->logo(0));
        m_notes->answerNext(No);
        w.close();
        // The answer No keeps the window open, but the logos are already off.
        QVERIFY(!o->logo(0));
    }

    void bingoDrawWindowButtons()
    {
        TfrmAAETirage w;
        w.FormCreation(nullptr, {fixtures::bingoLine(1), fixtures::bingoLine(2, 1)}, m_gameFile,
                       QStringLiteral("Haut"), fixtures::mask({{0, 0}, {1, 0}}), QString(),
                       QString());
        w.setGameName(QStringLiteral("Logos.dat"));
        w.setGridBlock(QStringLiteral("NO"));
        w.show();
        m_clock->advance(1400);
        PartnerLogoOverlay *o = w.partnerLogos();
        // The bingo window's BtnLogo is the widget named sButton1, and its screens use the BG_
        // prefix.
        QCOMPARE(w.BtnLogo->objectName(), QStringLiteral("sButton1"));
        QCOMPARE(w.BtnLogos->text(), QStringLiteral("Insérer -  logos images partenaires"));
        w.Button7->click();
        w.BtnLogo->click();
        QCOMPARE(
            o->LectureIniFileL(QStringLiteral("BG_PM_AL_0"), QStringLiteral("Actif"), w.Fich_INI),
            QStringLiteral("Y"));
        w.sSpeedButton2->click();
        w.PmPermSansGrilleClick();
        w.BtnLogos->click();
        QCOMPARE(
            o->LectureIniFileL(QStringLiteral("BG_PM_NR_0"), QStringLiteral("Actif"), w.Fich_INI),
            QStringLiteral("Y"));
    }

    void secondScreenMenu()
    {
        TZTestBis screen;
        TfrmTirage w;
        // Window and second screen are linked both ways before the game opens.
        w.setSecondScreen(&screen);
        screen.setDrawWindow(&w);
        openDraw(w);
        QCOMPARE(screen.logoAddAction()->text(), QStringLiteral("Ajouter une image / logo"));
        w.BtnMltEcr->click();
        QVERIFY(screen.isVisible());
        QCOMPARE(screen.mode(), AudienceMode::Associated);
        PartnerLogoOverlay *o = screen.partnerLogos();

        screen.logoAddAction()->trigger();
        QCOMPARE(
            o->LectureIniFileL(QStringLiteral("LT_SC_AL_0"), QStringLiteral("Actif"), w.Fich_INI),
            QStringLiteral("Y"));
        QVERIFY(o->logo(0));
        QCOMPARE(o->logo(0)->parentWidget(), &screen);
        // From the menu action, the logo is placed on the second screen itself at the usual 200,
        // 200.
        QCOMPARE(o->logo(0)->pos(), QPoint(200, 200));

        // Grid answered No on the associated display: hidden, and still hidden
        // when that display is chosen again.
        m_notes->answerNext(No);
        o->editButton(2)->click();
        QVERIFY(!screen.gridPanel()->isVisibleTo(&screen));
        screen.chooseMode(AudienceMode::Alternated);
        // The alternated display shows the grid again and has no logos of its own: it is the
        // LT_SC_NR screen.
        QVERIFY(screen.gridPanel()->isVisibleTo(&screen));
        QVERIFY(!o->logo(0)); // the other screen has none
        screen.logoAddAction()->trigger();
        QCOMPARE(
            o->LectureIniFileL(QStringLiteral("LT_SC_NR_0"), QStringLiteral("Actif"), w.Fich_INI),
            QStringLiteral("Y"));
        screen.chooseMode(AudienceMode::Associated);
        // Back on the associated display, the grid is still hidden and the logo loads again.
        QVERIFY(!screen.gridPanel()->isVisibleTo(&screen));
        QVERIFY(o->logo(0));

        // Hiding the lotto screen takes them off.
        screen.hide();
        QVERIFY(!o->logo(0));
        // Hiding the lotto second screen takes the logos off and disables the grip.
        QVERIFY(!o->sizeCtrl()->Enabled());
    }

    void bingoSecondScreenKeepsItsLogosWhenHidden()
    {
        TAAEZBis screen;
        TfrmAAETirage w;
        w.setSecondScreen(&screen);
        screen.setDrawWindow(&w);
        w.FormCreation(nullptr, {fixtures::bingoLine(1), fixtures::bingoLine(2, 1)}, m_gameFile,
                       QStringLiteral("Haut"), fixtures::mask({{0, 0}, {1, 0}}), QString(),
                       QString());
        w.setGameName(QStringLiteral("Logos.dat"));
        w.show();
        m_clock->advance(1400);
        QCOMPARE(screen.logoAddAction()->text(), QStringLiteral("Ajouter un logo"));
        w.BtnMltEcr->click();
        QVERIFY(screen.isVisible());
        // In NumberOnly mode the bingo second screen inserts on BG_SC_NR.
        screen.chooseMode(AudienceMode::NumberOnly);
        screen.logoAddAction()->trigger();
        QCOMPARE(screen.partnerLogos()->LectureIniFileL(QStringLiteral("BG_SC_NR_0"),
                                                        QStringLiteral("Actif"), w.Fich_INI),
                 QStringLiteral("Y"));
        screen.hide();
        // Unlike the lotto second screen, hiding the bingo one keeps its logo.
        QVERIFY(screen.partnerLogos()->logo(0));
    }
};

VQ_TEST_MAIN(TestPartnerLogoOverlay)
#include "test_partner_logo_overlay.moc"

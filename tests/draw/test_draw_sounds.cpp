/*
 * Tests how the draw windows turn a drawn number into sound, and checks the recordings that ship
 * with the program. Pure functions come first: voice file plans (male, female, alternating,
 * English tens plus units), counter sound lookup, and listing. Next come the lotto and bingo
 * windows, driven through a FakeSoundPlayer and a FakeProgramClock so that every wait runs on fake
 * time, and the sound dialog. Last, the WAV files on disk are compared against espeak-ng speech
 * using per-10 ms loudness and brightness shapes. Before each test, init() gives a fresh clock and
 * player records, clears every sound value and resets the shared alternation, so tests do not
 * depend on their order.
 */
#include "vq_test.h"

#include "draw/draw_sounds.h"
#include "draw/draw_window.h"
#include "draw/sound_options_window.h"
#include "game_fixture.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/program_clock.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <utility>

using namespace draw;
using fixtures::lottoLine;

namespace {

// Every stored value that init() removes before each test, so that a test sees only the sound
// values it stores itself.
const char *const kSoundValues[] = {"SonTirNm", "LectNm",    "AnimCpt",        "InfoSon",
                                    "USonTirN", "ULectNm",   "UAnimCpt",       "UInfoSon",
                                    "PleinEcr", "UPleinEcr", "ChxTypeVoixNum", "UChxTypeVoixNum"};

// Writes a named value into the same store that the draw windows and the dialog read from.
void store(const char *name, const QString &value)
{
    EcritureRegistre(QString::fromLatin1(name), value);
}

// Reads a stored value back as text, so a test can check what a dialog wrote.
QString stored(const char *name)
{
    return LectureRegistreTexte(QString::fromLatin1(name));
}

QString tail(const QString &path)
{
    // The last two parts: "Masculins/07.wav".
    const QStringList parts = path.split(u'/');
    // For "/p/Sons/Masculins/07.wav" the split ends in "Masculins" and "07.wav", and mid(size - 2)
    // keeps only those two.
    return parts.mid(parts.size() - 2).join(u'/');
}

// Creates an empty file, or empties an existing one. A failed open records a test failure, but the
// caller carries on, because QVERIFY returns only from this helper.
void touch(const QString &file)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Gives the item texts in combo order, so tests can check what a list holds.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// --- Comparing spoken numbers ------------------------------------------------------

// The samples of a 16-bit mono WAV (its data chunk, or what follows its
// header when the size is unknown, as in espeak-ng's output to a pipe).
struct Speech {
    // Sample rate read from the fmt chunk. It stays 0 when no fmt chunk comes before the data
    // chunk.
    int rate = 0;
    QList<qint16> samples;
};

// Walks the RIFF chunks that follow the 12-byte header. Each chunk is a 4-byte id and a
// little-endian 32-bit size, followed by its body.
Speech readSpeech(const QByteArray &bytes)
{
    Speech out;
    // Anything that is not RIFF/WAVE gives an empty Speech: rate 0 and no samples.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return out;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        at += 8;
        if (id == "fmt " && at + 8 <= bytes.size()) {
            // In a WAV fmt body the sample rate is the 32-bit field at offset 4, after the format
            // and channel fields.
            out.rate = int(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
        } else if (id == "data") {
            // Clamps the end to the bytes actually present. A size of 0xFFFFFFFF, written when the
            // length is unknown, therefore reads up to the end of the buffer.
            const qsizetype end = qMin<qsizetype>(bytes.size(), at + qsizetype(size));
            // Reads whole 16-bit pairs only; an odd trailing byte is dropped.
            for (qsizetype i = at; i + 1 < end; i += 2)
                out.samples << qFromLittleEndian<qint16>(bytes.constData() + i);
            // Stops at the first data chunk, so any chunk after it is never read.
            return out;
        }
        // Chunk bodies are padded to an even length, so a chunk of size 5 moves the cursor 6 bytes
        // past its body.
        at += qsizetype(size) + (size & 1);
    }
    return out;
}

// Loudness and brightness every 10 ms, between the first and the last sample
// louder than 2 % of the peak: the shape of the word said.
struct Shape {
    // One entry per 10 ms frame. Both lists are divided by the loudest frame's RMS, so the loudest
    // frame's energy is 1.
    QList<double> energy, brightness;
};

Shape shapeOf(const Speech &speech)
{
    Shape shape;
    const QList<qint16> &s = speech.samples;
    // Starting at 1 keeps the threshold at 0 for pure silence, so nothing is trimmed then. A peak
    // of 10000 gives a threshold of 200 (2 %).
    int peak = 1;
    for (qint16 v : s)
        peak = qMax(peak, qAbs(int(v)));
    // With no samples, last is -1, both trims are skipped and the frame loop never runs, which
    // yields an empty Shape.
    qsizetype first = 0, last = s.size() - 1;
    while (first < last && qAbs(int(s[first])) < peak / 50)
        ++first;
    while (last > first && qAbs(int(s[last])) < peak / 50)
        --last;
    // One frame is 10 ms: 220 samples at 22050 Hz. A rate of 0 gives frames of one sample.
    const qsizetype frame = qMax(1, speech.rate / 100);
    // Starting just above zero keeps the later division defined when every frame is silent.
    double loudest = 1e-9;
    // Only whole frames are measured; a trailing partial frame is dropped.
    for (qsizetype k = first; k + frame <= last + 1; k += frame) {
        double sum = 0;
        int crossings = 0;
        for (qsizetype i = k; i < k + frame; ++i) {
            sum += double(s[i]) * s[i];
            // Counts sign changes inside the frame only; a change across a frame boundary is not
            // counted.
            if (i > k && (s[i] >= 0) != (s[i - 1] >= 0))
                ++crossings;
        }
        const double rms = std::sqrt(sum / double(frame));
        loudest = qMax(loudest, rms);
        shape.energy << rms;
        // Zero-crossing rate weighted by loudness, so quiet hiss adds little brightness.
        shape.brightness << rms * crossings / double(frame);
    }
    for (qsizetype i = 0; i < shape.energy.size(); ++i) {
        shape.energy[i] /= loudest;
        shape.brightness[i] /= loudest;
    }
    return shape;
}

// Cosine similarity between a[i] and b[i + lag], with zeros outside either list. Values of b that
// never line up with an index of the loop do not count. Example: a = {1, 0}, b = {0, 1}, lag 1
// gives ab = 1, aa = 1, bb = 1, so 1.
double correlation(const QList<double> &a, const QList<double> &b, qsizetype lag)
{
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const double x = i < a.size() ? a[i] : 0;
        const qsizetype j = i + lag;
        const double y = j >= 0 && j < b.size() ? b[j] : 0;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    // An all-zero side gives 0 rather than a division by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// 1 for the same shape; the best over a few frames of shift.
double likeness(const Shape &a, const Shape &b)
{
    double best = -1;
    // Tries shifts of up to ±6 frames (±60 ms) and keeps the best average of the energy and
    // brightness correlations.
    for (qsizetype lag = -6; lag <= 6; ++lag)
        best = qMax(best, (correlation(a.energy, b.energy, lag)
                           + correlation(a.brightness, b.brightness, lag))
                              / 2);
    return best;
}

// Each number said alone by an espeak-ng voice, several calls at a time.
QHash<int, Shape> saidAlone(const QString &voice, const QList<int> &numbers)
{
    QHash<int, Shape> shapes;
    QList<int> waiting = numbers;
    QList<std::pair<int, QProcess *>> running;
    while (!waiting.isEmpty() || !running.isEmpty()) {
        // Keeps up to 8 espeak-ng processes running, starting new ones as earlier ones are
        // collected.
        while (!waiting.isEmpty() && running.size() < 8) {
            const int n = waiting.takeFirst();
            auto *p = new QProcess;
            p->start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-v"), voice, QStringLiteral("--stdout"), QString::number(n)});
            running.append({n, p});
        }
        // Collects in start order, waiting up to 30 s on each. Output that does not parse as WAV
        // turns into an empty Shape.
        auto [n, p] = running.takeFirst();
        p->waitForFinished(30000);
        // A number listed twice just overwrites its earlier shape.
        shapes.insert(n, shapeOf(readSpeech(p->readAllStandardOutput())));
        delete p;
    }
    return shapes;
}

} // namespace

// Each test builds its own windows. The only state shared across tests is the installed player,
// the per-test clock and the stored values.
class TestDrawSounds : public QObject {
    Q_OBJECT

    QString m_game;
    // Installed once as the draw sound player in initTestCase. It records what was played and
    // looped, stop counts and alerts, and tests end its playback by hand.
    FakeSoundPlayer m_sound;
    // Replaced by init() before each test and deleted in cleanup().
    FakeProgramClock *m_clock = nullptr;

    // Opens the window with one line of its own game kind. Bingo uses the short FormCreation
    // overload; lotto gives a three-row line.
    void open(DrawWindow &w)
    {
        if (w.kind() == GameKind::Bingo)
            w.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(),
                           QString(), QString());
        else
            w.FormCreation(
                nullptr,
                {lottoLine(1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}})},
                m_game);
        w.setGridBlock(QStringLiteral("NO"));
        w.show();
        // Lets the window settle on fake time, then clears the player's records so that tests
        // count only the sounds caused by their own entries.
        m_clock->advance(400);
        m_sound.played.clear();
        m_sound.looped.clear();
        m_sound.stops = 0;
    }

    // Enters a number in Edit2 and runs Button11Click's handler, as a draw entry would.
    void type(DrawWindow &w, int number)
    {
        w.Edit2->setText(QString::number(number));
        w.Button11Click();
    }

private slots:
    void initTestCase()
    {
        // Game file shared by every test that passes m_game to FormCreation.
        m_game = fixtures::writeGame(
            QStringLiteral("Sons.dat"),
            {{"J",
              lottoLine(1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}}),
              {}}});
        QDir().mkpath(fixtures::resultsFolder());
        // Set once; init() refreshes the same object, so this pointer stays valid for the whole
        // run.
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        // Normally already null after cleanup(), and deleting null does nothing.
        delete m_clock;
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        for (const char *name : kSoundValues)
            SuppressionValeurRegistre(QString::fromLatin1(name));
        // A data folder must be stored before the dialog can list sounds;
        // listingNeedsTheDataFolders removes it to see the failure.
        store("LocaAppCart", QStringLiteral("/tmp"));
        // Resets the alternation shared by all windows to 1, which is the male voice.
        sharedValues().ALT_SON_VX = 1;
        setLanguageCode(QStringLiteral("Frc"));
        // Assigning a new FakeSoundPlayer into the existing member clears its records without
        // changing the address that was installed.
        m_sound = FakeSoundPlayer();
    }

    void cleanup()
    {
        // Removes the program folder override set by a test, so later tests read the real program
        // folder.
        setProgramDirOverride(QString());
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
    }

    // --- Plans ------------------------------------------------------------------

    void voicePlans_data()
    {
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("files");
        // The alternation counter after every number is said, which is the voice due next: 1 means
        // male, 2 means female.
        QTest::addColumn<int>("altAfter");
        // Zero-padded two-digit names, for example m(7) gives "Masculins/07.wav".
        const auto m = [](int n) {
            return QStringLiteral("Masculins/%1.wav").arg(n, 2, 10, QLatin1Char('0'));
        };
        const auto f = [](int n) {
            return QStringLiteral("Feminins/%1.wav").arg(n, 2, 10, QLatin1Char('0'));
        };
        // A null voice value falls back to male and leaves the counter at 1.
        QTest::newRow("no value: male") << QStringList{QString(), QString()} << QList<int>{7, 90}
                                        << QStringList{m(7), m(90)} << 1;
        QTest::newRow("female") << QStringList{"Fem"} << QList<int>{12} << QStringList{f(12)} << 1;
        // The counter goes 1 (male), 2 (female), 1 (male), and ends at 2 after the third number.
        QTest::newRow("alternating") << QStringList{"Alterne", "Alterne", "Alterne"}
                                     << QList<int>{1, 2, 3} << QStringList{m(1), f(2), m(3)} << 2;
        // Leaving "Alterne" and coming back resumes with the voice that was due.
        QTest::newRow("male between resumes")
            << QStringList{"Alterne", "Masc", "Alterne"} << QList<int>{5, 6, 8}
            << QStringList{m(5), m(6), f(8)} << 1;
        // "masc" is not "Masc": an unknown value is said with the male voice.
        QTest::newRow("unknown value: male")
            << QStringList{"masc"} << QList<int>{9} << QStringList{m(9)} << 1;
    }

    // Shares one counter across every number, as a draw does, and expects a single file under
    // /p/Sons/ each time.
    void voicePlans()
    {
        QFETCH(QStringList, voices);
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, files);
        QFETCH(int, altAfter);
        int alt = 1;
        QStringList said;
        for (int i = 0; i < numbers.size(); ++i) {
            const VoicePlan plan =
                FichierVoixNumero(numbers[i], voices[i], alt, QStringLiteral("/p"));
            QVERIFY(plan.message.isEmpty());
            QCOMPARE(plan.files.size(), 1);
            QVERIFY(plan.files[0].startsWith(QStringLiteral("/p/Sons/")));
            said << tail(plan.files[0]);
        }
        QCOMPARE(said, files);
        QCOMPARE(alt, altAfter);
    }

    // Number 0 is rejected with a message, yet an "Alterne" call still moves the counter from 1 to
    // 2.
    void outOfRangeSaysSoAfterAlternating()
    {
        int alt = 1;
        const VoicePlan plan =
            FichierVoixNumero(0, QStringLiteral("Alterne"), alt, QStringLiteral("/p"));
        QVERIFY(plan.files.isEmpty());
        QCOMPARE(plan.message, QStringLiteral("erreur: code exclus de la fontion"));
        QCOMPARE(alt, 2);
        // 91 is also rejected, even with a null voice value.
        QVERIFY(!FichierVoixNumero(91, QString(), alt, QStringLiteral("/p")).message.isEmpty());
    }

    void englishComposedNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("7") << 7 << QStringList{"07.wav"};
        QTest::newRow("20") << 20 << QStringList{"20.wav"};
        // Above 20 and not a multiple of ten, a number is the tens file followed by the units
        // file; 75 gives 70.wav then 05.wav.
        QTest::newRow("21") << 21 << QStringList{"20.wav", "01.wav"};
        QTest::newRow("40") << 40 << QStringList{"40.wav"};
        QTest::newRow("41") << 41 << QStringList{"40.wav", "01.wav"};
        QTest::newRow("75") << 75 << QStringList{"70.wav", "05.wav"};
        QTest::newRow("89") << 89 << QStringList{"80.wav", "09.wav"};
        QTest::newRow("90") << 90 << QStringList{"90.wav"};
    }

    void englishComposedNumbers()
    {
        QFETCH(int, number);
        QFETCH(QStringList, files);
        // The existence check answers yes for every file, so only the split itself is tested.
        const VoicePlan plan = LectureNombreCompose(number, QStringLiteral("/p"),
                                                    [](const QString &) { return true; });
        QStringList names;
        for (const QString &f : plan.files) {
            QVERIFY(f.startsWith(QStringLiteral("/p/Sons/")));
            names << f.section(u'/', -1);
        }
        QCOMPARE(names, files);
        QVERIFY(plan.message.isEmpty());
    }

    void englishMissingRecordings()
    {
        const auto all = [](const QString &) { return true; };
        // Zero is refused before any file is checked.
        QCOMPARE(LectureNombreCompose(0, QStringLiteral("/p"), all).message,
                 QStringLiteral("erreur: code exclus de la fontion"));
        // The ninety alone says so; any other missing recording is silent.
        VoicePlan plan = LectureNombreCompose(
            41, QStringLiteral("/p"), [](const QString &f) { return !f.endsWith(u"90.wav"); });
        QVERIFY(plan.files.isEmpty());
        QCOMPARE(plan.message, QStringLiteral("existe pas"));
        plan = LectureNombreCompose(41, QStringLiteral("/p"),
                                    [](const QString &f) { return !f.endsWith(u"13.wav"); });
        QVERIFY(plan.files.isEmpty());
        QVERIFY(plan.message.isEmpty());
    }

    // Pup.wav sits outside Sons, so reaching it would mean leaving the folder. SonsEng is left
    // empty.
    void counterSoundChoice()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Sons"));
        QDir(dir.path()).mkpath(QStringLiteral("SonsEng"));
        touch(dir.path() + QStringLiteral("/Sons/par defaut.wav"));
        touch(dir.path() + QStringLiteral("/Sons/Roulement.wav"));
        touch(dir.path() + QStringLiteral("/Pup.wav"));
        const QString o = QStringLiteral("O"), n = QStringLiteral("N"), fr = QStringLiteral("Frc");
        // The first two arguments both have to be "O". With no stored name the default file in
        // Sons is chosen.
        QCOMPARE(counterSoundFile(o, o, QString(), fr, dir.path()),
                 dir.path() + QStringLiteral("/Sons/par defaut.wav"));
        QCOMPARE(counterSoundFile(o, o, QStringLiteral("Roulement.wav"), fr, dir.path()),
                 dir.path() + QStringLiteral("/Sons/Roulement.wav"));
        // Either switch set to "N" gives an empty path, meaning no counter sound.
        QVERIFY(counterSoundFile(n, o, QString(), fr, dir.path()).isEmpty());
        QVERIFY(counterSoundFile(o, n, QString(), fr, dir.path()).isEmpty());
        // A stored name is never a way out of the folder: it counts as none.
        QCOMPARE(counterSoundFile(o, o, QStringLiteral("../Pup.wav"), fr, dir.path()),
                 dir.path() + QStringLiteral("/Sons/par defaut.wav"));
        QCOMPARE(counterSoundFile(o, o, QStringLiteral("..\\Pup.wav"), fr, dir.path()),
                 dir.path() + QStringLiteral("/Sons/par defaut.wav"));
        // A file that is gone plays nothing; English looks in its own folder.
        QVERIFY(counterSoundFile(o, o, QStringLiteral("Gone.wav"), fr, dir.path()).isEmpty());
        // English looks only in SonsEng, which has no default file here, so the result is empty.
        QVERIFY(counterSoundFile(o, o, QString(), QStringLiteral("Eng"), dir.path()).isEmpty());
    }

    void listingAndSelection()
    {
        QTemporaryDir dir;
        for (const char *name : {"01.wav", "90.wav", "Pup.wav", "par defaut.wav", "Loud.WAV",
                                 "zeta.wav", "Alpha son.wav", "notes.txt", "x.wav"})
            touch(dir.path() + u'/' + QString::fromUtf8(name));
        QDir(dir.path()).mkpath(QStringLiteral("folder.wav"));
        const QStringList listed = counterSoundFiles(dir.path());
        // Only the four names shown are kept, in this order: the two-digit voice files, "x.wav",
        // the upper-case extension, other extensions and the folder are all left out.
        QCOMPARE(listed, (QStringList{"Alpha son.wav", "par defaut.wav", "Pup.wav", "zeta.wav"}));
        // A folder that does not exist lists nothing.
        QVERIFY(counterSoundFiles(dir.path() + QStringLiteral("/none")).isEmpty());

        const QString def = QStringLiteral("par defaut.wav");
        // With no stored name, the index of the default file is chosen (1).
        QCOMPARE(selectedSoundIndex(listed, QString(), def), 1);
        QCOMPARE(selectedSoundIndex(listed, QStringLiteral("zeta.wav"), def), 3);
        // A stored name that is not listed falls back to index 0.
        QCOMPARE(selectedSoundIndex(listed, QStringLiteral("Gone.wav"), def), 0);
        // With a duplicate name, the later match (index 2) is chosen.
        QCOMPARE(selectedSoundIndex({"a.wav1", "same", "same"}, QStringLiteral("same"), def), 2);
        // An empty list gives -1.
        QCOMPARE(selectedSoundIndex({}, QString(), def), -1);
    }

    // --- The draw windows -----------------------------------------------------------

    void lottoSaysTheNumberBeforeItsLists()
    {
        RecordingNotifier notes;
        // All three switches on: reading the number, the counter animation and the counter sound.
        store("LectNm", QStringLiteral("O"));
        store("AnimCpt", QStringLiteral("O"));
        store("SonTirNm", QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        type(w, 7);
        // The counter sound loops while the number is revealed.
        QCOMPARE(m_sound.looped.size(), 1);
        QVERIFY(m_sound.looped[0].endsWith(QStringLiteral("/Sons/par defaut.wav")));
        // Runs fake time for up to 5 s until the counter sound and the voice have both been
        // played.
        QVERIFY(m_clock->advanceUntil([&] { return m_sound.played.size() == 2; }, 5000));
        // Stopped, then the number said; the lists wait for its end.
        QVERIFY(m_sound.stops >= 1);
        QVERIFY(m_sound.played[1].endsWith(QStringLiteral("/Sons/Masculins/07.wav")));
        // After 300 ms the voice still holds the lists and the entry. The window waits for the
        // player to end, not for a fixed time.
        m_clock->advance(300);
        QVERIFY(m_sound.isPlaying());
        QVERIFY(!w.Label10->isVisibleTo(&w));
        QVERIFY(!w.entryEnabled());
        // A label stopping again meanwhile neither cuts nor repeats the voice.
        w.MajCtrlTir();
        QCOMPARE(m_sound.played.size(), 2);
        QVERIFY(m_sound.isPlaying());
        // Ending the voice by hand lets the lists and the entry come back within 500 ms.
        m_sound.end();
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 500));
        QVERIFY(w.Label10->isVisibleTo(&w));
        QVERIFY(notes.seen().isEmpty());
    }

    void bingoSaysTheNumberAfterItsLists()
    {
        RecordingNotifier notes;
        // Bingo reads the U-prefixed values; the lotto values stay empty here.
        store("ULectNm", QStringLiteral("O"));
        store("UAnimCpt", QStringLiteral("N"));
        store("UChxTypeVoixNum", QStringLiteral("Fem"));
        TfrmAAETirage w;
        open(w);
        type(w, 12);
        QCOMPARE(m_sound.looped.size(), 0); // no counter animation, no counter sound
        // Only 10 ms after the entry, the voice has already started and the lists are already
        // shown.
        m_clock->advance(10);
        QCOMPARE(m_sound.played.size(), 1);
        QVERIFY(m_sound.played[0].endsWith(QStringLiteral("/Sons/Feminins/12.wav")));
        QVERIFY(w.Label10->isVisibleTo(&w)); // lists first
        QVERIFY(!w.entryEnabled());          // the entries wait for the voice
        m_sound.end();
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 500));
    }

    void alternationRunsAcrossBothWindows()
    {
        RecordingNotifier notes;
        // Both games read numbers, without the counter, in alternating voice.
        for (const char *name : {"LectNm", "ULectNm"})
            store(name, QStringLiteral("O"));
        for (const char *name : {"AnimCpt", "UAnimCpt"})
            store(name, QStringLiteral("N"));
        for (const char *name : {"ChxTypeVoixNum", "UChxTypeVoixNum"})
            store(name, QStringLiteral("Alterne"));
        QStringList said;
        // Says one number, records which file was played, ends it, then waits for the entry to
        // come back.
        auto sayOne = [&](DrawWindow &w, int n) {
            type(w, n);
            QVERIFY(m_clock->advanceUntil([&] { return m_sound.isPlaying(); }, 500));
            said << tail(m_sound.played.last());
            m_sound.end();
            QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 500));
        };
        {
            TfrmTirage lotto;
            open(lotto);
            sayOne(lotto, 5);
        }
        {
            TfrmAAETirage bingo;
            open(bingo);
            sayOne(bingo, 6);
        }
        TfrmTirage lotto;
        open(lotto);
        sayOne(lotto, 8);
        QCOMPARE(said, (QStringList{"Masculins/05.wav", "Feminins/06.wav", "Masculins/08.wav"}));
    }

    void englishJoinsTheParts()
    {
        RecordingNotifier notes;
        // English plays 41 as two files in a row.
        setLanguageCode(QStringLiteral("Eng"));
        store("LectNm", QStringLiteral("O"));
        store("AnimCpt", QStringLiteral("N"));
        TfrmTirage w;
        open(w);
        QVERIFY(!w.sSpeedButton1->isVisibleTo(&w)); // the dialog is French only
        type(w, 41);
        QVERIFY(m_clock->advanceUntil([&] { return m_sound.isPlaying(); }, 500));
        QCOMPARE(m_sound.played.last().section(u'/', -2), QStringLiteral("Sons/40.wav"));
        m_sound.end();
        QVERIFY(m_clock->advanceUntil([&] { return m_sound.isPlaying(); }, 500));
        QCOMPARE(m_sound.played.last().section(u'/', -2), QStringLiteral("Sons/01.wav"));
        // The entry stays disabled between the two parts.
        QVERIFY(!w.entryEnabled());
        m_sound.end();
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 500));
        // The quick chooser lists the English counter sounds.
        w.sSpeedButton3->click();
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("by default.wav"));
        // Restores French for this test's own remaining steps; init() sets it again before the
        // next test.
        setLanguageCode(QStringLiteral("Frc"));
    }

    void nothingSaidWhenSwitchedOff()
    {
        RecordingNotifier notes;
        store("LectNm", QStringLiteral("N"));
        store("AnimCpt", QStringLiteral("N"));
        store("ChxTypeVoixNum", QStringLiteral("Alterne"));
        TfrmTirage w;
        open(w);
        type(w, 9);
        QVERIFY(w.entryEnabled());
        QVERIFY(m_sound.played.isEmpty());
        // Nothing said means the alternation is not used up.
        QCOMPARE(sharedValues().ALT_SON_VX, 1);

        // Nor while a rejected random number is taken back.
        store("LectNm", QStringLiteral("O"));
        StepQueue steps;
        DrawSounds sounds(GameKind::Lotto, &m_sound);
        // With oklectrdm cleared, queueVoice queues nothing and returns false, even though LectNm
        // is now "O".
        sounds.oklectrdm = false;
        QVERIFY(!sounds.queueVoice(steps, 10));
        QVERIFY(steps.isIdle());
        QCOMPARE(sharedValues().ALT_SON_VX, 1);
    }

    void outOfRangeAndMissingRecordings()
    {
        RecordingNotifier notes;
        store("LectNm", QStringLiteral("O"));
        StepQueue steps;
        DrawSounds sounds(GameKind::Lotto, &m_sound);
        // Number 0 is refused straight away and its message goes to the notifier.
        QVERIFY(!sounds.queueVoice(steps, 0));
        QCOMPARE(notes.texts(), QStringList{"erreur: code exclus de la fontion"});

        // A missing recording: the platform's alert, and no wait.
        QTemporaryDir empty;
        // An empty program folder means no recording exists. The step is still queued, but it
        // finishes within 50 ms.
        setProgramDirOverride(empty.path());
        QVERIFY(sounds.queueVoice(steps, 33));
        QVERIFY(m_clock->advanceUntil([&] { return steps.isIdle(); }, 50));
        QCOMPARE(m_sound.alerts, 1);
        QVERIFY(m_sound.played.isEmpty());
    }

    void noAudioOutputNeverDelaysTheDraw()
    {
        RecordingNotifier notes;
        store("LectNm", QStringLiteral("O"));
        store("AnimCpt", QStringLiteral("N"));
        // The player reports that there is no output device.
        m_sound.audioOutput = false;
        TfrmTirage w;
        open(w);
        QVERIFY(w.LblNoAudio->isVisibleTo(&w));
        QCOMPARE(w.LblNoAudio->text(),
                 QStringLiteral("Aucune sortie audio : les sons ne sont pas joués."));
        type(w, 4);
        // Each entry comes back within 20 ms of fake time, so both numbers get drawn.
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 20, 1));
        type(w, 5);
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 20, 1));
        QCOMPARE(w.engine().drawnCount(), 2);
        QVERIFY(notes.seen().isEmpty());
    }

    void aPlayerThatNeverEndsIsCapped()
    {
        RecordingNotifier notes;
        store("LectNm", QStringLiteral("O"));
        store("AnimCpt", QStringLiteral("N"));
        TfrmTirage w;
        open(w);
        type(w, 4);
        // The test never calls end(), so 200 ms is not enough for the entry to return.
        QVERIFY(!m_clock->advanceUntil([&] { return w.entryEnabled(); }, 200));
        // The recording's own length plus the margin, and never more.
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 4000));
    }

    void resetAndCloseSilenceEverything()
    {
        RecordingNotifier notes;
        store("LectNm", QStringLiteral("O"));
        store("AnimCpt", QStringLiteral("O"));
        store("SonTirNm", QStringLiteral("O"));
        auto *w = new TfrmTirage;
        open(*w);
        type(*w, 7);
        QVERIFY(m_sound.isPlaying()); // the counter sound
        // Deleting the window stops the looping counter sound and drops the queued voice.
        delete w;
        QVERIFY(!m_sound.isPlaying());
        m_clock->advance(5000);
        // Only the counter sound was played, even 5 s later.
        QCOMPARE(m_sound.played.size(), 1); // nothing said after the window went
    }

    // --- Choosing the sounds ----------------------------------------------------------

    void bingoDialogChangesOnlyBingoValues()
    {
        RecordingNotifier notes;
        store("InfoSon", QStringLiteral("Roulement.wav"));
        store("ChxTypeVoixNum", QStringLiteral("Fem"));
        TfrmAAETirage w;
        open(w);
        // The bingo window has the dialog button, but no quick chooser (sSpeedButton3 is null).
        QVERIFY(w.sSpeedButton1->isVisibleTo(&w));
        QCOMPARE(w.sSpeedButton1->text(), QStringLiteral("<)"));
        QVERIFY(!w.sSpeedButton3);
        bool seen = false;
        // Stands in for the user: checks the dialog's first state, picks a voice and a sound, then
        // confirms.
        w.setSoundDialogHook([&](TFrmSon &d) {
            d.show();
            seen = true;
            QCOMPARE(d.OrigineDde, QStringLiteral("BNG"));
            QCOMPARE(d.size(), QSize(519, 232));
            QCOMPARE(d.windowTitle(), QStringLiteral("Effets sons - Type de voix ..."));
            QCOMPARE(d.sGroupBox1->title(), QStringLiteral("Effet son du compteur ..."));
            QCOMPARE(d.BtnDemoSon->text(), QStringLiteral("Tester"));
            QVERIFY(d.RbtnVoixMasculine->isChecked()); // nothing stored for bingo
            QCOMPARE(d.CbxChoixEffSon->currentText(), QStringLiteral("par defaut.wav"));
            // The counter list leaves out the numbered voice files.
            QVERIFY(!itemsOf(d.CbxChoixEffSon).contains(QStringLiteral("07.wav")));
            QVERIFY(itemsOf(d.CbxChoixEffSon).contains(QStringLiteral("Pup.wav")));
            QVERIFY(stored("UInfoSon").isEmpty()); // nothing written by showing
            d.RbtnVoixAlterne->click();
            const int roll = d.CbxChoixEffSon->findText(QStringLiteral("Carillon.wav"));
            QVERIFY(roll >= 0);
            d.CbxChoixEffSon->setCurrentIndex(roll);
            // setCurrentIndex does not emit activated, so the test emits it as a user's pick
            // would.
            emit d.CbxChoixEffSon->activated(roll);
            // Typing picks nothing.
            QTest::keyClicks(d.CbxChoixEffSon, QStringLiteral("par"));
            QCOMPARE(d.CbxChoixEffSon->currentText(), QStringLiteral("Carillon.wav"));
            d.BtnOk->click();
        });
        w.sSpeedButton1Click();
        QVERIFY(seen);
        // Only the U-prefixed bingo values change; the lotto values keep what was stored before.
        QCOMPARE(stored("UChxTypeVoixNum"), QStringLiteral("Alterne"));
        QCOMPARE(stored("UInfoSon"), QStringLiteral("Carillon.wav"));
        QCOMPARE(stored("ChxTypeVoixNum"), QStringLiteral("Fem"));
        QCOMPARE(stored("InfoSon"), QStringLiteral("Roulement.wav"));
        // The window's own list follows the choice.
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Carillon.wav"));
    }

    void storedSoundThatIsGone()
    {
        RecordingNotifier notes;
        store("InfoSon", QStringLiteral("Disparu.wav"));
        TFrmSon d(nullptr, &m_sound);
        d.show();
        // A stored name that is missing selects index 0, and showing the dialog leaves the stored
        // value untouched.
        QCOMPARE(d.CbxChoixEffSon->currentIndex(), 0);
        QCOMPARE(stored("InfoSon"), QStringLiteral("Disparu.wav"));
        QVERIFY(d.RbtnVoixMasculine->isChecked());
        QVERIFY(stored("ChxTypeVoixNum").isEmpty());
    }

    void tryHoldsTheDialogUntilTheEnd()
    {
        RecordingNotifier notes;
        TFrmSon d(nullptr, &m_sound);
        d.show();
        // The demo disables the dialog until the player ends.
        d.BtnDemoSonClick();
        QCOMPARE(m_sound.played.size(), 1);
        QVERIFY(m_sound.played[0].endsWith(QStringLiteral("/Sons/par defaut.wav")));
        QVERIFY(!d.isEnabled());
        // Rejecting the dialog while the demo plays does not close it.
        static_cast<QDialog &>(d).reject(); // Escape waits too
        QVERIFY(d.isVisible());
        m_sound.end();
        QVERIFY(d.isEnabled());
        // A player that never tells is capped.
        d.BtnDemoSonClick();
        QVERIFY(!d.isEnabled());
        // The demo is cut off within 3 s of fake time, and the player is stopped.
        QVERIFY(m_clock->advanceUntil([&] { return d.isEnabled(); }, 3000));
        QVERIFY(!m_sound.isPlaying());
        // No output: nothing starts, nothing is waited for.
        m_sound.audioOutput = false;
        d.BtnDemoSonClick();
        QVERIFY(d.isEnabled());
    }

    void listingNeedsTheDataFolders()
    {
        RecordingNotifier notes;
        // With no data folder stored, the list stays empty and exactly one notice is shown.
        SuppressionValeurRegistre(QStringLiteral("LocaAppCart"));
        TFrmSon d(nullptr, &m_sound);
        d.show();
        QCOMPARE(d.CbxChoixEffSon->count(), 0);
        QCOMPARE(notes.texts(), QStringList{Lgn(329)});
    }

    void lottoQuickChooser()
    {
        RecordingNotifier notes;
        // Counter sound off, so the window starts with RadioButton2 checked.
        store("SonTirNm", QStringLiteral("N"));
        TfrmTirage w;
        open(w);
        QVERIFY(w.RadioButton2->isChecked());
        QCOMPARE(w.sSpeedButton1->text(), QStringLiteral("<))"));
        QVERIFY(!w.ComboBox1->isVisibleTo(&w));
        // Opening the quick chooser swaps the radio buttons and the dialog button for the list and
        // its close button, and switches the counter sound on.
        w.sSpeedButton3->click();
        QVERIFY(w.ComboBox1->isVisibleTo(&w));
        QVERIFY(w.SpeedButton1->isVisibleTo(&w));
        QVERIFY(!w.RadioButton1->isVisibleTo(&w));
        QVERIFY(!w.sSpeedButton1->isVisibleTo(&w));
        QCOMPARE(w.GroupTirageNumero->title(), Lgn(465));
        QCOMPARE(stored("SonTirNm"), QStringLiteral("O"));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("par defaut.wav"));
        QVERIFY(stored("InfoSon").isEmpty());
        const int i = w.ComboBox1->findText(QStringLiteral("Roulement.wav"));
        w.ComboBox1->setCurrentIndex(i);
        // The pick is stored as soon as it is activated, with no confirm step.
        emit w.ComboBox1->activated(i);
        QCOMPARE(stored("InfoSon"), QStringLiteral("Roulement.wav"));
        // Closing the chooser brings back the original controls and title.
        w.SpeedButton1->click();
        QVERIFY(!w.ComboBox1->isVisibleTo(&w));
        QVERIFY(w.RadioButton1->isVisibleTo(&w));
        QVERIFY(w.sSpeedButton1->isVisibleTo(&w));
        QCOMPARE(w.GroupTirageNumero->title(), Lgn(464));
    }

    // --- The files made at build time ---------------------------------------------------

    void generatedSoundsAreThere()
    {
        // Reads the real program folder, because cleanup() has cleared any override.
        const QString dir = programDir();
        QStringList files;
        for (int n = 1; n <= 90; ++n) {
            const QString name = QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
            files << QStringLiteral("Sons/Masculins/") + name
                  << QStringLiteral("Sons/Feminins/") + name;
            // The Sons folder itself holds only 1 to 20 and the tens, which are the parts
            // englishComposedNumbers needs.
            if (n <= 20 || n % 10 == 0)
                files << QStringLiteral("Sons/") + name;
        }
        files << "Sons/par defaut.wav"
              << "SonsEng/by default.wav"
              << "Sons/Pup.wav";
        for (const QString &f : files) {
            const qint64 ms = wavDurationMs(dir + u'/' + f);
            // Each file must last more than 50 ms and less than 5 s; a length of -1 from a bad
            // header fails here.
            QVERIFY2(ms > 50 && ms < 5000, qPrintable(f));
        }
        QVERIFY(QFileInfo(dir + QStringLiteral("/Sons/README")).isFile());
        // At least three counter sounds each for French and for English.
        QVERIFY(counterSoundFiles(dir + QStringLiteral("/Sons")).size() >= 3);
        QVERIFY(counterSoundFiles(dir + QStringLiteral("/SonsEng")).size() >= 3);
    }

    // Each voice file says its own number: its shape over time (loudness and
    // brightness) is closer to the same voice saying that number alone than
    // to the voice saying either neighbour, and about as long. A cut shifted
    // by one number, or two files swapped, fails.
    void voiceFilesSayTheirNumber()
    {
        // Needs espeak-ng on the path; without it the test is skipped, not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
            QSKIP("espeak-ng is not installed");
        QList<int> english;
        for (int n = 1; n <= 90; ++n)
            if (n <= 20 || n % 10 == 0)
                english << n;
        QList<int> all;
        for (int n = 1; n <= 90; ++n)
            all << n;
        struct Voice {
            const char *folder, *voice;
            QList<int> numbers;
        };
        // espeak-ng voice names per folder. English covers only the numbers that have a file of
        // their own.
        for (const Voice &v :
             {Voice{"Sons/Masculins", "fr+m3", all}, Voice{"Sons/Feminins", "fr+f3", all},
              Voice{"Sons", "en", english}}) {
            const QHash<int, Shape> alone = saidAlone(QString::fromLatin1(v.voice), v.numbers);
            for (qsizetype i = 0; i < v.numbers.size(); ++i) {
                const int n = v.numbers[i];
                const QString file = QStringLiteral("%1/%2/%3.wav")
                                         .arg(programDir(), QString::fromLatin1(v.folder))
                                         .arg(n, 2, 10, QLatin1Char('0'));
                const Shape said = shapeOf(readSpeech(vqtest::fileBytes(file)));
                const QString what =
                    QStringLiteral("%1 %2").arg(QString::fromLatin1(v.folder)).arg(n);
                // Own likeness must exceed 0.9, and the frame count must be within 0.8 to 1.25 of
                // the reference.
                const double own = likeness(said, alone[n]);
                QVERIFY2(own > 0.9, qPrintable(what));
                const double length = double(said.energy.size()) / alone[n].energy.size();
                QVERIFY2(length > 0.8 && length < 1.25, qPrintable(what));
                // Neighbours are adjacent list entries, so for English 20 is compared with 19 and
                // 30.
                for (qsizetype j : {i - 1, i + 1})
                    if (j >= 0 && j < v.numbers.size())
                        QVERIFY2(own > likeness(said, alone[v.numbers[j]]),
                                 qPrintable(what + QStringLiteral(" sounds like ")
                                            + QString::number(v.numbers[j])));
            }
        }
    }

    void wavLengthFromItsHeader()
    {
        QTemporaryDir dir;
        // A header whose data chunk comes before any fmt chunk.
        const QString bad = dir.path() + QStringLiteral("/bad.wav");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF\x10\0\0\0WAVEdata\xff\xff\xff\xff", 20);
        f.close();
        QCOMPARE(wavDurationMs(bad), -1); // data before its format
        // A file that does not exist also gives -1.
        QCOMPARE(wavDurationMs(dir.path() + QStringLiteral("/none.wav")), -1);
        // The shipped Pup.wav reads as longer than half a second.
        QVERIFY(wavDurationMs(programDir() + QStringLiteral("/Sons/Pup.wav")) > 500);
    }
};

VQ_TEST_MAIN(TestDrawSounds)
#include "test_draw_sounds.moc"

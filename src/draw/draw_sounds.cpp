/*
 * Turns a drawn number into the voice files that say it, picks the counter sound looped while a
 * number is revealed, and lists the sound files a folder offers. The free functions take the
 * stored options, the language and the program folder as arguments; DrawSounds reads those for its
 * game kind and passes them in. queueVoice puts each planned file on a StepQueue as a play step
 * followed by a capped wait for the player to stop, so the voice follows whatever is already
 * queued. In the "Alterne" mode every call of FichierVoixNumero advances the caller's ALT_SON_VX.
 */
#include "draw/draw_sounds.h"

#include "draw/draw_options.h"
#include "draw/draw_sequence.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/message_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace draw {

namespace draw_sounds {

// Shown in place of the voice for a number outside 1 to 90.
const char *const kOutOfRange = "erreur: code exclus de la fontion";
// Used when a recording's length can't be read; with the margin a voice step then waits at most
// 5000 ms.
constexpr int kUnknownLengthMs = 4000;

// Zero-padded to two digits: 7 gives "07.wav", 45 gives "45.wav".
QString twoDigits(int n)
{
    return QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
}

// The recordings the English numbers are joined from.
QList<int> composedBases()
{
    // 1 to 20, then 30 to 90 by tens: 27 bases in all.
    QList<int> bases;
    for (int n = 1; n <= 20; ++n)
        bases.append(n);
    for (int n = 30; n <= 90; n += 10)
        bases.append(n);
    return bases;
}

} // namespace draw_sounds

QString voiceValueName(const QString &TypeTir)
{
    return TypeTir == QLatin1String("LT") ? QStringLiteral("ChxTypeVoixNum")
                                          : QStringLiteral("UChxTypeVoixNum");
}

VoicePlan FichierVoixNumero(int Numero, const QString &storedVoice, int &ALT_SON_VX,
                            const QString &dir)
{
    // Nothing stored means the male voice.
    const QString voice = storedVoice.isEmpty() ? QStringLiteral("Masc") : storedVoice;
    const QString male = dir + QStringLiteral("/Sons/Masculins/");
    const QString female = dir + QStringLiteral("/Sons/Feminins/");
    // A value the program never writes would name no folder at all; it speaks
    // with the male voice rather than play a file of whatever folder is current.
    QString folder = male;
    if (voice == QLatin1String("Fem")) {
        folder = female;
    } else if (voice == QLatin1String("Alterne")) {
        // ALT_SON_VX 1 speaks male and sets 2; any other value speaks female and sets 1, so
        // successive calls alternate.
        if (ALT_SON_VX == 1) {
            ALT_SON_VX = 2;
        } else {
            folder = female;
            ALT_SON_VX = 1;
        }
    }
    VoicePlan plan;
    if (Numero >= 1 && Numero <= 90)
        plan.files << folder + draw_sounds::twoDigits(Numero);
    else
        plan.message = QString::fromLatin1(draw_sounds::kOutOfRange);
    return plan;
}

VoicePlan LectureNombreCompose(int Numero, const QString &dir,
                               const std::function<bool(const QString &)> &isFile)
{
    const QString folder = dir + QStringLiteral("/Sons/");
    VoicePlan plan;
    // The first missing base ends the check with an empty plan; only a missing "90.wav" is
    // reported, while any earlier gap says nothing.
    for (int base : draw_sounds::composedBases()) {
        if (!isFile(folder + draw_sounds::twoDigits(base))) {
            if (base == 90)
                plan.message = QStringLiteral("existe pas");
            return plan;
        }
    }
    if (Numero >= 1 && Numero <= 20) {
        plan.files << folder + draw_sounds::twoDigits(Numero);
    } else if (Numero >= 21 && Numero <= 90) {
        // 47 gives "40.wav" then "07.wav"; 30 gives "30.wav" alone, since a zero unit adds no
        // file.
        plan.files << folder + draw_sounds::twoDigits(Numero / 10 * 10);
        if (Numero % 10 != 0)
            plan.files << folder + draw_sounds::twoDigits(Numero % 10);
    } else {
        plan.message = QString::fromLatin1(draw_sounds::kOutOfRange);
    }
    return plan;
}

QString counterSoundFolder(const QString &language)
{
    return language == QLatin1String("Eng") ? QStringLiteral("SonsEng") : QStringLiteral("Sons");
}

QString defaultCounterSound(const QString &language)
{
    return language == QLatin1String("Eng") ? QStringLiteral("by default.wav")
                                            : QStringLiteral("par defaut.wav");
}

bool isPlainSoundName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QLatin1String(".."));
}

QString counterSoundFile(const QString &AnimCpt, const QString &SonTirNm, const QString &InfoSon,
                         const QString &language, const QString &dir)
{
    if (AnimCpt != QLatin1String("O") || SonTirNm != QLatin1String("O"))
        return {};
    // A stored name that is empty or could leave the folder falls back to the default sound.
    const QString name = isPlainSoundName(InfoSon) ? InfoSon : defaultCounterSound(language);
    const QString file = dir + u'/' + counterSoundFolder(language) + u'/' + name;
    return QFileInfo(file).isFile() ? file : QString();
}

QStringList counterSoundFiles(const QString &folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // Six characters is exactly "NN.wav", so the numbered voice files are left out.
        if (name.endsWith(QLatin1String(".wav"), Qt::CaseSensitive) && name.size() > 6)
            names << name;
    }
    // The folder's own order is arbitrary here: the list is sorted.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Case-insensitive order first; names equal in it ("a.wav", "A.wav") are ordered
        // case-sensitively so the result does not depend on the folder's order.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int selectedSoundIndex(const QStringList &items, const QString &stored, const QString &fallback)
{
    if (items.isEmpty())
        return -1;
    const QString wanted = stored.isEmpty() ? fallback : stored;
    // With duplicates the last match wins; no match selects the first item.
    const int last = int(items.lastIndexOf(wanted));
    return last >= 0 ? last : 0;
}

bool soundListingAllowed()
{
    if (!LectureRegistreTexte(QStringLiteral("LocaAppCart")).isEmpty())
        return true;
    MessageDlgTraduit(Lgn(0), Lgn(329), mtInformation, buttonSet({mbOK}), 0);
    return false;
}

DrawSounds::DrawSounds(GameKind kind, SoundPlayer *player) : m_kind(kind), m_player(player) {}

void DrawSounds::startCounterSound()
{
    if (!m_player)
        return;
    const QString file = counterSoundFile(
        readOption(m_kind, DrawOption::AnimCpt), readOption(m_kind, DrawOption::SonTirNm),
        readOption(m_kind, DrawOption::InfoSon), languageCode(), programDir());
    if (!file.isEmpty())
        m_player->playLooped(file);
}

void DrawSounds::stopAll()
{
    if (m_player)
        m_player->stop();
}

VoicePlan DrawSounds::voicePlan(int number) const
{
    if (languageCode() == QLatin1String("Eng"))
        return LectureNombreCompose(number, programDir(),
                                    [](const QString &f) { return QFileInfo(f).isFile(); });
    // Every game kind other than bingo reads the lotto voice value.
    const QString code = m_kind == GameKind::Bingo ? QStringLiteral("BNG") : QStringLiteral("LT");
    return FichierVoixNumero(number, LectureRegistreTexte(voiceValueName(code)),
                             sharedValues().ALT_SON_VX, programDir());
}

bool DrawSounds::queueVoice(StepQueue &steps, int number)
{
    // Nothing is said unless reading numbers is "O" and the number is not being taken back.
    if (readOption(m_kind, DrawOption::LectNm) != QLatin1String("O") || !oklectrdm)
        return false;
    const VoicePlan plan = voicePlan(number);
    // The message is shown even though no file will play.
    if (!plan.message.isEmpty())
        notices::shortNotice(plan.message);
    if (plan.files.isEmpty() || !m_player)
        return false;
    for (const QString &file : plan.files) {
        steps.add(0, [this, file] {
            if (!m_player)
                return;
            // A missing recording gives the platform's alert in its place.
            if (!QFileInfo(file).isFile()) {
                m_player->alertSound();
                return;
            }
            m_player->play(file); // what did not start is not waited for
        });
        // Measured at queue time: a 2300 ms file waits at most 3300 ms; an unreadable length waits
        // 5000 ms.
        const qint64 length = wavDurationMs(file);
        steps.addWaitForSound(m_player, int(length < 0 ? draw_sounds::kUnknownLengthMs : length)
                                            + kVoiceWaitMarginMs);
    }
    return true;
}

QString DrawSounds::noOutputNote() const
{
    // Empty both when there is no player at all and when the player has an output.
    if (!m_player || m_player->hasOutput())
        return {};
    return QStringLiteral("Aucune sortie audio : les sons ne sont pas joués.");
}

} // namespace draw

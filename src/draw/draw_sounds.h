#pragma once

#include "draw/draw_profile.h"

#include <QString>
#include <QStringList>

#include <functional>

class SoundPlayer;

namespace draw {

class StepQueue;

// --- Spoken numbers -------------------------------------------------------------

// What saying one number takes: the files to play in turn, or a plain message
// to show in their place.
struct VoicePlan {
    QStringList files;
    QString message;
};

// The stored voice choice of a draw window: "LT" gives ChxTypeVoixNum, any
// other code ("BNG") UChxTypeVoixNum.
QString voiceValueName(const QString &TypeTir);

// A number said by its own recording, by the voice `storedVoice` names ("Masc",
// "Fem", "Alterne"; anything else the male voice). `ALT_SON_VX` is the voice
// due next in the "Alterne" mode (1 male, 2 female); it advances here, and
// before the range check, as it always has. `dir`: the program's folder.
VoicePlan FichierVoixNumero(int Numero, const QString &storedVoice, int &ALT_SON_VX,
                            const QString &dir);

// A number said in English by joining the recordings of its tens and units
// (21: "20.wav" then "01.wav"). Nothing is said unless all 27 recordings are
// there; the missing ninety alone says "existe pas".
VoicePlan LectureNombreCompose(int Numero, const QString &dir,
                               const std::function<bool(const QString &)> &isFile);

// --- Counter sounds --------------------------------------------------------------

// The counter-sound folder of the language ("Sons" or, in English, "SonsEng")
// and its default sound (SndFile_Def).
QString counterSoundFolder(const QString &language);
QString defaultCounterSound(const QString &language);

// A stored sound name that could leave the folder (a separator, "..") is taken
// as no name at all.
bool isPlainSoundName(const QString &name);

// The counter sound to loop during the animation, or empty when none plays:
// the animation and the sound option are both "O" and the file (the stored
// name, else the default) is there.
QString counterSoundFile(const QString &AnimCpt, const QString &SonTirNm, const QString &InfoSon,
                         const QString &language, const QString &dir);

// The counter sounds a folder offers: files ending exactly in ".wav" whose
// name is longer than 6 characters (which leaves out "01.wav" to "90.wav"),
// sorted by name without regard to case.
QStringList counterSoundFiles(const QString &folder);

// The item a list of sounds shows selected: the last item equal to the stored
// name, else to `fallback` when nothing is stored; the first item when none
// matches; -1 for an empty list.
int selectedSoundIndex(const QStringList &items, const QString &stored, const QString &fallback);

// Message 329 when the program's data folders were never set up (the lists
// are then left as they are); true when listing may go on.
bool soundListingAllowed();

// --- The sounds of a draw window ---------------------------------------------------

// Plays the sounds of one draw window: the counter sound looped while a number
// is revealed, then the number said aloud. Waits are steps of the window's
// queue, never a blocking call, and each is capped so that a player that never
// reports an end can't hold the draw.
class DrawSounds {
public:
    DrawSounds(GameKind kind, SoundPlayer *player);

    void setPlayer(SoundPlayer *player) { m_player = player; }
    SoundPlayer *player() const { return m_player; }

    // False while a rejected random number is taken back: nothing is said.
    bool oklectrdm = true;

    // First half of the display: loops the counter sound when the options say so.
    void startCounterSound();
    // Silences everything at once.
    void stopAll();
    // Queues the number said aloud on `steps` (each file, then a wait for its
    // end); false when nothing is to be said.
    bool queueVoice(StepQueue &steps, int number);

    // The note the window shows once when nothing can be heard; empty while
    // there is an output.
    QString noOutputNote() const;

private:
    VoicePlan voicePlan(int number) const;

    GameKind m_kind;
    SoundPlayer *m_player;
};

// Longest wait for one spoken file beyond its own length.
inline constexpr int kVoiceWaitMarginMs = 1000;

} // namespace draw

#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class ProfileIni;
class QWidget;

namespace draw {

// The partner logos of a game: one INI file per game (its name from
// IniLogoJeuName) in the logo INI folder, recording for each of eight screens
// six picture slots, and a folder of private copies of the inserted pictures.
// One store serves each window that carries logos.

inline constexpr int kLogoScreens = 8;
inline constexpr int kLogoSlots = 6;

// "LT_PM_NR", "LT_PM_AL", "LT_SC_NR", "LT_SC_AL", "BG_PM_NR", "BG_PM_AL",
// "BG_SC_NR", "BG_SC_AL", in this order.
const QStringList &logoScreenIds();
// 1..8 for a screen id, 0 for anything else.
int NomEltVersId(const QString &NomPosElt);
// The first "[A-Z]{2}_[A-Z]{2}_[A-Z]{2}" in the text, or empty.
QString RegexElement(const QString &StrChaine);
// Size in bytes; 0 when the file does not exist.
qint64 FileSize(const QString &FileName);
// The copy's name: year month day hour minute second, no zero padding, then
// the extension as chosen (with its dot): 7 Jan 2025 09:05:03, ".png" ->
// "202517953.png".
QString logoCopyName(const QDateTime &at, const QString &extensionWithDot);
// Pictures of this size or more are refused.
inline constexpr qint64 kLogoPictureLimit = 3100000;

// One slot of a screen, its eleven values cut to their lengths.
struct TEltBloc {
    QString Name, Height, Left, Top, Width, CFich, NFich, Index, Ext, Actif, Tag;
};

class PartnerLogoStore {
public:
    // Which window it serves: the message boxes differ.
    enum class Host { DrawWindow, SecondScreen };
    explicit PartnerLogoStore(Host host);

    // Folders (ending in "/") and the game's INI file name.
    QString Chem_INI, Fich_INI, Chem_PICP;
    // Fills Chem_INI and Chem_PICP from the data folders.
    void setDefaultFolders();

    std::array<TEltBloc, kLogoSlots> TabEltBloc;
    QString NomAttente_Fich;
    // The scratch picture (ImageBs): the last chosen picture, full size.
    QImage ImageBs;

    bool iniExists() const;
    QString iniPath() const; // Chem_INI + Fich_INI

    void CreerIniOriginal(const QString &NomJeu);
    void LectureBlocFileL(const QString &NomBloc, const QString &NomJeu);
    void EcritureLigneFileL(const QString &NomBlocElt, int IdxEltBloc, const QString &ElementEc,
                            const QString &ValeurEc);
    // Several values of one screen's slots in one read and one save (the
    // same file as one EcritureLigneFileL per value), so a file that can't be
    // written shows one error, not one per value. False when the file could
    // not be read or saved; values of a key or slot that is not ours are
    // skipped.
    struct SlotValue {
        int slot;
        QString key, value;
    };
    bool writeSlotValues(const QString &NomBlocElt, const QList<SlotValue> &values);
    // One key of section "Global" (the grid keys "Gr_" + screen); false,
    // with the logo file's error shown, when it could not be read or saved.
    bool writeGlobalValue(const QString &key, const QString &value, QWidget *parent = nullptr);
    QString LectureIniFileL(const QString &NomCat, const QString &NomElt) const;
    // The first free slot, -1 when all six are used or the file is missing.
    int Next_Dispo(const QString &NomPosElt);
    // Lets the user choose a picture, copies it into Chem_PICP, loads it into
    // ImageBs and sets NomAttente_Fich (empty when cancelled or refused).
    void Selection_Fichier(QWidget *parent);

    // Test seams: the picture chooser (returns a path or empty) and the time.
    using PictureChooser = std::function<QString(QWidget *parent, const QString &filter)>;
    static void setPictureChooser(PictureChooser chooser); // empty: the picture file dialog
    static void setNow(std::function<QDateTime()> now);    // empty: the real time

private:
    QString noticeTitle() const;
    // The host's information box.
    void inform(const QString &text, QWidget *parent = nullptr) const;
    // Read or save the logo file; a failure is shown and answers false.
    bool loadIni(ProfileIni &ini, QWidget *parent = nullptr) const;
    bool saveIni(ProfileIni &ini, QWidget *parent = nullptr) const;
    // One key of a slot section into `ini` and the slot table; false for a key,
    // screen or slot that is not one of ours.
    bool setSlotValue(ProfileIni &ini, const QString &screen, int slot, const QString &key,
                      const QString &value);

    Host m_host;
};

} // namespace draw

#pragma once

#include "platform/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The poster file: one 1860-byte record (`TAffiche`) of 71 counted texts in a
// file of its own in the poster folder. While a poster is edited the same
// values live in a string list (`ValSl`), which the previews and the painters
// read by slot number.
namespace poster {

inline constexpr int kRecordSize = 1860;
inline constexpr int kSlotCount = 71;
inline constexpr int kValSlSize = 101; // entries 71 to 100 stay "dispo"

// Slot numbers of the record (and of `ValSl`).
enum Slot : int {
    NM_BDD = 0,
    LH1 = 1,
    LH2 = 2,
    LHCBXCL = 3,
    LHCBXFT = 4,
    LHTT = 5,
    LHTG = 6,
    LT1 = 13,
    LT2 = 14,
    LTCBXCL = 15,
    LTCBXFT = 16,
    LTTT = 17,
    LTTG = 18,
    LM1 = 25,
    LM8 = 32,
    LM9 = 33,
    LMCBXCL = 34,
    LMCBXFT = 35,
    LMTT = 36,
    LMTG = 37,
    TDAFF = 44,
    TDPOS = 45,
    TD1 = 46,
    TD2 = 47,
    TD3 = 48,
    TDCBXCL = 49,
    TDCBXFT = 50,
    TDCTT = 51,
    TDTG = 52,
    LB1 = 59,
    LB2 = 60,
    LBCBXCL = 61,
    LBCBXFT = 62,
    LBTT = 63,
    LBTG = 64,
    LBDIV1 = 69, // the poster size: "petite" or "grande"
    LBDIV2 = 70,
};

const RecordLayout &TAffiche();

// The record of values 0 to 70 (missing entries are empty): zeroed, each text
// cut to its width.
QByteArray encodePoster(const QStringList &values);
// The 71 values of a record; a short record is read as zero-padded.
QStringList decodePoster(const QByteArray &record);

// `ValSl` as the window opens: 101 entries "dispo".
QStringList freshValSl();
// `ValSlO` as the window opens: the 71 slot markers "x LH1 X"... then 101
// entries "dispo".
QStringList freshValSlO();

// The values the designer never fills are set empty, slot 51 to "9" and slot
// 63 to "18".
void setFixedSlots(QStringList &values);

// The poster folder, absolute, without a trailing separator.
QString posterFolder();
// A typed poster name as a file name: trimmed, cleaned, with ".dat".
QString posterFileName(const QString &typedName);
// The poster name of a listed file name: its last four characters (".dat")
// cut, trimmed and cleaned.
QString posterNameOfEntry(const QString &entry);

// The file names (with ".dat") of the poster folder, in the file system's
// order; false when the folder does not exist.
bool listPosterFiles(QStringList *names);
// True when `entry` is exactly a listed poster file.
bool isListedPoster(const QString &entry);

enum class PosterIo { Ok, FolderMissing, FileMissing, AlreadyExists, Damaged, Failed };

// Creates the empty file of a typed name (`CreateTblTbl`): nothing when the
// folder is missing or the file exists.
PosterIo createPosterFile(const QString &typedName, QString *error = nullptr);
// Writes the values as record 0 of an existing file (`FinalisationBdd`), the
// whole file replaced at once.
PosterIo writePosterFile(const QString &typedName, const QStringList &values,
                         QString *error = nullptr);
// Reads record 0 (`ModifVerTxt`) into the 71 values. A file shorter than one
// record is damaged.
PosterIo readPosterFile(const QString &typedName, QStringList *values, QString *error = nullptr);

// The sample poster's sixteen texts in the current language, in the order
// ZLH1, ZLH2, ZLT1, ZLT2, ZLM1 to ZLM8, ZTD1, ZTD2, ZLB1, ZLB2.
QStringList sampleTexts();
// The values of those sixteen texts, in the same order.
const QList<int> &textSlots();

} // namespace poster

#pragma once

#include <QString>
#include <QStringView>

class TCarte;

// The three tag records of a manual game exchanged between PCs for a merge:
// 11100 holds the identity of the installation that extracted the file, 11101
// its signature, 11102 the mark of a merge result. A tag lives in `InfA` and
// only in a record whose card line begins with its own number; the record
// keeps its state ("Z"), so a merge never copies it as a card.
//
// `mode` names the file as manualGamePath() does: "FsLt" a full path, any
// other value a game of the games folder.
namespace fusiontag {
inline constexpr int IdentityRecord = 11100;
inline constexpr int SignatureRecord = 11101;
inline constexpr int MergeRecord = 11102;
inline constexpr QStringView MergeMark = u"XT0TG";
// What RechercheCode102Fusion gives for a file whose record 11102 can't be read.
inline constexpr QStringView UnreadableMark = u"XT0TGA";
inline constexpr int IdentityLength = 70;
} // namespace fusiontag

// The SHA-256 digest of the text's Windows-1252 bytes as 64 upper-case hex
// digits; an empty text leaves `result` as it was.
void Getsha256(const QString &text, QString &result);
// The signature of an identity: Getsha256 of `STR_SLT_USR` followed by it.
QString fusionSignature(const QString &identity);

// Sets `InfA` of record `n` to `value` when its card line begins with n in
// five digits; true when it did.
bool setFusionTag(TCarte &record, int n, const QString &value);

// The tag of record 11100, 11101 or 11102 into `result` when the record holds
// its own number; a missing file or an untagged record leaves `result` as it
// was. False when the file exists but that record can't be read.
bool RechercheCode100Fusion(QStringView mode, const QString &NmFl, QString &result);
bool RechercheCode101Fusion(QStringView mode, const QString &NmFl, QString &result);
// As the others, but an unreadable record gives "XT0TGA".
void RechercheCode102Fusion(QStringView mode, const QString &NmFl, QString &result);

// Writes this installation's identity (its first 70 characters) into record
// 11100 and its signature into 11101, in place; false with the reason when
// the file can't be opened, read or written.
bool FinaliserExtractionFus(QStringView mode, const QString &NomFich, QString *error = nullptr);
// Writes "XT0TG" into record 11102 in place.
bool FinaliserTaggageFus(QStringView mode, const QString &NomFich, QString *error = nullptr);

/*
 * Reads and writes the merge tags kept in three fixed records of a manual game file, and computes
 * the signature that pairs with an identity. Every read or write first checks that the record's
 * card line begins with its own number in five digits, so a record that is not a tag record is
 * never changed. Reads treat a missing file as nothing to report. Writes go through writeTags,
 * which reads every target record before writing any and syncs the file before returning.
 */
#include "games/fusion_tags.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/manual_game_files.h"
#include "games/shared_routines.h"
#include "platform/win1252.h"
#include "shell/shared_values.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QList>

#include <initializer_list>
#include <utility>

namespace fusion_tags {
namespace {

// Compares against the number padded to five digits. The tag numbers already have five digits, so
// the prefix is the number itself.
bool holdsOwnNumber(const TCarte &record, int n)
{
    return record.text(TCarte::LgnCarte).startsWith(AddLeadingZeros(QString::number(n), 5));
}

// Returns true for an empty path, a missing file or an untagged record. Only an open or read
// failure on an existing file gives false. result is assigned only after a successful read of a
// tagged record.
bool readTag(QStringView mode, const QString &name, int n, QString &result)
{
    const QString path = manualGamePath(mode, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    GameFile file(path);
    if (!file.open(GameFile::Mode::Read))
        return false;
    const std::optional<TCarte> record = file.read(n);
    if (!record)
        return false;
    if (holdsOwnNumber(*record, n))
        result = record->text(TCarte::InfA);
    return true;
}

// Each pair is (record number, value). A record that fails the own-number check is read but
// neither changed nor written, and the call still returns true.
bool writeTags(QStringView mode, const QString &name,
               std::initializer_list<std::pair<int, QString>> tags, QString *error)
{
    GameFile file(manualGamePath(mode, name));
    const auto failed = [&file, error] {
        if (error)
            *error = file.errorString();
        return false;
    };
    if (!file.open(GameFile::Mode::ReadWrite))
        return failed();
    // Every record is read before the first write: a file too short for the
    // second tag keeps its first one as it was.
    QList<std::pair<int, TCarte>> changed;
    for (const auto &[n, value] : tags) {
        std::optional<TCarte> record = file.read(n);
        if (!record)
            return failed();
        if (setFusionTag(*record, n, value))
            changed.append({n, *record});
    }
    for (const auto &[n, record] : changed)
        if (!file.write(n, record))
            return failed();
    // A merge goes on to rely on the tags: they are on the disk first.
    if (!file.sync())
        return failed();
    return true;
}

} // namespace
} // namespace fusion_tags

using namespace fusion_tags;

// toHex gives lower-case digits; toUpper turns the 64-character result into upper case. If the
// encoding yields no bytes, result keeps its previous value.
void Getsha256(const QString &text, QString &result)
{
    const QByteArray bytes = win1252::encode(text);
    if (bytes.isEmpty())
        return;
    result = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

// out starts empty, so if the salted text encodes to no bytes the signature is an empty string.
QString fusionSignature(const QString &identity)
{
    QString out;
    Getsha256(sharedValues().STR_SLT_USR + identity, out);
    return out;
}

bool setFusionTag(TCarte &record, int n, const QString &value)
{
    if (!holdsOwnNumber(record, n))
        return false;
    record.setText(TCarte::InfA, value);
    return true;
}

bool RechercheCode100Fusion(QStringView mode, const QString &NmFl, QString &result)
{
    return readTag(mode, NmFl, fusiontag::IdentityRecord, result);
}

bool RechercheCode101Fusion(QStringView mode, const QString &NmFl, QString &result)
{
    return readTag(mode, NmFl, fusiontag::SignatureRecord, result);
}

// Unlike the other two readers, a read failure becomes UnreadableMark in result, so callers get a
// value instead of a status.
void RechercheCode102Fusion(QStringView mode, const QString &NmFl, QString &result)
{
    if (!readTag(mode, NmFl, fusiontag::MergeRecord, result))
        result = fusiontag::UnreadableMark.toString();
}

bool FinaliserExtractionFus(QStringView mode, const QString &NomFich, QString *error)
{
    // The identity is cut to IdentityLength before signing, so the signature written to 11101 is
    // computed from the exact text written to 11100.
    const QString identity = stationIdentity().left(fusiontag::IdentityLength);
    return writeTags(mode, NomFich,
                     {{fusiontag::IdentityRecord, identity},
                      {fusiontag::SignatureRecord, fusionSignature(identity)}},
                     error);
}

bool FinaliserTaggageFus(QStringView mode, const QString &NomFich, QString *error)
{
    return writeTags(mode, NomFich, {{fusiontag::MergeRecord, fusiontag::MergeMark.toString()}},
                     error);
}

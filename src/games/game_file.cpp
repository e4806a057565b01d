/*
 * Reads and rewrites a game file as fixed-size records through one QFile. open() checks that the
 * file exists and that its size lies between one record and MaxSize, then counts the whole
 * records. read() and write() seek to record n at n * TCarte::Size, and sync() pushes written
 * records to the disk. Every failure goes through fail(), which records an Error that
 * errorString() turns into text. lastCard, requiredRecords and isWhole judge the file by its
 * header record 0. The free functions find a state's own cards through a GameFile, or stream raw
 * records block by block without one.
 */
#include "games/game_file.h"

#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/system_reasons.h"

#include <QFileInfo>

#include <algorithm>

GameFile::GameFile(QString path) : m_path(std::move(path)), m_file(m_path) {}

GameFile::~GameFile()
{
    close();
}

// Clears both system error numbers so that a number kept from an earlier failure never shows in a
// later error's text; write() and sync() set theirs only after calling this.
bool GameFile::fail(Error e)
{
    m_error = e;
    m_syncFailure = 0;
    m_writeRefusal = 0;
    return false;
}

bool GameFile::open(Mode mode)
{
    // Reopening starts from a closed handle, so the record count and partial flag are always those
    // of this open.
    close();
    m_error = Error::None;
    const QFileInfo info(m_path);
    // A path naming a folder is reported as Missing too.
    if (!info.exists() || !info.isFile())
        return fail(Error::Missing);
    // Unbuffered: each in-place write reaches the file at once and its
    // byte count is the real one.
    const QIODevice::OpenMode flags =
        mode == Mode::Read ? QIODevice::ReadOnly : (QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!m_file.open(flags))
        return fail(Error::OpenFailed);
    // Records are only ever rewritten in place, so the size taken here holds
    // for as long as this handle stays open; asking the system again for each
    // record would cost a call per card.
    const qint64 size = m_file.size();
    if (size < TCarte::Size) {
        m_file.close();
        return fail(Error::TooShort);
    }
    // A file dropped into the games folder could be of any size: reading
    // it whole would take the machine's memory.
    if (size > MaxSize) {
        m_file.close();
        return fail(Error::TooLarge);
    }
    // For example, 1,729 bytes give 3 records (3 × 573 = 1,719) and 10 trailing bytes, so
    // m_partialRecord is true.
    m_records = size / TCarte::Size;
    m_partialRecord = size % TCarte::Size != 0;
    return true;
}

bool GameFile::openOrReport(Mode mode, const QString &title, const QString &text, QWidget *parent)
{
    if (open(mode))
        return true;
    notices::error(title, text, parent);
    return false;
}

void GameFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_records = 0;
    m_partialRecord = false;
}

qint64 GameFile::recordCount() const
{
    // A closed file reports no records, so the range checks in read() and write() reject every n.
    return m_file.isOpen() ? m_records : 0;
}

std::optional<TCarte> GameFile::read(qint64 n)
{
    if (!isOpen()) {
        fail(Error::NotOpen);
        return std::nullopt;
    }
    // n equal to the count is past the last record: for 3 records, valid n are 0, 1 and 2.
    if (n < 0 || n >= recordCount()) {
        fail(Error::OutOfRange);
        return std::nullopt;
    }
    if (!m_file.seek(n * TCarte::Size)) {
        fail(Error::ReadFailed);
        return std::nullopt;
    }
    const QByteArray bytes = m_file.read(TCarte::Size);
    if (bytes.size() != TCarte::Size) {
        fail(Error::ReadFailed);
        return std::nullopt;
    }
    m_error = Error::None;
    return TCarte(bytes);
}

bool GameFile::write(qint64 n, const TCarte &record)
{
    if (!isOpen())
        return fail(Error::NotOpen);
    if (!m_file.isWritable())
        return fail(Error::WriteFailed);
    if (n < 0 || n >= recordCount())
        return fail(Error::OutOfRange);
    if (!m_file.seek(n * TCarte::Size))
        return fail(Error::WriteFailed);
    // The refusal number is stored after fail(), which would otherwise clear it, so errorString()
    // can give the system's reason.
    if (const int refused = recordWriteRefusalOf(m_file.handle()); refused != 0) {
        fail(Error::WriteFailed);
        m_writeRefusal = refused;
        return false;
    }
    // Opened Unbuffered, the byte count returned here is what reached the file; a short count
    // fails the write.
    if (m_file.write(record.bytes()) != TCarte::Size || !m_file.flush())
        return fail(Error::WriteFailed);
    m_error = Error::None;
    return true;
}

bool GameFile::sync()
{
    if (!isOpen())
        return fail(Error::NotOpen);
    // The sync's error number is kept after fail() for the same reason as a write refusal.
    if (int code = 0; !syncDescriptor(m_file.handle(), m_path, &code)) {
        fail(Error::WriteFailed);
        m_syncFailure = code;
        return false;
    }
    m_error = Error::None;
    return true;
}

std::optional<QList<TCarte>> GameFile::readAll()
{
    if (!isOpen()) {
        fail(Error::NotOpen);
        return std::nullopt;
    }
    const qint64 count = recordCount();
    if (!m_file.seek(0)) {
        fail(Error::ReadFailed);
        return std::nullopt;
    }
    // One read covers all whole records and skips any partial tail; count is at most MaxRecords,
    // so this is at most 6,876,573 bytes.
    const QByteArray all = m_file.read(count * TCarte::Size);
    if (all.size() != count * TCarte::Size) {
        fail(Error::ReadFailed);
        return std::nullopt;
    }
    QList<TCarte> records;
    records.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        records.append(TCarte(QByteArray(all.constData() + i * TCarte::Size, TCarte::Size)));
    m_error = Error::None;
    return records;
}

qint64 GameFile::lastCard()
{
    const std::optional<TCarte> header = read(0);
    if (!header)
        return -1;
    bool ok = false;
    // With a capacity of " 50" and 30 records, this returns min(50, 29) = 29; a capacity that is
    // not a number also gives 29.
    const qint64 capacity = header->text(TCarte::Ville).trimmed().toLongLong(&ok);
    const qint64 last = recordCount() - 1;
    if (!ok || capacity < 0)
        return last;
    return std::min(capacity, last);
}

qint64 GameFile::requiredRecords(const TCarte &header)
{
    bool ok = false;
    const qint64 capacity = header.text(TCarte::Ville).trimmed().toLongLong(&ok);
    if (!ok || capacity < 0)
        return 1;
    // Records past the largest game can't be required of any file.
    qint64 required = std::min(capacity, MaxRecords) + 1;
    // Every automatic lotto game has its sheets after its cards; a header
    // that counts the cards alone leaves them out of its count. A manual
    // game's count is all there is: a game of the older format may count
    // 10,000 cards and hold no series.
    constexpr qint64 kCards = 10000, kSheetRecords = 200 * 6;
    // An automatic non-bingo game whose capacity is 10,000 needs 10,001 + 1,200 = 11,201 records;
    // a bingo or manual game with the same capacity needs only 10,001.
    if (capacity == kCards && header.text(TCarte::Tel) == gamekind::Automatic
        && header.text(TCarte::DispC) != gamekind::Bingo)
        required += kSheetRecords;
    return required;
}

bool GameFile::isWhole()
{
    const std::optional<TCarte> header = read(0);
    if (!header)
        return false;
    const qint64 required = requiredRecords(*header);
    if (recordCount() >= required && !m_partialRecord)
        return true;
    // Both counts leave out the header. With 500 records against 10,001 required, the text says
    // 499 of 10,000; the max() makes held equal required when only a partial record is wrong.
    m_cardsHeld = recordCount() - 1;
    m_cardsRequired = std::max(required, recordCount()) - 1;
    return fail(Error::CutShort);
}

std::optional<QString> GameFile::cutShortReason(const QString &path)
{
    GameFile file(path);
    // A header that can't be read leaves ReadFailed, not CutShort, so it yields nothing, as a
    // failed open does.
    if (!file.open(Mode::Read) || file.isWhole() || file.error() != Error::CutShort)
        return std::nullopt;
    return file.errorString();
}

QString GameFile::errorString() const
{
    // What the system said, after the program's own words.
    const auto withReason = [this](const QString &words) {
        // The system's reason follows the program's own words after " : ", and is left out when
        // the system gives none.
        const QString why = systemReasonOf(m_file);
        return why.isEmpty() ? words : words + QStringLiteral(" : ") + why;
    };
    switch (m_error) {
    case Error::None:
        return {};
    case Error::Missing:
        return missingFileReason(m_path);
    case Error::OpenFailed:
        return systemReasonOf(m_file, QStringLiteral("ouverture impossible"));
    case Error::TooShort:
        return QStringLiteral("fichier plus court qu'un enregistrement : il est endommagé");
    case Error::TooLarge:
        return QStringLiteral("fichier plus volumineux que tout jeu : il est endommagé");
    case Error::ReadFailed:
        return withReason(QStringLiteral("erreur de lecture"));
    case Error::WriteFailed:
        // fail() clears both numbers, so only the one set by the failing call is nonzero here.
        if (m_syncFailure != 0)
            return syncFailureText(m_path, m_syncFailure);
        if (m_writeRefusal != 0)
            return QStringLiteral("erreur d'écriture : ") + systemReason(m_writeRefusal);
        return withReason(QStringLiteral("erreur d'écriture"));
    case Error::OutOfRange:
        return QStringLiteral("carte absente du fichier du jeu");
    case Error::NotOpen:
        return QStringLiteral("fichier du jeu non ouvert");
    case Error::CutShort:
        // Held reaches required only when the record count met the requirement, so the partial
        // last record alone is at fault.
        if (m_cardsHeld >= m_cardsRequired)
            return QStringLiteral("le fichier « %1 » se termine par une carte incomplète : il est "
                                  "endommagé")
                .arg(QFileInfo(m_path).fileName());
        return QStringLiteral("le fichier « %1 » ne contient que %2 carte(s) sur les %3 qu'il "
                              "doit contenir : il est endommagé")
            .arg(QFileInfo(m_path).fileName())
            .arg(m_cardsHeld)
            .arg(m_cardsRequired);
    }
    return {};
}

std::optional<TCarte> GameFile::readHeader(const QString &path)
{
    GameFile file(path);
    if (!file.open(Mode::Read))
        return std::nullopt;
    // The local GameFile closes the file when it goes out of scope, after the header is read.
    return file.read(0);
}

std::optional<QString> ownCardIn(const TCarte &card, const QString &state, qint64 n)
{
    // For n = 7, Num must read "7", the state must match exactly, and LgnCarte must begin with
    // "00007". An empty state never matches.
    if (state.isEmpty() || card.text(TCarte::Num) != QString::number(n)
        || card.text(TCarte::EtatCarte) != state)
        return std::nullopt;
    const QString number = card.text(TCarte::LgnCarte).left(5);
    if (number != AddLeadingZeros(QString::number(n), 5))
        return std::nullopt;
    return number;
}

std::optional<QStringList> ownCardsInState(GameFile &file, const QString &state, qint64 last)
{
    QStringList out;
    // Record 0 is the header, so the scan starts at 1; a single failed read drops the whole list
    // rather than returning part of it.
    for (qint64 n = 1; n <= last; ++n) {
        const std::optional<TCarte> card = file.read(n);
        if (!card)
            return std::nullopt;
        if (const std::optional<QString> number = ownCardIn(*card, state, n))
            out << *number;
    }
    return out;
}

bool scanRawRecords(const QString &path, const std::function<bool(const char *record)> &visit)
{
    QFile file(path);
    // There is no lower bound here: an empty file visits nothing and returns true, and trailing
    // bytes of a partial record are never visited.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)
        || file.size() > GameFile::MaxSize)
        return false;
    // 1,024 records make a read of 586,752 bytes at most.
    constexpr qint64 kBlockRecords = 1024;
    const qint64 records = file.size() / TCarte::Size;
    for (qint64 first = 0; first < records; first += kBlockRecords) {
        const qint64 count = std::min(kBlockRecords, records - first);
        const QByteArray block = file.read(count * TCarte::Size);
        if (block.size() != count * TCarte::Size)
            return false;
        for (qint64 i = 0; i < count; ++i)
            if (!visit(block.constData() + i * TCarte::Size))
                return true;
    }
    return true;
}

std::string_view rawFieldText(const char *record, TCarte::Field field)
{
    const FieldSpec &spec = TCarte::layout().fields[field];
    // The field's first byte holds its length, capped at the field width: a length byte of 200 in
    // a field 30 wide gives 30 bytes. The view points into `record` and lasts only as long as that
    // buffer.
    const int length = std::min<int>(static_cast<unsigned char>(record[spec.offset]), spec.width);
    return {record + spec.offset + 1, std::size_t(length)};
}

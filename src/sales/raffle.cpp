/*
 * Keeps a raffle's two files under one file name: a model holding the ticket texts in
 * modelFolder(), and a series of fixed-size ticket records in seriesFolder(). createRaffle writes
 * the series before the model. removeLeftOverSeries sweeps away series that have no model and are
 * still exactly as created, so a stopped creation leaves no half raffle listed. TicketSeries reads
 * a series whole, capped at kSeriesRecords records, and finds tickets by state. newEdition takes
 * the first tickets not printed, and markPrinted rewrites their state in place, one record at a
 * time, then syncs the file.
 */
#include "sales/raffle.h"

#include "games/game_listing.h"
#include "games/quantity_field.h"
#include "games/shared_routines.h"
#include "platform/file_identity.h"
#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/system_reasons.h"
#include "printing/raffle_ticket_painter.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace raffle {

namespace {

// Where a ticket's fields stand, from the ticket record's own table.
const FieldSpec &ticketField(TTombolaBase::Field field)
{
    // The field enum indexes the record layout's field table.
    return TTombolaBase::layout().fields[std::size_t(field)];
}

// Ticket numbers are kept as five digits: 42 becomes "00042".
QString fiveDigits(int n)
{
    return AddLeadingZeros(QString::number(n), 5);
}

QString inFolder(const QString &folder, const QString &fileName)
{
    // An unset folder gives an empty path, which callers test as missing. Folder and name are
    // joined as they are, with no separator added.
    return folder.isEmpty() ? QString() : folder + fileName;
}

// When set, it is called between the two file writes of createRaffle. setCreationStepHook sets or
// clears it.
std::function<void()> g_creationStepHook;

// Whether the series holds no more than a new raffle's: nothing printed,
// nothing sold.
bool isUntouchedSeries(const QString &path, const QString &fileName)
{
    // The read is capped at a full series, so a larger or unreadable file never counts as
    // untouched. Equality with seriesBytes means every ticket is still blank and numbered as
    // created.
    QByteArray bytes;
    return readWholeFileCapped(path, qint64(kSeriesRecords) * TTombolaBase::Size, &bytes, nullptr)
               == CappedRead::Read
           && bytes == seriesBytes(fileName);
}

} // namespace

void setCreationStepHook(std::function<void()> hook)
{
    g_creationStepHook = std::move(hook);
}

int removeLeftOverSeries()
{
    const QString models = modelFolder();
    const QString folder = seriesFolder();
    // Without the models' folder no raffle is listed: nothing can be told apart.
    if (models.isEmpty() || folder.isEmpty() || !QFileInfo(models).isDir())
        return 0;
    int removed = 0;
    // Symbolic links are not listed, so only plain files in the series folder can be removed.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString series = seriesPath(name);
        // A series goes only when its model is absent and its bytes equal a fresh series. The
        // count is of files actually removed.
        if (!QFileInfo::exists(modelPath(name)) && isUntouchedSeries(series, name)
            && QFile::remove(series))
            ++removed;
    }
    return removed;
}

bool seriesMissing(const QString &fileName)
{
    const QString model = modelPath(fileName);
    const QString series = seriesPath(fileName);
    // True only when the model is a file and its series is not. An unset model folder gives false.
    return !model.isEmpty() && QFileInfo(model).isFile() && !QFileInfo(series).isFile();
}

QString modelFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_TMBLA_MD_SL);
}

QString seriesFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_TMBLA_BDD_SL);
}

QString modelPath(const QString &fileName)
{
    return inFolder(modelFolder(), fileName);
}

QString seriesPath(const QString &fileName)
{
    return inFolder(seriesFolder(), fileName);
}

std::optional<QStringList> listRaffles()
{
    const QString folder = modelFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    // No value tells a missing models' folder apart from an empty list.
    return listGameFiles(folder);
}

QByteArray seriesBytes(const QString &fileName)
{
    // Record 0 is built like every other one, numbered 00000, so record n starts at n * Size.
    const QByteArray blank = TTombolaBase::ticket(0, fileName).bytes();
    const FieldSpec &num = ticketField(TTombolaBase::Num);
    QByteArray all(qsizetype(kSeriesRecords) * TTombolaBase::Size, '\0');
    char *out = all.data();
    for (int n = 0; n < kSeriesRecords; ++n) {
        char *record = out + qsizetype(n) * TTombolaBase::Size;
        std::memcpy(record, blank.constData(), TTombolaBase::Size);
        // Only the number differs from one ticket to the next.
        const QByteArray digits = fiveDigits(n).toLatin1();
        // The digits start one byte past the field's offset, so the field's first byte stays as it
        // is in the blank ticket.
        std::memcpy(record + num.offset + 1, digits.constData(), std::size_t(num.width));
    }
    return all;
}

CreateResult createRaffle(const QString &typedName, const QString &language)
{
    CreateResult r;
    // Model and series share this file name: the trimmed, processed name plus ".dat".
    const QString name = TraiteNomFic(typedName.trimmed());
    r.fileName = name + QStringLiteral(".dat");
    const QString series = seriesPath(r.fileName);
    const QString model = modelPath(r.fileName);
    // A series with no model and no ticket printed is what a creation that
    // was stopped between its two files leaves: it is written anew.
    const bool leftOver = !name.isEmpty() && QFileInfo(series).isFile() && !QFileInfo::exists(model)
                          && isUntouchedSeries(series, r.fileName);
    // A taken name is reported before the model folder is checked. An empty name skips this test
    // and fails just below.
    if (!name.isEmpty() && QFileInfo::exists(series) && !leftOver) {
        r.status = CreateStatus::NameInUse;
        return r;
    }
    if (name.isEmpty()) {
        r.status = CreateStatus::EmptyName;
        return r;
    }
    const QString folder = modelFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.status = CreateStatus::ModelFolderMissing;
        return r;
    }
    // An existing model with no series is never overwritten.
    if (QFileInfo::exists(model)) {
        r.status = CreateStatus::ModelExists;
        return r;
    }
    // Sets WriteFailed and returns r, so each failure is a single return. The reason follows a
    // carriage return after the fixed sentence.
    const auto failed = [&r](const QString &why) {
        r.status = CreateStatus::WriteFailed;
        r.error = frEn(QStringLiteral("La tombola n'a pas pu être créée ; aucun fichier n'a été "
                                      "gardé."),
                       QStringLiteral("The raffle could not be created; no file was kept."))
                  + QLatin1Char('\r') + why;
        return r;
    };
    if (!isPlainFileName(r.fileName))
        return failed(frEn(QStringLiteral("Ce nom ne peut pas servir de nom de fichier."),
                           QStringLiteral("This name can't be used as a file name.")));
    QString why;
    // The series first, then the model that lists the raffle: stopped
    // between the two, no half raffle is listed. Each file is written whole
    // to its own new name, so the model of another raffle is never touched.
    const bool seriesWritten = leftOver ? writeWholeFile(series, seriesBytes(r.fileName), &why)
                                        : writeNewWholeFile(series, seriesBytes(r.fileName), &why)
                                              == NewFileWrite::Written;
    if (!seriesWritten)
        return failed(QDir::toNativeSeparators(series) + QStringLiteral(" : ") + why);
    // The stamp taken just after writing lets removeIfStill tell whether the file is still this
    // one.
    const FileStamp written(series);
    if (g_creationStepHook)
        g_creationStepHook();
    if (writeNewWholeFile(model, TTombolaModele::defaults(language).bytes(), &why)
        != NewFileWrite::Written) {
        // The series just written goes, and only while it is the one
        // written here.
        removeIfStill(series, written);
        return failed(QDir::toNativeSeparators(model) + QStringLiteral(" : ") + why);
    }
    r.status = CreateStatus::Created;
    return r;
}

ModelRead readModel(const QString &fileName)
{
    ModelRead r;
    const QString path = modelPath(fileName);
    // Missing covers both an unset folder and an absent file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        r.status = ModelStatus::Missing;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = ModelStatus::Unreadable;
        r.error = systemReasonOf(f);
        return r;
    }
    // A short file gives empty texts where its bytes end.
    const QByteArray bytes = f.read(TTombolaModele::Size);
    if (f.error() != QFileDevice::NoError) {
        r.status = ModelStatus::Unreadable;
        r.error = systemReasonOf(f);
        return r;
    }
    r.model = TTombolaModele(bytes);
    return r;
}

ModelStatus saveModel(const QString &fileName, const TTombolaModele &model, QString *error)
{
    const QString path = modelPath(fileName);
    // A model is never created here: without the file, nothing is written. A failed write returns
    // Unreadable, with the reason in *error.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return ModelStatus::Missing;
    if (!writeWholeFile(path, model.bytes(), error))
        return ModelStatus::Unreadable;
    return ModelStatus::Ok;
}

RaffleTicketTexts ticketTexts(const TTombolaModele &m)
{
    using F = TTombolaModele;
    RaffleTicketTexts t;
    t.organiser = m.text(F::TxtOrganisateur);
    t.event = m.text(F::TxtEvenement);
    const F::Field lines[] = {F::TxtLgn1, F::TxtLgn2, F::TxtLgn3, F::TxtLgn4, F::TxtLgn5};
    for (int i = 0; i < 5; ++i)
        t.lines[i] = m.text(lines[i]);
    t.smallPrint[0] = m.text(F::TxtLgn6);
    t.smallPrint[1] = m.text(F::TxtLgn7);
    t.stub[0] = m.text(F::CpnOrganisateur);
    t.stub[1] = m.text(F::CpnLieu);
    t.stub[2] = m.text(F::CpnDate);
    return t;
}

DeleteResult deleteRaffle(const QString &fileName)
{
    DeleteResult r;
    // Both files are tried even when the first fails. anyExisted stays false only if neither was a
    // file. notTrashed lists the paths the recycle bin refused.
    for (const QString &path : {modelPath(fileName), seriesPath(fileName)}) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        r.anyExisted = true;
        if (!DeleteFileToRecycleBin(path))
            r.notTrashed.append(path);
    }
    return r;
}

// --- series ---------------------------------------------------------------------

std::optional<TicketSeries> TicketSeries::read(const QString &path, QString *error)
{
    QByteArray bytes;
    QString why;
    // A file over the cap is reported as damaged. For the other failures, the reason
    // readWholeFileCapped gave is passed on.
    switch (readWholeFileCapped(path, qint64(kSeriesRecords) * TTombolaBase::Size, &bytes, &why)) {
    case CappedRead::Read:
        return TicketSeries(bytes);
    case CappedRead::TooLarge:
        why = damagedSeriesText();
        break;
    case CappedRead::Missing:
    case CappedRead::OpenFailed:
    case CappedRead::ReadFailed:
        break;
    }
    if (error)
        *error = why;
    return std::nullopt;
}

TicketSeries::TicketSeries(const QByteArray &bytes)
    : m_bytes(bytes), m_records(int(bytes.size() / TTombolaBase::Size))
{
}

bool TicketSeries::isTicket(int n) const
{
    // Record 0 is never a ticket. A record counts only while its number field reads its own index
    // in five digits, so record 7 must read 00007.
    if (n < 1 || n >= m_records)
        return false;
    const char *record = m_bytes.constData() + qsizetype(n) * TTombolaBase::Size;
    const FieldSpec &num = ticketField(TTombolaBase::Num);
    return counted::read(record, TTombolaBase::Size, num.offset, num.width) == fiveDigits(n);
}

QString TicketSeries::state(int n) const
{
    // No bounds check: in this file it is only called after isTicket(n) has passed.
    const char *record = m_bytes.constData() + qsizetype(n) * TTombolaBase::Size;
    const FieldSpec &state = ticketField(TTombolaBase::EtatCarte);
    return counted::read(record, TTombolaBase::Size, state.offset, state.width);
}

QStringList TicketSeries::tickets(const QString &wanted) const
{
    QStringList out;
    for (int n = 1; n < m_records; ++n)
        if (isTicket(n) && state(n) == wanted)
            out.append(fiveDigits(n));
    return out;
}

QList<int> TicketSeries::available(int quantity) const
{
    QList<int> out;
    const QString notPrinted = QLatin1String(ticketstate::NotPrinted);
    // Stops at kLastTicket or the last record, whichever is lower, or once quantity tickets are
    // found. A shorter list means the series ran out.
    const int last = std::min(kLastTicket, m_records - 1);
    for (int n = 1; n <= last && out.size() < quantity; ++n)
        if (isTicket(n) && state(n) == notPrinted)
            out.append(n);
    return out;
}

MarkResult markPrinted(const QString &path, const QStringList &numbers)
{
    QFile f(path);
    // ReadWrite would create a missing file: a vanished series is an error.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        MarkResult r;
        r.error = systemReasonOf(f, frEn(QStringLiteral("Le fichier est absent."),
                                         QStringLiteral("The file is missing.")));
        return r;
    }
    // The device overload does the marking. This overload adds the flush and the sync.
    MarkResult r = markPrinted(static_cast<QIODevice &>(f), numbers);
    // The first error is kept: a flush failure replaces no marking error, and a sync failure
    // replaces neither.
    if (r.ok() && !f.flush())
        r.error = systemReasonOf(f);
    // The tickets are told printed only once their marks are on the disk,
    // those marked before a failure too.
    if (int code = 0; !syncDescriptor(f.handle(), path, &code) && r.ok())
        r.error = syncFailureText(path, code);
    return r;
}

MarkResult markPrinted(QIODevice &series, const QStringList &numbers)
{
    MarkResult r;
    // The system's reason, or ours where it gave none: never an empty
    // error, which would read as success.
    const auto failure = [&series](const QString &french, const QString &english) {
        return systemReasonOf(series, frEn(french, english));
    };
    for (const QString &number : numbers) {
        bool ok = false;
        const int n = number.toInt(&ok);
        // Numbers that don't parse, or fall outside 1 to kLastTicket, are skipped without an
        // error.
        if (!ok || n < 1 || n > kLastTicket)
            continue;
        // Record n starts at n * Size, the same layout seriesBytes builds.
        const qint64 at = qint64(n) * TTombolaBase::Size;
        if (at + TTombolaBase::Size > series.size())
            continue; // past the end of a short series: not a ticket
        if (!series.seek(at)) {
            r.error =
                failure(QStringLiteral("Lecture impossible."), QStringLiteral("Could not read."));
            break;
        }
        const QByteArray bytes = series.read(TTombolaBase::Size);
        if (bytes.size() != TTombolaBase::Size) {
            r.error =
                failure(QStringLiteral("Lecture incomplète."), QStringLiteral("Incomplete read."));
            break;
        }
        TTombolaBase ticket(bytes);
        // The record's number field must equal the given text exactly. Otherwise the record is
        // left untouched.
        if (ticket.text(TTombolaBase::Num) != number)
            continue;
        ticket.setText(TTombolaBase::EtatCarte, QString::fromLatin1(ticketstate::Printed));
        if (!series.seek(at) || series.write(ticket.bytes()) != TTombolaBase::Size) {
            r.error = failure(QStringLiteral("Écriture incomplète."),
                              QStringLiteral("Incomplete write."));
            break;
        }
        // marked holds every number written before a break, so on an error the caller still sees
        // what was changed.
        r.marked.append(number);
    }
    return r;
}

QString damagedSeriesText()
{
    return frEn(QStringLiteral("La série de billets est endommagée : elle dépasse les %1 billets "
                               "d'une tombola.")
                    .arg(kLastTicket),
                QStringLiteral("The ticket series is damaged: it goes past the %1 tickets of a "
                               "raffle.")
                    .arg(kLastTicket));
}

std::optional<int> wholeQuantity(const QString &text)
{
    const std::optional<double> v = readDecimal(text);
    // Only whole values from 1 to kLastTicket pass. A reading of 12 gives 12; 12.5 or 0 give
    // nothing.
    if (!v || *v < 1 || *v > kLastTicket || std::floor(*v) != *v)
        return std::nullopt;
    return int(*v);
}

NewEdition newEdition(const QString &path, int quantity)
{
    NewEdition e;
    if (!QFileInfo(path).isFile()) {
        e.status = NewEdition::Status::Missing;
        return e;
    }
    QString why;
    const std::optional<TicketSeries> series = TicketSeries::read(path, &why);
    if (!series) {
        e.status = NewEdition::Status::Failed;
        e.marks.error = why;
        return e;
    }
    const QList<int> free = series->available(quantity);
    // Too few free tickets: nothing is marked, and the caller gets the limit instead.
    if (free.size() < quantity) {
        e.status = NewEdition::Status::Limit;
        // Every record except record 0: 501 records give a limit of 500. An empty series gives 0
        // rather than -1.
        e.limit = std::max(0, series->recordCount() - 1);
        return e;
    }
    QStringList numbers;
    numbers.reserve(free.size());
    for (int n : free)
        numbers.append(fiveDigits(n));
    e.marks = markPrinted(path, numbers);
    // Marked only when the marking succeeded as a whole. A partial marking is Failed, and
    // marks.marked lists what changed.
    e.status = e.marks.ok() ? NewEdition::Status::Marked : NewEdition::Status::Failed;
    return e;
}

QString limitMessage(int limit)
{
    const QString l = QString::number(limit);
    return frEn(QStringLiteral("Pour ce tirage la limite de création des cartes fixée à : ") + l
                    + QStringLiteral(" est atteinte. (ou le sera)."),
                QStringLiteral("For this draw, the card creation limit set at: ") + l
                    + QStringLiteral(" has been reached. (or will be)."));
}

} // namespace raffle

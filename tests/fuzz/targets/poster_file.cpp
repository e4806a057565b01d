// A poster file from outside: read from the poster folder, its values saved
// and read back the same.
#include "fuzz_support.h"

#include "models/poster_file.h"

#include <QDir>
#include <QFile>

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The folder is made once for the whole run: the static keeps later inputs from calling mkpath
    // again, while its result is still checked on every input.
    static const bool made = QDir().mkpath(poster::posterFolder());
    FUZZ_CHECK(made);
    const QString name = QStringLiteral("Fuzz");
    QFile file(QDir(poster::posterFolder()).filePath(poster::posterFileName(name)));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes) == bytes.size());
    file.close();

    QStringList values;
    const poster::PosterIo read = poster::readPosterFile(name, &values);
    // A file shorter than one record is refused as Damaged and nothing more is checked; a longer
    // one must read Ok, with one value per slot, each no wider than its field.
    if (size < size_t(poster::kRecordSize)) {
        FUZZ_CHECK(read == poster::PosterIo::Damaged);
        return 0;
    }
    FUZZ_CHECK(read == poster::PosterIo::Ok);
    FUZZ_CHECK(values.size() == poster::kSlotCount);
    for (int slot = 0; slot < poster::kSlotCount; ++slot)
        FUZZ_CHECK(values.at(slot).size() <= poster::TAffiche().fields[std::size_t(slot)].width);

    // As the designer keeps them while editing, and saved again.
    QStringList edited = poster::freshValSl();
    // Each value read replaces its slot in a fresh designer list before the save.
    for (int slot = 0; slot < poster::kSlotCount; ++slot)
        edited[slot] = values.at(slot);
    FUZZ_CHECK(poster::writePosterFile(name, edited) == poster::PosterIo::Ok);
    QStringList again;
    FUZZ_CHECK(poster::readPosterFile(name, &again) == poster::PosterIo::Ok);
    // Matching the first read shows that saving read values neither trims nor pads them again, and
    // the encoding is exactly one record.
    FUZZ_CHECK(again == values);
    FUZZ_CHECK(poster::encodePoster(again).size() == poster::kRecordSize);
    return 0;
}

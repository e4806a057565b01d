// A raffle's ticket model file from outside: the texts read are the texts a
// save writes back, and nothing outside the record is ever kept.
#include "fuzz_support.h"

#include "printing/raffle_ticket_painter.h"
#include "sales/raffle.h"
#include "sales/raffle_records.h"

#include <QDir>
#include <QFile>

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TTombolaModele model(bytes);
    FUZZ_CHECK(model.bytes().size() == TTombolaModele::Size);
    FUZZ_CHECK(model.bytes().left(qsizetype(size)) == bytes.left(TTombolaModele::Size));

    // The texts the window shows, stored again in a blank model, read back
    // the same: an edit that changes nothing saves nothing new.
    TTombolaModele edited;
    for (const TTombolaModele::Field field : TTombolaModele::kWordedFields) {
        const QString text = model.text(field);
        FUZZ_CHECK(text.size() <= TTombolaModele::width(field));
        edited.setText(field, text);
    }
    for (const TTombolaModele::Field field : TTombolaModele::kWordedFields)
        FUZZ_CHECK(edited.text(field) == model.text(field));
    FUZZ_CHECK(TTombolaModele(edited.bytes()) == edited);
    raffle::ticketTexts(model);

    // Read from the raffle folder as the window reads it.
    const QString folder = raffle::modelFolder();
    FUZZ_CHECK(!folder.isEmpty());
    static const bool made = QDir().mkpath(folder);
    FUZZ_CHECK(made);
    QFile file(raffle::modelPath(QStringLiteral("Fuzz.dat")));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes) == bytes.size());
    file.close();
    const raffle::ModelRead read = raffle::readModel(QStringLiteral("Fuzz.dat"));
    FUZZ_CHECK(read.status == raffle::ModelStatus::Ok && read.model == model);
    return 0;
}

// The settings file as found on disk: read, then a value written and read back.
#include "fuzz_support.h"

#include "platform/settings_store.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("settings.ini"), bytes);
    SettingsStore store(path);
    QString text;
    qint32 number = 0;
    // The statuses are ignored here: these reads only run the parser over whatever the input
    // holds.
    for (const QString &name :
         {QStringLiteral("DossierJeux"), QStringLiteral("Langue"), QStringLiteral("SecondOuv")}) {
        store.readString(QString(), name, text);
        store.readInteger(QString(), name, number);
    }
    // A group name that looks like a number and an exists probe take further lookup paths.
    store.readInteger(QStringLiteral("1.0"), QStringLiteral("Left"), number);
    store.exists(QString(), QStringLiteral("x"));
    // Whatever was there, what is written now reads back as written.
    const QString value = QStringLiteral("a=b;[c]\\n\"é\"");
    // The write may fail on some inputs, and then nothing is checked; once it succeeds, a value
    // full of separators, brackets, an escape, quotes and a non-ASCII letter must read back
    // unchanged, and so must a negative integer.
    if (store.writeString(QStringLiteral("Fuzz"), QStringLiteral("Valeur"), value)) {
        QString back;
        FUZZ_CHECK(store.readString(QStringLiteral("Fuzz"), QStringLiteral("Valeur"), back)
                   == SettingsStore::Status::Ok);
        FUZZ_CHECK(back == value);
        FUZZ_CHECK(store.writeInteger(QString(), QStringLiteral("Nombre"), -42));
        FUZZ_CHECK(store.readInteger(QString(), QStringLiteral("Nombre"), number)
                       == SettingsStore::Status::Ok
                   && number == -42);
    }
    return 0;
}

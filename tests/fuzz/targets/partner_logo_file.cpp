// A game's partner-logo file from outside: a screen read from it gives
// values within their lengths, places and sizes that are numbers, and no
// picture outside the picture folder; the repairs are saved, so a second
// reading finds nothing to mend.
#include "fuzz_support.h"

#include "draw/partner_logo_store.h"
#include "games/partner_logo_file.h"
#include "platform/profile_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok && !text.contains(u' ');
}

} // namespace

int fuzz(const uint8_t *data, size_t size)
{
    // The fuzzer's own buffer, not a copy: it ends where the input ends, so a
    // read past the end is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileIni parsed;
    parsed.setContent(bytes);
    const QByteArray written = parsed.toBytes();
    ProfileIni reparsed;
    reparsed.setContent(written);
    FUZZ_CHECK(reparsed.toBytes() == written);

    // One store for the run: what it holds between inputs is the folders,
    // and every reading starts by clearing its slots.
    static draw::PartnerLogoStore store(draw::PartnerLogoStore::Host::DrawWindow);
    FUZZ_CHECK(!store.Chem_INI.isEmpty() && !store.Chem_PICP.isEmpty());
    static const bool made = QDir().mkpath(store.Chem_INI) && QDir().mkpath(store.Chem_PICP);
    FUZZ_CHECK(made);
    static const QString name = IniLogoJeuName(QStringLiteral("Fuzz.dat"));
    static const QByteArray path = QFile::encodeName(store.Chem_INI + name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, data, size) == ssize_t(size));
    ::close(fd);

    // One screen per input (each read may save its repairs, synced): the
    // fuzzer's own changes to the size reach all eight.
    {
        const QString screen = draw::logoScreenIds().at(qsizetype(size % draw::kLogoScreens));
        store.LectureBlocFileL(screen, name);
        const auto first = store.TabEltBloc;
        for (const draw::TEltBloc &slot : first) {
            FUZZ_CHECK(slot.Name.size() <= 30 && slot.CFich.size() <= 200 && slot.NFich.size() <= 40
                       && slot.Index.size() <= 4);
            for (const QString *place : {&slot.Height, &slot.Left, &slot.Top, &slot.Width})
                FUZZ_CHECK(place->size() <= 4 && isWholeNumber(*place));
            // No picture was ever copied: no slot may show one.
            FUZZ_CHECK(slot.NFich.isEmpty() && slot.Actif == u"N");
        }
        store.LectureBlocFileL(screen, name);
        for (int i = 0; i < draw::kLogoSlots; ++i) {
            const draw::TEltBloc &a = first[std::size_t(i)], &b = store.TabEltBloc[std::size_t(i)];
            FUZZ_CHECK(a.Name == b.Name && a.Height == b.Height && a.Left == b.Left
                       && a.Top == b.Top && a.Width == b.Width && a.CFich == b.CFich
                       && a.NFich == b.NFich && a.Index == b.Index && a.Ext == b.Ext
                       && a.Actif == b.Actif && a.Tag == b.Tag);
        }
        const int free = store.Next_Dispo(screen);
        FUZZ_CHECK(free >= -1);
    }
    return 0;
}

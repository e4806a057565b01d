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

    draw::PartnerLogoStore store(draw::PartnerLogoStore::Host::DrawWindow);
    FUZZ_CHECK(!store.Chem_INI.isEmpty() && !store.Chem_PICP.isEmpty());
    static const bool made = QDir().mkpath(store.Chem_INI) && QDir().mkpath(store.Chem_PICP);
    FUZZ_CHECK(made);
    const QString name = IniLogoJeuName(QStringLiteral("Fuzz.dat"));
    QFile file(store.Chem_INI + name);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
               && file.write(bytes) == bytes.size());
    file.close();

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

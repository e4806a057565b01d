// A manual game file from outside: its status and counts, the card list of
// both kinds, and the identical-card scan.
#include "fuzz_support.h"

#include "games/manual_card_rules.h"
#include "games/manual_game_files.h"

// The input is written as manual.dat; records counts whole records only, so a size of 2.5 records
// gives 2.
int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("manual.dat"), bytes);
    const qint64 records = qint64(size) / TCarte::Size;

    const ManualFileSummary summary = summarizeManualFile(path);
    // The file was just written, so it is never reported missing, and its status is one of four
    // codes.
    FUZZ_CHECK(summary.access != ManualFileSummary::Access::Missing);
    const QString status = manualFileStatus(summary);
    FUZZ_CHECK(status == u"ERR" || status == u"NOUV" || status == u"MAJN" || status == u"MAJP");
    if (summary.access == ManualFileSummary::Access::Readable) {
        FUZZ_CHECK(summary.blankSlots >= 0 && summary.blankSlots <= summary.numbered);
        FUZZ_CHECK(summary.numbered <= records);
        // Five digits at most: the next number never runs past 100000.
        FUZZ_CHECK(summary.nextNumber >= 1 && summary.nextNumber <= 100000);
    }
    // Each function taking a path must agree with the summary; the counts are -1 when the file is
    // not readable.
    FUZZ_CHECK(EtatFichierManuel(manualgame::FullPath, path) == status);
    const int readable = summary.access == ManualFileSummary::Access::Readable;
    FUZZ_CHECK(CompteEmplacementsVides(manualgame::FullPath, path)
               == (readable ? summary.blankSlots : -1));
    FUZZ_CHECK(CompteEnregistrementsNumerotes(manualgame::FullPath, path)
               == (readable ? summary.numbered : -1));

    // Both card profiles list the file; a list, when made, never has more lines than the file has
    // records.
    for (const ManualCardProfile *profile :
         {&ManualCardProfile::forLotto(), &ManualCardProfile::forBingo()}) {
        const auto lines = ChargtLBMan(*profile, path);
        if (!lines)
            continue;
        FUZZ_CHECK(lines->size() <= records);
    }
    // The identical-card scan must finish on any file, with nothing further to check.
    ControlDbl(QStringLiteral("010203"), path);
    return 0;
}

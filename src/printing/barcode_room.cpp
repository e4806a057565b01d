/*
 * Counts, by painting sample cards out of sight, how many barcodes a layout leaves no room for,
 * and words the warnings about it. paintSamples runs a print engine with barcodes forced on and
 * progress silenced, then restores both. codesWithoutRoom scales one page's count to any number of
 * cards. barcodeRoomAtCorner and tellMissingCodes build on it.
 */
#include "printing/barcode_room.h"

#include "models/layout_model.h"
#include "platform/notices.h"
#include "printing/card_print_line.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

namespace {

// Nothing to show for a page drawn only to be measured.
class SilentProgress : public PaintProgress {
public:
    void start(int) override {}
    void step(const QString &, int) override {}
    void finish() override {}
};

} // namespace

namespace {

// Stays at its defaults when the paint fails, and firstPage stays default when no page was
// produced.
struct SampleRun {
    int withoutRoom = 0;
    PrintEngine::PageCodes firstPage;
};

// `count` cards issued with `texts`, painted by `plan` out of sight with
// their codes at `corner`.
SampleRun paintSamples(const issuing::PrintPlan &plan, GameKind kind,
                       const issuing::IssueTexts &texts, const QString &corner, int count)
{
    SharedValues &shared = sharedValues();
    // The shared barcode switch is set to "Y" for this paint. Its old value and the shown progress
    // are put back afterwards, so other prints keep their setting and display.
    const QString barcodes = std::exchange(shared.Utils_Code_Barre_YN, QStringLiteral("Y"));
    PaintProgress *shown = &paintProgress();
    SilentProgress silent;
    setPaintProgress(&silent);

    PrintEngine engine;
    engine.PrintPreview().setUsePrinterOptions(false);
    engine.BC_POS = corner;
    engine.BC_PREFIX_PPAL = QString::fromLatin1(kSampleBarcodeId);
    const bool painted =
        issuing::paint(engine, plan, issuing::issuedSampleLines(kind, texts, count));

    setPaintProgress(shown);
    shared.Utils_Code_Barre_YN = barcodes;
    SampleRun run;
    // A failed paint counts as no missing codes.
    if (painted) {
        run.withoutRoom = engine.codesWithoutRoom();
        if (!engine.codesByPage().isEmpty())
            run.firstPage = engine.codesByPage().first();
    }
    return run;
}

} // namespace

int codesWithoutRoom(const issuing::PrintPlan &plan, GameKind kind,
                     const issuing::IssueTexts &texts, const QString &corner, int cards)
{
    // A None corner or no cards gives 0 without painting anything.
    if (barcodeCornerFrom(corner) == BarcodeCorner::None || cards <= 0)
        return 0;
    if (cards <= pres::kMaxCards)
        return paintSamples(plan, kind, texts, corner, cards).withoutRoom;
    // Every full page is the first page again; only the last one differs.
    const SampleRun full = paintSamples(plan, kind, texts, corner, pres::kMaxCards);
    // Example: 25 cards at 6 per page give 4 times the first page's missing count, plus a separate
    // paint of the one card left. When the first page wants no codes, the count for kMaxCards
    // cards is returned as it stands.
    const int perPage = full.firstPage.wanted;
    if (perPage <= 0)
        return full.withoutRoom;
    const int rest = cards % perPage;
    return cards / perPage * full.firstPage.withoutRoom
           + (rest > 0 ? paintSamples(plan, kind, texts, corner, rest).withoutRoom : 0);
}

bool barcodeRoomAtCorner(const issuing::PrintPlan &plan, GameKind kind,
                         const issuing::IssueTexts &texts, const QString &corner)
{
    // As many cards as the fullest page holds.
    return codesWithoutRoom(plan, kind, texts, corner, pres::kMaxCards) == 0;
}

QString noBarcodeRoomText()
{
    return frEn(
        QStringLiteral("Ce modèle ne laisse pas assez de place pour le code-barres à ce coin : "
                       "les cartes concernées seraient imprimées sans code-barres.\n"
                       "Choisissez un autre coin ou un autre modèle."),
        QStringLiteral("This layout leaves no room for the barcode at this corner: the cards "
                       "concerned would print without a barcode.\n"
                       "Choose another corner or another layout."));
}

QString missingCodesText(int missing, int cards)
{
    return frEn(QStringLiteral("Le code-barres manquera sur %1 carte(s) sur %2 : à ce coin, la "
                               "page ne laisse pas de place pour lui à 4 mm au moins du bord du "
                               "papier.\nPour que chaque carte ait son code, choisissez un "
                               "autre coin ou un autre modèle."),
                QStringLiteral("The barcode will be missing on %1 card(s) out of %2: at this "
                               "corner the page leaves no room for it at least 4 mm from the "
                               "paper's edge.\nTo give every card its code, choose another "
                               "corner or another layout."))
        .arg(missing)
        .arg(cards);
}

QString missingCodesQuestion(int missing, int cards)
{
    return missingCodesText(missing, cards) + u'\n'
           + frEn(QStringLiteral("Émettre les cartes quand même, sans ces codes-barres ?"),
                  QStringLiteral("Issue the cards anyway, without these barcodes?"));
}

// Warns only when at least one code is missing, set against the engine's total wanted, and returns
// the count either way.
int tellMissingCodes(const PrintEngine &engine, QWidget *parent)
{
    const int missing = engine.codesWithoutRoom();
    if (missing > 0)
        notices::warning(Lgn(302), missingCodesText(missing, engine.codesWanted()), parent);
    return missing;
}

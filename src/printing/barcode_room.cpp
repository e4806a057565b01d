#include "printing/barcode_room.h"

#include "models/layout_model.h"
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

bool barcodeRoomAtCorner(const issuing::PrintPlan &plan, GameKind kind, const QString &corner)
{
    if (barcodeCornerFrom(corner) == BarcodeCorner::None)
        return true;
    SharedValues &shared = sharedValues();
    const QString barcodes = std::exchange(shared.Utils_Code_Barre_YN, QStringLiteral("Y"));
    PaintProgress *shown = &paintProgress();
    SilentProgress silent;
    setPaintProgress(&silent);

    PrintEngine engine;
    engine.PrintPreview().setUsePrinterOptions(false);
    engine.BC_POS = corner;
    engine.BC_PREFIX_PPAL = QString::fromLatin1(kSampleBarcodeId);
    // As many cards as the fullest page holds.
    const QStringList lines(pres::kMaxCards, cardprint::sampleLine(kind));
    const bool painted = issuing::paint(engine, plan, lines);

    setPaintProgress(shown);
    shared.Utils_Code_Barre_YN = barcodes;
    return !painted || engine.codesWithoutRoom() == 0;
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

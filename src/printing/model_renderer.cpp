/*
 * Paints the cards of a layout model onto A4 pages of the print engine's preview. pagePlan picks
 * the printable card and picture slots, cardGeometry turns a slot's millimetre fields into
 * rectangles, and cardTexts resolves which texts a card carries. ModelPainter draws each card with
 * its texts, code, warnings, coupon and cells, caching one style per slot. renderModel fills the
 * plan's card slots page after page with the given lines, or with sample lines for the designer.
 * EnvoiInfosImpressionIM reads and range-checks a model file before printing it, and PictureCache
 * spares the designer repeated image decoding.
 */
#include "printing/model_renderer.h"

#include "models/element_checks.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "printing/card_print_line.h"
#include "printing/card_text.h"
#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <exception>
#include <optional>

using namespace pres;

namespace modelrender {

namespace {

// Sizes in millimetres: the coupon strip at the card's left, the number box at the start of a
// lotto lower text row, one bingo text line, and the whole bingo text frame under the grid.
constexpr int kCouponWidth = 50;
constexpr int kNumberBoxWidth = 20;
constexpr int kBingoLine = 8;
constexpr int kBingoFrame = 19;

// Entry "1" reads the plain visibility flag and "2" the B flag, matching the field set
// cardGeometry uses; any other entry hides the card.
bool isVisibleCard(const LayoutModel &model, int slot)
{
    const QString entry = model.text(slot, SensCartCase1CaseCart2);
    if (entry == QLatin1String("1"))
        return model.flag(slot, CarteOuImageVisibleYN);
    if (entry == QLatin1String("2"))
        return model.flag(slot, CarteOuImageVisibleYNB);
    return false;
}

} // namespace

GameKind modelGameKind(const LayoutModel &model)
{
    // The kind is read from slot 1 only: an empty value or "LT" means lotto, and any other text
    // means bingo.
    const QString kind = model.text(1, TypeLtBng);
    return kind.isEmpty() || kind == QLatin1String("LT") ? GameKind::Lotto : GameKind::Bingo;
}

PagePlan pagePlan(const LayoutModel &model)
{
    PagePlan plan;
    plan.kind = modelGameKind(model);
    plan.landscape = model.text(1, Orientation) == QLatin1String("Pays");
    // Slots are scanned upwards from 1, so cardSlots is in slot order, which is the order each
    // page is filled in. A slot not valid for print is skipped whatever it holds.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (!model.flag(slot, ValidePourImpressYN))
            continue;
        const QString what = model.text(slot, CarteOuImageCI);
        if (what == QLatin1String("C") && isVisibleCard(model, slot))
            plan.cardSlots << slot;
        else if (what == QLatin1String("I") && model.flag(slot, CarteOuImageVisibleYNI))
            plan.pictureSlots << slot;
    }
    return plan;
}

bool elementHasCoupon(const LayoutModel &model, int slot, const QString &CpnYN)
{
    // A non-empty caller choice overrides the model's own flag. Any text other than "N" counts as
    // a coupon, while an empty flag means none.
    const QString flag = CpnYN.isEmpty() ? model.text(slot, TxtCpnYN) : CpnYN;
    return !flag.isEmpty() && flag != QLatin1String("N");
}

CardGeometry cardGeometry(const LayoutModel &model, int slot, GameKind kind, bool coupon)
{
    // Entry "2" takes every size from the B fields; any other entry takes the plain ones.
    const bool cellsFirst = model.text(slot, SensCartCase1CaseCart2) == QLatin1String("2");
    const auto v = [&](Field plain, Field cells) {
        return model.number(slot, cellsFirst ? cells : plain);
    };
    const int L = v(CarteLeftDmr, CarteLeftDmrB);
    const int T = v(CarteTopDmr, CarteTopDmrB);
    const int W = v(CarteLong, CarteLongB);
    const int H = v(CarteLarg, CarteLargB);
    const int cw = v(CasesCsCtLong, CasesCsCtLongB);
    const int ch = v(CasesCsCtLarg, CasesCsCtLargB);
    const int hs = v(CartHrzIntervDmr, CartHrzIntervDmrB);
    const int hg = v(CartHrzInterv, CartHrzIntervB);
    const int he = v(CartHrzIntervFin, CartHrzIntervFinB);
    const int vs = v(CartVrtIntervDmr, CartVrtIntervDmrB);
    const int vg = v(CartVrtInterv, CartVrtIntervB);
    // The card and its cells shift right by C. The coupon rectangle below stays at L, so it sits
    // in the room this shift leaves.
    const int C = DecalCpn(0, coupon ? 1 : 0);

    CardGeometry g;
    g.coupon = coupon;
    const bool lotto = kind == GameKind::Lotto;
    g.columns = lotto ? 9 : 5;
    // Bingo has six row positions: position 0 is the BINGO heading row and positions 1–5 hold the
    // numbers.
    g.rowPositions = lotto ? 3 : 6;
    g.card = {L + C, T, L + C + W, T + H};
    for (int i = 0; i < g.columns; ++i) {
        // Each column starts one cell width plus one gap further right. With hs = 3, cw = 8 and hg
        // = 1, column 2 spans L + C + 21 to L + C + 29.
        g.colLeft[i] = L + C + hs + i * (cw + hg);
        g.colRight[i] = g.colLeft[i] + cw;
    }
    for (int j = 0; j < g.rowPositions; ++j) {
        g.rowTop[j] = T + vs + j * (ch + vg);
        g.rowBottom[j] = g.rowTop[j] + ch;
    }
    const int textLeft = L + C + hs;
    const int textRight = L + C + W - he;
    // Lotto texts sit inside the gaps between cell rows, 1 mm clear of each row. With T = 20, vs =
    // 2, ch = 10 and vg = 6, the rows are 22–32, 38–48 and 54–64, and the texts are 33–37 and
    // 49–53.
    if (lotto) {
        const int upperTop = T + vs + ch + 1;
        const int lowerTop = upperTop + ch + vg;
        g.upperText = {textLeft, upperTop, textRight, upperTop + vg - 2};
        g.lowerText = {textLeft, lowerTop, textRight, lowerTop + vg - 2};
        // The number box takes the first 20 mm of the lower text row, and lowerBesideNumber takes
        // the rest after a 1 mm step.
        g.numberBox = {textLeft, lowerTop, textLeft + kNumberBoxWidth, g.lowerText.bottom};
        g.lowerBesideNumber = {textLeft + kNumberBoxWidth + 1, lowerTop, textRight,
                               g.lowerText.bottom};
    } else {
        // Bingo texts go under the card: two 8 mm lines, each 1 mm below the previous edge, inside
        // a 19 mm frame starting at the card's bottom.
        const int upperTop = T + H + 1;
        g.bingoUpper = {textLeft, upperTop, textRight, upperTop + kBingoLine};
        const int lowerTop = g.bingoUpper.bottom + 1;
        g.bingoLower = {textLeft, lowerTop, textRight, lowerTop + kBingoLine};
        g.bingoFrame = {L + C, T + H, L + C + W, T + H + kBingoFrame};
    }
    // The coupon spans the card's full height. With T = 20 and H = 60, the middle M is 50, its
    // three lines fall at 42, 50 and 58, and its number box runs from 70 to 77.
    g.couponRect = {L, T, L + kCouponWidth, T + H};
    const int M = T + H / 2;
    g.couponLineLeft = L + 7;
    g.couponLineRight = L + 43;
    g.couponLineY[0] = M - 8;
    g.couponLineY[1] = M;
    g.couponLineY[2] = M + 8;
    g.couponUpper = {L + 5, T + 2, L + 46, T + 10};
    g.couponLower = {L + 5, T + 12, L + 46, T + 18};
    g.couponNumber = {L + 12, T + H - 10, L + 38, T + H - 3};
    return g;
}

namespace {

QString cardNumberOf(const QString &printLine)
{
    // The card number is the text before the first comma, or the first five characters when the
    // line has no comma; "01234,xx" gives "01234".
    const qsizetype comma = printLine.indexOf(u',');
    return comma < 0 ? printLine.left(5) : printLine.left(comma);
}

bool replaceHash(QString &text, const QString &number)
{
    if (!text.contains(u'#'))
        return false;
    // Every '#' is replaced, not only the first; the result says whether any was found.
    text.replace(u'#', number);
    return true;
}

} // namespace

CardTexts cardTexts(const LayoutModel &model, int slot, GameKind kind, const QString &printLine,
                    const CallerTexts &caller)
{
    CardTexts t;
    t.source = model.text(slot, SpeTxtComtYN);
    // A coupon asked for, or a non-blank caller card text, forces the model-text source "1"
    // whatever the slot says.
    if (caller.CpnYN == QLatin1String("Y") || !caller.TxtCartHt.trimmed().isEmpty()
        || !caller.TxtCartBas.trimmed().isEmpty())
        t.source = QStringLiteral("1");

    if (t.source == QLatin1String("1")) {
        t.upper = LctTxtCartHt(model.text(slot, TxtSpeLgn1), caller.TxtCartHt);
        t.lower = LctTxtCartBas(model.text(slot, TxtSpeLgn2), caller.TxtCartBas);
        t.couponUpper = LctTxtCpnHt(model.text(slot, TxtCpnLgn1), caller.TxtCpnHt);
        t.couponLower = LctTxtCpnBas(model.text(slot, TxtCpnLgn2), caller.TxtCpnBas);
    } else if (t.source == QLatin1String("2")) {
        const cardprint::Fields f = cardprint::split(printLine, kind);
        // Bingo cards carry shorter text lines.
        const int width = kind == GameKind::Lotto ? cardprint::TextWidth : 48;
        t.upper = LctTxtCartHt(f.infA.left(width), caller.TxtCartHt);
        t.lower = LctTxtCartBas(f.infB.left(width), caller.TxtCartBas);
        t.couponUpper = LctTxtCpnHt(f.infMA, caller.TxtCpnHt);
        t.couponLower = LctTxtCpnBas(f.infMB, caller.TxtCpnBas);
    } else {
        // The texts stay empty and hashReplaced stays false, so a lotto card still gets its number
        // box.
        return t; // "3" or nothing: no text at all
    }
    const QString number = cardNumberOf(printLine);
    const bool inUpper = replaceHash(t.upper, number);
    const bool inLower = replaceHash(t.lower, number);
    // Only the card texts set hashReplaced; a '#' in a coupon text is replaced but doesn't change
    // how drawCard lays out the lotto texts.
    t.hashReplaced = inUpper || inLower;
    replaceHash(t.couponUpper, number);
    replaceHash(t.couponLower, number);
    return t;
}

int MltDpiRectFctM()
{
    // Factor from millimetres to page units, used by every u() conversion of the painter.
    return kPageUnitsPerMillimetre;
}

QString CtrleNomPolice(const QString &name)
{
    const QString family = name.trimmed();
    // A blank name, or a family the font database doesn't know, falls back to Arial.
    return !family.isEmpty() && QFontDatabase::hasFamily(family) ? family : QStringLiteral("Arial");
}

} // namespace modelrender

namespace {

using namespace modelrender;

constexpr const char *kNoCardText = "Aucune carte n'est visible pour ce modèle...";
constexpr const char *kOverlap1 =
    "Attention, cette nouvelle carte est superposée avec la précédente.";
constexpr const char *kOverlap2 =
    "Modifier la position (Haut, gauche...) ou mettre la carte non visible.";
constexpr const char *kOverlap1En =
    "Attention, this new card is superimposed with the previous one.";
constexpr const char *kOverlap2En =
    "Modify the position (Top, left...) or put the card not visible.";
constexpr int kOverlapSecondLine = 800; // page units
constexpr const char *kOffPage = "Attention, cette carte dépasse de la page.";
constexpr const char *kOffPage2 =
    "Modifier la position (Haut, gauche...) ou la taille de la carte.";
constexpr const char *kOffPageEn = "Attention, this card runs off the page.";
constexpr const char *kOffPage2En = "Modify the position (Top, left...) or the size of the card.";
constexpr const char *kNearEdge = "Attention, cette carte est à moins de 4 mm du bord de la page.";
constexpr const char *kNearEdgeEn = "Attention, this card comes within 4 mm of the page's edge.";
// Most printers leave a few millimetres of the sheet unprinted: the cards
// keep clear of them as the codes do.
constexpr int kUnprinted = 4;
// The room a warning takes when its card gives it none on the page.
constexpr int kWarningWidth = 120;
constexpr const char *kRaised =
    "Attention, cette carte est remontée de %1 mm pour que son cadre de texte tienne sur la page.";
constexpr const char *kRaisedEn =
    "Attention, this card is moved up by %1 mm so that its text frame stays on the page.";

// The same card, `dy` millimetres higher.
CardGeometry raised(CardGeometry g, int dy)
{
    // Column edges are horizontal and stay put. Every rectangle, row edge and coupon line moves up
    // by dy, including the rectangles of the other game kind, which are not drawn.
    for (MmRect *r : {&g.card, &g.upperText, &g.lowerText, &g.numberBox, &g.lowerBesideNumber,
                      &g.bingoUpper, &g.bingoLower, &g.bingoFrame, &g.couponRect, &g.couponUpper,
                      &g.couponLower, &g.couponNumber}) {
        r->top -= dy;
        r->bottom -= dy;
    }
    for (int j = 0; j < g.rowPositions; ++j) {
        g.rowTop[j] -= dy;
        g.rowBottom[j] -= dy;
    }
    for (int &y : g.couponLineY)
        y -= dy;
    return g;
}

// A colour the model names in a way no reader knows keeps the field's
// default and is noted in `unknown` (once per name).
QRgb colourOf(const LayoutModel &model, int slot, Field field, QRgb fallback, QStringList &unknown)
{
    // An empty field returns the default without being noted as unknown.
    const QString text = model.text(slot, field).trimmed();
    const std::optional<QColor> c = parseModelColour(text);
    if (c)
        return c->rgb();
    if (!text.isEmpty() && !unknown.contains(text))
        unknown << text;
    return fallback;
}

// The style of one card element, read once per slot and job.
struct SlotStyle {
    QRgb cardFill, cardLine, cellLine, numberFill, emptyFill;
    int cardLineWidth, cellLineWidth;
    FontState text, numbers;
};

// Paints one model's cards for one job. It computes the page plan once, caches each slot's style
// on first use and keeps the pictures decoded. Callers load the pictures once, then per page call
// drawCard for each filled slot, then drawPictures and drawMarkers.
class ModelPainter {
public:
    ModelPainter(PrintEngine &engine, const LayoutModel &model, const CallerTexts &caller,
                 const DesignerPreview *designer = nullptr)
        : m_engine(engine), m_canvas(engine.Canvas()), m_model(model), m_caller(caller),
          m_plan(pagePlan(model)), m_factor(MltDpiRectFctM()), m_designer(designer)
    {
    }

    const PagePlan &plan() const { return m_plan; }
    // Colour names of the model that no reader knows, met so far.
    const QStringList &unknownColours() const { return m_unknownColours; }

    // Pictures are loaded once per job. m_pictures keeps one entry per picture slot, even a null
    // one, so drawPictures can pair them by index.
    void loadPictures()
    {
        const QString folder =
            SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG) + QLatin1Char('/');
        for (int slot : m_plan.pictureSlots) {
            const QString name = m_model.text(slot, NomFichierImage).trimmed();
            QImage image;
            // A name that tries to leave the picture folder is no picture of it.
            if (!name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
                && QFileInfo::exists(folder + name)) {
                // The designer's cache re-decodes a picture only when its file changed, which
                // matters because the designer redraws on every accepted key.
                if (m_designer && m_designer->pictures)
                    image = m_designer->pictures->picture(folder + name);
                else
                    image.load(folder + name);
            }
            m_pictures << image; // a null image: ImgOkYN "N", not drawn
        }
    }

    void drawPictures()
    {
        // Pictures are drawn after a page's cards, over them; the model gives their place and size
        // in millimetres.
        for (int k = 0; k < m_plan.pictureSlots.size(); ++k) {
            const QImage &image = m_pictures.at(k);
            if (image.isNull())
                continue;
            const int slot = m_plan.pictureSlots.at(k);
            const int l = m_model.number(slot, ImageLeftDmr);
            const int t = m_model.number(slot, ImageTopDmr);
            m_canvas.Picture(l * m_factor, t * m_factor,
                             (l + m_model.number(slot, ImageLong)) * m_factor,
                             (t + m_model.number(slot, ImageLarg)) * m_factor, image, false);
        }
    }

    void drawCard(int slot, const QString &line);

    // The element labels of the designer's markers, over everything else.
    void drawMarkers()
    {
        // Markers appear only in the designer and only when it asks for them.
        if (!m_designer || !m_designer->markers)
            return;
        FontState f;
        f.name = QStringLiteral("Arial");
        f.size = CorrectifDpiPolice(kMarkerPoints);
        f.color = kMarkerColour;
        m_canvas.font = f;
        m_canvas.pen.color = kMarkerColour;
        // Each label is a 30 × 9 mm box placed 5 mm right of and 2 mm below its element's corner.
        // For cards that corner is the card's own, after the coupon shift.
        const auto label = [&](int slot, int left, int top) {
            text({left + 5, top + 2, left + 35, top + 11}, m_model.text(slot, SpecialOYH));
        };
        for (int slot : m_plan.cardSlots) {
            const CardGeometry g = cardGeometry(m_model, slot, m_plan.kind,
                                                elementHasCoupon(m_model, slot, m_caller.CpnYN));
            label(slot, g.card.left, g.card.top);
        }
        for (int slot : m_plan.pictureSlots)
            label(slot, m_model.number(slot, ImageLeftDmr), m_model.number(slot, ImageTopDmr));
    }

private:
    const SlotStyle &style(int slot);
    int u(int mm) const { return mm * m_factor; }
    void rect(const MmRect &r) { m_canvas.Rectangle(u(r.left), u(r.top), u(r.right), u(r.bottom)); }
    // One line centred in the box. A box lower than the font keeps its
    // centre and grows to the font's height, so the text is never cut across.
    void text(const MmRect &r, const QString &s)
    {
        textUnits(u(r.left), u(r.top), u(r.right), u(r.bottom), s);
    }
    // Empty text draws nothing and leaves the font and pen as they are.
    void textUnits(int l, int t, int r, int b, const QString &s)
    {
        if (s.isEmpty())
            return;
        // The needed height is the font's height with 20 % added. A 500-unit box with a need of
        // 600 becomes mid − 300 to mid + 300.
        const int need = pageUnitsFromPoints(m_canvas.font.size) * 6 / 5;
        if (b - t < need) {
            const int mid = (t + b) / 2;
            t = mid - need / 2;
            b = t + need;
        }
        cardtext::textInRect(m_canvas, l, t, r, b, s, m_canvas.font.size);
    }
    void drawCells(int slot, const CardGeometry &g, const QStringList &values,
                   const QString &number);
    void drawCoupon(int slot, const CardGeometry &g, const CardTexts &texts, const QString &number);
    void overlapWarning(int slot, const CardGeometry &g, int raisedBy);

    PrintEngine &m_engine;
    PageCanvas &m_canvas;
    const LayoutModel &m_model;
    CallerTexts m_caller;
    PagePlan m_plan;
    int m_factor;
    const DesignerPreview *m_designer;
    QList<QImage> m_pictures;
    QHash<int, SlotStyle> m_styles;
    QStringList m_unknownColours;
};

const SlotStyle &ModelPainter::style(int slot)
{
    // Each slot's model fields are read only once per painter; later calls return the cached
    // entry. So each slot adds its unknown colour names only on its first call.
    auto it = m_styles.constFind(slot);
    if (it != m_styles.constEnd())
        return it.value();
    const auto &M = m_model;
    SlotStyle s;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    s.cardFill = colourOf(M, slot, FondClrCarteSeule, white, m_unknownColours);
    s.cardLine = colourOf(M, slot, TraitsCarteClr, black, m_unknownColours);
    s.cellLine = colourOf(M, slot, TraitsCasesClr, black, m_unknownColours);
    s.numberFill = colourOf(M, slot, FondClrCasesNumer, white, m_unknownColours);
    s.emptyFill = colourOf(M, slot, FondClrCasesVides, white, m_unknownColours);
    // Both line widths are converted here once, so the edge checks and every drawing of the slot
    // use the same value.
    s.cardLineWidth = XFrom(PageUnit::LoMetric, M.number(slot, TraitsCarteTaille));
    s.cellLineWidth = XFrom(PageUnit::LoMetric, M.number(slot, TraitsCasesTaille));
    s.text.name = CtrleNomPolice(M.text(slot, TxtComtTxPolice));
    s.text.color = colourOf(M, slot, TxtComtTxCouleur, black, m_unknownColours);
    s.text.size = CorrectifDpiPolice(M.number(slot, TxtComtTxTaille));
    s.text.bold = M.flag(slot, TxtComtTxGrasYN);
    s.numbers.name = CtrleNomPolice(M.text(slot, TxtCasesNmPolice));
    s.numbers.color = colourOf(M, slot, TxtCasesNmCouleur, black, m_unknownColours);
    s.numbers.size = CorrectifDpiPolice(M.number(slot, TxtCasesNmTaille));
    s.numbers.bold = M.flag(slot, TxtCasesNmGrasYN);
    return m_styles.insert(slot, s).value();
}

void ModelPainter::drawCard(int slot, const QString &line)
{
    // Drawing order matters: card frame first, then texts and code, warnings, coupon, and the
    // cells last so they paint over the card.
    const SlotStyle &st = style(slot);
    const GameKind kind = m_plan.kind;
    const bool lotto = kind == GameKind::Lotto;
    const bool coupon = elementHasCoupon(m_model, slot, m_caller.CpnYN);
    CardGeometry g = cardGeometry(m_model, slot, kind, coupon);
    const CardTexts texts = cardTexts(m_model, slot, kind, line, m_caller);

    // A bingo text frame that would run off the page brings its card up. A
    // card itself off the page stays where it is, and is warned of.
    int raisedBy = 0;
    if (!lotto && !texts.upper.isEmpty()) {
        // Without a lower text the frame loses one line. In portrait, a frame ending at 305 with
        // both texts raises the card 8 mm; with the upper text only it ends at 297 and stays.
        const int frameBottom = g.bingoFrame.bottom - (texts.lower.isEmpty() ? kBingoLine : 0);
        // A4 height in millimetres for the chosen orientation.
        const int pageBottom = m_plan.landscape ? 210 : 297;
        // A card that already runs off the bottom is not raised; overlapWarning tells of it
        // instead.
        if (frameBottom > pageBottom && g.card.bottom <= pageBottom) {
            raisedBy = frameBottom - pageBottom;
            g = raised(g, raisedBy);
        }
    }

    // The card.
    m_canvas.brush = BrushState{st.cardFill, false};
    m_canvas.pen = PenState{st.cardLine, st.cardLineWidth, Qt::SolidLine};
    rect(g.card);

    const QStringList values = cardtext::cardValues(line, kind);
    // The first value is the card number, written in the number box, the code, the coupon and
    // bingo's free cell.
    const QString number = values.value(0).trimmed();

    // Its texts.
    m_canvas.pen = PenState{st.text.color, 50, Qt::SolidLine};
    m_canvas.font = st.text;
    if (lotto) {
        // With '#' replaced the number is already in the texts, so the number box is left out and
        // the lower text gets the row's full width.
        if (texts.hashReplaced) {
            text(g.upperText, texts.upper);
            text(g.lowerText, texts.lower);
        } else {
            text(g.upperText, texts.upper);
            text(g.lowerBesideNumber, texts.lower);
            text(g.numberBox, number);
        }
    } else if (!texts.upper.isEmpty()) {
        MmRect frame = g.bingoFrame;
        if (texts.lower.isEmpty())
            frame.bottom -= kBingoLine;
        rect(frame);
        text(g.bingoUpper, texts.upper);
        text(g.bingoLower, texts.lower);
    }

    // Its code; a code that can't be made is left out. The designer's
    // sample cards carry none.
    if (!m_designer)
        m_engine.stampBarcode(number, g.card.left, g.card.top, g.card.right, g.card.bottom,
                              m_factor);

    // The warnings come before coupon and cells. overlapWarning hands back the card line colour
    // and the number font.
    overlapWarning(slot, g, raisedBy);
    if (coupon)
        drawCoupon(slot, g, texts, number);
    drawCells(slot, g, values, number);
}

void ModelPainter::overlapWarning(int slot, const CardGeometry &g, int raisedBy)
{
    bool overlap = false;
    // Only slot − 1 is compared, measured from the model whether or not it is in the plan. Only an
    // identical card rectangle counts, not a partial overlap.
    if (m_plan.cardSlots.size() >= 2 && slot >= 2) {
        const bool previousCoupon = elementHasCoupon(m_model, slot - 1, m_caller.CpnYN);
        const CardGeometry previous = cardGeometry(m_model, slot - 1, m_plan.kind, previousCoupon);
        overlap = previous.card == g.card;
    }
    const int pageWidth = m_plan.landscape ? 297 : 210;
    const int pageHeight = m_plan.landscape ? 210 : 297;
    // Page width and height are in millimetres, swapped in landscape.
    const bool offPage = g.card.right > pageWidth || g.card.bottom > pageHeight;
    // What the card prints: its frame, its coupon and, on bingo, the text
    // frame that issued cards carry under it, with half the border's width.
    MmRect ink = g.card;
    if (g.coupon)
        ink.left = std::min(ink.left, g.couponRect.left);
    if (m_plan.kind == GameKind::Bingo)
        ink.bottom = std::max(ink.bottom, g.bingoFrame.bottom);
    // Half the border width, rounded up: a width of 5 page units gives 3. The border's outer half
    // also prints.
    const int halfLine = (style(slot).cardLineWidth + 1) / 2;
    const int margin = u(kUnprinted);
    // The designer tells it; a print keeps the user's model as it is.
    const bool nearEdge = m_designer && !offPage && raisedBy == 0
                          && (u(ink.left) - halfLine < margin || u(ink.top) - halfLine < margin
                              || u(ink.right) + halfLine > u(pageWidth) - margin
                              || u(ink.bottom) + halfLine > u(pageHeight) - margin);
    if (!overlap && raisedBy == 0 && !offPage && !nearEdge)
        return;
    FontState warn;
    warn.name = QStringLiteral("Arial");
    warn.size = CorrectifDpiPolice(9);
    warn.color = qRgb(255, 0, 0);
    m_canvas.font = warn;
    m_canvas.pen.color = qRgb(255, 0, 0);
    const bool english = m_designer && m_designer->english;
    if (overlap) {
        const int l = u(g.card.left), t = u(g.card.bottom), r = u(150), b = u(g.card.bottom + 8);
        textUnits(l, t, r, b, QString::fromUtf8(english ? kOverlap1En : kOverlap1));
        textUnits(l, t + kOverlapSecondLine, r, b + kOverlapSecondLine,
                  QString::fromUtf8(english ? kOverlap2En : kOverlap2));
    }
    if (offPage || nearEdge) {
        // Above the card, on the page, where its part off the paper can't
        // hide it; else under what it prints; else in its top margin. A card
        // wholly off the page has it at the page's edge nearest to it.
        int left = g.card.left;
        // The warning is cut at the page's right edge. A card starting within 4 mm of that edge,
        // or beyond it, gets a 120 mm box ending 4 mm from the edge instead: 86 to 206 mm in
        // portrait.
        int right = std::min(g.card.right, pageWidth);
        if (left >= pageWidth - kUnprinted) {
            left = pageWidth - kUnprinted - kWarningWidth;
            right = pageWidth - kUnprinted;
        }
        int top = g.card.top;
        // The two 8 mm lines go 16 mm above the card when there is room. Otherwise they go under
        // the ink if it leaves 4 mm below, and otherwise at the card's top.
        if (g.card.top >= 17)
            top = g.card.top - 16;
        else if (ink.bottom + 16 <= pageHeight - kUnprinted)
            top = ink.bottom;
        // The lines are capped so they end 4 mm above the page bottom: at most 277 mm in portrait.
        top = std::min(top, pageHeight - kUnprinted - 16);
        const char *first =
            offPage ? (english ? kOffPageEn : kOffPage) : (english ? kNearEdgeEn : kNearEdge);
        textUnits(u(left), u(top), u(right), u(top + 8), QString::fromUtf8(first));
        textUnits(u(left), u(top + 8), u(right), u(top + 16),
                  QString::fromUtf8(english ? kOffPage2En : kOffPage2));
    }
    if (raisedBy > 0) {
        // Under the card there is no room left: the line goes in the card's
        // margin above its heading row.
        textUnits(u(g.card.left), u(g.card.top), u(g.card.right), u(g.rowTop[0]),
                  QString::fromUtf8(english ? kRaisedEn : kRaised).arg(raisedBy));
    }
    m_canvas.pen.color = style(slot).cardLine;
    m_canvas.font = style(slot).numbers;
}

void ModelPainter::drawCoupon(int slot, const CardGeometry &g, const CardTexts &texts,
                              const QString &number)
{
    const SlotStyle &st = style(slot);
    m_canvas.brush = BrushState{st.cardFill, false};
    m_canvas.pen = PenState{st.cardLine, st.cardLineWidth, Qt::SolidLine};
    MmRect box = g.couponRect;
    bool drawBox = true;
    // Lower text alone gets no coupon box, because drawCard draws no frame then. With no text at
    // all the box keeps the card's height.
    if (m_plan.kind == GameKind::Bingo) {
        // The coupon runs down beside the text frame under the grid.
        if (!texts.upper.isEmpty() && !texts.lower.isEmpty())
            box.bottom = g.bingoFrame.bottom;
        else if (!texts.upper.isEmpty())
            box.bottom = g.bingoFrame.bottom - kBingoLine;
        else if (!texts.lower.isEmpty())
            drawBox = false;
    }
    if (drawBox)
        rect(box);

    // Coupon texts and number use Arial 12 in the card text colour; the number font is restored at
    // the end for drawCells.
    FontState f;
    f.name = QStringLiteral("Arial");
    f.size = CorrectifDpiPolice(12);
    f.color = st.text.color;
    m_canvas.font = f;
    text(g.couponUpper, texts.couponUpper);
    text(g.couponLower, texts.couponLower);
    for (int y : g.couponLineY)
        m_canvas.Line(u(g.couponLineLeft), u(y), u(g.couponLineRight), u(y));
    text(g.couponNumber, number);
    m_canvas.font = st.numbers;
}

void ModelPainter::drawCells(int slot, const CardGeometry &g, const QStringList &values,
                             const QString &number)
{
    static const QString kBingo = QStringLiteral("BINGO");
    const SlotStyle &st = style(slot);
    const GameKind kind = m_plan.kind;
    const bool lotto = kind == GameKind::Lotto;
    // Lotto fills row positions 0–2. Bingo writes the letters of "BINGO" in heading row 0, column
    // 3 getting "N", and its numbers in positions 1–5.
    const int rows = lotto ? 3 : 5;
    m_canvas.pen = PenState{st.cellLine, st.cellLineWidth, Qt::SolidLine};
    m_canvas.brush = BrushState{st.numberFill, false};
    m_canvas.font = st.numbers;
    for (int c = 1; c <= g.columns; ++c) {
        const int l = u(g.colLeft[c - 1]), r = u(g.colRight[c - 1]);
        if (!lotto) {
            const int t = u(g.rowTop[0]), b = u(g.rowBottom[0]);
            m_canvas.Rectangle(l, t, r, b);
            textUnits(l, t, r, b, kBingo.mid(c - 1, 1));
        }
        for (int row = 1; row <= rows; ++row) {
            const int pos = lotto ? row - 1 : row;
            const int t = u(g.rowTop[pos]), b = u(g.rowBottom[pos]);
            const QString value = cardtext::cellValue(values, kind, row, c).trimmed();
            // Lotto hands the value to the box drawing and bingo an empty text. When no box is
            // drawn, the cell gets no text either.
            if (!cardtext::drawCellBox(m_canvas, l, t, r, b, lotto ? value : QString(),
                                       st.emptyFill, true))
                continue;
            // Bingo's free cell shows the card number in Arial 12, then the number font comes back
            // for the next cells.
            if (!lotto && cardtext::isFreeCell(value)) {
                m_canvas.font = FontState{QStringLiteral("Arial"), CorrectifDpiPolice(12)};
                m_canvas.font.color = st.numbers.color;
                textUnits(l, t, r, b, number);
                m_canvas.font = st.numbers;
            } else {
                textUnits(l, t, r, b, value);
            }
        }
    }
}

void noCardPage(PageDocument &doc, const QString &message)
{
    PageCanvas &canvas = doc.Canvas();
    canvas.pen = PenState{qRgb(0, 0, 0), 50, Qt::SolidLine};
    canvas.font = FontState{};
    canvas.font.size = CorrectifDpiPolice(10);
    canvas.brush.clear = true;
    // One framed line carrying the message, at a fixed place on the page.
    canvas.FrameRect(2200, 2200, 17690, 2700);
    canvas.TextRect(2200, 2200, 17690, 2700, message, Qt::AlignCenter, false);
}

bool renderModel(PrintEngine &engine, const LayoutModel &model, const QStringList &Quoi,
                 const CallerTexts &texts, const QString &EchantillonYN,
                 const DesignerPreview *designer, QString *error)
{
    ModelPainter painter(engine, model, texts, designer);
    const PagePlan &plan = painter.plan();
    PageDocument &doc = engine.PrintPreview();
    const QPageLayout::Orientation orientation =
        plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;

    QStringList lines = Quoi;
    // Sample mode ignores Quoi and makes one sample line per card slot, so the designer sees
    // exactly one filled page.
    if (EchantillonYN == QLatin1String("Y")) {
        lines.clear();
        for (qsizetype i = 0; i < plan.cardSlots.size(); ++i)
            lines << cardprint::sampleLine(plan.kind);
    }

    // Models are laid out on A4 whatever paper the printer holds.
    const bool printerOptions = doc.usePrinterOptions();
    if (!designer)
        PrinterSetup::current().setOrientation(orientation);
    // Printer options are off only while BeginDoc takes the A4 size and orientation, then restored
    // as they were.
    doc.setUsePrinterOptions(false);
    doc.setPaperSize(21000, 29700);
    doc.setOrientation(orientation);
    doc.BeginDoc();
    doc.setUsePrinterOptions(printerOptions);

    try {
        // A model with no card to fill tells so on its one page.
        if (plan.cardSlots.isEmpty()) {
            noCardPage(doc, designer ? designer->noCardText : QString::fromUtf8(kNoCardText));
            doc.EndDoc();
            return true;
        }
        const int N = int(lines.size());
        const int E = int(plan.cardSlots.size());
        const int P = pagesFor(N, E);
        // No lines means nothing to print: the document is cleared before it is ended, and the
        // call still succeeds.
        if (N == 0) {
            doc.clear();
            doc.EndDoc();
            return true;
        }
        painter.loadPictures(); // decoded once, drawn on every page
        // The designer redraws one page on every accepted key: no progress
        // window then, and no events handled in the middle of a redraw.
        std::optional<ProgressScope> progress;
        if (!designer)
            progress.emplace(N);
        int n = 0;
        for (int m = 1; m <= P; ++m) {
            for (int slot : plan.cardSlots) {
                if (n >= N)
                    break;
                if (progress)
                    progress->pageStep(m, P, n);
                painter.drawCard(slot, lines.at(n));
                ++n;
            }
            // Pictures and markers are repeated on every page, after its cards.
            painter.drawPictures();
            painter.drawMarkers();
            if (m < P)
                doc.NewPage();
        }
        doc.EndDoc();
        // The designer redraws at every key: the colours are told on printing.
        if (!designer && !painter.unknownColours().isEmpty())
            notices::warning(Lgn(0), frEn(QStringLiteral("Couleur inconnue dans le modèle : %1.\n"
                                                         "La couleur par défaut est utilisée."),
                                          QStringLiteral("Unknown colour in the model: %1.\n"
                                                         "The default colour is used."))
                                         .arg(painter.unknownColours().join(QStringLiteral(", "))));
        return true;
    } catch (const std::exception &e) {
        doc.EndDoc();
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace

bool LancementImpressionLMI(PrintEngine &engine, const LayoutModel &model, const QStringList &Quoi,
                            const CallerTexts &texts, const QString &EchantillonYN, QString *error)
{
    // A real print: no designer, so it shows progress, stamps codes and reports unknown colours.
    return renderModel(engine, model, Quoi, texts, EchantillonYN, nullptr, error);
}

bool LancementImpressionL(PrintEngine &engine, const LayoutModel &model,
                          const DesignerPreview &options, QString *error)
{
    // The designer's preview: sample lines and no caller texts, so each card's texts come from the
    // model alone.
    return renderModel(engine, model, {}, {}, QStringLiteral("Y"), &options, error);
}

QImage PictureCache::picture(const QString &path)
{
    const QFileInfo info(path);
    // A path that is no longer a file loses its entry and gives a null image.
    if (!info.isFile()) {
        m_entries.remove(path);
        return {};
    }
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto it = m_entries.find(path);
    // An entry is reused only while the file's date and size are unchanged. A failed load is
    // cached as a null image just the same.
    if (it != m_entries.end() && it->modified == modified && it->size == size)
        return it->image;
    Entry e{modified, size, QImage()};
    // Counts real decodes, the ones not served from the cache.
    ++m_decodes;
    e.image.load(path);
    m_entries.insert(path, e);
    return e.image;
}

std::optional<QString> modelPrintFault(const QString &NomFichPresent, LayoutModel &model)
{
    const QString name = NomFichPresent.trimmed();
    // The name is trimmed and ".dat" appended. The model is filled through the reference, so a
    // null result means it is ready to print.
    const ModelReadResult read = LectFichPresentation(name + QStringLiteral(".dat"), model);
    // Only read failures refuse here; any other status goes on to the range check.
    if (read.status == ModelReadStatus::IoError || read.status == ModelReadStatus::BadNumber)
        return frEn(QStringLiteral("Le modèle « %1 » ne peut pas être lu."),
                    QStringLiteral("The model \"%1\" cannot be read."))
            .arg(name);
    // Values no editor accepts put the cards off the paper: the pages would
    // come out blank.
    if (const std::optional<ElementRangeFault> fault = firstValueOutOfRange(model))
        return frEn(QStringLiteral("Le modèle « %1 » ne peut pas être imprimé : %2"),
                    QStringLiteral("The model \"%1\" cannot be printed: %2"))
            .arg(name, rangeFaultText(*fault, languageCode()));
    return std::nullopt;
}

bool EnvoiInfosImpressionIM(PrintEngine &engine, const QString &NomFichPresent,
                            const QStringList &Quoi, const QString &CpnYN, const QString &TxtCartHt,
                            const QString &TxtCartBas, const QString &TxtCpnHt,
                            const QString &TxtCpnBas, const QString &EchantillonYN, QString *error)
{
    LayoutModel model;
    if (const std::optional<QString> fault = modelPrintFault(NomFichPresent, model)) {
        if (error)
            *error = *fault;
        return false;
    }
    // The caller's texts, in the field order cardTexts and elementHasCoupon read them.
    CallerTexts texts{CpnYN, TxtCartHt, TxtCartBas, TxtCpnHt, TxtCpnBas};
    return LancementImpressionLMI(engine, model, Quoi, texts, EchantillonYN, error);
}

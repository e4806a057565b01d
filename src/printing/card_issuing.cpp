/*
 * Holds the rules behind the card issuing window. It builds the game and model lists from the
 * games and model folders, checks a requested issue, marks the chosen cards as issued in the game
 * file, and picks the painter that prints them. An issue runs through CardIssue: check() validates
 * the capacity and the quantity, opens the file for writing and scans it for available cards. It
 * keeps that opening so mark() writes those same records and syncs them before closing.
 * printPlan() and printFault() decide and vet how issued lines are painted, and paint() dispatches
 * to the chosen painter.
 */
#include "printing/card_issuing.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/shared_routines.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/model_renderer.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDateTime>
#include <QFileInfo>

namespace issuing {

namespace {

// %-N.Ns: cut or padded with blanks to exactly N characters.
QString fixed(const QString &s, int width)
{
    // Example: fixed("Bingo", 3) gives "Bin" and fixed("AB", 4) gives "AB  ", so every field
    // written keeps its exact width.
    return s.left(width).leftJustified(width, u' ');
}

// The seven built-in model names, taken together so every comparison below uses one consistent
// set.
struct BuiltinNames {
    QString lottoPlain, lottoCoupon, lotto4Plain, lotto4Coupon;
    QString bingoPlain, bingoCoupon, bingoSix;
};

BuiltinNames builtinNames()
{
    // The names are filled from the shared values only when the plain-lotto name is still empty,
    // which is taken as the sign that no fill has run yet.
    SharedValues &v = sharedValues();
    if (v.STR_NOMFICH_BSLT_NRM.isEmpty())
        v.ControleNommageVariableBases(); // fills the names; the files are not needed here
    return {v.STR_NOMFICH_BSLT_NRM,  v.STR_NOMFICH_BSLT_CPN,  v.STR_NOMFICH_BSLT_NRM4,
            v.STR_NOMFICH_BSLT_CPN4, v.STR_NOMFICH_BSBNG_NRM, v.STR_NOMFICH_BSBNG_CPN,
            v.STR_NOMFICH_BSBNG_CPN6};
}

bool same(const QString &a, const QString &b)
{
    // Only `a` is trimmed, so a name with surrounding blanks still matches; `b` is compared as
    // given, ignoring case.
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

QStringList gameFiles()
{
    return listGameFiles(gamesFolder());
}

} // namespace

IssueTexts presetTexts(GameKind kind)
{
    // The second text is the same for both kinds: a language-dependent prefix followed by the site
    // name from the shared values.
    const QString site =
        frEn(QStringLiteral("Voir >> "), QStringLiteral("See >> ")) + sharedValues().STR_NM_SITE;
    if (kind == GameKind::Lotto)
        return {Lgn(57), site, Lgn(55), Lgn(56)};
    return {frEn(QStringLiteral("Ici votre texte personnalisable"),
                 QStringLiteral("Here your customizable text")),
            site, frEn(QStringLiteral("Bingo - Coupon Haut"), QStringLiteral("Bingo - Coupon Top")),
            frEn(QStringLiteral("Bingo - Coupon Bas"), QStringLiteral("Bingo - Coupon Bottom"))};
}

int cardTextLimit(GameKind kind)
{
    return kind == GameKind::Lotto ? 65 : 44;
}

QStringList CreationListeCarteCbxALL()
{
    // With no games folder set, the list holds the single message instead of being empty, so the
    // combo box still shows an entry.
    if (gamesFolder().isEmpty())
        return {Lgn(329)};
    return gameFiles();
}

bool isAutomaticGame(const QString &path)
{
    const std::optional<TCarte> header = GameFile::readHeader(path);
    // A header that can't be read counts as not automatic; otherwise the header's number must be
    // zero and its Tel field must equal the automatic marker.
    return header && header->numIsZero() && header->text(TCarte::Tel) == gamekind::Automatic;
}

QStringList CreationListeCarteCbxAut()
{
    if (gamesFolder().isEmpty())
        return {Lgn(329)};
    QStringList out;
    // Each game's header is read from disk, so the cost grows with the number of game files.
    for (const QString &f : gameFiles())
        if (isAutomaticGame(gameFilePath(f)))
            out << f;
    return out;
}

GameChoice chooseGame(const QStringList &allGames, const QStringList &automaticGames, int clicLB)
{
    GameChoice choice;
    // clicLB is a position in the full list. Example: all = {a,b,c} and automatic = {b,c}; clicLB
    // 2 gives games {b,c} with 1 selected, clicLB 0 (manual game a) leaves the choice empty, and
    // -1 offers the automatic list with 0 selected, or -1 when it is empty.
    if (clicLB == -1) {
        choice.games = automaticGames;
        choice.selected = automaticGames.isEmpty() ? -1 : 0;
    } else if (clicLB >= 0 && clicLB < allGames.size()) {
        const int at = int(automaticGames.indexOf(allGames.at(clicLB)));
        if (at >= 0) {
            choice.games = automaticGames;
            choice.selected = at;
        }
    }
    // Below -1, beyond the list or a manual game: no game to offer.
    return choice;
}

QStringList CreationListeCbxPresentation(GameKind kind, bool *folderMissing)
{
    const QString folder =
        modelFolder(kind == GameKind::Lotto ? ModelKind::Lotto : ModelKind::Bingo);
    // The folder is tested first so the caller can tell a missing folder from one holding no
    // models; both the flag and the single message report it.
    const bool missing = !QFileInfo(folder).isDir();
    if (folderMissing)
        *folderMissing = missing;
    if (missing)
        return {Lgn(329)};
    return modelNamesIn(folder);
}

ModelFamily modelFamily(const QString &name)
{
    const BuiltinNames n = builtinNames();
    // The plain lotto, plain four-variant lotto and plain bingo names share one family and their
    // coupon counterparts another; the six-card bingo name alone has no card texts, and any other
    // name, a user model included, is Other.
    if (same(name, n.lottoPlain) || same(name, n.lotto4Plain) || same(name, n.bingoPlain))
        return ModelFamily::Plain;
    if (same(name, n.lottoCoupon) || same(name, n.lotto4Coupon) || same(name, n.bingoCoupon))
        return ModelFamily::Coupon;
    if (same(name, n.bingoSix))
        return ModelFamily::NoCardTexts;
    return ModelFamily::Other;
}

QString baseModelName(GameKind kind)
{
    const BuiltinNames n = builtinNames();
    return kind == GameKind::Lotto ? n.lottoPlain : n.bingoPlain;
}

QString couponPartner(const QString &name, GameKind kind, bool ticked)
{
    const BuiltinNames n = builtinNames();
    QList<QPair<QString, QString>> pairs;
    if (kind == GameKind::Lotto)
        pairs = {{n.lottoPlain, n.lottoCoupon}, {n.lotto4Plain, n.lotto4Coupon}};
    else
        pairs = {{n.bingoPlain, n.bingoCoupon}};
    // Example: ticked with the plain lotto name returns the lotto coupon name; unticked with that
    // same plain name matches no pair, and the name comes back unchanged.
    for (const auto &[plain, coupon] : pairs) {
        if (ticked && same(name, plain))
            return coupon;
        if (!ticked && same(name, coupon))
            return plain;
    }
    return name;
}

int lastIndexOfName(const QStringList &list, const QString &name)
{
    // Scanning from the end gives the last match when the list holds the same name twice in
    // different case.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool quantityFieldValid(const QString &text)
{
    const QString t = text.trimmed();
    // An empty field passes so it can be left blank; check() reports an empty quantity on its own.
    // A decimal such as "2,5" passes here but parseQuantity() rejects it later.
    if (t.isEmpty())
        return true;
    bool ok = false;
    // The process uses the decimal comma.
    QString(t).replace(u',', u'.').toDouble(&ok);
    return ok;
}

std::optional<int> parseQuantity(const QString &text)
{
    bool ok = false;
    // toInt fails on decimals and inner blanks; "0" and negative numbers are refused as well.
    const int q = text.trimmed().toInt(&ok);
    if (!ok || q < 1)
        return std::nullopt;
    return q;
}

QString readCapacity(const QString &gamePath)
{
    const std::optional<TCarte> header = GameFile::readHeader(gamePath);
    // A missing header or a non-header card line gives an empty text, which check() would refuse
    // as a capacity because it converts to 0.
    if (!header || !header->lineIsHeader())
        return {};
    return header->text(TCarte::Ville);
}

void markIssued(TCarte &card, const IssueTexts &texts, GameKind kind, const QString &LaDate)
{
    card.setText(TCarte::EtatCarte, cardStateText(CardState::Issued));
    // Every text is trimmed, then cut or padded to its fixed width, so the record layout stays the
    // same whatever was typed.
    card.setText(TCarte::InfA, fixed(texts.upperCard.trimmed(), cardprint::TextWidth));
    card.setText(TCarte::InfB, fixed(texts.lowerCard.trimmed(), cardprint::TextWidth));
    if (kind == GameKind::Lotto) {
        card.setText(TCarte::InfMA, fixed(texts.upperCoupon.trimmed(), cardprint::CouponWidth));
        card.setText(TCarte::InfMB, fixed(texts.lowerCoupon.trimmed(), cardprint::CouponWidth));
    } else {
        // Bingo keeps one coupon text of up to 34 characters over both fields.
        card.setText(TCarte::InfMA, fixed(texts.upperCoupon.left(17), cardprint::CouponWidth));
        card.setText(TCarte::InfMB, fixed(texts.upperCoupon.mid(17), cardprint::CouponWidth));
    }
    // issueDateText() yields 19 characters, so the 20-character cut leaves it whole.
    card.setText(TCarte::Edit, LaDate.left(20));
    card.setText(TCarte::Coupon, QStringLiteral("N"));
}

bool ChargFinCrea(GameFile &file, const QString &LocaEcrit, const IssueTexts &texts, GameKind kind,
                  const QString &LaDate, QString *error)
{
    bool ok = false;
    // LocaEcrit is both the record number and the expected prefix of the card line: "00042" reads
    // record 42 and accepts it only if its card line starts with "00042".
    const int n = LocaEcrit.toInt(&ok);
    // Text that is not a number, or a number of 0 or below, skips the read and fails like a read
    // error, with the file's error string.
    std::optional<TCarte> card = ok && n > 0 ? file.read(n) : std::nullopt;
    if (!card) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The prefix test keeps the write from overwriting a record that holds some other card.
    if (!card->text(TCarte::LgnCarte).startsWith(LocaEcrit)) {
        if (error)
            *error = frEn(QStringLiteral("L'enregistrement %1 ne contient pas cette carte."),
                          QStringLiteral("Record %1 does not hold this card."))
                         .arg(n);
        return false;
    }
    markIssued(*card, texts, kind, LaDate);
    if (!file.write(n, *card)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QStringList> scanAvailableCards(GameFile &file, int capacity)
{
    // The capacity bounds the scan, and so does the last record really there.
    return ownCardsInState(file, cardStateText(CardState::Available),
                           std::min<qint64>(capacity, file.recordCount() - 1));
}

QString issueDateText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

CardIssue::CardIssue(const QString &gamePath)
    : m_path(gamePath), m_file(std::make_unique<GameFile>(gamePath))
{
}

CardIssue::~CardIssue() = default;

IssueOutcome CardIssue::check(const QString &capacity, const QString &quantityText)
{
    // Any opening and scan from an earlier check are dropped, so a repeated check starts fresh.
    m_file->close();
    m_available.clear();
    m_checked = {};
    // A reference to m_checked: every status set below is what mark() later sees; the default
    // Issued status survives only when every test passes.
    IssueOutcome &out = m_checked;
    const int cap = capacity.trimmed().toInt();
    // The capacity is tested before the file is touched; text that is not a number converts to 0
    // and fails here.
    if (cap <= 1000) {
        out.status = IssueStatus::BadCapacity;
        return out;
    }
    if (!QFileInfo::exists(m_path)) {
        out.status = IssueStatus::GameMissing;
        return out;
    }
    const QString typed = quantityText.trimmed();
    bool isNumber = false;
    const int asked = typed.toInt(&isNumber);
    // Example: "" and "0" give QuantityEmpty, while "-3" and "abc" fall through and
    // parseQuantity() turns them into QuantityInvalid.
    if (typed.isEmpty() || (isNumber && asked == 0)) {
        out.status = IssueStatus::QuantityEmpty;
        return out;
    }
    const std::optional<int> quantity = parseQuantity(typed);
    if (!quantity) {
        out.status = IssueStatus::QuantityInvalid;
        return out;
    }
    // Opened for writing already: the marking works on this same opening and
    // on what this scan found, without reading the game again. A game cut
    // short lost cards that may be in players' hands: nothing is issued from
    // what is left of it.
    const std::optional<QStringList> scanned =
        m_file->open(GameFile::Mode::ReadWrite) && m_file->isWhole()
            ? scanAvailableCards(*m_file, cap)
            : std::nullopt;
    if (!scanned) {
        out.status = IssueStatus::Unreadable;
        out.error = m_file->errorString();
        m_file->close();
        return out;
    }
    out.available = int(scanned->size());
    // Example: 12 cards found for 20 asked gives NotEnough with available 12, and the file is
    // closed.
    if (scanned->size() < *quantity) {
        out.status = IssueStatus::NotEnough;
        m_file->close();
        return out;
    }
    out.quantity = *quantity;
    // Only the first `quantity` cards in record order are kept; the file stays open for mark().
    m_available = scanned->mid(0, *quantity);
    return out;
}

IssueOutcome CardIssue::mark(const IssueTexts &texts, GameKind kind, const QString &LaDate)
{
    IssueOutcome out = m_checked;
    // After a mark the file is closed, so a second call returns the stored outcome and writes
    // nothing again.
    if (out.status != IssueStatus::Issued || !m_file->isOpen())
        return out; // no check passed: nothing to mark
    ProgressScope progress(out.quantity);
    for (int i = 0; i < out.quantity; ++i) {
        progress.step(issueStepText(i + 1, out.quantity), i + 1);
        const QString &number = m_available.at(i);
        // The first failing card stops the loop; the cards marked before it stay listed in
        // `issued`.
        if (!ChargFinCrea(*m_file, number, texts, kind, LaDate, &out.error)) {
            out.status = IssueStatus::MarkFailed;
            break;
        }
        out.issued << number;
    }
    // The cards are told issued, and printed, only once they are on the
    // disk; those marked before a failure are synced too. On a slow disk the
    // sync takes seconds: the progress says the marking ended and stays
    // painted meanwhile.
    progress.showNow(issueStepText(int(out.issued.size()), out.quantity), int(out.issued.size()));
    GameFile &file = *m_file;
    // A failed sync turns the status into MarkFailed only after a marking that succeeded, so a
    // loop failure keeps its own error text.
    if (!ProgressScope::whileShown([&file] { return file.sync(); })
        && out.status == IssueStatus::Issued) {
        out.status = IssueStatus::MarkFailed;
        out.error = m_file->errorString();
    }
    m_file->close();
    m_available.clear();
    return out;
}

IssueOutcome issueCards(const QString &gamePath, const QString &capacity,
                        const QString &quantityText, const IssueTexts &texts, GameKind kind,
                        const QString &LaDate)
{
    // The CardIssue lives only for this call, so the whole check and mark run on a single opening.
    CardIssue issue(gamePath);
    const IssueOutcome checked = issue.check(capacity, quantityText);
    if (checked.status != IssueStatus::Issued)
        return checked;
    return issue.mark(texts, kind, LaDate);
}

QStringList issuedSampleLines(GameKind kind, const IssueTexts &texts, int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int n = 1; n <= count; ++n) {
        TCarte card;
        // Each sample starts from the kind's sample line with its first five characters replaced
        // by the zero-padded counter: n = 7 gives "00007".
        card.setText(TCarte::LgnCarte,
                     cardprint::sampleLine(kind).replace(
                         0, 5, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))));
        // The empty date leaves the Edit field empty in every sample.
        markIssued(card, texts, kind, QString());
        lines << AfficheCarteC(card);
    }
    return lines;
}

std::optional<QStringList> printLinesOf(const QString &gamePath, const QStringList &numbers)
{
    // The file is opened read-only; a number that RechercheImp() can't find is skipped, so the
    // result may be shorter than `numbers`.
    GameFile file(gamePath);
    if (!file.open(GameFile::Mode::Read))
        return std::nullopt;
    QStringList lines;
    lines.reserve(numbers.size());
    for (const QString &number : numbers)
        if (const std::optional<QString> line = RechercheImp(file, number))
            lines << *line;
    return lines;
}

QString barcodeCorner(int entry)
{
    // Entry 0 is the "no barcodes" line of barcodeEntries(), so it and any out-of-range entry give
    // an empty corner.
    switch (entry) {
    case 1:
        return QStringLiteral("HD");
    case 2:
        return QStringLiteral("HG");
    case 3:
        return QStringLiteral("BD");
    case 4:
        return QStringLiteral("BG");
    default:
        return {};
    }
}

QStringList barcodeEntries()
{
    // Only the English language code gets English entries; every other code gets the French ones.
    if (languageCode() == QLatin1String("Eng"))
        return {QStringLiteral("No barcodes"), QStringLiteral("Barcodes - top right"),
                QStringLiteral("Barcodes - top left"), QStringLiteral("Barcodes - bottom right"),
                QStringLiteral("Barcodes - bottom left")};
    return {QStringLiteral("Pas de codes barres"),
            QStringLiteral("Codes barres - en haut à droite"),
            QStringLiteral("Codes barres - en haut à gauche"),
            QStringLiteral("Codes barres - en bas à droite"),
            QStringLiteral("Codes barres - en bas à gauche")};
}

PrintPlan printPlan(GameKind kind, bool customStyles, const QString &customModel,
                    int predefinedEntry, const IssueTexts &texts)
{
    PrintPlan plan;
    // A predefined style counts only from 1 to 60 and only when custom styles are off. Example:
    // bingo with custom styles off and entry 0 still takes the Model painter with the custom model
    // name and empty plan texts.
    const bool styled = !customStyles && predefinedEntry >= 1 && predefinedEntry <= 60;
    if (kind == GameKind::Lotto) {
        if (customStyles) {
            plan.painter = Painter::Model;
            plan.model = customModel.trimmed();
            plan.texts = {texts.upperCard.trimmed(), texts.lowerCard.trimmed(),
                          texts.upperCoupon.trimmed(), texts.lowerCoupon.trimmed()};
        } else if (styled) {
            plan.painter = Painter::StyleLotto;
            plan.style = predefinedEntry;
        } else {
            plan.painter = Painter::PlainLotto;
        }
    } else if (styled) {
        plan.painter = Painter::StyleBingo;
        plan.style = predefinedEntry;
    } else {
        // Bingo cards print their own texts: the model's or those of the cards.
        plan.painter = Painter::Model;
        plan.model = customModel.trimmed();
    }
    return plan;
}

std::optional<QString> printFault(const PrintPlan &plan)
{
    // Plans without a model pass at once; a model plan is loaded, its own fault returned, and then
    // refused when its page plan holds no card slot.
    if (plan.painter != Painter::Model)
        return std::nullopt;
    LayoutModel model;
    if (std::optional<QString> fault = modelPrintFault(plan.model, model))
        return fault;
    if (modelrender::pagePlan(model).cardSlots.isEmpty())
        return frEn(QStringLiteral("Le modèle « %1 » ne peut pas être imprimé : aucune carte "
                                   "n'est visible."),
                    QStringLiteral("The model \"%1\" cannot be printed: no card is visible."))
            .arg(plan.model);
    return std::nullopt;
}

bool paint(PrintEngine &engine, const PrintPlan &plan, const QStringList &lines, QString *error)
{
    switch (plan.painter) {
    case Painter::Model:
        // The Model painter gets the plan's four texts, empty for bingo, plus "N"; the other
        // painters get only the lines and the style.
        return EnvoiInfosImpressionIM(engine, plan.model, lines, QString(), plan.texts.upperCard,
                                      plan.texts.lowerCard, plan.texts.upperCoupon,
                                      plan.texts.lowerCoupon, QStringLiteral("N"), error);
    case Painter::PlainLotto:
        return FormCreate(engine, lines);
    case Painter::StyleLotto:
        return printPredefinedStyle(engine, lines, plan.style, GameKind::Lotto);
    case Painter::StyleBingo:
        return printPredefinedStyle(engine, lines, plan.style, GameKind::Bingo);
    }
    // Reached only with a painter value outside the enum.
    return false;
}

} // namespace issuing

/*
 * Sells cards of a game file over the counter. It reads the game kind from the header record,
 * lists the cards in the state that kind sells from, marks the first N of them with the buyer and
 * optional texts, and syncs the file once. Around that sit the window's helpers: option choices
 * stored as single letters in the settings store, the price and quantity entry rules, the total,
 * and the choice of painter for printing. sellCards opens the file itself; ChargFinCrea and
 * cardsOnSale take a file already open.
 */
#include "sales/direct_sale.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/shared_routines.h"
#include "models/layout_model.h"
#include "platform/settings_store.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/model_renderer.h"
#include "printing/print_engine.h"
#include "shell/texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace directsale {

namespace {

// %-N.Ns: cut or padded with blanks to exactly N characters.
QString fixed(const QString &s, int width)
{
    // Cuts, then pads: fixed("abc", 5) gives "abc  " and fixed("abcdefg", 5) gives "abcde".
    return s.left(width).leftJustified(width, u' ');
}

QString yes()
{
    return QStringLiteral("O");
}

QString no()
{
    return QStringLiteral("N");
}

QString notHeldText(qint64 n)
{
    return frEn(QStringLiteral("L'enregistrement %1 ne contient pas cette carte."),
                QStringLiteral("Record %1 does not hold this card."))
        .arg(n);
}

} // namespace

// --- Options ---------------------------------------------------------------

const Choice &warningChoice()
{
    // Each choice names its setting, the letters it accepts and the letter used when the stored
    // one is missing or not among them; the three yes/no choices fall back to N.
    static const Choice c{option::ActivTit, {yes(), no()}, no()};
    return c;
}

const Choice &priceChoice()
{
    static const Choice c{option::ActivPrix, {yes(), no()}, no()};
    return c;
}

const Choice &cardTextChoice()
{
    static const Choice c{option::InfCompA, {yes(), no()}, no()};
    return c;
}

const Choice &printChoice()
{
    static const Choice c{
        option::InfImp,
        {QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("J"), QStringLiteral("S")},
        QStringLiteral("D")};
    return c;
}

QString restoredLetter(const Choice &choice)
{
    const QString name = QLatin1String(choice.name);
    QString stored;
    if (ValeurRegistreRenseignee(name))
        LectureRegistre(name, stored);
    // A missing setting leaves stored empty, which is not a listed letter, so the fallback is
    // returned; the same happens for any stored letter outside the list, such as a lowercase d for
    // printChoice.
    return choice.letters.contains(stored) ? stored : choice.fallback;
}

PrintMode printModeFrom(const QString &InfImp)
{
    if (InfImp == QLatin1String("A"))
        return PrintMode::Preview;
    if (InfImp == QLatin1String("J"))
        return PrintMode::Never;
    if (InfImp == QLatin1String("S"))
        return PrintMode::Direct;
    // D and any unknown letter mean Ask, matching printChoice's fallback.
    return PrintMode::Ask;
}

QString printModeLetter(PrintMode mode)
{
    switch (mode) {
    case PrintMode::Ask:
        return QStringLiteral("D");
    case PrintMode::Preview:
        return QStringLiteral("A");
    case PrintMode::Never:
        return QStringLiteral("J");
    case PrintMode::Direct:
        return QStringLiteral("S");
    }
    // Reached only for a value outside the enum; it gives the same D as Ask.
    return QStringLiteral("D");
}

void storePrintMode(PrintMode mode)
{
    EcritureRegistre(QLatin1String(option::InfImp), printModeLetter(mode));
    // A second setting records whether printing is asked for at all: N only for Never, O for the
    // three other modes.
    EcritureRegistre(QLatin1String(option::DdeImp), mode == PrintMode::Never ? no() : yes());
}

QString storedCardText(const QString &typed)
{
    // A blank or all-space text is stored as an empty string; any other text is kept untrimmed.
    return typed.trimmed().isEmpty() ? QString() : typed;
}

// --- Quantity and price ----------------------------------------------------

int cardTextLimit(GameKind kind)
{
    return kind == GameKind::Bingo ? 30 : 65;
}

std::optional<int> saleQuantity(const QString &typed)
{
    // One to nine digits after trimming, so the value always fits an int; signs, decimal points
    // and inner spaces are refused, and 0 is refused below.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    const QString t = typed.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    const int q = t.toInt();
    return q >= 1 ? std::optional<int>(q) : std::nullopt;
}

PriceKey priceKey(const QString &current, QChar typed)
{
    QChar c = typed;
    // A point is taken as the decimal comma, so typing . into an empty field gives 0,.
    if (c == u'.')
        c = u',';
    if (c.isDigit() || c == u'%' || c == u'\'')
        return {PriceKey::Action::Insert, c, {}};
    if (c == u',') {
        // A second comma is dropped; any key not handled here returns the default-constructed
        // PriceKey.
        if (current.contains(u','))
            return {};
        if (current.isEmpty())
            return {PriceKey::Action::ReplaceText, {}, QStringLiteral("0,")};
        return {PriceKey::Action::Insert, c, {}};
    }
    return {};
}

PriceExit priceExit(const QString &typed)
{
    // A blank price is accepted with its text left as typed and the value 0.
    if (typed.trimmed().isEmpty())
        return {true, typed, QStringLiteral("0")};
    const std::optional<double> v = readDecimal(typed);
    // An unreadable price is refused and the field is reset to 0,00.
    if (!v)
        return {false, QStringLiteral("0,00"), {}};
    const QString text = formatDecimal(*v);
    return {true, text, text};
}

TotalResult computeTotal(const QString &price, const QString &quantity)
{
    const QString p = price.trimmed();
    // Checked in this order: empty, then zero, then unreadable; the literal 0,00 counts as zero
    // even when readDecimal cannot read it.
    if (p.isEmpty())
        return {TotalCheck::PriceEmpty, {}};
    const std::optional<double> unit = readDecimal(p);
    if (p == QLatin1String("0,00") || (unit && *unit == 0.0))
        return {TotalCheck::PriceZero, {}};
    const std::optional<double> count = readDecimal(quantity);
    if (!unit || !count)
        return {TotalCheck::Unreadable, {}};
    // The product of the two readings is formatted and followed by the Lgn(479) text.
    return {TotalCheck::Ok, formatDecimal(*unit * *count) + Lgn(479)};
}

// --- The sale --------------------------------------------------------------

std::optional<QString> RechercheCapTirTyp(const QString &gamePath)
{
    const std::optional<TCarte> header = GameFile::readHeader(gamePath);
    // Only a record 0 whose number is zero is taken as the header; its Tel field holds the game
    // kind.
    if (!header || !header->numIsZero())
        return std::nullopt;
    return header->text(TCarte::Tel);
}

QString stateOnSale(const QString &TypTir)
{
    // An automatic game sells available cards and a manual one issued cards; any other kind sells
    // nothing.
    if (TypTir == gamekind::Automatic)
        return cardStateText(CardState::Available);
    if (TypTir == gamekind::Manual)
        return cardStateText(CardState::Issued);
    return {};
}

std::optional<QString> RechercheEtat(GameFile &file, const QString &RechQuoi, qint64 n)
{
    const std::optional<TCarte> card = file.read(n);
    if (!card)
        return std::nullopt;
    return ownCardIn(*card, RechQuoi, n);
}

std::optional<QStringList> cardsOnSale(GameFile &file, const QString &TypTir)
{
    const QString state = stateOnSale(TypTir);
    // An unknown kind gives an empty list rather than nothing, so a sale reports NotEnough rather
    // than Unreadable.
    if (state.isEmpty())
        return QStringList();
    return ownCardsInState(file, state, file.recordCount() - 1);
}

void markSold(TCarte &card, const Buyer &buyer, const SaleTexts &texts, bool manualGame,
              const QString &LaDate)
{
    card.setText(TCarte::EtatCarte, cardStateText(CardState::InPlay));
    // Each buyer field is cut to its record width before it is stored.
    card.setText(TCarte::Nom, buyer.nom.left(15));
    card.setText(TCarte::Prenom, buyer.prenom.left(15));
    card.setText(TCarte::Adres1, buyer.adres1.left(35));
    card.setText(TCarte::Adres2, buyer.adres2.left(35));
    card.setText(TCarte::CP, buyer.cp.left(5));
    card.setText(TCarte::Ville, buyer.ville.left(30));
    card.setText(TCarte::Tel, buyer.tel.left(14));
    // A manual game keeps the date its card was typed in.
    if (!manualGame)
        card.setText(TCarte::Edit, LaDate.left(20));
    // Without texts.write, the card's text and coupon fields keep what they held.
    if (!texts.write)
        return;
    // The texts are cut or padded to exactly the print widths.
    card.setText(TCarte::InfA, fixed(texts.infA, cardprint::TextWidth));
    card.setText(TCarte::InfB, fixed(texts.infB, cardprint::TextWidth));
    card.setText(TCarte::InfMA, fixed(texts.couponA, cardprint::CouponWidth));
    card.setText(TCarte::InfMB, fixed(texts.couponB, cardprint::CouponWidth));
    card.setText(TCarte::Coupon, texts.coupons ? QStringLiteral("C") : no());
}

bool ChargFinCrea(GameFile &file, const QString &LocaEcrit, const Buyer &buyer,
                  const SaleTexts &texts, bool manualGame, const QString &LaDate, QString *error)
{
    bool ok = false;
    const qint64 n = LocaEcrit.toLongLong(&ok);
    // LocaEcrit is both the record index and the expected start of its card line: "00042" reads
    // record 42, while a text that does not parse, or is 0 or below, skips the read.
    std::optional<TCarte> card = ok && n > 0 ? file.read(n) : std::nullopt;
    if (!card) {
        if (error)
            *error = ok && n > 0 ? file.errorString() : notHeldText(n);
        return false;
    }
    // Compared as text, so an unpadded "42" is refused even when record 42 holds card 00042.
    if (card->text(TCarte::LgnCarte).left(5) != LocaEcrit) {
        if (error)
            *error = notHeldText(n);
        return false;
    }
    markSold(*card, buyer, texts, manualGame, LaDate);
    if (!file.write(n, *card)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString saleDateText()
{
    // 19 characters with the day first, so it fits the 20 kept by markSold.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

SaleOutcome sellCards(const QString &gamePath, int quantity, const Buyer &buyer,
                      const SaleTexts &texts, const QString &fixedDate)
{
    SaleOutcome out;
    if (gamePath.isEmpty() || !QFileInfo(gamePath).isFile()) {
        out.status = SaleStatus::GameMissing;
        return out;
    }
    GameFile file(gamePath);
    if (!file.open(GameFile::Mode::ReadWrite)) {
        out.status = SaleStatus::OpenFailed;
        out.error = file.errorString();
        return out;
    }
    // Set before the later checks so the caller can build notEnoughText from it, whatever the
    // outcome.
    out.records = file.recordCount();
    const std::optional<TCarte> header = file.read(0);
    // A missing record 0, or one that is not a header, gives an empty kind and so NoKind.
    const QString TypTir = header && header->numIsZero() ? header->text(TCarte::Tel) : QString();
    if (TypTir.isEmpty()) {
        out.status = SaleStatus::NoKind;
        return out;
    }
    // Nothing is sold from what is left of a game cut short: its lost cards
    // may be in players' hands.
    const std::optional<QStringList> candidates =
        file.isWhole() ? cardsOnSale(file, TypTir) : std::nullopt;
    if (!candidates) {
        out.status = SaleStatus::Unreadable;
        out.error = file.errorString();
        return out;
    }
    out.onSale = int(candidates->size());
    // A quantity below 1 is refused here too; onSale is already filled so the window can say how
    // many cards remain.
    if (quantity < 1 || candidates->size() < quantity) {
        out.status = SaleStatus::NotEnough;
        return out;
    }
    const bool manual = TypTir == gamekind::Manual;
    // Cards are taken from the start of the list, in its order.
    for (int i = 0; i < quantity; ++i) {
        const QString &number = candidates->at(i);
        // Each card gets the clock time at which it is written, unless a fixed date is passed.
        const QString LaDate = fixedDate.isEmpty() ? saleDateText() : fixedDate;
        if (!ChargFinCrea(file, number, buyer, texts, manual, LaDate, &out.error)) {
            out.status = SaleStatus::WriteFailed;
            // Stops at the first card that cannot be written; sold keeps the cards written before
            // it.
            break;
        }
        out.sold << number;
    }
    // The sale is told done only once its cards are on the disk, and those
    // sold before a failure are told sold.
    if (!file.sync() && out.status != SaleStatus::WriteFailed) {
        out.status = SaleStatus::WriteFailed;
        out.error = file.errorString();
    }
    return out;
}

QString notEnoughText(qint64 records)
{
    return Lgn(322) + QString::number(records) + Lgn(323) + u'\n' + Lgn(324);
}

// --- Printing --------------------------------------------------------------

PrintPlan printPlan(GameKind kind, bool customStyles, const QString &model, int predefinedEntry)
{
    // A predefined style is used only when custom styles are off and the entry gives a style.
    // Otherwise a lotto game without custom styles gets the plain painter, and anything else gets
    // the trimmed model name.
    const bool styled = !customStyles && predefinedStyle(predefinedEntry).has_value();
    if (styled)
        return {Painter::Style, {}, predefinedEntry};
    if (!customStyles && kind == GameKind::Lotto)
        return {Painter::PlainLotto, {}, 0};
    return {Painter::Model, model.trimmed(), 0};
}

bool paint(PrintEngine &engine, const PrintPlan &plan, GameKind kind, const QStringList &lines,
           QString *error)
{
    bool ok = false;
    switch (plan.painter) {
    case Painter::Model:
        // The model painter's result is returned as it is, with no fallback error text.
        return EnvoiInfosImpressionIM(engine, plan.model, lines, QString(), QString(), QString(),
                                      QString(), QString(), QStringLiteral("N"), error);
    case Painter::PlainLotto:
        ok = FormCreate(engine, lines);
        break;
    case Painter::Style:
        ok = printPredefinedStyle(engine, lines, plan.style, kind);
        break;
    }
    // A generic layout error is set only when the painter left none.
    if (!ok && error && error->isEmpty())
        *error = frEn(QStringLiteral("Les cartes n'ont pas pu être mises en page."),
                      QStringLiteral("The cards could not be laid out."));
    return ok;
}

QStringList modelEntries(GameKind kind)
{
    const QString folder =
        modelFolder(kind == GameKind::Bingo ? ModelKind::Bingo : ModelKind::Lotto);
    // A missing folder yields a single entry holding message 329 rather than an empty list.
    if (!QFileInfo(folder).isDir())
        return {Lgn(329)};
    QStringList out;
    // Hidden files count too, sorted by name; only names ending in lowercase .dat are kept,
    // without the extension, so grid.dat becomes grid.
    for (const QString &f : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (f.endsWith(QStringLiteral(".dat")))
            out << f.left(f.size() - 4);
    return out;
}

QStringList gameEntries()
{
    return listGames();
}

} // namespace directsale

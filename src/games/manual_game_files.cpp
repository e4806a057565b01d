/*
 * Builds, writes and inspects the binary files of manual lotto and bingo games, in which each card
 * slot is a fixed-size TCarte record at the index of its card number, with record 0 as the header.
 * Blank records come from blankRecord and the Enregistrement functions, and blankLottoFile or
 * blankBingoFile assembles the whole file in memory. createManualGame checks the name, drives the
 * progress dialog and writes those bytes once. summarizeManualFile scans an existing file in one
 * pass, and the status text and the three count functions all derive from that summary.
 * cardNumberUse reads a single record by its number.
 */
#include "games/manual_game_files.h"

#include "games/card_generator.h"
#include "games/card_line.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/game_listing.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace manual_game_files {
namespace {

// Computed once at load. A slot keeps this state until a card is typed in, and summarizeManualFile
// and cardNumberUse test for it to tell free slots from used ones.
const QString kBlank = cardStateText(CardState::Blank);
const QString kDatSuffix = QStringLiteral(".dat");

// Builds count cells numbered from 1 and joins them with commas, with no trailing comma. The cell
// whose number equals freeCell gets the free marker, so a freeCell of 0 (lotto) marks none, and
// bingo gets 25 cells with cell 13 free.
QString blankCells(int count, int freeCell)
{
    QStringList cells;
    for (int i = 1; i <= count; ++i)
        cells << (i == freeCell ? cardline::FreeCell : cardline::EmptyCell).toString();
    return cells.join(u',');
}

const QString &lottoBody()
{
    // Built on first use and then shared by every blank lotto line, since all the bodies are
    // identical.
    static const QString body = blankCells(cardline::LottoCells, 0);
    return body;
}

const QString &bingoBody()
{
    static const QString body = blankCells(cardline::BingoCells, cardline::BingoCentre);
    return body;
}

QString lineWith(const QString &number, const QString &body)
{
    // The card number padded to five digits leads the line, so record 42 starts with 00042.
    // summarizeManualFile and cardNumberUse read the number back from these five characters.
    return AddLeadingZeros(number, 5) + u',' + body;
}

// The fields a blank card and the header share.
TCarte blankRecord(int n, const QString &line, const BlankFileSettings &settings)
{
    TCarte r;
    r.setText(TCarte::Num, QString::number(n));
    r.setText(TCarte::LgnCarte, line);
    r.setText(TCarte::EtatCarte, kBlank);
    r.setText(TCarte::Coupon, gamekind::NewCoupon);
    // Stored as day/month/year text, with a two-digit day and month and a four-digit year.
    r.setText(TCarte::Edit, settings.date.toString(u"dd/MM/yyyy"));
    r.setText(TCarte::DispA, settings.mark);
    // Only the header (n == 0) carries the manual kind in Tel. listManualGames keeps only the
    // files whose RechercheCapMan result equals this same value.
    if (n == 0)
        r.setText(TCarte::Tel, gamekind::Manual);
    return r;
}

BlankFileSettings completed(BlankFileSettings s)
{
    // Fills in only what the caller left out: a null date becomes today and an empty mark becomes
    // the program's version mark. A date or mark that is already set is kept.
    if (s.date.isNull())
        s.date = QDate::currentDate();
    if (s.mark.isEmpty())
        s.mark = sharedValues().STR_VERSION_PRG;
    return s;
}

void put(QByteArray &file, qsizetype n, const TCarte &record)
{
    // Copies exactly TCarte::Size bytes into slot n. The buffer must already hold at least n + 1
    // records, which the builders ensure by sizing it before any put.
    std::memcpy(file.data() + n * TCarte::Size, record.bytes().constData(), TCarte::Size);
}

// Five leading digits as a number, or -1.
int leadingNumber(std::string_view line)
{
    // Fewer than five characters, or any non-digit among the first five, gives -1. For example,
    // 00042,... gives 42 and 0A042 gives -1.
    if (line.size() < 5)
        return -1;
    int value = 0;
    for (int i = 0; i < 5; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

} // namespace
} // namespace manual_game_files

using namespace manual_game_files;

QString manualGameBase(const QString &name)
{
    // Trims first, so " Club.DAT " becomes "Club". The suffix test ignores case, and chop removes
    // exactly the four suffix characters.
    QString base = name.trimmed();
    if (base.endsWith(kDatSuffix, Qt::CaseInsensitive))
        base.chop(kDatSuffix.size());
    return base;
}

QString manualGamePath(QStringView mode, const QString &name)
{
    // FsLt uses the name untouched, with no trimming and no suffix handling. Any other mode,
    // including Lt and Bn, maps the name to the games folder as base + .dat.
    if (mode == manualgame::FullPath)
        return name;
    return gameFilePath(manualGameBase(name) + kDatSuffix);
}

QString LigneVideLoto(const QString &number)
{
    return lineWith(number, lottoBody());
}

QString LigneVideBingo(const QString &number)
{
    return lineWith(number, bingoBody());
}

BlankFileSettings BlankFileSettings::current()
{
    BlankFileSettings s;
    s.date = QDate::currentDate();
    s.mark = sharedValues().STR_VERSION_PRG;
    // Only the Eng language code selects the smaller lotto header capacity.
    s.englishCapacity = languageCode() == QLatin1String("Eng");
    return s;
}

TCarte EnregistrementVideLoto(int n, const BlankFileSettings &settings)
{
    TCarte r = blankRecord(n, LigneVideLoto(QString::number(n)), settings);
    // The header records how many slots the file holds: 10,000 when englishCapacity is set,
    // otherwise 10,000 + 6 × 200 = 11,200, which also counts the random series records.
    if (n == 0) {
        const int capacity = settings.englishCapacity
                                 ? manualgame::LottoCards
                                 : manualgame::LottoCards + 6 * manualgame::Series;
        r.setText(TCarte::Ville, QString::number(capacity));
    }
    return r;
}

TCarte EnregistrementVideBingo(int n, const BlankFileSettings &settings)
{
    TCarte r = blankRecord(n, LigneVideBingo(QString::number(n)), settings);
    // Every bingo record, header included, carries the bingo kind in DispC, and the header's Ville
    // holds 12,000.
    r.setText(TCarte::DispC, gamekind::Bingo);
    if (n == 0)
        r.setText(TCarte::Ville, QString::number(manualgame::BingoCards));
    return r;
}

std::array<TCarte, 6> blankSeriesRecords(int firstRecord, int group, CardGenerator &generator)
{
    // One call to the generator yields all six bodies of a series together. These records get no
    // date, mark or header fields, only the group number padded to three digits in DispC.
    const std::array<QString, 6> bodies = generator.randomSeries();
    const QString groupText = AddLeadingZeros(QString::number(group), 3);
    std::array<TCarte, 6> out;
    for (int i = 0; i < 6; ++i) {
        const int n = firstRecord + i;
        TCarte &r = out[i];
        r.setText(TCarte::Num, QString::number(n));
        r.setText(TCarte::LgnCarte, cardline::build(n, bodies[i]));
        r.setText(TCarte::EtatCarte, kBlank);
        r.setText(TCarte::Coupon, gamekind::NewCoupon);
        r.setText(TCarte::DispC, groupText);
    }
    return out;
}

QByteArray blankLottoFile(RandomSource &random, const BlankFileSettings &settings,
                          const BlankProgress &progress)
{
    const BlankFileSettings s = completed(settings);
    constexpr int cards = manualgame::LottoCards;
    // Sized once for header + 10,000 cards + 200 × 6 series records = 11,201 zero-filled records,
    // so every put lands inside the buffer.
    QByteArray file(qsizetype(1 + cards + 6 * manualgame::Series) * TCarte::Size, '\0');
    for (int n = 0; n <= cards; ++n) {
        put(file, n, EnregistrementVideLoto(n, s));
        // Progress skips the header, so Cards reports values from 1 to 10,000.
        if (progress && n > 0)
            progress(BlankStep::Cards, n, cards);
    }
    CardGenerator generator(random);
    for (int g = 1; g <= manualgame::Series; ++g) {
        // Series follow the cards with no gap: g = 1 fills records 10,001 to 10,006, and g = 200
        // fills 11,195 to 11,200, the last slot of the buffer.
        const int first = cards + 1 + 6 * (g - 1);
        const std::array<TCarte, 6> records = blankSeriesRecords(first, g, generator);
        for (int i = 0; i < 6; ++i)
            put(file, first + i, records[i]);
        if (progress)
            progress(BlankStep::Series, g, manualgame::Series);
    }
    return file;
}

QByteArray blankBingoFile(const BlankFileSettings &settings, const BlankProgress &progress)
{
    const BlankFileSettings s = completed(settings);
    constexpr int cards = manualgame::BingoCards;
    // Bingo has no series, so the file is the header plus 12,000 cards, 12,001 records in all.
    QByteArray file(qsizetype(1 + cards) * TCarte::Size, '\0');
    for (int n = 0; n <= cards; ++n) {
        put(file, n, EnregistrementVideBingo(n, s));
        if (progress && n > 0)
            progress(BlankStep::Cards, n, cards);
    }
    return file;
}

ManualCreation createManualGame(QStringView kind, const QString &name, QStringView flag,
                                const ManualCreationOptions &options)
{
    const bool lotto = kind == manualgame::Lotto;
    // Any kind other than Lt or Bn returns before any box is shown or any file work is done.
    if (!lotto && kind != manualgame::Bingo)
        return ManualCreation::NotAKind;
    QWidget *parent = options.parent;

    const QString folder = options.folder.isEmpty() ? gamesFolder() : options.folder;
    // The check uses the base name, so a typed .dat suffix or surrounding spaces make no
    // difference. check.path is the file that will later be written.
    const NameCheckResult check = checkNewGameName(manualGameBase(name), folder);
    switch (check.check) {
    case NameCheck::EmptyName:
        notices::information(Lgn(302), Lgn(330), parent);
        return ManualCreation::Refused;
    case NameCheck::NoGamesFolder:
        notices::information(Lgn(302), Lgns({313, 312}), parent);
        return ManualCreation::Refused;
    case NameCheck::NameTaken:
        notices::information(Lgn(302), Lgns({331, 332, 333}), parent);
        return ManualCreation::Refused;
    case NameCheck::Ok:
        break;
    }

    BlankFileSettings settings = options.settings;
    // A null date replaces the whole settings with today's defaults, including the mark and
    // englishCapacity. A set date keeps the caller's settings, and completed() fills in only an
    // empty mark.
    if (settings.date.isNull())
        settings = BlankFileSettings::current();

    bool written = false;
    QString reason;
    {
        ProgressSession session(options.parent,
                                lotto ? manualgame::LottoCards : manualgame::BingoCards);
        Tfrmgauge &gauge = session.gauge();
        gauge.step(0, manualgame::StepStart.toString());
        Tfrmgauge::pump(true);
        // The gauge maximum changes between steps (10,000 cards, then 200 series for lotto), so it
        // is reset whenever a call brings a new maximum. Lotto steps also change the step text,
        // while bingo only moves the position and pumps events.
        const BlankProgress progress = [&gauge, lotto](BlankStep step, int value, int maximum) {
            if (gauge.maximum() != maximum)
                gauge.setMaximum(maximum);
            if (lotto) {
                gauge.step(value, (step == BlankStep::Cards ? manualgame::StepCards
                                                            : manualgame::StepSeries)
                                      .toString());
            } else {
                gauge.setPosition(value);
                Tfrmgauge::pump();
            }
        };

        QByteArray bytes;
        if (lotto) {
            // own keeps a generator created here alive until blankLottoFile returns. A generator
            // passed by the caller is used but not owned.
            std::unique_ptr<SeededRandomSource> own;
            RandomSource *random = options.random;
            if (!random) {
                own = std::make_unique<SeededRandomSource>();
                random = own.get();
            }
            bytes = blankLottoFile(*random, settings, progress);
        } else {
            bytes = blankBingoFile(settings, progress);
        }
        // Returning here destroys the progress session as the block unwinds, and nothing has been
        // written yet.
        if (options.fill && !options.fill(bytes))
            return ManualCreation::Abandoned;
        // Another program may have taken the name meanwhile: never overwrite.
        written = writeNewWholeFile(check.path, bytes, &reason) == NewFileWrite::Written;

        if (written) {
            // Bingo always shows the completion box, while lotto shows its fixed French text only
            // when the flag is Y.
            if (!lotto)
                notices::information(Lgn(305), Lgns({335, 336, 337}), parent);
            else if (flag == u"Y")
                notices::information(QStringLiteral("Création terminée"),
                                     QStringLiteral("La création du fichier est terminée.\n"
                                                    "Vous pouvez maintenant enregistrer vos "
                                                    "cartes de jeu.\n"
                                                    "Choisir un jeu et cliquer sur 'Compléter'"),
                                     parent);
        }
    } // the progress dialog goes here, whatever happened

    // Reached after the progress dialog has been destroyed. The game lists and recent games are
    // notified only after a successful write.
    if (!written) {
        // The system's reason under the usual lines: a full disk, a folder
        // without rights.
        notices::error(Lgn(319), notices::withReason(Lgns({338, 327}), reason), parent);
        return ManualCreation::WriteFailed;
    }
    notifyGameListChanged();
    // Only lotto games are added to the recent games.
    if (lotto)
        notifyGameCreated(check.path);
    return ManualCreation::Written;
}

bool CreationFichierManuel(QStringView kind, const QString &name, QStringView flag, QWidget *parent)
{
    ManualCreationOptions options;
    options.parent = parent;
    // Uses all default options: the games folder, a fresh random generator, the current settings
    // and no filler. Any result other than Written gives false.
    return createManualGame(kind, name, flag, options) == ManualCreation::Written;
}

ManualFileSummary summarizeManualFile(const QString &path)
{
    ManualFileSummary out;
    // An empty path, or one that is not a regular file, keeps the default Missing access and zero
    // counts.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return out;
    out.access = ManualFileSummary::Access::Unreadable;
    // From here on every failure reports Unreadable, and a file shorter than one record counts as
    // unreadable.
    if (QFileInfo(path).size() < TCarte::Size)
        return out;
    int highest = 0;
    int numbered = 0;
    int blankSlots = 0;
    // Each record is counted by its line and its state. A record whose line starts with 00000 (the
    // header) is not numbered, and numbered records in state Z are blank slots. Any record not in
    // state Z raises highest to its line number, while an unreadable number (-1) leaves highest
    // unchanged.
    const bool read = scanRawRecords(path, [&](const char *record) {
        const std::string_view lineText = rawFieldText(record, TCarte::LgnCarte);
        const bool headerLine = lineText.substr(0, 5) == "00000";
        const bool blank = rawFieldText(record, TCarte::EtatCarte) == "Z";
        if (!headerLine) {
            ++numbered;
            if (blank)
                ++blankSlots;
        }
        if (!blank)
            highest = std::max(highest, leadingNumber(lineText));
        return true;
    });
    if (!read)
        return out;
    out.numbered = numbered;
    out.blankSlots = blankSlots;
    out.access = ManualFileSummary::Access::Readable;
    // With cards 1, 2 and 7 used, highest is 7 and the proposal is 8; with no card used, the
    // proposal is 1.
    out.nextNumber = highest + 1;
    return out;
}

QString manualFileStatus(const ManualFileSummary &summary)
{
    // Checked in this order, so a file with 10 or more blank slots is NOUV even when it has 10,000
    // numbered records. A missing file has zero counts and falls through to MAJP.
    if (summary.access == ManualFileSummary::Access::Unreadable)
        return QStringLiteral("ERR");
    if (summary.blankSlots >= 10)
        return QStringLiteral("NOUV");
    if (summary.numbered >= 10000)
        return QStringLiteral("MAJN");
    return QStringLiteral("MAJP");
}

namespace manual_game_files {
namespace {

// A count of the summary: 0 for a missing file, -1 for an unreadable one.
int countOf(const ManualFileSummary &s, int ManualFileSummary::*field)
{
    // The field is read through the member pointer only for a readable file, so one helper serves
    // all three counts.
    switch (s.access) {
    case ManualFileSummary::Access::Missing:
        return 0;
    case ManualFileSummary::Access::Unreadable:
        return -1;
    case ManualFileSummary::Access::Readable:
        break;
    }
    return s.*field;
}

} // namespace
} // namespace manual_game_files

QString EtatFichierManuel(QStringView mode, const QString &name)
{
    return manualFileStatus(summarizeManualFile(manualGamePath(mode, name)));
}

int CompteEmplacementsVides(QStringView mode, const QString &name)
{
    return countOf(summarizeManualFile(manualGamePath(mode, name)), &ManualFileSummary::blankSlots);
}

int CompteEnregistrementsNumerotes(QStringView mode, const QString &name)
{
    return countOf(summarizeManualFile(manualGamePath(mode, name)), &ManualFileSummary::numbered);
}

int ProchainNumeroCarte(QStringView kind, const QString &name)
{
    // The path is always built in Lt mode, so the name is looked up in the games folder even for a
    // bingo game.
    Q_UNUSED(kind) // both kinds number their cards alike
    return countOf(summarizeManualFile(manualGamePath(manualgame::Lotto, name)),
                   &ManualFileSummary::nextNumber);
}

CardNumberUse cardNumberUse(const QString &name, const QString &number)
{
    const QString typed = number.trimmed();
    if (typed.isEmpty())
        return CardNumberUse::NoNumber;
    bool ok = false;
    const int n = typed.toInt(&ok);
    // Non-numeric or negative text gives Unreadable, not NoNumber.
    if (!ok || n < 0)
        return CardNumberUse::Unreadable;
    GameFile file(manualGamePath(manualgame::Lotto, name));
    // Only a missing file is told apart; any other open failure gives Unreadable.
    if (!file.open(GameFile::Mode::Read))
        return file.error() == GameFile::Error::Missing ? CardNumberUse::MissingFile
                                                        : CardNumberUse::Unreadable;
    // Record n is read directly, because each card lives at the record of its own number. A record
    // that can't be read gives Unreadable.
    const std::optional<TCarte> card = file.read(n);
    if (!card)
        return CardNumberUse::Unreadable;
    // Used requires both conditions: the line's five leading digits match n (42 needs 00042) and
    // the state is not Z. A slot whose line shows a different number therefore counts as Free.
    const bool used =
        card->text(TCarte::LgnCarte).startsWith(AddLeadingZeros(QString::number(n), 5))
        && card->text(TCarte::EtatCarte) != kBlank;
    return used ? CardNumberUse::Used : CardNumberUse::Free;
}

QString cardNumberUseText(CardNumberUse use)
{
    switch (use) {
    case CardNumberUse::NoNumber:
        return QStringLiteral(" > Saisir un numéro de carte.");
    case CardNumberUse::Free:
        return QStringLiteral(" est disponible.");
    case CardNumberUse::Used:
        return QStringLiteral(" est utilisé - la carte est modifiable.");
    case CardNumberUse::MissingFile:
    case CardNumberUse::Unreadable:
        break;
    }
    // Missing and unreadable files give an empty text.
    return {};
}

QStringList listManualGames()
{
    // Without the games folder setting, the list holds one message item in place of games.
    if (!ValeurRegistreRenseignee(QStringLiteral("LocaAppCart")))
        return {Lgn(575)};
    QStringList games;
    for (const QString &name : listGameFiles(gamesFolder()))
        if (RechercheCapMan(gameFilePath(name)) == gamekind::Manual)
            games << name;
    return games;
}

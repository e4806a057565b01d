/*
 * Builds the text of a draw's result file from the engine's lists, names it after the game file
 * and the date to the second, and writes it in Windows-1252 with CRLF line ends into the results
 * folder. FichResultat is the common path. saveClosingResult and saveResultAndReset call it with
 * their variant, and the reset clears the engine only after a successful save.
 * reportResultSaveFailure turns the returned status into a notice. The remaining functions give
 * the question and notice texts in the language set by the shared Langue value.
 */
#include "draw/result_file.h"

#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/win1252.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace draw {

namespace {

// Any Langue other than exactly "Eng" gives the French texts and the French date format.
bool english()
{
    return sharedValues().Langue == QLatin1String("Eng");
}

// Fillers that bring a block of n entries (heading included) to the next
// multiple of 8 lines, or as the table of each block says.
int fillersToEight(qsizetype n)
{
    // With three drawn numbers, the heading, 3 entries and 4 fillers make 8 lines. With 8 entries
    // there are 7 fillers, for 16 lines.
    return 7 - int(n % 8);
}

void appendBlock(QStringList &out, const QString &heading, const QStringList &entries, int fillers)
{
    out.append(heading);
    out.append(entries);
    for (int i = 0; i < fillers; ++i)
        out.append(QStringLiteral("."));
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

QStringList resultFileLines(const DrawEngine &engine, ResultVariant variant)
{
    QStringList out;
    const QStringList drawn = engine.sl();
    // The block order is fixed: drawn numbers, full cards, then either the two lotto line blocks
    // or the bingo pattern blocks. The detailed listing recognises the card blocks by these same
    // headings.
    appendBlock(out, Lgn(490), drawn, fillersToEight(drawn.size()));
    const QStringList full = engine.TLG();
    appendBlock(out, Lgn(491), full, fillersToEight(full.size()));

    if (!engine.profile().isBingo()) {
        // A card one short of the full card has two complete rows, one short
        // of two lines has one: they are listed with the block below theirs.
        const QStringList two = sorted(engine.DL() + engine.TLGU());
        appendBlock(out, Lgn(492), two, fillersToEight(two.size()));
        const QStringList one = sorted(engine.SLL() + engine.DLU());
        appendBlock(out, Lgn(493), one, 10 - int(one.size() % 8));
        return out;
    }

    const bool closing = variant == ResultVariant::Closing;
    // Only patterns the engine reports as in play get a block, so a bingo file holds two to five
    // blocks.
    const QStringList patterns[2] = {engine.TLPA(), engine.TLPB()};
    const QString headings[2] = {closing ? QStringLiteral("mdl A") : QStringLiteral("MDL A"),
                                 closing ? QStringLiteral("mdl B") : QStringLiteral("MDL B")};
    for (int p = 0; p < 2; ++p)
        if (engine.patternInPlay(p))
            appendBlock(out, headings[p], patterns[p], 8 - int((patterns[p].size() + 1) % 8));
    if (closing) {
        // Only the closing lists the cards still in play, under "En jeu"; the detailed listing
        // gives no line for them.
        const QStringList inPlay = sorted(engine.ITGB());
        appendBlock(out, QStringLiteral("En jeu"), inPlay, fillersToEight(inPlay.size()));
    }
    return out;
}

QString TraiteNomFic(const QString &nomFic)
{
    QString name = nomFic;
    // Example: "17:55:32" becomes "17-55-32". Every "." in the text is removed.
    name.replace(u':', u'-');
    name.remove(u'.');
    return name;
}

QString resultDateText(const QDateTime &when)
{
    const QLocale locale = english() ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                     : QLocale(QLocale::French, QLocale::France);
    // Milliseconds are cut, so two saves in the same second produce the same base name, which
    // FichResultat then numbers.
    QDateTime seconds = when;
    const QTime t = when.time();
    seconds.setTime(QTime(t.hour(), t.minute(), t.second()));
    return TraiteNomFic(locale.toString(seconds, QStringLiteral("ddd d MMM yyyy HH:mm:ss")));
}

QString resultFileName(const QString &gameFile, const QDateTime &when)
{
    // Only the file part of the game path is kept, so the name starts with the game's entry, such
    // as "Loto.dat". This is the prefix that resultFilesOf matches.
    return QFileInfo(gameFile).fileName() + QStringLiteral(" Date ") + resultDateText(when)
           + QStringLiteral(".txt");
}

ResultSave FichResultat(const DrawEngine &engine, ResultVariant variant, const QDateTime &when)
{
    ResultSave save;
    save.lines = resultFileLines(engine, variant);

    const QString root = GetSpecialFolderPath();
    const QString folder = root + sharedValues().STR_CHEM_RESULT_SL;
    const QString name = resultFileName(engine.nomf(), when);
    // The name without ".txt" also serves as the title when the folder is missing.
    QString base = name.chopped(4); // without ".txt"
    // An empty special-folder path or a missing results folder returns FolderMissing before
    // anything is written, along with the path that would have been used.
    if (root.isEmpty() || !QDir(folder).exists()) {
        save.status = ResultSave::Status::FolderMissing;
        save.path = folder + name;
        save.title = base;
        return save;
    }
    QString title = base;
    // Tries "base.txt", then "base (2).txt", "base (3).txt" and so on until a name is free, so an
    // earlier result is never overwritten.
    for (int copy = 2; QFileInfo::exists(folder + title + QStringLiteral(".txt")); ++copy)
        title = base + QStringLiteral(" (%1)").arg(copy);
    save.title = title;
    save.path = folder + title + QStringLiteral(".txt");

    QByteArray bytes;
    for (const QString &line : save.lines) {
        // Every line, the last included, is ended by CRLF. readResultLines drops the empty line
        // this final CRLF leaves.
        bytes += win1252::encode(line);
        bytes += "\r\n";
    }
    // On failure only the status changes; the path, lines and error stay available for the error
    // box.
    if (!writeWholeFile(save.path, bytes, &save.error))
        save.status = ResultSave::Status::WriteFailed;
    return save;
}

void reportResultSaveFailure(const ResultSave &save, QWidget *parent)
{
    switch (save.status) {
    case ResultSave::Status::Saved:
        return;
    case ResultSave::Status::FolderMissing:
        notices::shortNotice(Lgn(462), parent);
        return;
    case ResultSave::Status::WriteFailed:
        notices::error(Lgn(0),
                       (english()
                            ? QStringLiteral("The results could not be saved to the file:")
                            : QStringLiteral("Les résultats n'ont pas pu être enregistrés dans le "
                                             "fichier :"))
                           + u'\n' + save.path + u'\n' + save.error,
                       parent);
        return;
    }
}

CloseStep closingStep(CloseAnswer answer)
{
    switch (answer) {
    case CloseAnswer::Yes:
        return CloseStep::SaveThenClose;
    case CloseAnswer::No:
    case CloseAnswer::Dismissed:
        return CloseStep::StayOpen;
    }
    // Reached only with a value outside the three enumerators. Staying open keeps the results.
    return CloseStep::StayOpen;
}

ResultSave saveClosingResult(const DrawEngine &engine, const QDateTime &when)
{
    return FichResultat(engine, ResultVariant::Closing, when);
}

ResultSave saveResultAndReset(DrawEngine &engine, const QDateTime &when)
{
    ResultSave save = FichResultat(engine, ResultVariant::Reset, when);
    // The reset runs only after the file was written, so a failed save leaves the draw unchanged
    // and can be tried again.
    if (save.saved())
        engine.reset();
    return save;
}

bool resultPreviewRequested()
{
    // Any other value, empty included, means no preview.
    return LectureRegistreTexte(sharedValues().STR_REG_RS_LCT_APERCU) == QLatin1String("Y");
}

QString closingQuestionText(GameKind kind)
{
    if (kind == GameKind::Bingo)
        return Lgn(460);
    // Lotto closings add a hint about the reset button before message 460; bingo shows message 460
    // alone.
    if (english())
        return QStringLiteral("Note - To reset:\nClick button 'Exit - Reset'...\n\n") + Lgn(460);
    return QStringLiteral("Remarque - Pour réinitialiser :\nCliquer sur le bouton 'Quitter - "
                          "Réinitialiser'...\n\n")
           + Lgn(460);
}

QString resetQuestionText()
{
    return english() ? QStringLiteral(
               "Do you want to reset the session display and make a new draw session?")
                     : QStringLiteral("Voulez - vous réinitialiser l'affichage et réaliser un "
                                      "nouveau tirage ?");
}

QString resetDoneText()
{
    return english() ? QStringLiteral("The new draw session can begin.\n\nThe saved results can be "
                                      "consulted...\nIn the 'Menu' on the 'main screen - Choose "
                                      "'Results List'")
                     : QStringLiteral("Le nouveau tirage peut commencer.\n\nLes résultats "
                                      "sauvegardés sont consultables...\nDans le 'Menu' sur "
                                      "l'écran principal - Choisir 'Liste Résultats'");
}

} // namespace draw

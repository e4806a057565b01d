#pragma once

#include "draw/draw_engine.h"
#include "games/game_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace draw {

// The two endings of a draw write slightly different bingo files: the closing
// lists the cards in play, a reset does not and capitalises the pattern headings.
enum class ResultVariant { Closing, Reset };

// The largest result file a draw writes: at most five blocks (the drawn
// numbers, then cards), none longer than a heading, every card of the
// largest game once and ten fillers; no line takes 100 bytes. Larger is
// damaged.
inline constexpr qint64 kMaxResultFileSize = 5 * (GameFile::MaxRecords + 11) * 100;

// The lines of the result file: blocks of a heading, the entries and "."
// fillers. Built from copies of the draw's lists; the draw is not touched.
QStringList resultFileLines(const DrawEngine &engine, ResultVariant variant);

// The draw window's cleaning of the date text: ":" becomes "-", "." goes.
QString TraiteNomFic(const QString &nomFic);

// "sam 12 déc 2026 17-55-32": day, date and time to the second, in the
// language of the texts, cleaned for a file name.
QString resultDateText(const QDateTime &when);

// The game's file name (with its ".dat"), " Date ", the date text, ".txt".
QString resultFileName(const QString &gameFile, const QDateTime &when);

struct ResultSave {
    enum class Status { Saved, FolderMissing, WriteFailed };
    Status status = Status::Saved;
    QString path;  // the file written
    QString title; // its name without folder and ".txt": the print title
    QString error; // why the write failed
    QStringList lines;

    bool saved() const { return status == Status::Saved; }
};

// Writes the result file in the results folder, atomically. A result of the
// same game saved earlier in the same second is kept: the new file gets
// " (2)", " (3)"... before ".txt".
ResultSave FichResultat(const DrawEngine &engine, ResultVariant variant,
                        const QDateTime &when = QDateTime::currentDateTime());

// Shows why a result file was not written: message 462 when the results
// folder is missing, an error box when the write failed.
void reportResultSaveFailure(const ResultSave &save, QWidget *parent = nullptr);

// The rules of closing a draw window. The organiser answers the confirmation.
enum class CloseAnswer { Yes, No, Dismissed };
enum class CloseStep {
    SaveThenClose, // Yes: write the closing result, close when it was written
    StayOpen,      // No, or the confirmation closed by its close box: a draw's
                   // results are never lost without the organiser choosing so
};
CloseStep closingStep(CloseAnswer answer);

// Closing confirmed: writes the closing result file. The window closes only
// when it was saved; otherwise report the failure and stay open.
ResultSave saveClosingResult(const DrawEngine &engine,
                             const QDateTime &when = QDateTime::currentDateTime());

// Reset confirmed: writes the reset result file, then starts a new draw with
// the same cards. Nothing is reset when the file could not be written.
ResultSave saveResultAndReset(DrawEngine &engine,
                              const QDateTime &when = QDateTime::currentDateTime());

// True when the results are to be previewed for print after a closing
// (setting "StrRegLancApercuResultat" is "Y"). A reset never prints.
bool resultPreviewRequested();

// Texts of the closing and reset questions and of the notice after a reset.
QString closingQuestionText(GameKind kind);
QString resetQuestionText();
QString resetDoneText();

} // namespace draw

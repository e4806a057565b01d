#pragma once

// Opens a draw window the way the draw-window suites need it: a bingo game of
// two cards with a two-cell pattern, or a lotto game of the given lines, shown
// and its opening timers run on the fake clock.

#include "draw/draw_options.h"
#include "draw/draw_window.h"
#include "draw_fixtures.h"
#include "game_fixture.h"
#include "shell/program_clock.h"

#include <QDir>
#include <QPoint>
#include <QTableWidget>
#include <QWidget>

#include <QString>
#include <QStringList>

#include <memory>

namespace fixtures {

// Lotto card n (1-3) of the draw-window suites: rows that share no number.
inline QString drawLottoLine(int n)
{
    switch (n) {
    case 2:
        return lottoLine(2, {{{2, 22, 42, 62, 82}, {13, 33, 53, 73, 84}, {15, 35, 55, 75, 86}}});
    case 3:
        return lottoLine(3, {{{3, 23, 43, 63, 85}, {14, 34, 54, 74, 87}, {16, 36, 56, 76, 88}}});
    default:
        return lottoLine(1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}});
    }
}

// The first `count` of those cards.
inline QStringList drawLottoLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << drawLottoLine(n);
    return lines;
}

// A draw window of `kind`: the lotto window or its bingo twin.
inline std::unique_ptr<draw::DrawWindow> newDrawWindow(draw::GameKind kind,
                                                       QWidget *parent = nullptr)
{
    if (kind == draw::GameKind::Bingo)
        return std::make_unique<draw::TfrmAAETirage>(parent);
    return std::make_unique<draw::TfrmTirage>(parent);
}

// The hand-over of the draw preparation, the grid open to clicks.
inline void handOverDraw(draw::DrawWindow &w, const QString &game, const QStringList &lottoLines)
{
    if (w.kind() == draw::GameKind::Bingo)
        w.FormCreation(nullptr, {bingoLine(1), bingoLine(2, 1)}, game, QStringLiteral("Haut"),
                       mask({{0, 0}, {1, 0}}), QString(), QString());
    else
        w.FormCreation(nullptr, lottoLines, game);
    w.setGameName(QStringLiteral("Soirée.dat"));
    w.setGridBlock(QStringLiteral("NO"));
}

inline void openDrawWindow(draw::DrawWindow &w, const QString &game, FakeProgramClock &clock,
                           const QStringList &lottoLines)
{
    handOverDraw(w, game, lottoLines);
    w.show();
    clock.advance(400);
}

// The game and options of the suites that watch the keyboard, not the
// display: two lotto cards in play, every number shown at once and said by
// no voice, sounds to `sound`. Gives the game's path.
inline QString prepareKeyboardDraws(SoundPlayer &sound)
{
    const QString game = writeGame(QStringLiteral("Soirée.dat"),
                                   {{"J", drawLottoLine(1), {}}, {"J", drawLottoLine(2), {}}});
    QDir().mkpath(resultsFolder());
    draw::setDrawSoundPlayer(&sound);
    for (draw::GameKind kind : {draw::GameKind::Lotto, draw::GameKind::Bingo}) {
        draw::writeOption(kind, draw::DrawOption::AnimCpt, QStringLiteral("N"));
        draw::writeOption(kind, draw::DrawOption::LectNm, QStringLiteral("N"));
        draw::writeOption(kind, draw::DrawOption::SonTirNm, QStringLiteral("N"));
        draw::writeOption(kind, draw::DrawOption::PleinEcr, QStringLiteral("N"));
    }
    return game;
}

// Where the grid, its cells and the columns beside it stand in `w`: the
// same text as long as the window laid them out the same way.
inline QString drawLayoutOf(draw::DrawWindow &w)
{
    const auto place = [&w](QWidget *x) {
        const QPoint at = x->mapTo(&w, QPoint());
        return QStringLiteral("%1,%2 %3x%4")
            .arg(at.x())
            .arg(at.y())
            .arg(x->width())
            .arg(x->height());
    };
    return QStringLiteral("grid %1, cells %2x%3; \"Numéros tirés\" %4, its rows %5 wide; "
                          "number column %6")
        .arg(place(w.StringGrid1))
        .arg(w.StringGrid1->columnWidth(0))
        .arg(w.StringGrid1->rowHeight(0))
        .arg(place(w.Panel2))
        .arg(w.StringGridTIRS->columnWidth(0))
        .arg(place(w.Panel4));
}

} // namespace fixtures

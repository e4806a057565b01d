#pragma once

#include "draw/card_scan.h"
#include "draw/draw_profile.h"
#include "draw/number_set.h"
#include "draw/redraw_limiter.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace draw {

// Gives a whole number from `lowest` to `highest` inclusive. The draw takes
// every random number from one source, seeded once per draw; tests inject one.
using NumberSource = std::function<int(int lowest, int highest)>;

// How a number reached the draw.
enum class EntrySource { Random, Typed, Grid, Panel };

struct EntryOutcome {
    enum class Status {
        Accepted,
        AllDrawn,              // random draw with every number out: nothing drawn
        AlreadyDrawn,          // message 461
        OutOfRange,            // typedNumberRangeMessage()
        GridBlocked,           // grid or panel entry while DdeBlocStrGrd is "OK"
        AutomaticDrawsRunning, // typed/grid/panel entry ignored while TAA is "OK"
    };
    Status status = Status::Accepted;
    int number = 0;           // the accepted number (resultrdm)
    QList<int> takenBack;     // random numbers the redraw limiter took back, in order
    bool startsClock = false; // first number of the draw, from a random draw

    bool accepted() const { return status == Status::Accepted; }
    static EntryOutcome refused(Status why)
    {
        EntryOutcome outcome;
        outcome.status = why;
        return outcome;
    }
};

// One lotto or bingo draw without any window: the card lines in play, the
// drawn numbers, the winner lists and the rules by which numbers enter. The
// draw windows show what it holds and run their display after each accepted
// number.
class DrawEngine {
public:
    explicit DrawEngine(GameKind kind, NumberSource source = {});

    const DrawProfile &profile() const { return *m_profile; }
    GameKind kind() const { return m_profile->kind; }

    // Hand-over of a draw (lotto): the card lines in play and the game file.
    void FormCreation(const QStringList &ITGE, const QString &LocFic);
    // Hand-over of a bingo draw, with the names and masks of patterns A and B
    // (an empty mask: the pattern is not in play).
    void FormCreation(const QStringList &ITGE, const QString &LocFic, const QString &PttN,
                      const QString &PttSt, const QString &PttNB, const QString &PttStB);

    // Replaces the random source (tests); an empty one restores the default.
    void setNumberSource(NumberSource source);

    // --- Entries ------------------------------------------------------------
    // "TIRER UN NUMERO": a random number not yet drawn, through the limiter.
    EntryOutcome randomDraw();
    // "Tirer n° >>": the typed-number rule, then the number as an operator's.
    EntryOutcome typedNumber(const QString &text);
    // A number chosen on the grid or a number panel (or typed, already parsed).
    EntryOutcome chosenNumber(int number, EntrySource source);

    // --- Cancel, rebuild, reset ---------------------------------------------
    enum class CancelStatus { Done, NoNumber, OnlyOneNumber, NotDrawn };
    // Takes `number` out of the draw and rebuilds it from the others, which
    // keep the order they were drawn in.
    CancelStatus cancelNumber(int number);
    // Rebuilds the draw from the pristine lines with these numbers, entered in
    // the order given as operator numbers (the limiter stays out); a number
    // given twice or out of range is skipped.
    void rebuildFrom(const QList<int> &numbers);
    // A new draw with the same cards: nothing drawn, no winner, clock stopped.
    void reset();

    // --- Draw state ---------------------------------------------------------
    int cardCount() const { return m_pristine.size(); }
    // Working card lines: drawn cells read "VV". Made on demand from ITGS.
    QStringList ITG() const;
    QString ITGLine(int card) const;
    // The lines as handed over, never marked.
    const QStringList &ITGS() const { return m_pristine; }
    const QString &cardNumber(int card) const { return m_cards.cardNumber(card); }
    // Bingo: the numbers of the cards in play, each once.
    const QStringList &ITGB() const { return m_ITGB; }

    // Drawn numbers as two-digit texts: ascending, and in the order drawn.
    QStringList sl() const;
    QStringList slNTR() const;
    QList<int> drawnNumbers() const; // ascending
    const QList<int> &drawOrder() const { return m_order; }
    int drawnCount() const { return int(m_order.size()); }
    bool isDrawn(int number) const { return m_drawn.contains(number); }
    bool allDrawn() const { return drawnCount() >= m_profile->maxNumber; }

    // Winner lists: card numbers in card order.
    QStringList list(WinnerList which) const;
    int count(WinnerList which) const { return int(m_lists[int(which)].size()); }
    QString entry(WinnerList which, int i) const;
    const QList<int> &cardsIn(WinnerList which) const { return m_lists[int(which)]; }
    QStringList TLG() const { return list(WinnerList::TLG); }
    QStringList TLGU() const { return list(WinnerList::TLGU); }
    QStringList DL() const { return list(WinnerList::DL); }
    QStringList DLU() const { return list(WinnerList::DLU); }
    QStringList SLL() const { return list(WinnerList::SLL); }
    QStringList SLU() const { return list(WinnerList::SLU); }
    QStringList TLPA() const { return list(WinnerList::TLPA); }
    QStringList TLPB() const { return list(WinnerList::TLPB); }

    // Counters after the last scan.
    int TCalcGG() const { return m_TCalc[int(WinnerList::TLG)]; }
    int TCalcGGU() const { return m_TCalc[int(WinnerList::TLGU)]; }
    int TCalcDL() const { return m_TCalc[int(WinnerList::DL)]; }
    int TCalcDLU() const { return m_TCalc[int(WinnerList::DLU)]; }
    int TCalcLU() const { return m_TCalc[int(WinnerList::SLL)]; }
    int TCalcLUU() const { return m_TCalc[int(WinnerList::SLU)]; }
    int TCalcPA() const { return m_TCalc[int(WinnerList::TLPA)]; }
    int TCalcPB() const { return m_TCalc[int(WinnerList::TLPB)]; }

    // Baseline of the limiter and its redraw counter.
    int BAValG() const { return m_BAVal.fullCard; }
    int BAValDL() const { return m_BAVal.twoLines; }
    int BAValL() const { return m_BAVal.oneLine; }
    int increm() const { return m_increm; }

    // The last number entered.
    int resultrdm() const { return m_resultrdm; }

    // Game file and name.
    const QString &nomf() const { return m_nomf; }
    const QString &SecoursNf() const { return m_SecoursNf; }
    QString Recup_Nom_Cbx_Tirage;

    // Set by the window: "OK" while automatic draws run, else empty.
    QString TAA;
    // Set by the draw preparation: "OK" when grid and panel entries are blocked.
    QString DdeBlocStrGrd;

    // Bingo patterns as handed over, and whether each is in play.
    const QString &NPTA() const { return m_patterns[0].name; }
    const QString &StPTA() const { return m_patterns[0].mask; }
    const QString &NPTB() const { return m_patterns[1].name; }
    const QString &StPTB() const { return m_patterns[1].mask; }
    QStringList PTA() const { return m_patterns[0].mask.split(u','); }
    QStringList PTB() const { return m_patterns[1].mask.split(u','); }
    bool patternInPlay(int which) const { return m_patternMasks[which].inPlay; }

private:
    void handOver(const QStringList &lines, const QString &gameFile);
    void seed();
    int nextRandom(int lowest, int highest);
    int undrawnRandom();
    EntryOutcome enterChosen(int number);
    // Adds the number to the drawn ones, then runs ContTir.
    void enter(int number, EntryOutcome &outcome);
    // The winner detection of one number already added to the drawn numbers;
    // may take the number back and draw again.
    void ContTir(int Numtir, int Qtetir, const WinnerCounts &AVal, EntryOutcome &outcome);
    void clearLists();

    const DrawProfile *m_profile;
    NumberSource m_source;
    QRandomGenerator m_generator;

    QStringList m_pristine; // ITGS
    CardTable m_cards;
    QStringList m_ITGB;
    QString m_nomf, m_SecoursNf;
    std::array<WinningPattern, 2> m_patterns;
    std::array<PatternMask, 2> m_patternMasks;

    NumberSet m_drawn;  // sl
    QList<int> m_order; // slNTR
    std::array<QList<int>, kWinnerListCount> m_lists;
    std::array<int, kWinnerListCount> m_TCalc{};
    WinnerCounts m_BAVal;
    int m_increm = 1;
    int m_resultrdm = 0;
    bool m_entryBlock = false; // the "Bloc" marker: an operator's number is processed
};

} // namespace draw

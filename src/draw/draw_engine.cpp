/*
 * Runs one draw. Hand-over loads the card table and clears all draw state. Each number, random or
 * chosen, passes its entry checks, joins the drawn set, and triggers ContTir. ContTir rescans the
 * cards into the winner lists, and for random numbers the redraw limiter may take the number back
 * and draw another. Cancelling replays the remaining numbers as operator entries, so the limiter
 * never acts on them. Marked lines, number texts and winner card numbers are all derived on demand
 * from the pristine lines, the drawn set and the list positions.
 */
#include "draw/draw_engine.h"

#include "draw/redraw_limiter.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace draw {

DrawEngine::DrawEngine(GameKind kind, NumberSource source)
    : m_profile(&DrawProfile::of(kind)), m_source(std::move(source))
{
    seed();
}

void DrawEngine::setNumberSource(NumberSource source)
{
    m_source = std::move(source);
}

void DrawEngine::seed()
{
    // Once per draw: at the hand-over and when a reset starts a new draw.
    m_generator.seed(QRandomGenerator::system()->generate());
}

int DrawEngine::nextRandom(int lowest, int highest)
{
    // An injected source replaces the generator entirely; undrawnRandom still range-checks what it
    // returns.
    if (m_source)
        return m_source(lowest, highest);
    // The upper bound of bounded is exclusive, hence highest + 1: lowest 1 and highest 90 ask for
    // [1, 91).
    return m_generator.bounded(lowest, highest + 1);
}

void DrawEngine::FormCreation(const QStringList &ITGE, const QString &LocFic)
{
    // Clearing the patterns stops masks left from an earlier bingo hand-over from reaching the
    // card table.
    m_patterns = {};
    m_patternMasks = {};
    handOver(ITGE, LocFic);
}

void DrawEngine::FormCreation(const QStringList &ITGE, const QString &LocFic, const QString &PttN,
                              const QString &PttSt, const QString &PttNB, const QString &PttStB)
{
    m_patterns = {WinningPattern{PttN, PttSt}, WinningPattern{PttNB, PttStB}};
    // Masks are parsed only for a bingo profile; a lotto engine gets default masks, which are not
    // in play.
    for (int p = 0; p < 2; ++p)
        m_patternMasks[p] =
            m_profile->isBingo() ? PatternMask::parse(m_patterns[p].mask) : PatternMask{};
    handOver(ITGE, LocFic);
}

void DrawEngine::handOver(const QStringList &lines, const QString &gameFile)
{
    m_pristine = lines;
    m_cards.load(m_pristine, *m_profile, m_patternMasks);
    m_nomf = gameFile;
    m_SecoursNf = QFileInfo(gameFile).fileName();
    m_ITGB.clear();
    // Keeps the first-seen order of card numbers; lines sharing a card number add it only once.
    QSet<QString> seen;
    for (int i = 0; i < m_cards.size(); ++i)
        if (!seen.contains(m_cards.cardNumber(i))) {
            seen.insert(m_cards.cardNumber(i));
            m_ITGB.append(m_cards.cardNumber(i));
        }
    // Everything from the previous draw is dropped, so a second hand-over starts a clean draw with
    // a fresh seed.
    m_drawn = {};
    m_order.clear();
    clearLists();
    m_BAVal = {};
    m_increm = 1;
    m_resultrdm = 0;
    m_entryBlock = false;
    TAA.clear();
    seed();
}

void DrawEngine::clearLists()
{
    for (auto &l : m_lists)
        l.clear();
    m_TCalc = {};
}

EntryOutcome DrawEngine::randomDraw()
{
    EntryOutcome outcome;
    if (allDrawn()) {
        outcome.status = EntryOutcome::Status::AllDrawn;
        return outcome;
    }
    // Only a random first number starts the clock; typed or chosen entries never set startsClock.
    outcome.startsClock = m_drawn.isEmpty();
    enter(undrawnRandom(), outcome);
    return outcome;
}

int DrawEngine::undrawnRandom()
{
    // Uniform over the whole range until a number not yet drawn comes out.
    int n;
    // Out-of-range values are rejected as well, so any injected source still ends in a valid
    // number. The caller must have checked allDrawn first, since with every number out no value
    // passes.
    do
        n = nextRandom(1, m_profile->maxNumber);
    while (n < 1 || n > m_profile->maxNumber || m_drawn.contains(n));
    return n;
}

EntryOutcome DrawEngine::typedNumber(const QString &text)
{
    const int n = typedNumberValue(text, m_profile->maxNumber);
    // A value of 0 from typedNumberValue is taken as an out-of-range refusal.
    if (n == 0)
        return EntryOutcome::refused(EntryOutcome::Status::OutOfRange);
    return chosenNumber(n, EntrySource::Typed);
}

EntryOutcome DrawEngine::chosenNumber(int number, EntrySource source)
{
    // The order of the checks decides the reported status: a grid block beats a bad number, which
    // beats running automatic draws. Typed entries skip the grid block.
    if ((source == EntrySource::Grid || source == EntrySource::Panel)
        && DdeBlocStrGrd == QLatin1String("OK"))
        return EntryOutcome::refused(EntryOutcome::Status::GridBlocked);
    if (number < 1 || number > m_profile->maxNumber)
        return EntryOutcome::refused(EntryOutcome::Status::OutOfRange);
    if (TAA == QLatin1String("OK"))
        return EntryOutcome::refused(EntryOutcome::Status::AutomaticDrawsRunning);
    return enterChosen(number);
}

EntryOutcome DrawEngine::enterChosen(int number)
{
    EntryOutcome outcome;
    if (m_drawn.contains(number)) {
        outcome.status = EntryOutcome::Status::AlreadyDrawn;
        return outcome;
    }
    // Marks the number as the operator's while ContTir runs, so the limiter can tell; the mark is
    // cleared on return.
    m_entryBlock = true;
    enter(number, outcome);
    m_entryBlock = false;
    return outcome;
}

void DrawEngine::enter(int number, EntryOutcome &outcome)
{
    m_drawn.insert(number);
    m_resultrdm = number;
    ContTir(number, m_drawn.size(), m_BAVal, outcome);
}

void DrawEngine::ContTir(int Numtir, int Qtetir, const WinnerCounts &AVal, EntryOutcome &outcome)
{
    clearLists();
    // For lotto with three or fewer numbers there is no scan: the lists stay empty and the
    // baseline is emptied.
    if (!m_profile->isBingo() && Qtetir <= 3) {
        // No card can hold four drawn numbers in a row yet.
        m_BAVal = {};
    } else {
        m_cards.classify(m_drawn, m_lists);
        for (int i = 0; i < kWinnerListCount; ++i)
            m_TCalc[i] = int(m_lists[i].size());
        const WinnerCounts now{TCalcGG(), TCalcDL(), TCalcLU()};
        if (RedrawLimiter::takesBack(m_profile->kind, m_BAVal, AVal, now, m_increm, m_entryBlock)) {
            ++m_increm;
            // The number is erased before the redraw, so it can come out again. The nested enter
            // appends the replacement to the order and sets outcome.number, so a taken-back number
            // never reaches m_order. m_increm grows before each nested redraw, e.g. the limiter
            // sees 1, then 2 on the redraw.
            m_drawn.erase(Numtir);
            outcome.takenBack.append(Numtir);
            // Draw again; the number taken back may come out again.
            enter(undrawnRandom(), outcome);
            m_BAVal = {TCalcGG(), TCalcDL(), TCalcLU()};
            m_increm = 1;
            return;
        }
    }
    m_order.append(Numtir);
    m_resultrdm = Numtir;
    outcome.status = EntryOutcome::Status::Accepted;
    outcome.number = Numtir;
    // After an accepted number that was scanned, the baseline becomes the counts just found and
    // the redraw counter restarts at 1.
    if (m_profile->isBingo() || Qtetir > 3) {
        m_BAVal = {TCalcGG(), TCalcDL(), TCalcLU()};
        m_increm = 1;
    }
}

DrawEngine::CancelStatus DrawEngine::cancelNumber(int number)
{
    if (drawnCount() == 0)
        return CancelStatus::NoNumber;
    if (drawnCount() == 1)
        return CancelStatus::OnlyOneNumber;
    if (number < 1 || number > m_profile->maxNumber || !m_drawn.contains(number))
        return CancelStatus::NotDrawn;
    // The others keep their draw order: the last one drawn stays the last.
    QList<int> rest = m_order;
    rest.removeOne(number);
    rebuildFrom(rest);
    return CancelStatus::Done;
}

void DrawEngine::rebuildFrom(const QList<int> &numbers)
{
    m_entryBlock = true; // replayed numbers are the operator's: no redraw
    m_BAVal = {};
    m_drawn = {};
    m_order.clear();
    clearLists();
    for (int n : numbers) {
        // Skipped numbers leave no trace, so the rebuilt order is the given list without its
        // duplicates and out-of-range values.
        if (n < 1 || n > m_profile->maxNumber || m_drawn.contains(n))
            continue;
        EntryOutcome ignored;
        enter(n, ignored);
    }
    m_entryBlock = false;
}

void DrawEngine::reset()
{
    // Unlike hand-over, this keeps the cards, the pattern masks and ITGB; only the progress of the
    // draw is cleared.
    m_drawn = {};
    m_order.clear();
    clearLists();
    m_BAVal = {};
    m_increm = 1;
    m_entryBlock = false;
    TAA.clear();
    seed();
}

QStringList DrawEngine::ITG() const
{
    QStringList lines;
    lines.reserve(m_pristine.size());
    for (const QString &line : m_pristine)
        lines.append(CardTable::markedLine(line, *m_profile, m_drawn));
    return lines;
}

QString DrawEngine::ITGLine(int card) const
{
    return CardTable::markedLine(m_pristine.at(card), *m_profile, m_drawn);
}

QList<int> DrawEngine::drawnNumbers() const
{
    QList<int> numbers;
    // The ascending order comes from walking 1 to maxNumber, not from the set itself.
    for (int n = 1; n <= m_profile->maxNumber; ++n)
        if (m_drawn.contains(n))
            numbers.append(n);
    return numbers;
}

QStringList DrawEngine::sl() const
{
    QStringList texts;
    for (int n : drawnNumbers())
        texts.append(numberText(n));
    return texts;
}

QStringList DrawEngine::slNTR() const
{
    QStringList texts;
    for (int n : m_order)
        texts.append(numberText(n));
    return texts;
}

QStringList DrawEngine::list(WinnerList which) const
{
    QStringList numbers;
    const auto &cards = m_lists[int(which)];
    numbers.reserve(cards.size());
    // Lists hold card positions, and each is turned into its card number here, so lines that share
    // a card number repeat it.
    for (int c : cards)
        numbers.append(m_cards.cardNumber(c));
    return numbers;
}

QString DrawEngine::entry(WinnerList which, int i) const
{
    const auto &cards = m_lists[int(which)];
    // An index outside the list gives an empty string.
    if (i < 0 || i >= cards.size())
        return {};
    return m_cards.cardNumber(cards[i]);
}

} // namespace draw

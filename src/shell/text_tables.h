#pragma once

#include <iterator>
#include <span>

// The message and caption tables as constant rows. `Lgn` and `LgnC` (texts.h)
// are the lookups the program uses; the rows are open for the tests that
// check the tables themselves.
namespace texttables {

struct TextRow {
    int number;
    const char16_t *french;           // nullptr: no French text
    const char16_t *english;          // nullptr: no English text
    bool programTitle = false;        // the text is the program title, read at lookup
    bool englishProgramTitle = false; // the English text is the program title
};

extern const TextRow kMessageRows[];
extern const int kMessageRowCount;
extern const TextRow kCaptionRows[];
extern const int kCaptionRowCount;

inline std::span<const TextRow> messageRows()
{
    return {kMessageRows, std::size_t(kMessageRowCount)};
}

inline std::span<const TextRow> captionRows()
{
    return {kCaptionRows, std::size_t(kCaptionRowCount)};
}

constexpr int kFirstMessage = 0;
constexpr int kLastMessage = 700;
constexpr int kFirstCaption = 51;
constexpr int kLastCaption = 1428;

// The row of a number, nullptr when the table has none. Constant time.
const TextRow *messageRow(int number);
const TextRow *captionRow(int number);

} // namespace texttables

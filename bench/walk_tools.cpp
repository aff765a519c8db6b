#include "walk_tools.h"

namespace catena::bench {
namespace {

std::size_t mismatches(std::string_view a, std::string_view b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// Sum over the letters of how far apart their counts in a and b are.
int letterCountDistance(std::string_view a, std::string_view b) {
    int counts[26] = {};
    for (char letter : a)
        ++counts[letter - 'A'];
    for (char letter : b)
        --counts[letter - 'A'];
    int distance = 0;
    for (int count : counts)
        distance += count < 0 ? -count : count;
    return distance;
}

// Whether longer is shorter with some letters put in.
bool isInsertion(std::string_view shorter, std::string_view longer) {
    std::size_t matched = 0;
    for (char letter : longer)
        if (matched < shorter.size() && shorter[matched] == letter)
            ++matched;
    return matched == shorter.size();
}

// Whether a less its letter at skipA equals b less its letter at skipB (a, b of one length).
bool equalWithout(std::string_view a, std::size_t skipA, std::string_view b, std::size_t skipB) {
    for (std::size_t k = 0; k + 1 < a.size(); ++k)
        if (a[k < skipA ? k : k + 1] != b[k < skipB ? k : k + 1])
            return false;
    return true;
}

// Whether longer (one letter more) is shorter with one letter changed and one put in.
bool isChangeAndInsertion(std::string_view shorter, std::string_view longer) {
    for (std::size_t skip = 0; skip < longer.size(); ++skip) {
        std::size_t differ = 0;
        for (std::size_t k = 0; k < shorter.size() && differ < 2; ++k)
            differ += shorter[k] != longer[k < skip ? k : k + 1];
        if (differ == 1)
            return true;
    }
    return false;
}

// Whether b is a with one letter taken out and another put in elsewhere (PALO, ALOE).
bool isShift(std::string_view a, std::string_view b) {
    if (letterCountDistance(a, b) > 2)
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (i != j && equalWithout(a, i, b, j))
                return true;
    return false;
}

std::optional<StepKind> classifySameLength(std::string_view from, std::string_view to) {
    const std::size_t differ = mismatches(from, to);
    if (differ == 1)
        return StepKind::Change;
    if (letterCountDistance(from, to) == 0)
        return StepKind::Anagram;
    if (differ == 2)
        return StepKind::TwoChanges;
    if (isShift(from, to))
        return StepKind::Shift;
    return std::nullopt;
}

} // namespace

std::optional<StepKind> classifyStep(std::string_view from, std::string_view to) {
    if (from == to)
        return std::nullopt;
    if (from.size() == to.size())
        return classifySameLength(from, to);
    if (to.size() == from.size() + 1) {
        if (isInsertion(from, to))
            return StepKind::Add;
        if (isChangeAndInsertion(from, to))
            return StepKind::ChangeAdd;
        return std::nullopt;
    }
    if (from.size() == to.size() + 1) {
        if (isInsertion(to, from))
            return StepKind::Remove;
        if (isChangeAndInsertion(to, from))
            return StepKind::ChangeRemove;
        return std::nullopt;
    }
    if (to.size() == from.size() + 2 && isInsertion(from, to))
        return StepKind::TwoAdds;
    if (from.size() == to.size() + 2 && isInsertion(to, from))
        return StepKind::TwoRemoves;
    return std::nullopt;
}

std::optional<LineEnd> parseLineEnd(std::string_view text) {
    if (text == "lf")
        return LineEnd::Lf;
    if (text == "crlf")
        return LineEnd::CrLf;
    if (text == "cr")
        return LineEnd::Cr;
    return std::nullopt;
}

std::string_view stepKindName(StepKind kind) {
    constexpr std::string_view Names[StepKindCount] = {
        "change",   "add",         "remove",     "anagram",       "two changes",
        "two adds", "two removes", "change+add", "change+remove", "shift",
    };
    return Names[kindIndex(kind)];
}

namespace {

std::string_view lineEndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::Lf:
        break;
    }
    return "\n";
}

} // namespace

LineWriter::LineWriter(std::ostream& out, LineEnd end) : m_out(out), m_end(lineEndText(end)) {
    m_buffer.reserve(BufferBytes);
}

} // namespace catena::bench

/*
 * Turns words and option text into the step and line-end types of the chain generators, and sets
 * up the writer of their lines. A step is judged by StepCodeBetween and its code looked up in a
 * table, so the game's rules stay out of here. The line end read by parseLineEnd is what
 * LineWriter takes, kept as the characters that close each line.
 */
#include "walk_tools.h"

#include "classify_step.h"

#include <utility>

namespace catena::bench {

// The double game's codes as the kinds of step a walk takes; "=" and "!!!" are no step.
std::optional<StepKind> classifyStep(std::string_view from, std::string_view to) {
    static constexpr std::pair<std::string_view, StepKind> Kinds[] = {
        {"#", StepKind::Change},        {"+", StepKind::Add},           {"-", StepKind::Remove},
        {"@", StepKind::Anagram},       {"##", StepKind::TwoChanges},   {"++", StepKind::TwoAdds},
        {"--", StepKind::TwoRemoves},   {"+#", StepKind::ChangeAdd},    {"#+", StepKind::ChangeAdd},
        {"-#", StepKind::ChangeRemove}, {"#-", StepKind::ChangeRemove}, {"-+", StepKind::Shift},
        {"+-", StepKind::Shift},
    };
    const std::string_view code = StepCodeBetween(from, to, true);
    for (const auto& [kindCode, kind] : Kinds)
        if (code == kindCode)
            return kind;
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
    // Indexed by the enum's value, so the names must stand in StepKind's order.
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

// The line end is a view of a string literal, so it stays valid; `out` is held by reference and
// must outlive the writer. Lines can wait in the buffer, so flush() has to follow the last one.
LineWriter::LineWriter(std::ostream& out, LineEnd end) : m_out(out), m_end(lineEndText(end)) {
    m_buffer.reserve(BufferBytes);
}

} // namespace catena::bench

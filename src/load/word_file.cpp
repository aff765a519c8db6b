// The word-file cleaner: one pass over the bytes, keeping only the row each line gives.
#include "word_file.h"

namespace catena {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isLineEnd(char c) {
    return c == CR || c == LF;
}

// The first CR or LF from `from` on, or npos.
std::size_t findLineEnd(std::string_view bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (isLineEnd(bytes[i]))
            return i;
    }
    return std::string_view::npos;
}

} // namespace

void WordFileCleaner::endLine() {
    if (!m_row.empty())
        m_rows.Add(m_row);
    m_row.clear();
    m_linesRead = m_linesRead.value_or(0) + 1;
    m_state = State::LineStart;
    m_lineOpen = false;
}

void WordFileCleaner::Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (m_state == State::LineStart && !m_afterCR)
            i = takeWholeLines(bytes, i);
        if (i < bytes.size())
            i = takeByte(bytes, i);
    }
}

// Lines that start and end inside the chunk go straight from the chunk into the list.
std::size_t WordFileCleaner::takeWholeLines(std::string_view bytes, std::size_t i) {
    while (i < bytes.size()) {
        const std::size_t start = i;
        std::size_t wordEnd = start;
        if (bytes[start] == '=')
            ++wordEnd;
        else if (bytes[start] == ' ')
            wordEnd = std::string_view::npos; // the line is ignored
        if (wordEnd != std::string_view::npos) {
            while (wordEnd < bytes.size() && isCapital(bytes[wordEnd]))
                ++wordEnd;
        }
        const std::size_t lineEnd =
            findLineEnd(bytes, wordEnd == std::string_view::npos ? start : wordEnd);
        if (lineEnd == std::string_view::npos || lineEnd + 1 == bytes.size())
            return start; // the line, or its line end, goes on in the next chunk
        m_breakMark = bytes[start] == '=';
        if (wordEnd != std::string_view::npos && wordEnd > start)
            m_rows.Add(bytes.substr(start, wordEnd - start));
        m_linesRead = m_linesRead.value_or(0) + 1;
        i = lineEnd + 1;
        if (bytes[lineEnd] == CR && bytes[i] == LF)
            ++i;
    }
    return i;
}

// One byte of a line that began in an earlier chunk or ends in a later one.
std::size_t WordFileCleaner::takeByte(std::string_view bytes, std::size_t i) {
    const char c = bytes[i];
    if (c == LF && m_afterCR) { // the LF of a CR LF line end
        m_afterCR = false;
        return i + 1;
    }
    m_afterCR = (c == CR);
    if (isLineEnd(c)) {
        endLine();
        return i + 1;
    }
    switch (m_state) {
    case State::LineStart:
        m_lineOpen = true;
        m_breakMark = (c == '=');
        if (c == '=' || isCapital(c)) {
            m_row.push_back(c);
            m_state = State::InWord;
        } else {
            m_state = State::Skipping; // a leading space, or a line without a word
        }
        break;
    case State::InWord:
        if (isCapital(c))
            m_row.push_back(c);
        else
            m_state = State::Skipping;
        break;
    case State::Skipping: {
        // Nothing more of this line counts: on to its end.
        const std::size_t end = findLineEnd(bytes, i);
        return end == std::string_view::npos ? bytes.size() : end;
    }
    }
    return i + 1;
}

void WordFileCleaner::Finish() {
    if (m_lineOpen)
        endLine();
    m_afterCR = false;
}

CleanedFile CleanWordFile(std::string_view bytes) {
    CleanedFile file;
    WordFileCleaner cleaner(file.rows);
    cleaner.Feed(bytes);
    cleaner.Finish();
    file.linesRead = cleaner.LinesRead();
    return file;
}

} // namespace catena

// The word-file cleaner: one pass over the bytes, keeping only the row each line gives.
#include "word_file.h"

namespace catena {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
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
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == LF && m_afterCR) { // the LF of a CR LF line end
            m_afterCR = false;
            continue;
        }
        m_afterCR = (c == CR);
        if (c == CR || c == LF) {
            endLine();
            continue;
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
            // Nothing more of this line counts: jump to its end.
            const std::size_t end = bytes.find_first_of("\r\n", i);
            i = (end == std::string_view::npos ? bytes.size() : end) - 1;
            break;
        }
        }
    }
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

// Test oracle for the step rule: ClassifyStep done the long way, one test after the other, on
// working copies of the two words, with the step numbers of the rule in the comments. Positions
// are 1-based throughout; the helpers below translate them to std::string indices. Nothing here
// is tuned for speed: the point is that every line can be checked against the rule by eye.
#include "classify_step_literal.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace catena::test {
namespace {

// Length of a text as a signed count, so that "length - 1" and 1-based loops stay simple.
int lengthOf(const std::string& text) {
    return static_cast<int>(text.size());
}

// The i-th character of text (1-based); the empty text when the text is shorter than i. An empty
// result differs from every letter and every mark.
std::string charAt(const std::string& text, int i) {
    if (i < 1 || i > lengthOf(text)) {
        return "";
    }
    return std::string(1, text[static_cast<std::size_t>(i - 1)]);
}

// Replaces the i-th character of text (1-based) by mark; the length stays the same.
void replaceAt(std::string& text, int i, char mark) {
    if (i >= 1 && i <= lengthOf(text)) {
        text[static_cast<std::size_t>(i - 1)] = mark;
    }
}

// First position (1-based) of ch in text, scanning from position 1; 0 when it does not occur.
int firstPosition(const std::string& text, const std::string& ch) {
    if (ch.empty()) {
        return 0;
    }
    const std::size_t found = text.find(ch);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

// The first count characters of text (all of it when it is shorter).
std::string leftPart(const std::string& text, int count) {
    return text.substr(0, static_cast<std::size_t>(count < 0 ? 0 : count));
}

// The characters of text from position `from` (1-based) to its end; "" past the end.
std::string restFrom(const std::string& text, int from) {
    if (from > lengthOf(text)) {
        return "";
    }
    return text.substr(static_cast<std::size_t>(from < 1 ? 0 : from - 1));
}

std::string trimRight(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string trimBoth(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return trimRight(text).substr(first);
}

// One call of the rule. The steps are member functions; "go to step n" is `return stepN()`, and
// each outcome returns the step code.
class LiteralClassifier {
public:
    LiteralClassifier(std::string_view wordA, std::string_view wordB, std::string_view lenCode,
                      bool isDouble)
        : WordA(wordA), WordB(wordB), LenCode(lenCode), doubleChain(isDouble) {}

    std::string run() { return step0(); }

private:
    // Inputs, left alone.
    const std::string WordA;
    const std::string WordB;
    const std::string LenCode;
    const bool doubleChain;

    // Working variables.
    std::string WorkA;
    std::string WorkB;
    std::string DiffA;
    std::string DiffB;
    int DiffCount = 0;

    // Step 0: a pre-coded rule error stays one, in both modes.
    std::string step0() {
        if (LenCode == "!!!") {
            return "!!!";
        }
        return step1();
    }

    // Step 1: anagram test, for words of the same length only.
    std::string step1() {
        if (lengthOf(WordA) != lengthOf(WordB)) {
            return step2();
        }
        // 1.1
        WorkA = WordA;
        WorkB = WordB;
        // 1.2: each letter of WorkA blanks the leftmost equal letter of WorkB still unblanked.
        const int last = lengthOf(WorkA);
        for (int i = 1; i <= last; ++i) {
            const std::string letter = charAt(WorkA, i);
            const int p = firstPosition(WorkB, letter);
            if (p != 0) {
                replaceAt(WorkB, p, ' ');
                replaceAt(WorkA, i, ' ');
            }
        }
        // 1.3
        if (WordA == WordB) {
            return "=";
        }
        // 1.4: every letter of WordB found a partner.
        if (trimBoth(WorkB).empty()) {
            return "@";
        }
        // 1.5
        return step3();
    }

    // Step 2: removal test; the lengths differ by one or two and WordA is the longer word.
    std::string step2() {
        // 2.1
        WorkA = WordA;
        WorkB = WordB;
        DiffCount = 0;
        // 2.2: where WorkB does not match, "." goes in front of its i-th character.
        const int last = lengthOf(WordA);
        for (int i = 1; i <= last; ++i) {
            if (charAt(WorkB, i) != charAt(WorkA, i)) {
                WorkB = leftPart(WorkB, i - 1) + "." + restFrom(WorkB, i);
                replaceAt(WorkA, i, '.');
                DiffCount = DiffCount + 1;
            }
        }
        // 2.3: a letter of WordB found no match.
        if (lengthOf(WorkB) > lengthOf(WorkA)) {
            return step4();
        }
        // 2.4: WorkB equals WorkA, DiffCount is the difference of the lengths.
        if (DiffCount == 1) {
            return LenCode;
        }
        if (DiffCount == 2 && doubleChain) {
            return LenCode + LenCode;
        }
        return step5();
    }

    // Step 3: position comparison, for equal lengths, different words, no rearrangement.
    std::string step3() {
        // 3.1
        DiffA = "";
        DiffB = "";
        DiffCount = 0;
        WorkA = WordA;
        WorkB = WordB;
        // 3.2
        const int last = lengthOf(WordA);
        for (int i = 1; i <= last; ++i) {
            if (charAt(WorkA, i) != charAt(WorkB, i)) {
                DiffA += charAt(WorkA, i);
                DiffB += charAt(WorkB, i);
                replaceAt(WorkA, i, '.');
                replaceAt(WorkB, i, '.');
                DiffCount = DiffCount + 1;
            }
        }
        // 3.3
        if (DiffCount == 1) {
            return LenCode;
        }
        // 3.4
        if (DiffCount == 2 && doubleChain) {
            return LenCode + LenCode;
        }
        // 3.5
        return step4();
    }

    // Step 4: double-step search, when no single step fits.
    std::string step4() {
        if (!doubleChain) {
            return step5();
        }
        // 4.1
        WorkA = WordA;
        WorkB = WordB;
        // 4.2
        if (lengthOf(WordA) == lengthOf(WordB) + 1) {
            return placeholderSearch();
        }
        // 4.3
        if (lengthOf(WordA) != lengthOf(WordB)) {
            return step5();
        }
        return shiftTest();
    }

    // Step 4.3, equal lengths: shift test on DiffA and DiffB as the position comparison left them.
    std::string shiftTest() {
        // 4.3.1: each differing letter of WordA blanks the leftmost equal letter left in DiffB.
        const int last = lengthOf(DiffA);
        for (int j = 1; j <= last; ++j) {
            const std::string letter = charAt(DiffA, j);
            const int q = firstPosition(DiffB, letter);
            if (q != 0) {
                replaceAt(DiffA, j, ' ');
                replaceAt(DiffB, q, ' ');
            }
        }
        // 4.3.2: one unpaired letter on each side; with the right ends trimmed, each length is the
        // position of its unpaired letter among the differing positions.
        if (lengthOf(trimBoth(DiffA)) == 1 && lengthOf(trimBoth(DiffB)) == 1) {
            DiffA = trimRight(DiffA);
            DiffB = trimRight(DiffB);
            std::string stepCode = "-+";
            if (lengthOf(DiffA) > lengthOf(DiffB)) {
                stepCode = "+-";
            }
            return stepCode;
        }
        // 4.3.3
        return placeholderSearch();
    }

    // Step 4.4: the placeholder "?" stands for the letter the longer word has in addition.
    std::string placeholderSearch() {
        const int lastK = lengthOf(WordA) - 1;
        for (int k = 0; k <= lastK; ++k) {
            // 4.4.1: the placeholder stands at position k + 1.
            WorkB = leftPart(WordB, k) + "?" + restFrom(WordB, k + 1);
            // 4.4.2: only positions 1 to the length of WorkA are compared.
            DiffCount = 0;
            const int last = lengthOf(WorkA);
            for (int i = 1; i <= last; ++i) {
                if (charAt(WorkA, i) != charAt(WorkB, i)) {
                    replaceAt(WorkB, i, '.');
                    replaceAt(WorkA, i, '.');
                    DiffCount = DiffCount + 1;
                }
            }
            // 4.4.3: the placeholder and exactly one other position.
            if (DiffCount == 2) {
                std::string stepCode = LenCode + "#";
                const int j = firstPosition(WorkA, ".");
                if (k > j) {
                    stepCode = "#" + LenCode;
                }
                return stepCode;
            }
            // 4.4.4
            WorkA = WordA;
            WorkB = WordB;
        }
        return step5();
    }

    // Step 5: rule error.
    std::string step5() { return "!!!"; }
};

} // namespace

StepPair PairFor(std::string_view previous, std::string_view current) {
    StepPair pair;
    pair.WordA = std::string(previous);
    pair.WordB = std::string(current);
    pair.LenCode = "-";
    if (pair.WordB.size() == pair.WordA.size()) {
        pair.LenCode = "#";
    }
    if (pair.WordB == pair.WordA) {
        pair.LenCode = "=";
    }
    if (previous.size() < pair.WordB.size()) {
        pair.WordA = std::string(current);
        pair.WordB = std::string(previous);
        pair.LenCode = "+";
    }
    if (static_cast<long>(pair.WordA.size()) - static_cast<long>(pair.WordB.size()) > 2) {
        pair.LenCode = "!!!";
    }
    return pair;
}

std::string ClassifyStepLiteral(std::string_view WordA, std::string_view WordB,
                                std::string_view LenCode, bool doubleChain) {
    return LiteralClassifier(WordA, WordB, LenCode, doubleChain).run();
}

} // namespace catena::test

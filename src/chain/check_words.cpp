// The word check. The distinct words are found on all cores, from List2 where it is List1
// sorted: its rows that repeat the one before are left out, and a word's rows are those of the
// word alone and of the word after "=", each kind in the words' order, so the distinct words
// are the merge of the two. Otherwise each row's word is hashed, and each part keeps the words
// whose hash falls into its share in a table of its own, walking the rows in order, so the first
// row it meets of a word is the word's first row. The dictionary then gets all the distinct
// words, in slices that keep the memory small.
#include "check_words.h"

#include "fnv1a.h"
#include "parallel.h"
#include "step_row.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerPart = 50000;
constexpr std::size_t WordsPerLookUp = std::size_t{1} << 18;

// The program's hash folded to 32 bits, so that both halves pick the share and the slot.
std::uint32_t hashOf(std::string_view word) {
    const std::uint64_t hash = HashOf(word);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The part whose table holds a word of this hash: the hash's top bits, the table uses the rest.
std::size_t shareOf(std::uint32_t hash, std::size_t parts) {
    return static_cast<std::size_t>((std::uint64_t{hash} * parts) >> 32);
}

// The first rows of the words of one share, in the order of the rows: `inShare` holds the rows
// whose hash falls into it, in order.
std::vector<WordRow> firstRowsOfShare(const DisplayList& rows,
                                      const std::vector<std::uint32_t>& hashes,
                                      std::span<const WordRow> inShare) {
    // Open addressing, filled to three quarters at most; a slot holds a row + 1, 0 when empty.
    std::vector<WordRow> slots(inShare.size() + inShare.size() / 3 + 16, 0);
    std::vector<WordRow> firsts;
    for (const WordRow i : inShare) {
        const std::uint32_t hash = hashes[i];
        const std::string_view word = WordOfRow(rows.Row(static_cast<RowIndex>(i)));
        if (word.empty())
            continue;
        // The hash's low 24 bits pick the slot (its top bits picked the share), multiplied in
        // 64 bits: where size_t has 32 (WebAssembly) the product would wrap and crowd every word
        // into the first 256 slots.
        auto slot =
            static_cast<std::size_t>((std::uint64_t{hash & 0xFFFFFFu} * slots.size()) >> 24);
        for (; slots[slot] != 0; slot = slot + 1 == slots.size() ? 0 : slot + 1) {
            const WordRow seen = slots[slot] - 1;
            if (hashes[seen] == hash && WordOfRow(rows.Row(seen)) == word)
                break;
        }
        if (slots[slot] == 0) {
            slots[slot] = i + 1;
            firsts.push_back(i);
        }
    }
    return firsts;
}

// The first rows that the parts found, each once, in the order of the rows.
std::vector<WordRow> inRowOrder(std::size_t count, std::vector<std::vector<WordRow>> parts) {
    std::vector<std::uint64_t> isFirst((count + 63) / 64, 0);
    std::size_t firsts = 0;
    for (const std::vector<WordRow>& part : parts) {
        for (WordRow row : part)
            isFirst[row / 64] |= std::uint64_t{1} << (row % 64);
        firsts += part.size();
    }
    parts = {};
    std::vector<WordRow> ordered;
    ordered.reserve(firsts);
    for (std::size_t word = 0; word < isFirst.size(); ++word) {
        for (std::uint64_t bits = isFirst[word]; bits != 0; bits &= bits - 1)
            ordered.push_back(static_cast<WordRow>(word * 64 + std::countr_zero(bits)));
    }
    return ordered;
}

// The first row of each word of List1 from List2, its sorted copy: in parts, in the words'
// order within each part and from one part to the next.
std::vector<std::vector<WordRow>> firstRowsInWordOrder(const DisplayList& sorted) {
    const RowIndex count = sorted.RowCount();
    // The rows that start with "=" stand together; the others, before and after them, are
    // their own words.
    const RowIndex marksBegin = sorted.LowerBound("=");
    const RowIndex marksEnd = sorted.LowerBound(">");
    const RowIndex plainCount = count - (marksEnd - marksBegin);
    auto plainRow = [&](RowIndex k) { return k < marksBegin ? k : k + (marksEnd - marksBegin); };

    // Each part takes the words from one word of the larger kind to the next; a word's rows of
    // both kinds fall into the same part.
    const bool keysFromPlain = plainCount >= marksEnd - marksBegin;
    const std::size_t parts = PartCount(static_cast<std::size_t>(count), MinRowsPerPart);
    std::vector<std::string> keys(parts + 1);
    for (std::size_t p = 1; p < parts; ++p) {
        const RowIndex kindCount = keysFromPlain ? plainCount : marksEnd - marksBegin;
        const auto k = static_cast<RowIndex>(static_cast<std::size_t>(kindCount) * p / parts);
        keys[p] = WordOfRow(sorted.Row(keysFromPlain ? plainRow(k) : marksBegin + k));
    }
    auto plainBound = [&](std::size_t p) -> RowIndex {
        if (p == 0)
            return 0;
        if (p == parts)
            return plainCount;
        // A key after "=" (a row "==X") has no plain row from "=" on before it.
        const RowIndex at = sorted.LowerBound(keys[p]);
        if (at <= marksBegin)
            return at;
        return at >= marksEnd ? at - (marksEnd - marksBegin) : marksBegin;
    };
    auto marksBound = [&](std::size_t p) -> RowIndex {
        if (p == 0)
            return marksBegin;
        if (p == parts)
            return marksEnd;
        return std::clamp(sorted.LowerBound("=" + keys[p]), marksBegin, marksEnd);
    };

    std::vector<std::vector<WordRow>> found(parts);
    ParallelParts(parts, parts, [&](std::size_t part, std::size_t, std::size_t) {
        // A run of equal rows from `at` on: its word, and its first row in List1; `at` moves
        // past it.
        struct Run {
            std::string_view word;
            WordRow first = 0;
        };
        auto takeRun = [&](RowIndex& at, RowIndex end, auto toRow) {
            const RowIndex row = toRow(at);
            Run run{WordOfRow(sorted.Row(row)), static_cast<WordRow>(sorted.SourceRow(row))};
            for (++at; at < end && sorted.RepeatsPrevious(toRow(at)); ++at)
                run.first = std::min(run.first, static_cast<WordRow>(sorted.SourceRow(toRow(at))));
            return run;
        };
        auto asPlain = [&](RowIndex k) { return plainRow(k); };
        auto asMark = [](RowIndex k) { return k; };
        RowIndex plain = plainBound(part), mark = marksBound(part);
        const RowIndex plainEnd = plainBound(part + 1), markEnd = marksBound(part + 1);
        std::optional<Run> nextPlain, nextMark;
        std::vector<WordRow>& firsts = found[part];
        for (;;) {
            if (!nextPlain && plain < plainEnd)
                nextPlain = takeRun(plain, plainEnd, asPlain);
            if (!nextMark && mark < markEnd)
                nextMark = takeRun(mark, markEnd, asMark);
            if (!nextPlain && !nextMark)
                break;
            Run run;
            if (nextPlain && nextMark && nextPlain->word == nextMark->word) {
                run = {nextPlain->word, std::min(nextPlain->first, nextMark->first)};
                nextPlain.reset();
                nextMark.reset();
            } else if (!nextMark || (nextPlain && nextPlain->word < nextMark->word)) {
                run = *nextPlain;
                nextPlain.reset();
            } else {
                run = *nextMark;
                nextMark.reset();
            }
            if (!run.word.empty())
                firsts.push_back(run.first);
        }
    });
    return found;
}

} // namespace

std::vector<WordRow> FirstRowsOfWords(const DisplayList& rows) {
    const auto count = static_cast<std::size_t>(rows.RowCount());
    const std::size_t parts = PartCount(count, MinRowsPerPart);
    std::vector<std::uint32_t> hashes(count);
    ParallelParts(count, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            hashes[i] = hashOf(WordOfRow(rows.Row(static_cast<RowIndex>(i))));
    });
    // The rows sorted by share, each share's in order, so that a share walks only its own.
    std::vector<std::size_t> starts(parts + 1, 0);
    for (std::uint32_t hash : hashes)
        ++starts[shareOf(hash, parts) + 1];
    for (std::size_t share = 0; share < parts; ++share)
        starts[share + 1] += starts[share];
    std::vector<WordRow> byShare(count);
    {
        std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < count; ++i)
            byShare[next[shareOf(hashes[i], parts)]++] = static_cast<WordRow>(i);
    }
    std::vector<std::vector<WordRow>> shares(parts);
    ParallelParts(parts, parts, [&](std::size_t share, std::size_t, std::size_t) {
        shares[share] = firstRowsOfShare(rows, hashes,
                                         std::span<const WordRow>(byShare).subspan(
                                             starts[share], starts[share + 1] - starts[share]));
    });
    hashes = {};
    byShare = {};

    return inRowOrder(count, std::move(shares));
}

std::vector<WordRow> FirstRowsOfWords(const DisplayList& rows, const DisplayList& sorted) {
    return inRowOrder(static_cast<std::size_t>(rows.RowCount()), firstRowsInWordOrder(sorted));
}

bool ChainHasWord(const FormState& form, std::string_view word) {
    const DisplayList& sorted = form.List2;
    auto holds = [&](std::string_view row) {
        const RowIndex at = sorted.LowerBound(row);
        return at < sorted.RowCount() && sorted.Row(at) == row;
    };
    return holds(word) || holds("=" + std::string(word));
}

void CheckWords(FormState& form, const Dictionary& dictionary, Platform& platform) {
    std::vector<WordRow> firsts;
    std::vector<std::uint8_t> known;
    platform.RunAside([&] {
        // List2 is List1 sorted from the load on; its words go to the dictionary in
        // alphabetical order.
        if (form.List2.RowCount() == form.List1.RowCount()) {
            for (const std::vector<WordRow>& part : firstRowsInWordOrder(form.List2))
                firsts.insert(firsts.end(), part.begin(), part.end());
        } else {
            firsts = FirstRowsOfWords(form.List1);
        }
        known.assign(firsts.size(), 0);
        std::vector<std::string_view> words;
        for (std::size_t begin = 0; begin < firsts.size(); begin += WordsPerLookUp) {
            const std::size_t end = std::min(begin + WordsPerLookUp, firsts.size());
            words.clear();
            for (std::size_t i = begin; i < end; ++i)
                words.push_back(WordOfRow(form.List1.Row(firsts[i])));
            dictionary.LookUp(words, std::span(known).subspan(begin, end - begin));
        }
    });

    // The unknown words as records, then the section drawn from them in parts on all cores,
    // each into its own slice of List3.
    std::vector<RecordRow>& unknown = form.Results.UnknownWords;
    unknown.clear();
    {
        std::vector<std::vector<WordRow>> unknownFirsts(1);
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            if (known[i] == 0)
                unknownFirsts[0].push_back(firsts[i]);
        }
        // In the order of first appearance.
        for (WordRow row :
             inRowOrder(static_cast<std::size_t>(form.List1.RowCount()), std::move(unknownFirsts)))
            unknown.push_back(row);
    }
    const std::size_t parts = PartCount(unknown.size(), MinRowsPerPart);
    auto range = [&](std::size_t part) {
        return std::pair{unknown.size() * part / parts, unknown.size() * (part + 1) / parts};
    };
    form.UnknownHeaderRow = form.List3.RowCount();
    form.List3.Add(UnknownWordsHeader);
    form.List3.AddRowsInParts(
        parts,
        [&](std::size_t part) {
            DisplayList::PartSize size;
            const auto [begin, end] = range(part);
            size.rows = end - begin;
            for (std::size_t i = begin; i < end; ++i)
                size.bytes += WordOfRow(form.List1.Row(unknown[i])).size();
            return size;
        },
        [&](std::size_t part, DisplayList::RowSlice& slice) {
            const auto [begin, end] = range(part);
            for (std::size_t i = begin; i < end; ++i)
                slice.Put(WordOfRow(form.List1.Row(unknown[i])));
        });
}

} // namespace catena

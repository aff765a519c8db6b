// How a word of the chain is written in a dictionary: players write capitals A to Z and an
// accent as an apostrophe that the loader drops (CITTA' -> CITTA), so the word stands for its
// lower-case form and for that form with its last vowel accented (città, perché, più). Only
// lower-case forms are asked for, so that names (Roma) and acronyms are not words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catena {

// How a dictionary writes à è é ì ò ù: in UTF-8, in one byte (ISO 8859-1, ISO 8859-15 and
// Windows-1252 agree on these six), or not at all.
enum class TextEncoding { Utf8, Latin1, Other };

// The encoding a hunspell affix file names in its SET line ("UTF-8", "ISO8859-1", ...).
[[nodiscard]] TextEncoding EncodingNamed(std::string_view set);

// The lower-case form of the capitals, then that form with its last vowel accented, each
// accent it can take (a: à; e: è, é; i: ì; o: ò; u: ù), in the encoding. An encoding that
// cannot write the accents gives the lower-case form alone.
[[nodiscard]] std::vector<std::string> SpellingsOf(std::string_view capitals,
                                                   TextEncoding encoding);

// The text with each of à è é ì ò ù written as its plain vowel, so that every spelling of a
// word folds to its lower-case form.
[[nodiscard]] std::string FoldAccents(std::string_view text, TextEncoding encoding);

} // namespace catena

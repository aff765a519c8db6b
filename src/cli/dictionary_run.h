// The dictionary in catena-check: read on another thread while the word file is loaded, and
// the bridges of every rule error printed after the counters.
#pragma once

#include "form_state.h"
#include "spelling_dictionary.h"

#include <future>
#include <iosfwd>
#include <string>

namespace catena::cli {

class DictionaryLoading {
public:
    // Starts reading the dictionary at `path` (without ".dic"), or the system's when it is "",
    // with the player's words of the file `playerWords` ("" for none).
    DictionaryLoading(const std::string& path, const std::string& playerWords);
    // Waits for it: the dictionary, or what could not be read.
    SpellingDictionary::Loaded take() { return m_loading.get(); }

private:
    std::future<SpellingDictionary::Loaded> m_loading;
};

// One line per rule error, in the order of List3: "CASSA -> CAXA: CASA, CASTA", or
// "CAXA -> CASTELLO: nessun ponte". The steps are searched on all cores.
void PrintBridges(const FormState& form, const Dictionary& dictionary, std::ostream& out);

// One line per unknown word, in the order of List3: "CAXA: forse CASA, CARA", or
// "XYZ: nessun suggerimento".
void PrintSuggestions(const FormState& form, const Dictionary& dictionary, std::ostream& out);

} // namespace catena::cli

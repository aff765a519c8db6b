// The dictionary in catena-check: read on another thread while the word file is loaded, and
// the bridges of every rule error and the suggestions for every unknown word printed after the
// counters.
#pragma once

#include "findings.h"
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

// After the counters, the line the window shows under the error list for each rule error, in the
// order of List3: "CASA -> COSE: Ponti: CASE #/#, COSA #/#", "CAXA -> CASTELLO: Nessun ponte nel
// dizionario"; then the line for each unknown word: "CAXA (non è nel dizionario): forse CASA,
// CARA". From the findings' bridges and suggestions (FindingsOf with the helps); the bridges of
// several words, for the steps without one of one word, are searched here, on all cores.
void PrintBridges(const FormState& form, const Findings& findings, const Dictionary& dictionary,
                  std::ostream& out);

// One line per unknown word, in the order of List3: "CAXA: forse CASA, CARA", or
// "XYZ: nessun suggerimento".
void PrintSuggestions(const Findings& findings, std::ostream& out);

} // namespace catena::cli

/*
 * Maps each unknown-word reason to a fixed Italian phrase, returned as a view of a string literal
 * that never expires.
 */
#include "dictionary.h"

namespace catena {

std::string_view UnknownReasonText(UnknownReason reason) {
    switch (reason) {
    case UnknownReason::ProperName:
        return "nome proprio";
    case UnknownReason::Abbreviation:
        return "sigla";
    case UnknownReason::Elided:
        return "forma elisa";
    case UnknownReason::NotInDictionary:
        break;
    }
    // Also reached by a value outside the enumerators, so every path returns a text.
    return "non è nel dizionario";
}

} // namespace catena

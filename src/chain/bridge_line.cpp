/*
 * Finds what could mend a broken step and words it as one Italian line. FindStepBridges makes a
 * StepBridges that BridgeLine then weighs against the used words, so one search can be worded
 * again when those change. SuggestionLine depends on neither.
 */
#include "bridge_line.h"

#include "long_bridge.h"

#include <limits>

namespace catena {

StepBridges FindStepBridges(std::string_view previous, std::string_view failing, bool doubleChain,
                            const Dictionary& dictionary,
                            const std::function<const ChainWords&()>& words,
                            const std::atomic<bool>* stop) {
    StepBridges found;
    // No limit on the count, so that BridgeLine can still pick unused words from the full list.
    found.bridges = FindBestBridges(previous, failing, doubleChain, dictionary, {},
                                    std::numeric_limits<std::size_t>::max());
    if (found.bridges.empty())
        found.longBridges = FindLongBridges(previous, failing, doubleChain, words(), dictionary,
                                            MostLongBridgesWeighed, stop);
    return found;
}

std::string BridgeLine(const StepBridges& found, const UsedWord& used) {
    if (found.bridges.empty()) {
        if (found.longBridges.empty())
            return "Nessun ponte nel dizionario";
        // used may hold no function, so it is tested before the call; every word then counts as
        // unused.
        return LongBridgeText(ChooseLongBridge(
            found.longBridges, [&](std::string_view word) { return used && used(word); }));
    }
    const std::vector<Bridge> chosen = ChooseBridges(found.bridges, used);
    std::string line = chosen.size() == 1 ? "Ponte" : "Ponti";
    // front() needs a chosen bridge, and found.bridges is not empty here.
    if (chosen.front().used)
        line += " già nella catena";
    line += ": ";
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Bridge& bridge = chosen[i];
        line.append(i > 0 ? ", " : "")
            .append(bridge.word)
            .append(" ")
            .append(bridge.fromPrevious)
            .append("/")
            .append(bridge.toFailing);
    }
    return line;
}

std::string SuggestionLine(std::string_view word, UnknownReason reason,
                           const std::vector<std::string>& suggestions) {
    std::string line(word);
    line.append(" (").append(UnknownReasonText(reason)).append("): ");
    if (suggestions.empty())
        return line + "nessun suggerimento";
    // Two suggestions give "forse CASA, CARA", with "forse" only before the first.
    for (std::size_t i = 0; i < suggestions.size(); ++i)
        line.append(i > 0 ? ", " : "forse ").append(suggestions[i]);
    return line;
}

} // namespace catena

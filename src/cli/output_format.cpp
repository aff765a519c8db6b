/*
 * Writes the result of the checks as plain counters, as compiler-style error lines or as one JSON
 * document. ReportedLines flattens the findings into a single list in file order, whose entries
 * hold a kind and an index back into the findings; FindingText uses these to word the message. The
 * counters are the form's own captions, while the JSON takes its numbers from the form's data.
 */
#include "output_format.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace catena::cli {
namespace {

// The five counters, and with the word check on the sixth.
std::vector<const Control*> countersOf(const FormState& form) {
    // The order here is the order in which the counters are printed.
    std::vector<const Control*> counters = {&form.nuinput, &form.nuoutput, &form.nuDoppi,
                                            &form.nuLett, &form.nuErrori};
    // The counter's visibility stands for the word check being on; WriteJson goes by the same
    // sign.
    if (form.nuSconosciute.Visible)
        counters.push_back(&form.nuSconosciute);
    return counters;
}

std::string quoted(std::string_view word) {
    return "«" + std::string(word) + "»";
}

} // namespace

std::vector<ReportedLine> ReportedLines(const Findings& findings) {
    std::vector<ReportedLine> lines;
    for (std::size_t e = 0; e < findings.repeated.size(); ++e) {
        for (std::size_t use = 1; use < findings.repeated[e].lines.size(); ++use)
            lines.push_back({findings.repeated[e].lines[use], FindingKind::Repeated, e, use});
    }
    for (std::size_t e = 0; e < findings.broken.size(); ++e)
        lines.push_back({findings.broken[e].line, FindingKind::BrokenStep, e, 0});
    // An unknown word is reported once, at its first line, however often it is used. Its `lines`
    // must not be empty, since front() needs an element.
    for (std::size_t e = 0; e < findings.unknown.size(); ++e)
        lines.push_back({findings.unknown[e].lines.front(), FindingKind::Unknown, e, 0});
    std::stable_sort(lines.begin(), lines.end(), [](const ReportedLine& a, const ReportedLine& b) {
        const bool aRepeated = a.kind == FindingKind::Repeated;
        const bool bRepeated = b.kind == FindingKind::Repeated;
        return a.line != b.line ? a.line < b.line : aRepeated && !bRepeated;
    });
    return lines;
}

std::string FindingText(const Findings& findings, const ReportedLine& line) {
    switch (line.kind) {
    case FindingKind::Repeated: {
        // Entries from ReportedLines have `use` of at least 1, so the word has a first line to
        // name.
        const RepeatedWord& word = findings.repeated[line.entry];
        return "parola ripetuta " + quoted(word.word) + ", già alla riga " +
               std::to_string(word.lines[0]);
    }
    case FindingKind::Unknown: {
        const UnknownWord& word = findings.unknown[line.entry];
        return "parola sconosciuta " + quoted(word.word) + " (" +
               std::string(UnknownReasonText(word.reason)) + ')';
    }
    // Handled after the switch, so that every path through the function ends in a return.
    case FindingKind::BrokenStep:
        break;
    }
    const BrokenStep& step = findings.broken[line.entry];
    return "passo non permesso da " + quoted(step.previous) + " a " + quoted(step.word);
}

// The match is exact, capitals included: "JSON" gives no format, and the caller has to deal with
// that.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name) {
    if (name == "testo")
        return OutputFormat::Text;
    if (name == "gnu")
        return OutputFormat::Gnu;
    if (name == "json")
        return OutputFormat::Json;
    if (name == "sarif")
        return OutputFormat::Sarif;
    return std::nullopt;
}

void WriteText(const FormState& form, std::ostream& out) {
    for (const Control* counter : countersOf(form))
        out << counter->Caption << '\n';
}

// Every repeated word at each of its lines after the first, and every broken step, in line order
// (a repeated word before a broken step on the same line); the counters last, on one line.
void WriteGnu(const std::string& file, const FormState& form, const Findings& findings,
              std::ostream& out) {
    for (const ReportedLine& line : ReportedLines(findings))
        out << file << ':' << line.line << ": errore: " << FindingText(findings, line) << '\n';
    // Empty before the first counter and a space before the others, so the line has no space at
    // either end.
    const char* separator = "";
    for (const Control* counter : countersOf(form)) {
        out << separator << counter->Caption;
        separator = " ";
    }
    out << '\n';
}

void WriteJson(const std::string& file, const FormState& form, const Findings& findings,
               std::ostream& out) {
    using Json = nlohmann::ordered_json;
    // Made an array from the start, because a default Json is null: with no repeated words the
    // document shows [] and not null.
    Json repeated = Json::array();
    for (const RepeatedWord& word : findings.repeated)
        repeated.push_back({{"parola", word.word}, {"righe", word.lines}});
    Json broken = Json::array();
    for (const BrokenStep& step : findings.broken) {
        Json entry = {{"riga", step.line}, {"precedente", step.previous}, {"parola", step.word}};
        // "ponti" is written only when bridges were looked for, so an empty array means that none
        // was found and a missing key that nobody asked.
        if (findings.helps) {
            Json bridges = Json::array();
            for (const Bridge& bridge : step.bridges)
                bridges.push_back({{"parola", bridge.word},
                                   {"passi", {bridge.fromPrevious, bridge.toFailing}},
                                   {"usata", bridge.used}});
            entry["ponti"] = std::move(bridges);
        }
        broken.push_back(std::move(entry));
    }

    // Built key by key: the keys keep this order, and the long arrays are moved in, not copied.
    Json document;
    document["file"] = file;
    document["modo"] = form.DoubleChain() ? "doppia" : "semplice";
    // null tells a reader that the number of lines is not known, which 0 would not.
    document["righe_lette"] = form.LinesRead ? Json(*form.LinesRead) : Json(nullptr);
    document["parole"] = form.List1.RowCount();
    document["doppi"] = form.DupCount;
    document["errori_regole"] = RuleErrorCount(form);
    document["parole_ripetute"] = std::move(repeated);
    document["passi_errati"] = std::move(broken);
    // With the word check off the key is left out altogether; with it on and no unknown words it
    // is an empty array.
    if (form.nuSconosciute.Visible) {
        Json unknown = Json::array();
        for (const UnknownWord& word : findings.unknown) {
            Json entry = {{"parola", word.word},
                          {"righe", word.lines},
                          {"motivo", UnknownReasonText(word.reason)}};
            // As with "ponti", the key is there only when suggestions were looked for. They are
            // copied, since the findings are const here.
            if (findings.helps)
                entry["suggerimenti"] = word.suggestions;
            unknown.push_back(std::move(entry));
        }
        document["sconosciute"] = std::move(unknown);
    }
    // A path that is not UTF-8 keeps its readable part; the words are capitals A to Z.
    out << document.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace catena::cli

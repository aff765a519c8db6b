// The two help pages say what the program does, so their examples are checked against it: every
// step example against the classifier, every example word file through the whole program (with
// the lists, counters and clicks the pages show for it), and every line of the loader table.
// The pages' markup is described in the comment at the top of each page. The pages must also
// be self-contained Italian HTML5 that link to each other.
#include "classify_step.h"
#include "cli_run.h"
#include "fake_platform.h"
#include "list_rows.h"
#include "program.h"
#include "test_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace catena::test {
namespace {

// Each name is used as a file name under helpFolder(), as Page::name and as a key when the links
// between the pages are checked, so its letter case must match the file on disk.
constexpr std::string_view InstructionsPage = "CATENAH.HTM";
constexpr std::string_view GamePage = "CATENA.htm";

// Every code ClassifyStep can give, as the legend of the instructions lists them.
const std::set<std::string> AllStepCodes = {"=",  "#",  "+",  "-",  "@",  "##", "++", "--",
                                            "+#", "#+", "-#", "#-", "-+", "+-", "!!!"};

// The folder is joined once, on the first call, and kept in a static, so the returned reference
// stays valid for the whole run.
const std::string& helpFolder() {
    static const std::string folder = std::string(CATENA_SOURCE_DIR) + "/help/contiene";
    return folder;
}

// Both texts have the same length, so an offset found in one can be compared with an offset found
// in the other. Elements are looked up in markup, where an example quoted inside a comment cannot
// be found; checks that must also cover the comments read html.
struct Page {
    std::string name;
    std::string html;
    std::string markup; // the html with its comments blanked out, at the same places
};

// Overwriting a comment with spaces instead of erasing it keeps every later offset unchanged. It
// also ends the loop, since the "<!--" just found no longer exists when the search resumes at the
// same place. A comment that is never closed is blanked to the end of the text.
std::string withoutComments(std::string html) {
    for (std::size_t at = html.find("<!--"); at != std::string::npos; at = html.find("<!--", at)) {
        const std::size_t end = html.find("-->", at);
        const std::size_t stop = end == std::string::npos ? html.size() : end + 3;
        std::fill(html.begin() + static_cast<std::ptrdiff_t>(at),
                  html.begin() + static_cast<std::ptrdiff_t>(stop), ' ');
    }
    return html;
}

// The pages are read once, on the first call, and never changed afterwards. Elements keep pointers
// into this vector and chainNamed compares those addresses, so it must stay a single static
// object.
const std::vector<Page>& pages() {
    static const std::vector<Page> all = [] {
        std::vector<Page> read;
        for (std::string_view name : {InstructionsPage, GamePage}) {
            std::string html = readFile(helpFolder() + "/" + std::string(name));
            // The markup has to be made before html is moved into the Page on the next line.
            std::string markup = withoutComments(html);
            read.push_back({std::string(name), std::move(html), std::move(markup)});
        }
        return read;
    }();
    return all;
}

// ---- Text ----------------------------------------------------------------------------------

void appendUtf8(std::string& out, std::uint32_t code) {
    // The branches give one, two, three or four bytes, the lead byte taking the highest bits and
    // each later byte six more. For example 0x2192 takes the third branch: 0x2192 >> 12 is 2,
    // giving E2, and the next two groups of six bits, 0x06 and 0x12, give 86 and 92.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The code points of a UTF-8 text, or nullopt when it is not valid UTF-8.
std::optional<std::vector<std::uint32_t>> codePoints(std::string_view text) {
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The value stays -1 for a byte that cannot begin a character, such as a continuation byte
        // (10xxxxxx), and the check below then rejects the text.
        int extra = -1; // the continuation bytes that follow the lead byte
        if (lead < 0x80)
            extra = 0;
        else if ((lead >> 5) == 0b110)
            extra = 1;
        else if ((lead >> 4) == 0b1110)
            extra = 2;
        else if ((lead >> 3) == 0b11110)
            extra = 3;
        // The last continuation byte would be at i + extra, so this test keeps the loop below
        // inside the text and turns a character cut off at the end into nullopt.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            return std::nullopt;
        // Shifting the mask drops the length bits of the lead byte: 0x1F for one continuation
        // byte, 0x0F for two, 0x07 for three. With the bytes C3 A8, 0xC3 & 0x1F is 3, and adding
        // the six bits 0x28 gives (3 << 6) | 0x28 = 0xE8.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

// The entities the pages may use; any other is reported by the page test.
const std::map<std::string, std::uint32_t> NamedEntities = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"rarr", 0x2192},   {"larr", 0x2190},  {"laquo", 0xAB},   {"raquo", 0xBB},
    {"minus", 0x2212}, {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"middot", 0xB7},
};

// The name comes without its "&" and ";". Numeric forms are tried first, decimal or hexadecimal,
// so "#232" and "#xE8" both give 0xE8; other names are looked up in NamedEntities, where letter
// case counts.
std::optional<std::uint32_t> entityCode(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        // Digits are checked before std::stoul sees them, because it would throw on an empty
        // string and would accept a sign, leading spaces or trailing letters. "#x" alone leaves no
        // digits and gives nullopt.
        const std::string digits(name.substr(hex ? 2 : 1));
        if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                           : "0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
    }
    if (auto found = NamedEntities.find(std::string(name)); found != NamedEntities.end())
        return found->second;
    return std::nullopt;
}

// The entity names (between "&" and ";") that the text uses and this test cannot decode.
std::vector<std::string> unknownEntities(std::string_view html) {
    std::vector<std::string> unknown;
    for (std::size_t at = html.find('&'); at != std::string_view::npos;
         at = html.find('&', at + 1)) {
        const std::size_t end = html.find(';', at);
        const std::string_view name = end == std::string_view::npos
                                          ? html.substr(at + 1, 10)
                                          : html.substr(at + 1, end - at - 1);
        // A name of more than 10 characters is taken for a bare "&" whose next ";" belongs to some
        // later text, so it is reported without being decoded, and cut to 10 characters to keep
        // the failure message short.
        if (end == std::string_view::npos || name.size() > 10 || !entityCode(name))
            unknown.emplace_back(name.substr(0, 10));
    }
    return unknown;
}

// One pass from left to right, and what it decodes is not read again: "&amp;lt;" becomes "&lt;"
// and not "<". An entity that entityCode does not know is copied as it stands.
std::string decodeEntities(std::string_view html) {
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '&') {
            const std::size_t end = html.find(';', i);
            if (end != std::string_view::npos) {
                if (auto code = entityCode(html.substr(i + 1, end - i - 1))) {
                    appendUtf8(out, *code);
                    // Moves to the ";" so that the loop's own increment continues after the
                    // entity.
                    i = end;
                    continue;
                }
            }
        }
        out += html[i];
    }
    return out;
}

// The text of a piece of HTML: tags left out, entities decoded.
std::string textOf(std::string_view html) {
    // Tags are removed before entities are decoded. In the other order an "&lt;" in the text would
    // turn into a "<" and swallow what follows it as a tag.
    std::string bare;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            bare += c;
    }
    return decodeEntities(bare);
}

// The text with every run of white space made one space, and none at the ends.
std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // White space is dropped while out is still empty, which trims the start, and after a
            // space already written. At most one space can therefore be left at the end, and a
            // single pop_back is enough.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The cast to unsigned char is needed because the bytes of a UTF-8 character may be negative as
// char, which std::tolower does not accept. The length does not change.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only spaces are cut, and a row of nothing but spaces becomes empty. The step lists are compared
// through this on both sides, so padding at the end of a row makes no difference.
std::string withoutTrailingSpaces(std::string_view row) {
    const std::size_t end = row.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : row.substr(0, end + 1));
}

// The lines of a pre's text: a line end right after the start tag is not part of the content,
// as in HTML, and a final line end closes the last line.
std::vector<std::string> linesOf(std::string text) {
    if (text.starts_with("\r\n"))
        text.erase(0, 2);
    else if (text.starts_with('\n'))
        text.erase(0, 1);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines in the middle are kept, since an empty row may be part of an example.
    // "\nA\n\nB\n" has its first line end removed above and then gives "A", "" and "B"; the last
    // line end adds no fourth line.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A word file holds one byte a character: the pages' UTF-8 is turned into that code page.
std::string wordFileBytes(std::string_view utf8) {
    std::string bytes;
    // value_or hands back the vector by value, so it lives as long as the loop; dereferencing the
    // temporary optional here would leave the loop on a destroyed vector. Text that codePoints
    // rejects gives no bytes at all.
    for (std::uint32_t code : codePoints(utf8).value_or(std::vector<std::uint32_t>{}))
        bytes += code < 0x100 ? static_cast<char>(code) : '?';
    return bytes;
}

// The line end follows every line, the last one included. An empty lineEnd gives a file whose line
// is not closed, which the loader test uses.
std::string joined(const std::vector<std::string>& lines, std::string_view lineEnd) {
    std::string out;
    for (const std::string& line : lines)
        out += wordFileBytes(line) + std::string(lineEnd);
    return out;
}

// Whatever stands between the digits only separates the numbers, so "3, 7" gives 3 and 7, and a
// text without digits gives an empty vector.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    static const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi(it->str()));
    return numbers;
}

// Callers test an attribute with this before std::stoi, which would throw on text that does not
// begin with a number. A missing attribute reads as empty and is refused too.
bool isCount(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// ---- The pages' markup ---------------------------------------------------------------------

using Attributes = std::map<std::string, std::string>;

// Only name="value" with double quotes is recognised; an attribute without a value or in single
// quotes is left out, and has() then says false. Names are stored in lower case and values
// decoded, so a tab can be written as "&#9;". If a name is repeated, the last value stays.
Attributes attributesOf(const std::string& startTag) {
    // The pattern itself contains the characters )" which would end a plain raw string, hence the
    // "re" delimiter.
    static const std::regex attribute(R"re(([A-Za-z][A-Za-z0-9-]*)\s*=\s*"([^"]*)")re");
    Attributes attrs;
    for (auto it = std::sregex_iterator(startTag.begin(), startTag.end(), attribute);
         it != std::sregex_iterator(); ++it)
        attrs[lowered((*it)[1].str())] = decodeEntities((*it)[2].str());
    return attrs;
}

// A copy of one element's attributes and content. The offsets count from the start of the text
// given to elementsOf, so two elements can only be compared by position when they were found in
// the same text. The page pointer leads into the static vector of pages().
struct Element {
    const Page* page = nullptr;
    std::size_t at = 0;  // where its start tag begins
    std::size_t end = 0; // where its end tag begins
    Attributes attrs;
    std::string inner; // the HTML between its start and end tags

    [[nodiscard]] bool has(const std::string& name) const { return attrs.contains(name); }
    // A missing attribute and an empty one both give "". Where empty has a meaning of its own,
    // such as data-da for an empty previous word, has() must be asked as well.
    [[nodiscard]] std::string attr(const std::string& name) const {
        auto found = attrs.find(name);
        return found == attrs.end() ? std::string() : found->second;
    }
};

// Every element <tag ...>...</tag> of the HTML (a page's markup or a part of it; positions are
// within that text). Elements of the same tag do not nest in the pages, so each ends at the
// next end tag.
std::vector<Element> elementsOf(const Page& page, std::string_view html, std::string_view tag) {
    std::vector<Element> found;
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    for (std::size_t at = html.find(open); at != std::string_view::npos;
         at = html.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        // The tag name must end here. Without this test a search for "<a" would also stop at
        // "<article", and "<t..." names that share a beginning would be mixed up.
        if (after >= html.size() ||
            (html[after] != '>' && !std::isspace(static_cast<unsigned char>(html[after]))))
            continue;
        // The first ">" ends the start tag even inside an attribute value, so the pages must write
        // it there as "&gt;". If there is none, the next search starts from npos and finds nothing
        // either, and the check below covers both cases.
        const std::size_t tagEnd = html.find('>', after);
        const std::size_t end = html.find(close, tagEnd);
        if (tagEnd == std::string_view::npos || end == std::string_view::npos) {
            ADD_FAILURE() << page.name << ": <" << tag << "> at " << at << " is not closed";
            break;
        }
        found.push_back({&page, at, end,
                         attributesOf(std::string(html.substr(after, tagEnd - after))),
                         std::string(html.substr(tagEnd + 1, end - tagEnd - 1))});
    }
    return found;
}

// The search resumes one character further on, so overlapping matches are counted separately.
std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++count;
    return count;
}

// The elements of one example class, in both pages (or in one). Each must be on its tag: an
// example written on another tag would otherwise be left out silently.
std::vector<Element> examples(std::string_view tag, const std::string& cls,
                              std::optional<std::string_view> onlyPage = std::nullopt) {
    std::vector<Element> all;
    for (const Page& p : pages()) {
        if (onlyPage && p.name != *onlyPage)
            continue;
        std::size_t onTag = 0;
        for (Element& e : elementsOf(p, p.markup, tag)) {
            // The whole attribute is compared, so an example carries exactly one class and no
            // second one beside it.
            if (e.attr("class") == cls) {
                all.push_back(std::move(e));
                ++onTag;
            }
        }
        // The count is taken from the text class="..." as written, and has to equal the number of
        // elements found on the expected tag. With three such classes in the markup and only two
        // on that tag, the test that asked for the examples fails.
        EXPECT_EQ(occurrences(p.markup, "class=\"" + cls + "\""), onTag)
            << p.name << ": every class=\"" << cls << "\" belongs on a <" << tag << ">";
    }
    return all;
}

// The pointer returned leads into the caller's vector and is valid only while that vector is
// unchanged. Pages are compared by address, which works because every Element points into pages().
const Element* chainNamed(const std::vector<Element>& chains, const Page& page,
                          const std::string& id) {
    for (const Element& chain : chains) {
        if (chain.page == &page && chain.attr("id") == id)
            return &chain;
    }
    return nullptr;
}

// The figure that holds the element, if any.
std::optional<Element> enclosingFigure(const Element& e) {
    // Positions are compared within the whole markup, so the element must have been found there
    // and not in the inner text of another element.
    for (const Element& figure : elementsOf(*e.page, e.page->markup, "figure")) {
        if (figure.at < e.at && e.at < figure.end)
            return figure;
    }
    return std::nullopt;
}

// ---- The program ---------------------------------------------------------------------------

// The step code for previous word → current word, with the pair built as the chain pass
// builds it: WordA the longer word (the previous one when the lengths are equal).
std::string stepCode(const std::string& previous, const std::string& current, bool doubleChain) {
    std::string_view wordA = previous;
    std::string_view wordB = current;
    // "-" stands for a shorter current word and is replaced below in the other cases. The order
    // matters: equal lengths give "#", then equal words turn that into "=", and a longer current
    // word gives "+".
    std::string_view lenCode = "-";
    if (current.size() == previous.size())
        lenCode = "#";
    if (current == previous)
        lenCode = "=";
    if (previous.size() < current.size()) {
        wordA = current;
        wordB = previous;
        lenCode = "+";
    }
    // After the swap wordA is never the shorter, so the unsigned subtraction cannot wrap. The jump
    // code replaces whatever was chosen above: from 4 to 6 letters stays "+", from 4 to 7 becomes
    // "!!!", and so does an empty previous word before one of three letters or more.
    if (wordA.size() - wordB.size() > 2)
        lenCode = "!!!";
    return ClassifyStep(wordA, wordB, lenCode, doubleChain);
}

// CARICA on a word file of these bytes and, unless `loadOnly`, DOPPI ? and CATENA ? in the mode.
class ChainRun {
public:
    // The steps follow a user's order: the file is chosen, then loaded, then the mode is set, and
    // only then do the two checks run. When simple is false no mode is selected, and the tests
    // take the program's starting mode to be the double chain.
    ChainRun(const std::string& bytes, bool simple, bool loadOnly = false) {
        platform.currentFolder = words.str();
        program =
            std::make_unique<Program>(platform, Settings{reports.str(), "file:///nessun/aiuto/"});
        // The file is written and its path set as the platform's next choice before LoadWordFile
        // is called.
        platform.nextChoice = words.write("catena.txt", bytes);
        program->LoadWordFile();
        if (simple)
            program->SelectSimpleChain();
        if (!loadOnly) {
            program->CheckDoubles();
            program->CheckChain();
        }
    }

    [[nodiscard]] const FormState& form() const { return program->State(); }
    // List3 holds the repeated words, the rule errors and two more rows, so the rule errors are
    // what remains: 7 rows with a DupCount of 2 give 3. The result has meaning only after both
    // checks have run.
    [[nodiscard]] RowIndex ruleErrors() const {
        return form().List3.RowCount() - form().DupCount - 2;
    }
    // The order of the captions is the order in which a "contatori" example must list them, one to
    // a line.
    [[nodiscard]] std::string counters() const {
        std::string out;
        for (const Control* c :
             {&form().nuinput, &form().nuoutput, &form().nuDoppi, &form().nuLett, &form().nuErrori})
            out += c->Caption + "\n";
        return out;
    }

    // The order of these members matters: they are destroyed from last to first, so the program
    // goes before the platform and the folders it was given.
    TempDir words;
    TempDir reports;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

// Anything other than "semplice" counts as a double chain; the test of the counts checks that the
// attribute holds one of the two known values.
bool simpleMode(const Element& chain) {
    return chain.attr("data-modo") == "semplice";
}

// Entities are decoded before the text is split and turned into bytes, so the program reads the
// characters a reader sees. The run is built on the heap and not moved, so the platform handed to
// its program keeps its address.
std::unique_ptr<ChainRun> runChain(const Element& chain, std::string_view lineEnd = "\n") {
    return std::make_unique<ChainRun>(joined(linesOf(decodeEntities(chain.inner)), lineEnd),
                                      simpleMode(chain));
}

// A command line the pages show: catena-check's arguments, and whether "< catena.txt" makes
// the word file its standard input.
struct ShownCommand {
    // The arguments in the order shown, without the program's name and without the redirection.
    std::vector<std::string> args;
    bool fileAsStandardInput = false;
};

std::optional<ShownCommand> commandOf(const std::string& line) {
    // The space at the end is part of the prompt, so a line naming another program that merely
    // begins with the same letters is not accepted.
    static constexpr std::string_view Prompt = "$ catena-check ";
    if (!line.starts_with(Prompt))
        return std::nullopt;
    ShownCommand command;
    std::vector<std::string> words;
    static const std::regex word(R"(\S+)");
    const std::string rest = line.substr(Prompt.size());
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "<") {
            // The redirection must be the last two words of the line. The size is tested first, so
            // words[i + 1] is read only when it exists. For "-x < catena.txt", i is 1 and the size
            // 3, which passes, and args keeps only "-x".
            if (i + 2 != words.size() || words[i + 1] != "catena.txt")
                return std::nullopt;
            command.fileAsStandardInput = true;
            break;
        }
        command.args.push_back(words[i]);
    }
    return command;
}

// catena-check run in a folder that holds the chain as catena.txt, that folder being the
// current one, as a user runs the command after saving the file.
CliResult runShownCommand(const Element& chain, const ShownCommand& command) {
    // The folder outlives the run and is removed on return, after the current folder has been set
    // back, since some systems refuse to delete a folder that is in use as the current one.
    const TempDir folder;
    folder.write("catena.txt", joined(linesOf(decodeEntities(chain.inner)), "\n"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    if (command.fileAsStandardInput) {
        // The name is relative, so this must come after the change of folder, and "rb" passes the
        // bytes through untranslated. EXPECT is used because googletest's ASSERT macros cannot
        // stand in a function that returns a value.
        EXPECT_NE(std::freopen("catena.txt", "rb", stdin), nullptr);
    }
    const CliResult result = runCli(command.args);
    std::filesystem::current_path(before);
    return result;
}

// ---- The pages as HTML ---------------------------------------------------------------------

std::vector<int> headingLevels(const std::string& html) {
    std::vector<int> levels;
    // A digit and then white space or ">" must follow the "h", which keeps "<html", "<head" and
    // "<hr>" out.
    static const std::regex heading(R"(<h([1-6])[\s>])");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), heading);
         it != std::sregex_iterator(); ++it)
        levels.push_back((*it)[1].str()[0] - '0');
    return levels;
}

// Checks on encoding, fetched content and entities read p.html, comments included, while those on
// structure read p.markup, so that a tag quoted in a comment is not taken for a real one.
TEST(HelpPages, areSelfContainedItalianHtml5ForScreenAndPrint) {
    for (const Page& p : pages()) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.html.empty()) << "missing or empty: " << helpFolder() << "/" << p.name;
        EXPECT_TRUE(codePoints(p.html).has_value()) << "not valid UTF-8";
        // The very first bytes are compared, so a byte order mark or a blank line before the
        // doctype fails here.
        EXPECT_TRUE(p.html.starts_with("<!DOCTYPE html>"));
        EXPECT_NE(p.markup.find("<html lang=\"it\">"), std::string::npos);
        EXPECT_NE(p.markup.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(p.markup.find("<meta name=\"viewport\" content=\"width=device-width"),
                  std::string::npos);
        EXPECT_NE(p.markup.find("@media print"), std::string::npos);
        const std::vector<Element> titles = elementsOf(p, p.markup, "title");
        ASSERT_EQ(titles.size(), 1U);
        EXPECT_FALSE(squeezed(textOf(titles[0].inner)).empty());

        // The markup of the examples is told in a comment before the document.
        const std::size_t comment = p.html.find("<!--");
        // One offset comes from html and the other from markup, which works because blanking keeps
        // the positions. A page without a comment gives npos, which is never the smaller, and
        // fails.
        EXPECT_LT(comment, p.markup.find("<html"));
        EXPECT_NE(p.html.find("class=\"passo\"", comment), std::string::npos);

        // Nothing is fetched: no scripts, images, frames, style sheets or fonts from elsewhere.
        const std::string lower = lowered(p.html);
        // The lower-case copy finds the banned strings in any letter case. It includes the
        // comments, so they may not quote these strings either.
        for (std::string_view banned :
             {"<script", "<img", "<link", "<iframe", "<object", "<embed", "<video", "<audio",
              "<source", "@import", "url(", "@font-face", " src="})
            EXPECT_EQ(lower.find(banned), std::string::npos) << banned;
        for (const Element& link : elementsOf(p, p.markup, "a")) {
            const std::string href = link.attr("href");
            EXPECT_TRUE(href.find("://") == std::string::npos && !href.starts_with("//") &&
                        !href.empty())
                << "a link that leaves the help folder: " << href;
        }

        // Headings in order: one h1 first, never a level skipped.
        const std::vector<int> levels = headingLevels(p.markup);
        // Must stop the test when there are no headings, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.front(), 1);
        EXPECT_EQ(std::count(levels.begin(), levels.end(), 1), 1);
        // A heading may go at most one level deeper than the one before it, and any number of
        // levels back up: h2 then h4 fails, h4 then h2 passes.
        for (std::size_t i = 1; i < levels.size(); ++i)
            EXPECT_LE(levels[i], levels[i - 1] + 1) << "heading " << i;

        for (const Element& table : elementsOf(p, p.markup, "table"))
            EXPECT_NE(table.inner.find("<th"), std::string::npos) << "a table without headers";

        EXPECT_EQ(unknownEntities(p.html), std::vector<std::string>{});
    }
}

TEST(HelpPages, linkToEachOtherAndToTheirOwnSections) {
    const std::map<std::string_view, std::string> other = {{InstructionsPage, "CATENA.htm"},
                                                           {GamePage, "CATENAH.HTM"}};
    // The white space before id keeps attributes that merely end in it, such as data-id, from
    // being taken as an id.
    static const std::regex idAttribute(R"re(\sid="([^"]+)")re");
    for (const Page& p : pages()) {
        SCOPED_TRACE(p.name);
        std::set<std::string> ids;
        for (auto it = std::sregex_iterator(p.markup.begin(), p.markup.end(), idAttribute);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(ids.insert((*it)[1].str()).second) << "id twice: " << (*it)[1].str();

        bool linksOther = false;
        for (const Element& link : elementsOf(p, p.markup, "a")) {
            const std::string href = link.attr("href");
            // A link within the page is checked against the ids gathered above, so these must be
            // complete before the loop over the links begins.
            if (href.starts_with('#')) {
                EXPECT_TRUE(ids.contains(href.substr(1))) << "no such section: " << href;
                continue;
            }
            // Cuts off the section, so "CATENA.htm#regole" is looked up as "CATENA.htm". Without a
            // "#" find gives npos and substr keeps the whole href.
            const std::string file = href.substr(0, href.find('#'));
            EXPECT_TRUE(std::filesystem::is_regular_file(helpFolder() + "/" + file))
                << "no such page: " << href;
            // The name is compared exactly, letter case included, so a link that works only where
            // file names ignore case does not count.
            linksOther = linksOther || file == other.at(p.name);
        }
        EXPECT_TRUE(linksOther) << "no link to " << other.at(p.name);
    }
}

// ---- The examples against the program ------------------------------------------------------

TEST(HelpPages, stepExamplesHaveTheCodesThePagesState) {
    // The pattern accepts an empty text because the previous word may be empty; the current word
    // is tested for that separately.
    static const std::regex word("[A-Z]*");
    for (const Element& step : examples("span", "passo")) {
        const std::string from = step.attr("data-da");
        const std::string to = step.attr("data-a");
        SCOPED_TRACE(step.page->name + ": " + from + " -> " + to);
        // attr() cannot tell a missing attribute from an empty one, so a forgotten data-da would
        // pass as an empty previous word without this check.
        ASSERT_TRUE(step.has("data-da") && step.has("data-a") && step.has("data-semplice") &&
                    step.has("data-doppia"));
        EXPECT_TRUE(std::regex_match(from, word) && std::regex_match(to, word) && !to.empty())
            << "the words of a step are capitals A to Z, as the loader keeps them";
        // The visible text is compared without squeezing, so no space or line break may stand
        // inside the span around the words. An empty previous word is shown as "(vuota)".
        EXPECT_EQ(textOf(step.inner), (from.empty() ? "(vuota)" : from) + " → " + to);
        EXPECT_EQ(stepCode(from, to, false), step.attr("data-semplice")) << "catena semplice";
        EXPECT_EQ(stepCode(from, to, true), step.attr("data-doppia")) << "catena doppia";
    }
}

TEST(HelpPages, everyStepCodeIsIllustratedAndTheCodeTablesAgree) {
    std::set<std::string> illustrated;
    for (const Element& step : examples("span", "passo")) {
        illustrated.insert(step.attr("data-semplice"));
        illustrated.insert(step.attr("data-doppia"));
    }
    // Comparing whole sets fails both ways: when a code has no example on either page, and when an
    // example states a code outside the list.
    EXPECT_EQ(illustrated, AllStepCodes);

    // A row of a code table shows its code in the modes it names.
    std::set<std::string> instructionsTable;
    for (const Element& row : examples("tr", "codice")) {
        const std::string code = row.attr("data-codice");
        const std::string modes = row.attr("data-catene");
        SCOPED_TRACE(row.page->name + ": code " + code);
        EXPECT_TRUE(modes == "entrambe" || modes == "doppia") << modes;
        // Only the table of the instructions must be complete; the game page may show some of the
        // codes.
        if (row.page->name == InstructionsPage)
            instructionsTable.insert(code);
        bool shown = false;
        for (const Element& step : elementsOf(*row.page, row.inner, "span")) {
            // An example proves the row when its double-chain code is the row's code and its
            // simple-chain code agrees with the modes named. For a "doppia" row with code "##", an
            // example with data-doppia "##" and data-semplice "!!!" counts, since false == false;
            // one with "##" in both does not.
            if (step.attr("class") == "passo" && step.attr("data-doppia") == code)
                shown = shown || (step.attr("data-semplice") == code) == (modes == "entrambe");
        }
        EXPECT_TRUE(shown) << "no example with this code in " << modes
                           << (modes == "doppia" ? " only" : " chains");
        const std::string text = squeezed(textOf(row.inner));
        EXPECT_NE(text.find(code), std::string::npos);
        // The wording is checked only where the row uses one of these two phrases; a row that says
        // it differently is not refused.
        if (text.find("solo doppia") != std::string::npos) {
            EXPECT_EQ(modes, "doppia") << text;
        }
        if (text.find("semplice e doppia") != std::string::npos) {
            EXPECT_EQ(modes, "entrambe") << text;
        }
    }
    EXPECT_EQ(instructionsTable, AllStepCodes) << "the code table of the instructions";
}

TEST(HelpPages, exampleChainsGiveTheCountsThePagesState) {
    const std::vector<Element> chains = examples("pre", "catena");
    // The set is shared by both pages, so an id used on one cannot be used for a chain on the
    // other.
    std::set<std::string> ids;
    for (const Element& chain : chains) {
        const std::string id = chain.attr("id");
        SCOPED_TRACE(chain.page->name + ": chain " + id);
        EXPECT_TRUE(ids.insert(id).second) << "two chains with one id";
        const std::string mode = chain.attr("data-modo");
        const std::string ruleErrors = chain.attr("data-errori-regole");
        const std::string doubles = chain.attr("data-doppi");
        ASSERT_TRUE(mode == "semplice" || mode == "doppia") << mode;
        ASSERT_TRUE(isCount(ruleErrors) && isCount(doubles));
        // The chain is read with decodeEntities alone, which leaves tags in place, so a tag here
        // would end up in the word file as text.
        EXPECT_EQ(chain.inner.find('<'), std::string::npos) << "markup inside a word file";

        // The caption says what the attributes say.
        const std::optional<Element> figure = enclosingFigure(chain);
        ASSERT_TRUE(figure.has_value()) << "a chain stands in a figure with its caption";
        const std::vector<Element> captions = elementsOf(*chain.page, figure->inner, "figcaption");
        ASSERT_EQ(captions.size(), 1U);
        const std::string caption = squeezed(textOf(captions[0].inner));
        EXPECT_NE(caption.find(mode == "semplice" ? "Catena semplice" : "Catena doppia"),
                  std::string::npos)
            << caption;
        // The caption gives the repeated words first and the rule errors second, in exactly this
        // spelling; the two groups are compared with data-doppi and data-errori-regole as text, so
        // "03" does not match "3".
        static const std::regex counts(R"(ErrDoppi=(\d+), ErrRegole=(\d+))");
        std::smatch stated;
        ASSERT_TRUE(std::regex_search(caption, stated, counts)) << caption;
        EXPECT_EQ(stated[1].str(), doubles) << caption;
        EXPECT_EQ(stated[2].str(), ruleErrors) << caption;

        // Any of the three line ends gives the same result.
        for (std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : "CR LF");
            const auto run = runChain(chain, lineEnd);
            EXPECT_TRUE(run->platform.failures.empty());
            EXPECT_EQ(run->form().DupCount, std::stoi(doubles)) << "ErrDoppi";
            EXPECT_EQ(run->ruleErrors(), std::stoi(ruleErrors)) << "ErrRegole";
        }
    }
    // Without this the test would pass with nothing checked if no example were found.
    EXPECT_FALSE(chains.empty());
}

TEST(HelpPages, shownListsAndCountersAreThoseOfTheProgram) {
    const std::vector<Element> chains = examples("pre", "catena");
    // Pairs the class of a list with the function that takes the same lines from a run. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers; a new
    // kind of list needs only another entry in the table.
    struct Shown {
        std::string cls;
        std::vector<std::string> (*of)(const ChainRun&);
    };
    const Shown shownLists[] = {
        {"passi",
         [](const ChainRun& run) {
             std::vector<std::string> out;
             for (const std::string& row : rowsOf(run.form().List4))
                 out.push_back(withoutTrailingSpaces(row));
             return out;
         }},
        {"errori", [](const ChainRun& run) { return rowsOf(run.form().List3); }},
        {"contatori", [](const ChainRun& run) { return linesOf(run.counters()); }},
    };
    for (const Shown& shown : shownLists) {
        for (const Element& list : examples("pre", shown.cls)) {
            const std::string id = list.attr("data-catena");
            SCOPED_TRACE(list.page->name + ": " + shown.cls + " of " + id);
            const Element* chain = chainNamed(chains, *list.page, id);
            ASSERT_NE(chain, nullptr) << "no chain with this id on the page";
            const auto run = runChain(*chain);
            std::vector<std::string> stated;
            // Only the step rows lose their trailing spaces, as they do on the program's side; the
            // other two lists must match to the last character.
            for (const std::string& line : linesOf(decodeEntities(list.inner)))
                stated.push_back(shown.cls == "passi" ? withoutTrailingSpaces(line) : line);
            EXPECT_EQ(stated, shown.of(*run));
            // The exit status is optional here and is worked out from the run's own counts: one
            // repeated word or one rule error is enough for "1".
            if (list.has("data-uscita")) {
                const bool errors = run->form().DupCount > 0 || run->ruleErrors() > 0;
                EXPECT_EQ(list.attr("data-uscita"), errors ? "1" : "0")
                    << "catena-check exits with 1 when it finds errors, 0 otherwise";
            }
        }
    }
}

TEST(HelpPages, clicksOnAnErrorSelectTheRowsThePagesState) {
    const std::vector<Element> chains = examples("pre", "catena");
    const std::vector<Element> clicks = examples("li", "clic");
    for (const Element& click : clicks) {
        const std::string id = click.attr("data-catena");
        SCOPED_TRACE(click.page->name + ": " + id + ", row " + click.attr("data-riga"));
        const Element* chain = chainNamed(chains, *click.page, id);
        ASSERT_NE(chain, nullptr);
        ASSERT_TRUE(isCount(click.attr("data-riga")));
        // The pages count rows from 1 and the program from 0, so data-riga "5" means row 4. The
        // same shift applies to the selections and to data-passo.
        const RowIndex errorRow = std::stoi(click.attr("data-riga")) - 1;
        const std::vector<int> selections = numbersOf(click.attr("data-righe"));
        ASSERT_FALSE(selections.empty());
        // Without data-passo the click is expected to leave no step row selected.
        const RowIndex stepRow =
            click.has("data-passo") ? std::stoi(click.attr("data-passo")) - 1 : NoRow;

        // One run serves all the clicks of an example, because the same row is clicked again and
        // again and each click may select a different row. With data-righe "3, 7" the first click
        // must select row 2 of List1 and the second row 6.
        const auto run = runChain(*chain);
        EXPECT_EQ(run->form().List3.Row(errorRow), click.attr("data-parola"));
        for (std::size_t i = 0; i < selections.size(); ++i) {
            SCOPED_TRACE("click " + std::to_string(i + 1));
            run->program->SelectList3Row(errorRow);
            EXPECT_EQ(run->form().List1.Selected(), selections[i] - 1) << "ORIGINALE PULITO";
            EXPECT_EQ(run->form().List4.Selected(), stepRow) << "VERIFICA  REGOLE.";
        }
    }
    EXPECT_FALSE(clicks.empty());
}

TEST(HelpPages, catenaCheckCommandsPrintWhatThePagesShow) {
    const std::vector<Element> chains = examples("pre", "catena");
    const std::vector<Element> commands = examples("pre", "esecuzione");
    for (const Element& shown : commands) {
        // The first line is the command and the others are what it prints.
        const std::vector<std::string> lines = linesOf(decodeEntities(shown.inner));
        ASSERT_FALSE(lines.empty());
        SCOPED_TRACE(shown.page->name + ": " + lines.front());
        const Element* chain = chainNamed(chains, *shown.page, shown.attr("data-catena"));
        ASSERT_NE(chain, nullptr) << "no chain with this id on the page";
        const std::optional<ShownCommand> command = commandOf(lines.front());
        ASSERT_TRUE(command.has_value()) << "not a catena-check command";
        const std::string stream = shown.attr("data-flusso");
        ASSERT_TRUE(stream == "uscita" || stream == "errore") << stream;

        // The chain only supplies the words: its data-modo is not used here, so the mode depends
        // on the arguments in the command itself.
        const CliResult ran = runShownCommand(*chain, *command);
        std::string printed;
        // Starts after the command line and gives each line its line end back, so the output must
        // finish with one as well.
        for (std::size_t i = 1; i < lines.size(); ++i)
            printed += lines[i] + "\n";
        EXPECT_EQ(stream == "uscita" ? ran.out : ran.err, printed);
        EXPECT_EQ(std::to_string(ran.status), shown.attr("data-uscita")) << ran.err;
    }
    EXPECT_FALSE(commands.empty());
}

// Only the instructions are searched, so the check inside examples() that each class stands on the
// right tag covers that page alone.
TEST(HelpPages, loaderTableKeepsTheRowsThePageStates) {
    const std::vector<Element> lines = examples("tr", "pulizia", InstructionsPage);
    for (const Element& line : lines) {
        const std::string text = line.attr("data-riga");
        const std::string kept = line.attr("data-parola");
        SCOPED_TRACE("line \"" + text + "\"");
        // An empty data-parola means that the loader drops the line, so a missing one has to be
        // told apart from it.
        ASSERT_TRUE(line.has("data-riga") && line.has("data-parola"));

        // The cells show the line (with markers for a leading space or tab) and the row.
        const std::vector<Element> cells = elementsOf(*line.page, line.inner, "td");
        ASSERT_EQ(cells.size(), 2U);
        std::string shownLine = textOf(cells[0].inner);
        // Each marker takes several bytes in UTF-8, so the replacement uses its byte length, not
        // 1. The search can start from the beginning each time because what is put in contains no
        // marker.
        for (auto [marker, meant] : {std::pair{"␣", " "}, std::pair{"⇥", "\t"}}) {
            for (std::size_t at = shownLine.find(marker); at != std::string::npos;
                 at = shownLine.find(marker))
                shownLine.replace(at, std::string_view(marker).size(), meant);
        }
        EXPECT_EQ(shownLine, text);
        EXPECT_EQ(textOf(cells[1].inner), kept.empty() ? "(ignorata)" : kept);

        // The same with each line end, and with none.
        for (std::string_view lineEnd : {"\n", "\r\n", "\r", ""}) {
            // Each line is loaded as a file of its own, with neither check run, so List1 and the
            // counter show the work of the loader alone.
            const ChainRun run(joined({text}, lineEnd), false, true);
            EXPECT_EQ(rowsOf(run.form().List1),
                      kept.empty() ? std::vector<std::string>{} : std::vector<std::string>{kept});
            EXPECT_EQ(run.form().nuinput.Caption, "RigheT=1") << "an ignored line is counted";
        }
    }
    EXPECT_FALSE(lines.empty());
}

} // namespace
} // namespace catena::test

// The core's error navigation on a word file, for the page's tests to compare their clicks with.
// Runs CARICA, DOPPI ? and CATENA ? on FILE, then selects each given row of List3 in turn, as a
// click does, and prints for each the rows then selected in List1 and List4 (-1 for none):
//   catena-navigation-probe [--simple] FILE ROW...     prints "ROW LIST1 LIST4" lines
#include "cli_platform.h"
#include "program.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool simple = !args.empty() && args.front() == "--simple";
    if (simple)
        args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "Uso: catena-navigation-probe [--simple] FILE RIGA...\n";
        return 2;
    }
    catena::cli::CliPlatform platform(std::cerr);
    catena::Program program(platform, catena::Settings{"/", ""});
    if (simple)
        program.SelectSimpleChain();
    program.LoadWordFile(std::string(args.front()));
    program.CheckDoubles();
    program.CheckChain();
    if (platform.Failed())
        return 2;
    const catena::FormState& form = program.State();
    for (std::size_t i = 1; i < args.size(); ++i) {
        const catena::RowIndex row = std::stoll(std::string(args[i]));
        program.SelectList3Row(row);
        std::cout << row << ' ' << form.List1.Selected() << ' ' << form.List4.Selected() << '\n';
    }
    return 0;
}

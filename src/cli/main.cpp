#include "run.h"
#include "system.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    catena::os::UseUtf8Output();
    const std::vector<std::string> arguments = catena::os::ProgramArguments(argc, argv);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    catena::cli::KeepDictionaryAtExit();
    const int status = catena::cli::run(args, std::cout, std::cerr);
    // Ended at once: a hunspell object the dictionary may still be making on another thread is
    // not waited for, and nothing is taken down (the reports are written and closed).
    std::cout.flush();
    std::cerr.flush();
    catena::os::EndAtOnce(status);
}

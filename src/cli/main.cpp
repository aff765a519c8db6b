#include "run.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    catena::cli::KeepDictionaryAtExit();
    const int status = catena::cli::run(args, std::cout, std::cerr);
    // Ended at once: a hunspell object the dictionary may still be making on another thread is
    // not waited for, and nothing is taken down (the reports are written and closed).
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

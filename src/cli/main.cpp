#include "run.h"
#include "system.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    catena::os::UseUtf8Output();
    const std::vector<std::string> arguments = catena::os::ProgramArguments(argc, argv);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    return catena::cli::run(args, std::cout, std::cerr);
}

// How hunspell opens its files in catena-check.exe. hunspell's sources call fopen, which on
// Windows reads a path in the 8-bit code page, so a dictionary in a folder such as
// C:\Users\Niccolò would not open and hunspell would know no word at all. hunspell's fopen is
// this one (hunspell_fopen.h), which opens the UTF-8 path through the seam, like every other file
// of the program.
#include "hunspell_fopen.h"
#include "system.h"

#undef fopen

extern "C" std::FILE* catena_hunspell_fopen(const char* path, const char*) {
    return catena::os::OpenRegularFileForReading(path);
}

// Included before each of hunspell's own sources in catena-check.exe (third_party/hunspell): its
// fopen becomes catena_hunspell_fopen (hunspell_open_file.cpp), which takes a UTF-8 path.
#pragma once

#include <cstdio>
#include <stdio.h>

extern "C" std::FILE* catena_hunspell_fopen(const char* path, const char* mode);

#define fopen catena_hunspell_fopen

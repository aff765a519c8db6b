# LLVM's linker for the trees that build the tests (the presets turn it on), where the compiler
# takes it: it links the test programs of the sanitizer trees three times as fast as GNU ld (a
# window test under ASan in 0.4 s rather than 1.4 s). Without it (Debian's package lld), GNU ld.
# The cross builds keep their toolchain's linker. Included by the top CMakeLists.txt before any
# target.
option(CATENA_LLD "Link with lld where the compiler takes -fuse-ld=lld" OFF)
if(CATENA_LLD AND NOT CMAKE_CROSSCOMPILING)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld CATENA_LINKER_TAKES_LLD)
    if(CATENA_LINKER_TAKES_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

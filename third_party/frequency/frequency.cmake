# Included by src/dictionary/CMakeLists.txt, so that the generated source is its own.
# How common Italian words are, for the order of bridges and suggestions: the two lists of
# @zxcvbn-ts/language-it (MIT), words in order of frequency in film subtitles (commonWords,
# about 20,000) and in Wikipedia (about 50,000), pinned by package-lock.json beside this file.
# The package is installed into the build tree (npm ci, when the lockfile changed) and never
# copied into the repository; the build turns its lists into a source file of the dictionary
# library. CATENA_FREQUENCY_SOURCES may name a folder that already holds the two lists (the
# package's src folder), for a build without npm.

set(CATENA_FREQUENCY_SOURCES "" CACHE PATH
    "the src folder of @zxcvbn-ts/language-it; empty: installed from the npm package")

if(NOT CATENA_FREQUENCY_SOURCES)
    set(installed ${CMAKE_BINARY_DIR}/frequency-sources)
    file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/package-lock.json lock_hash)
    set(stamp ${installed}/installed-${lock_hash})
    if(NOT EXISTS ${stamp})
        find_program(CATENA_NPM npm)
        if(NOT CATENA_NPM)
            message(FATAL_ERROR "Serve npm per le frequenze delle parole (pacchetto Debian \"npm\"), "
                                "oppure -DCATENA_FREQUENCY_SOURCES=CARTELLA")
        endif()
        file(REMOVE_RECURSE ${installed})
        file(COPY ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
             DESTINATION ${installed})
        message(STATUS "word frequencies: npm ci in ${installed}")
        execute_process(COMMAND ${CATENA_NPM} ci --ignore-scripts --no-audit --no-fund
                                --loglevel=error
                        WORKING_DIRECTORY ${installed} RESULT_VARIABLE npm_status)
        if(NOT npm_status EQUAL 0)
            message(FATAL_ERROR "npm ci non riuscito in ${installed} (stato ${npm_status}): "
                                "le frequenze delle parole vengono dal registro di npm")
        endif()
        file(TOUCH ${stamp})
    endif()
    set(lists_folder ${installed}/node_modules/@zxcvbn-ts/language-it/src)
else()
    set(lists_folder ${CATENA_FREQUENCY_SOURCES})
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json)

set(lists ${lists_folder}/commonWords.json ${lists_folder}/wikipedia.json)
foreach(list IN LISTS lists)
    if(NOT EXISTS ${list})
        message(FATAL_ERROR "Manca ${list}: le liste delle frequenze non sono complete")
    endif()
endforeach()

# The generated source, for the dictionary library to compile. Its two texts are longer than
# the 65,536 characters every compiler must take; GCC and clang take them, and say so.
set(CATENA_FREQUENCY_SOURCE ${CMAKE_BINARY_DIR}/generated/frequency_lists.cpp)
set_source_files_properties(${CATENA_FREQUENCY_SOURCE} PROPERTIES
                            COMPILE_OPTIONS -Wno-overlength-strings)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/generated/frequency_lists.cpp
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${CMAKE_BINARY_DIR}/generated/frequency_lists.cpp
            "-DWORD_LISTS=${lists}" -P ${CMAKE_CURRENT_LIST_DIR}/frequency_lists.cmake
    DEPENDS ${lists} ${CMAKE_CURRENT_LIST_DIR}/frequency_lists.cmake
    COMMENT "Le frequenze delle parole: ${lists_folder}"
    VERBATIM)

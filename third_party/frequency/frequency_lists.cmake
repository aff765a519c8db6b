# Writes OUTPUT, a C++ source that holds the word lists named in WORD_LISTS (JSON arrays of words,
# most common first) as they are, one text for each, for src/dictionary/word_frequencies.cpp.
# Run as: cmake -DOUTPUT=... -DWORD_LISTS=a.json;b.json -P frequency_lists.cmake
set(texts "")
foreach(list IN LISTS WORD_LISTS)
    file(READ ${list} text)
    string(FIND "${text}" ")lista\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${list}: contiene il delimitatore )lista\"")
    endif()
    string(APPEND texts "    R\"lista(${text})lista\",\n")
endforeach()
list(LENGTH WORD_LISTS count)
file(WRITE ${OUTPUT}.new
     "// Generated from @zxcvbn-ts/language-it's lists by frequency_lists.cmake: do not edit.\n"
     "#include <string_view>\n\n"
     "namespace catena {\n\n"
     "extern const std::string_view FrequencyLists[];\n"
     "extern const unsigned FrequencyListCount;\n\n"
     "const std::string_view FrequencyLists[] = {\n${texts}};\n"
     "const unsigned FrequencyListCount = ${count};\n\n"
     "} // namespace catena\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})

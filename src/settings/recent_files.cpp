/*
 * Turns the list of recent paths into one line of file addresses and reads such a line back.
 * Spaces inside a path are escaped, so a plain space can separate the entries and splitting needs
 * no quoting. An entry that pathOf does not recognise comes back as "" and is dropped without
 * using up a place. WithRecentFile keeps the order and the limit on the list itself.
 */
#include "recent_files.h"

#include "ini_lines.h"

#include <algorithm>

namespace catena {
namespace {

constexpr std::string_view Scheme = "file://";

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

std::string addressOf(const std::string& path) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string address(Scheme);
    if (path.empty() || path.front() != '/')
        address += '/'; // "C:/dati" on Windows
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            address += c;
        } else {
            address += '%';
            address += Hex[byte >> 4];
            address += Hex[byte & 0xF];
        }
    }
    return address;
}

// The path of "file:///..." or "file://localhost/...", or "" for any other text.
std::string pathOf(std::string_view address) {
    if (address.substr(0, Scheme.size()) != Scheme)
        return {};
    address.remove_prefix(Scheme.size());
    if (address.substr(0, 9) == "localhost")
        address.remove_prefix(9);
    // This also refuses other hosts, and names that merely begin with "localhost": the next
    // character must be "/".
    if (address.empty() || address.front() != '/')
        return {};
#if defined(_WIN32)
    if (address.size() > 3 && address[2] == ':' && address[3] == '/')
        address.remove_prefix(1); // "/C:/dati"
#endif
    std::string path;
    for (std::size_t i = 0; i < address.size(); ++i) {
        // A "%" without two hex digits after it is kept as plain text.
        if (address[i] == '%' && i + 2 < address.size() && HexDigit(address[i + 1]) >= 0 &&
            HexDigit(address[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(address[i + 1]) * 16 + HexDigit(address[i + 2]));
            i += 2;
        } else {
            path += address[i];
        }
    }
    return path;
}

} // namespace

std::string RecentFilesText(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files)
        text += (text.empty() ? "" : " ") + addressOf(file);
    return text;
}

std::vector<std::string> RecentFilesOf(std::string_view text) {
    std::vector<std::string> files;
    std::size_t start = 0;
    while (start < text.size() && files.size() < RecentFilesKept) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Two spaces in a row give an empty piece, which has no path and is passed over.
        if (std::string path = pathOf(text.substr(start, end - start)); !path.empty())
            files.push_back(std::move(path));
        start = end + 1;
    }
    return files;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
    // Removing the path before inserting it moves a known file to the front instead of listing it
    // twice. `path` must not refer to an element of a vector that was moved into `files`.
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (files.size() > RecentFilesKept)
        files.resize(RecentFilesKept);
    return files;
}

} // namespace catena

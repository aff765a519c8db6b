// The system calls behind system.h on Windows: the wide Win32 functions, with errno set from the
// system's own error.
#include "system.h"
#include "system_internal.h"

#include <windows.h>
// windows.h first: the others need its types.
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <shellapi.h>
#include <thread>
// windows.h names ReplaceFileA or ReplaceFileW by this macro, which would rename ours.
#undef ReplaceFile

namespace catena::os {

using internal::copyToEnd;

bool ThreadsAvailable() {
    return true;
}

namespace {

// The errno that says what a Windows error code says, or 0 when none does.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, which mingw's headers lack
        return EDQUOT;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
        return EIO;
    default:
        return 0;
    }
}

// Sets errno from the calling thread's last Windows error and returns `result`.
template <typename T>
T failed(T result) {
    errno = errnoOf(GetLastError());
    return result;
}

std::wstring wideOf(std::string_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

std::string utf8Of(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

// A path as the wide file functions take it. From MAX_PATH characters on they take only a whole
// path with "\\?\" in front, which no longer goes through the usual clean-up: so the path is
// made whole (separators "\", no "." or "..") first. The margin leaves room for a file name
// added to a folder's path.
std::wstring systemPath(std::wstring wide) {
    if (wide.starts_with(L"\\\\?\\")) {
        // Taken as written: a "/" the program put between a folder and a name must be a "\".
        std::replace(wide.begin() + 4, wide.end(), L'/', L'\\');
        return wide;
    }
    if (wide.size() < MAX_PATH - 12)
        return wide;
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), size, full.data(), nullptr));
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring systemPath(const std::string& path) {
    return systemPath(wideOf(path));
}

// A descriptor of the C library over a handle it then owns; -1 (and the handle closed) if none.
int descriptorOf(HANDLE handle, int flags) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Six characters for a temporary name, different in every call.
std::wstring randomLetters() {
    static constexpr wchar_t Letters[] =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^ GetCurrentProcessId() ^
                                        GetTickCount64());
    std::wstring letters(6, L'A');
    for (wchar_t& letter : letters)
        letter = Letters[random() % (std::size(Letters) - 1)];
    return letters;
}

} // namespace

std::FILE* OpenRegularFileForReading(const std::string& path) {
    const std::wstring name = systemPath(path);
    // Opening a folder fails with "access denied": tell it apart first.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return nullptr;
    }
    // Others may go on reading, writing, renaming or deleting the file, as on Linux.
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed<std::FILE*>(nullptr);
    if (GetFileType(handle) != FILE_TYPE_DISK) { // a device such as CON or NUL, or a pipe
        CloseHandle(handle);
        errno = 0;
        return nullptr;
    }
    const int fd = descriptorOf(handle, _O_RDONLY);
    if (fd < 0)
        return nullptr;
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return file;
}

std::uint64_t FileSize(std::FILE* file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(_fileno(file)), &size) || size.QuadPart < 0)
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

int MakeTemporaryFile(std::string& pathTemplate) {
    if (pathTemplate.size() < 6 || !pathTemplate.ends_with("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    const std::wstring stem = wideOf(pathTemplate.substr(0, pathTemplate.size() - 6));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring letters = randomLetters();
        const HANDLE handle =
            CreateFileW(systemPath(stem + letters).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            pathTemplate.replace(pathTemplate.size() - 6, 6, utf8Of(letters));
            return descriptorOf(handle, _O_WRONLY);
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return failed(-1);
    }
    errno = EEXIST;
    return -1;
}

// Windows gives a new file the permissions of its folder.
int GiveNewFileMode(int) {
    return 0;
}

std::int64_t WriteAt(int fd, const char* bytes, std::size_t size, std::uint64_t offset) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    // On a handle opened for plain (not overlapped) use, WriteFile writes at the record's offset
    // and waits for the end.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const auto count = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes, count, &written, &at))
        return failed(std::int64_t{-1});
    return written;
}

int CloseFile(int fd) {
    return _close(fd);
}

int ReplaceFile(const std::string& from, const std::string& to) {
    // Unlike rename on Linux, a plain MoveFileW refuses to replace a file.
    if (!MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return failed(-1);
    return 0;
}

int RemoveFile(const std::string& path) {
    if (!DeleteFileW(systemPath(path).c_str()))
        return failed(-1);
    return 0;
}

// Windows cannot swap two names in one call: ReplaceFileW puts `a` in the place of `b` and keeps
// the old `b` under a third name, which then takes the name `a` had.
int ExchangeFiles(const std::string& a, const std::string& b) {
    const std::wstring from = systemPath(a);
    const std::wstring to = systemPath(b);
    if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES)
        return failed(-1);
    const std::wstring kept = systemPath(a + ".old");
    if (!ReplaceFileW(to.c_str(), from.c_str(), kept.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr))
        return failed(-1);
    if (!MoveFileExW(kept.c_str(), from.c_str(), 0))
        return failed(-1);
    return 0;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Windows has no call that says whether a folder takes new files: a file that deletes itself
// when closed is made there.
int CheckFolderWritable(const std::string& folder) {
    const std::wstring name = systemPath(folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failed(-1);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        errno = ENOTDIR;
        return -1;
    }
    const std::wstring probe = name + L"\\.catena-" + randomLetters();
    const HANDLE handle =
        CreateFileW(systemPath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(-1);
    CloseHandle(handle);
    return 0;
}

std::size_t UsableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        std::size_t cores = 0;
        for (; process != 0; process &= process - 1)
            ++cores;
        return cores;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

void* AllocateAligned(std::size_t bytes, std::size_t alignment) {
    return _aligned_malloc(bytes > 0 ? bytes : 1, alignment);
}

bool PagesCanMove() {
    return false;
}

void* MapPages(std::size_t, std::size_t) {
    return nullptr;
}

void UnmapPages(void*, std::size_t) {}

bool MovePages(void*, std::size_t, void*) {
    return false;
}

void FreeAligned(void* memory) {
    _aligned_free(memory);
}

// Large pages on Windows need a privilege that ordinary users lack: plain pages it is.
void AdviseHugePages(void*, std::size_t) {}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return utf8Of(std::wstring_view(path).substr(0, path.find_last_of(L"\\/")));
}

namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

bool whole(const std::string& path) {
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

} // namespace

std::string AbsolutePath(const std::string& path) {
    if (whole(path))
        return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), ec);
    return ec ? std::string() : TextOf(absolute);
}

bool IsAbsolutePath(const std::string& path) {
    return whole(path) || PathOf(path).is_absolute();
}

std::string AbsoluteFolderPath(const std::string& path) {
    if (whole(path)) {
        // std::filesystem would take "\\?" for a name: only a final separator goes, not that of
        // a root such as "\\?\C:\".
        std::string folder = path;
        while (folder.size() > 3 && separator(folder.back()) && folder[folder.size() - 2] != ':')
            folder.pop_back();
        return folder;
    }
    return NormalFolderPath(AbsolutePath(path));
}

std::string EnvironmentValue(const char* name) {
    const std::wstring wideName = wideOf(name);
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value == nullptr ? std::string() : utf8Of(value);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

namespace {
UINT consoleCodePageAtStart = 0;
}

bool IsPipe(const std::string&) {
    return false; // a Windows user hands catena-check a file, or standard input as "-"
}

int HoldInput(const std::string& path, std::string& heldPath) {
    const bool standardInput = path == "-";
    const int from =
        standardInput ? _fileno(stdin) : _wopen(systemPath(path).c_str(), _O_RDONLY | _O_BINARY);
    if (from < 0 || _get_osfhandle(from) == -1) {
        errno = standardInput ? EBADF : errno;
        return -1;
    }
    if (standardInput)
        _setmode(from, _O_BINARY);
    heldPath = TextOf(std::filesystem::temp_directory_path() / L"catena-XXXXXX");
    const int to = MakeTemporaryFile(heldPath);
    int error = to < 0 ? errno : 0;
    if (to >= 0) {
        error = copyToEnd(
            [from](char* bytes, std::size_t size) -> std::int64_t {
                return _read(from, bytes,
                             static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
            },
            to);
        CloseFile(to);
    }
    if (!standardInput)
        _close(from);
    if (error != 0) {
        if (to >= 0)
            RemoveFile(heldPath);
        errno = error;
        return -1;
    }
    return 0;
}

void ReleaseHeldInput(int, const std::string& heldPath) {
    RemoveFile(heldPath);
}

const void* MapFileForReading(const std::string& path, std::size_t& size, bool& regular) {
    size = 0;
    regular = false;
    const HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER bytes{};
    const void* data = nullptr;
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &bytes)) {
        regular = true;
        if (bytes.QuadPart > 0) {
            const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
            if (mapping != nullptr) {
                data = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
                CloseHandle(mapping);
            }
            if (data != nullptr)
                size = static_cast<std::size_t>(bytes.QuadPart);
            else
                regular = false;
        }
    }
    CloseHandle(file);
    return data;
}

void UnmapFile(const void* data, std::size_t) {
    if (data != nullptr)
        UnmapViewOfFile(data);
}

// The console keeps its code page after the program: the one it had is put back at the end.
void UseUtf8Output() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (consoleCodePageAtStart != 0)
        return;
    consoleCodePageAtStart = GetConsoleOutputCP();
    if (consoleCodePageAtStart == 0 || !SetConsoleOutputCP(CP_UTF8))
        return; // no console: the bytes go to a file or a pipe as they are
    std::atexit([] { SetConsoleOutputCP(consoleCodePageAtStart); });
}

void EndAtOnce(int status) {
    if (consoleCodePageAtStart != 0)
        SetConsoleOutputCP(consoleCodePageAtStart);
    std::_Exit(status);
}
int ReadWholeFile(const std::string& path, std::string& text, std::size_t most) {
    text.clear();
    std::FILE* file = OpenRegularFileForReading(path);
    if (file == nullptr)
        return errno != 0 ? errno : EINVAL;
    text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(most, FileSize(file))));
    char buffer[1 << 16];
    int error = 0;
    while (text.size() < most) {
        const std::size_t got =
            std::fread(buffer, 1, std::min(sizeof buffer, most - text.size()), file);
        text.append(buffer, got);
        if (got == 0) {
            error = std::ferror(file) ? EIO : 0;
            break;
        }
    }
    std::fclose(file);
    return error;
}

int IdentifyFile(const std::string& path, FileIdentity& identity) {
    // Backup semantics open a folder as readily as a file; only its attributes are read.
    const HANDLE handle = CreateFileW(systemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(-1);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!known) {
        SetLastError(error);
        return failed(-1);
    }
    // The time of change counts tenths of microseconds from 1601.
    constexpr std::uint64_t TicksPerSecond = 10000000;
    constexpr std::uint64_t SecondsFrom1601To1970 = 11644473600;
    const std::uint64_t ticks = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                info.ftLastWriteTime.dwLowDateTime;
    identity =
        FileIdentity{.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                     .changedSeconds = static_cast<std::int64_t>(ticks / TicksPerSecond) -
                                       static_cast<std::int64_t>(SecondsFrom1601To1970),
                     .changedNanoseconds = static_cast<std::uint32_t>(ticks % TicksPerSecond * 100),
                     .volume = info.dwVolumeSerialNumber,
                     .file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    return 0;
}

int MakeFolders(const std::string& folder) {
    // Each folder on the way, from the first separator after the drive or the share on; those
    // that are there already (or cannot be, as "C:") only fail.
    const std::wstring wide = wideOf(folder);
    for (std::size_t at = wide.find_first_of(L"\\/", 1); at != std::wstring::npos;
         at = wide.find_first_of(L"\\/", at + 1))
        CreateDirectoryW(systemPath(wide.substr(0, at)).c_str(), nullptr);
    if (CreateDirectoryW(systemPath(wide).c_str(), nullptr))
        return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return FolderError(folder);
    const int reason = errnoOf(error);
    return reason != 0 ? reason : EIO;
}

} // namespace catena::os

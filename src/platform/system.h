// The operating system as the core and catena-check use it: opening and reading the word file,
// the temporary report file and its positioned writes, replacing a file, checking a folder,
// aligned memory and the current folder. One file per system holds its calls (system_posix.cpp
// with system_linux.cpp or system_wasm.cpp, system_windows.cpp); no other file of the core
// includes a system header.
//
// The functions keep the shape of their POSIX namesakes: -1 (or nullptr) on failure with the
// reason in errno, which the Windows branches set from the system's own error, so FailureMessage
// words a failure the same everywhere. Paths are UTF-8 text on every system; on Windows they
// reach the wide ("W") file functions, and both "\" and "/" separate folders.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if !defined(EDQUOT)
// mingw's <errno.h> has no code for an exceeded disk quota; the Windows branches give this one
// (the number Windows' sockets use for it).
#define EDQUOT 10069
#endif

namespace catena::os {

// ---- Reading ----------------------------------------------------------------------------------

// Opens a regular file for reading in binary mode. A folder fails with EISDIR; anything else that
// is not a regular file (a pipe, a device) fails with errno 0.
[[nodiscard]] std::FILE* OpenRegularFileForReading(const std::string& path);
// The size of an open file in bytes; 0 when the system gives none.
[[nodiscard]] std::uint64_t FileSize(std::FILE* file);

// ---- Writing ----------------------------------------------------------------------------------

// Makes and opens for writing a new file whose name is `pathTemplate` with its last six
// characters ("XXXXXX") replaced, as mkstemp does; returns its descriptor, or -1.
[[nodiscard]] int MakeTemporaryFile(std::string& pathTemplate);
// Gives a newly made file the permissions a created file gets: read and write as far as the umask
// lets through, and always for its owner (mkstemp alone gives only its owner access). 0, or -1.
int GiveNewFileMode(int fd);
// Writes up to `size` bytes at `offset` without moving a shared file position, so several threads
// may write their own stretches of one file at once. The bytes written, or -1.
[[nodiscard]] std::int64_t WriteAt(int fd, const char* bytes, std::size_t size,
                                   std::uint64_t offset);
// Writes all of `bytes` at `offset` on (as WriteAt, again where the system wrote less). 0, or the
// errno.
[[nodiscard]] int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset);
// Makes and opens for writing a new file in the folder of `path`, named after it (".NAME.XXXXXX"
// with the six characters chosen), with the permissions a created file gets: the first step of
// every file that is put in its place whole. Its descriptor, with its path in `temporary`; or
// -1.
[[nodiscard]] int MakeTemporaryBeside(const std::string& path, std::string& temporary);
int CloseFile(int fd);
// Puts `from` in the place of `to`, replacing a file that is already there, in one step: `to` is
// then either the old file or the new one. 0, or -1.
int ReplaceFile(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);
// Swaps the files at `a` and `b` in one step, so that each can be put back. -1 with ENOENT when
// `b` does not exist, with EINVAL where the system or the file system cannot swap (only Linux can).
int ExchangeFiles(const std::string& a, const std::string& b);
// True when `path` is a folder itself (a link to one is not).
[[nodiscard]] bool IsFolder(const std::string& path);

// ---- Input that is not a regular file ---------------------------------------------------------

// True when `path` names a pipe or a socket, which can be read only once (Linux).
[[nodiscard]] bool IsPipe(const std::string& path);
// Copies everything that standard input (`path` "-") or the pipe at `path` gives, to its end, into
// a file of the program's own that can be opened again by `heldPath`: a memory file on Linux, a
// temporary file elsewhere. A handle for ReleaseHeldInput, or -1 with errno (EBADF: standard input
// is closed).
[[nodiscard]] int HoldInput(const std::string& path, std::string& heldPath);
void ReleaseHeldInput(int handle, const std::string& heldPath);

// A regular file's bytes mapped read-only, or nullptr (with `size` 0) when the file holds nothing
// or cannot be opened or mapped. `regular` says whether it is a regular file that could be mapped.
[[nodiscard]] const void* MapFileForReading(const std::string& path, std::size_t& size,
                                            bool& regular);
void UnmapFile(const void* data, std::size_t size);

// ---- Whole files ------------------------------------------------------------------------------

// Reads the file at `path`, or its first `most` bytes, into `text`. 0, or the errno (EISDIR for a
// folder).
[[nodiscard]] int ReadWholeFile(const std::string& path, std::string& text,
                                std::size_t most = SIZE_MAX);
// Makes `bytes` the whole of the file at `path` in one step: they are written under a temporary
// name beside it (MakeTemporaryBeside), which then takes its place, so that a reader finds the
// old file or the new one, never a part. A file replaced keeps its permissions; a link stays a
// link, and the file it leads to is replaced. 0, or the errno (the temporary file is gone then).
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes);

// What tells one version of a file from another: its size, its time of change and which file of
// which volume it is. Equal identities: the same file, unchanged (as far as the system can say).
struct FileIdentity {
    std::uint64_t size = 0;
    std::int64_t changedSeconds = 0; // since 1970
    std::uint32_t changedNanoseconds = 0;
    std::uint64_t volume = 0; // the device, or the Windows volume's serial number
    std::uint64_t file = 0;   // the inode, or the Windows file index
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at `path` (a link is followed). 0, or -1 with errno.
[[nodiscard]] int IdentifyFile(const std::string& path, FileIdentity& identity);

// ---- Folders ----------------------------------------------------------------------------------

// Makes `folder` and every folder above it that is missing; the new ones open to their owner
// alone (on Windows they take what the folder above allows). 0 when the folder is there
// afterwards, else the errno.
[[nodiscard]] int MakeFolders(const std::string& folder);

// 0 when `folder` is a folder, else the errno that says why not (ENOENT, ENOTDIR, ...).
[[nodiscard]] int FolderError(const std::string& folder);
// 0 when new files can be made in the folder, or -1.
int CheckFolderWritable(const std::string& folder);
// The process's current folder, or "" when the system cannot say.
[[nodiscard]] std::string CurrentFolder();
// `path` made absolute from the current folder, as std::filesystem::absolute() makes it; "" when
// the system cannot say. On Windows a path that begins with two separators (a UNC path
// \\server\share\..., the "\\?\" and "\\.\" forms) is whole already and stays as written,
// where absolute() would put the current drive in front of it.
[[nodiscard]] std::string AbsolutePath(const std::string& path);
// Whether `path` names a file without a current folder: "/..." (on Windows "C:\...", and a path
// that begins with two separators, which std::filesystem does not take for absolute).
[[nodiscard]] bool IsAbsolutePath(const std::string& path);
// A folder's AbsolutePath with "." and ".." taken out and without a final separator (but for a
// root); on Windows one that begins with two separators only loses a final separator.
[[nodiscard]] std::string AbsoluteFolderPath(const std::string& path);

// A path from UTF-8 text, and back. std::filesystem on Windows would read and write such text in
// the system's 8-bit code page instead.
[[nodiscard]] std::filesystem::path PathOf(std::string_view text);
[[nodiscard]] std::string TextOf(const std::filesystem::path& path);
// `absolute` with "." and ".." taken out and without a final separator (but for a root): the
// part of AbsoluteFolderPath that every system shares.
[[nodiscard]] std::string NormalFolderPath(const std::string& absolute);

// ---- Processors ----

// The cores this process may run on: fewer than the machine has under taskset or a container's
// limit; at least 1.
[[nodiscard]] std::size_t UsableCores();
// Whether a thread can be started: not in WebAssembly built without threads, as the page is.
[[nodiscard]] bool ThreadsAvailable();

// ---- Memory -----------------------------------------------------------------------------------

// `bytes` of memory aligned to `alignment` (a power of two, at least the alignment of a pointer),
// or nullptr. Freed with FreeAligned only.
[[nodiscard]] void* AllocateAligned(std::size_t bytes, std::size_t alignment);
void FreeAligned(void* memory);
// Asks for huge pages behind the memory where the system offers them; a hint only.
void AdviseHugePages(void* memory, std::size_t bytes);
// Whether pages can move from one mapping to another (Linux): only then are the functions below
// of any use.
[[nodiscard]] bool PagesCanMove();
// `length` bytes of new memory, mapped on their own and starting at a multiple of `alignment`
// (huge pages asked for where the system offers them); nullptr when there is no room.
[[nodiscard]] void* MapPages(std::size_t length, std::size_t alignment);
// Gives back `length` bytes from `start` of such a mapping (a part of one too).
void UnmapPages(void* start, std::size_t length);
// Moves the pages of `length` bytes at `from` over those at `to`, copying no byte; false when the
// system cannot.
[[nodiscard]] bool MovePages(void* from, std::size_t length, void* to);

// ---- Program start ----------------------------------------------------------------------------

// The folder that holds the running program, in UTF-8; "" where there is none (the page).
[[nodiscard]] std::string ProgramFolder();
// The environment variable's value in UTF-8 (on Windows read from the wide environment), "" when
// it is not set.
[[nodiscard]] std::string EnvironmentValue(const char* name);

// The command-line arguments after the program's name, in UTF-8 (on Windows, read again from the
// wide command line: main's own are in the 8-bit code page).
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char** argv);
// Standard output and standard error as on Linux: the console shows their UTF-8 as such (until
// the program ends), and a line ends in LF alone. Only Windows needs it.
void UseUtf8Output();
// Ends the process with `status` at once, running no destructor and waiting for no thread (what
// had to be written is written and flushed); on Windows the console gets its code page back.
[[noreturn]] void EndAtOnce(int status);

} // namespace catena::os

// Portable install-and-open logic of the launcher: plain functions over a
// small platform interface, so that every rule can be run against a fake.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// Which conventions apply: Windows paths and program search, or POSIX ones.
enum class System { windows, linux, macos };

// The value of an environment variable, or nothing when it is not defined.
using Env = std::function<std::optional<std::string>(const std::string& name)>;

// Everything the launcher needs of the operating system. Paths and texts are
// UTF-8 (WTF-8 on Windows, so that any UTF-16 text survives the round trip).
struct Platform {
  System system = System::windows;
  Env env;
  // A folder that no other account can change, for the page when the user
  // cache folder cannot take it: the user's own temp folder on Windows
  // (already trimmed), findPrivateDir on POSIX systems. Nothing when there is none.
  std::function<std::optional<std::string>()> privateDir;
  std::function<std::string()> workingDir;
  std::function<bool(const std::string& path)> isDir;
  std::function<bool(const std::string& path)> isProgram;  // a file, not a directory
  std::function<bool(const std::string& path)> makeDir;    // one level; true when it exists afterwards
  std::function<bool(const std::string& path, std::string_view bytes)> writeFile;
  std::function<bool(const std::string& program, const std::vector<std::string>& args)> start;
  // Size in bytes of a text in the system's ANSI code page, or nothing when
  // the conversion would drop or replace a character.
  std::function<std::optional<std::size_t>(const std::string& text)> ansiSize;
  // The short (8.3) form of an existing path, or nothing when there is none.
  std::function<std::optional<std::string>(const std::string& path)> shortPath;
};

inline constexpr std::string_view makerFolder = "Velquistrane";
inline constexpr std::string_view productFolder = "Quarnel";
inline constexpr std::string_view pageFileName = "VLQ_Quarnel.html";

// rundll32 entries that open a file with the user's default handler: the
// usual one, which takes ANSI text, and a Unicode one.
inline constexpr std::string_view fileProtocolHandler = "url.dll,FileProtocolHandler";
inline constexpr std::string_view shellExecRunDll = "shell32.dll,ShellExec_RunDLL";
inline constexpr std::size_t maxPath = 260;  // Windows MAX_PATH, terminating null included

// Paths.
bool isAbsolute(System system, std::string_view path);
std::string normalise(System system, std::string_view path);
std::string joinPath(System system, std::initializer_list<std::string_view> parts);
std::vector<std::string> dirLevels(System system, std::string_view path);
bool samePath(System system, std::string_view a, std::string_view b);

// Windows temp folder as reported: one trailing backslash removed, but a
// drive root such as C:\ is kept whole.
std::string trimTempDir(std::string path);

// POSIX temp folder: $TMPDIR when it is an absolute path, else /tmp.
std::string posixTempDir(const Env& env);

// What finding a private folder needs of a POSIX system.
struct PrivateDirSearch {
  Env env;
  std::string userId;                                           // decimal
  std::function<bool(const std::string& path)> makePrivateDir;  // one level, mode 0700
  // A real folder, not a link, owned by the user and writable by neither group nor others.
  std::function<bool(const std::string& path)> isPrivateDir;
};

// $XDG_RUNTIME_DIR when it is an absolute path to a private folder; else
// "quarnel-<uid>" in the temp folder (posixTempDir), made when missing, when
// it is private; else nothing.
std::optional<std::string> findPrivateDir(const PrivateDirSearch& search);

// The per-user cache folder, or nothing when there is none.
std::optional<std::string> userCacheDir(System system, const Env& env);

// Windows command lines: one argument quoted so that CommandLineToArgvW
// splits it back unchanged, and a whole command line from arguments.
std::string quoteArg(std::string_view arg);
std::string commandLine(const std::vector<std::string>& args);

// The full path of a program found through PATH (and PATHEXT on Windows), or
// nothing when it is missing or refused.
std::optional<std::string> findProgram(const Platform& platform, std::string_view name);

// Opener command for a page: argument vector whose first item is the bare
// program name that is searched for; on Windows the rundll32 entry is given.
std::vector<std::string> openerArgs(System system, const std::string& pagePath,
                                    std::string_view windowsEntry = fileProtocolHandler);

// True when url.dll can take a path: it survives the conversion to the ANSI
// code page unchanged and fits a MAX_PATH buffer.
bool ansiSafe(const Platform& platform, const std::string& path);

// What rundll32 is given on Windows: an entry and a form of the page path.
struct HandOff {
  std::string_view entry;
  std::string path;
  bool operator==(const HandOff& other) const { return entry == other.entry && path == other.path; }
};

// The page path itself when url.dll can take it, else its short form when
// that one can, else the path itself through the Unicode entry.
HandOff chooseHandOff(const Platform& platform, const std::string& pagePath);

// The opener command for a page on this platform, with the hand-off chosen.
std::vector<std::string> handOffArgs(const Platform& platform, const std::string& pagePath);

// Creates every missing level of a folder; true when it exists afterwards.
bool makeDirs(const Platform& platform, const std::string& path);

// Writes the page into the user cache folder, else into the private folder,
// and starts the opener on it; opens nothing when neither can be had. Always 0.
int install(const Platform& platform, std::string_view page);

// Lossless conversions between WTF-8 and UTF-16 (unpaired surrogates kept).
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);

}  // namespace quarnel

// Unit tests of the launcher's portable logic, run natively against a fake
// platform: paths, quoting, program search, cache and temp folders, install flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "install.hpp"

namespace quarnel {
namespace {

// Checks path joining, quoting, program search, folder choice and the whole install run without
// touching the real machine. Plain functions are fed tables of cases. Code that needs a system
// gets a Platform whose callbacks read and change one Fake, so a test sets up the Fake, calls
// platform(), runs the code and then compares what the Fake recorded. The setup has to come first,
// because platform() copies the system and the environment at the moment of the call. Expected
// lists hold attempts in order, failed ones included, so they pin down the steps taken as well as
// the result.
const System W = System::windows, L = System::linux, M = System::macos;
using Vars = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

// The lambda owns a copy of the map, so the returned Env stays valid after the argument is gone
// and does not see later changes to it. A variable set to "" comes back as an empty string and an
// unset one as nullopt; several cases depend on that difference. Names must match in case, on
// Windows too.
Env envOf(Vars vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Enough of four ANSI code pages for the names in these tests: which
// characters each holds beyond ASCII, and in how many bytes. 65001 is UTF-8,
// which holds everything but unpaired surrogates.
std::optional<std::size_t> ansiSizeIn(int codePage, const std::string& text) {
  // Works on UTF-16 units because the character lists below are UTF-16 and because an unpaired
  // surrogate can only be told by looking at the unit next to it.
  const std::u16string units = toUtf16(text);
  std::size_t size = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (codePage == 65001) {
      // A low half met here has no high half before it, since a proper pair is stepped over as a
      // whole below. A high half needs a low half right after it; at the end of the text it has
      // none.
      bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
      if (low || (high && (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)))
        return std::nullopt;
      // Adds one for a high half, so that together with the loop's own step the whole pair is
      // passed.
      i += high;
      continue;
    }
    if (unit < 0x80) {
      ++size;
      continue;
    }
    bool held = false;
    // There is no default: a code page outside this list leaves held false, so it takes ASCII text
    // only. Surrogate units are in none of the lists, so an emoji is refused by all three pages
    // here.
    switch (codePage) {
      case 1252: held = (unit >= 0xA0 && unit <= 0xFF) || std::u16string_view(u"€ŠšŽžŒœŸ–—").find(unit) != std::u16string_view::npos; break;
      case 1250: held = std::u16string_view(u"ŁłĄąĘęĆćŃńŚśŹźŻżÓóÉéËëÄäÖöÜüČčŘřÝý").find(unit) != std::u16string_view::npos; break;
      case 932: held = std::u16string_view(u"田中学生").find(unit) != std::u16string_view::npos; break;
    }
    if (!held) return std::nullopt;
    // For example, 田中 counts 4 bytes in 932, while Zoë counts 3 in 1252.
    size += codePage == 932 ? 2 : 1;  // double-byte characters
  }
  // The loop adds nothing to size for 65001. The text is UTF-8 already, so its own length is the
  // answer.
  return codePage == 65001 ? text.size() : size;
}

// An in-memory file system and process table. Windows paths compare without
// regard to case, as on the real system. On POSIX systems the user has the id
// 1000, and what others have placed is marked by path.
struct Fake {
  System system = W;
  Vars env;
  std::string temp = "C:\\Temp";
  std::string cwd = "C:\\Work";
  // Holds full paths, and a folder does not imply its parents: makeDir and writeFile look for the
  // direct parent here.
  std::set<std::string> dirs;
  std::set<std::string> programs;
  std::set<std::string> blockedDirs;   // makeDir fails (something else stands there)
  std::set<std::string> failedWrites;  // writeFile fails (a file the user cannot write)
  std::set<std::string> links;         // symbolic links to folders (in dirs too, as stat sees them)
  std::set<std::string> foreignDirs;   // folders of another account
  std::set<std::string> openDirs;      // folders that group or others may write to
  // When false, start reports failure but the attempt is still recorded in started.
  bool startWorks = true;
  int codePage = 1252;                             // the system's ANSI code page
  std::map<std::string, std::string> shortNames;  // long path -> its 8.3 form

  // Every attempt in order, whether or not it worked. made is shared by makeDir and
  // makePrivateDir, so a test sees both kinds of attempt in one sequence.
  Strings made, writes;
  // Only writes that succeeded; a second write to the same path replaces the first.
  std::map<std::string, std::string> files;
  std::vector<std::pair<std::string, Strings>> started;

  std::string key(std::string path) const {
    if (system == W) std::transform(path.begin(), path.end(), path.begin(), ::tolower);
    return path;
  }
  // Scans the whole set instead of using find, because the set is ordered by the original spelling
  // and find would miss a path that differs only in case.
  bool has(const std::set<std::string>& set, const std::string& path) const {
    return std::any_of(set.begin(), set.end(), [&](const std::string& p) { return key(p) == key(path); });
  }
  // Leans on joinPath to resolve the "..": C:\Temp gives C:\, and the parent of a root is the root
  // itself.
  std::string parent(const std::string& path) const { return joinPath(system, {path, ".."}); }

  // The callbacks hold a pointer to this Fake, so it must outlive the Platform, and changes to its
  // sets are seen by a Platform already handed out. system and env are copied into the Platform
  // here, so later changes to them do not reach p.system or p.env.
  Platform platform() {
    Platform p;
    p.system = system;
    p.env = envOf(env);
    // On Windows the temp folder is passed on as it is, even when empty. Elsewhere the real
    // findPrivateDir decides, given the fake user id and the two callbacks that stand for mkdir
    // and lstat.
    p.privateDir = [this]() -> std::optional<std::string> {
      if (system == W) return temp;
      return findPrivateDir({envOf(env), "1000", makePrivateDir(), isPrivateDir()});
    };
    p.workingDir = [this] { return cwd; };
    p.isDir = [this](const std::string& path) { return has(dirs, path); };
    p.isProgram = [this](const std::string& path) { return has(programs, path); };
    // Makes one level only, so callers have to go from the outermost folder inwards. With
    // /h/.cache blocked, the attempt at /h/.cache/Velquistrane fails too because its parent never
    // got into dirs, yet both attempts are in made. Unlike makePrivateDir, it succeeds on a folder
    // that is already there.
    p.makeDir = [this](const std::string& path) {
      made.push_back(path);
      if (has(blockedDirs, path) || !has(dirs, parent(path))) return false;
      dirs.insert(path);
      return true;
    };
    // A write into a folder that does not exist fails like one to a file the user cannot write, so
    // a failed makeDir shows up here as a failed write.
    p.writeFile = [this](const std::string& path, std::string_view bytes) {
      writes.push_back(path);
      if (has(failedWrites, path) || !has(dirs, parent(path))) return false;
      files[path] = std::string(bytes);
      return true;
    };
    p.start = [this](const std::string& program, const Strings& args) {
      // Recorded before the result is given, so a test can tell a failed start from one never
      // tried.
      started.emplace_back(program, args);
      return startWorks;
    };
    p.ansiSize = [this](const std::string& text) { return ansiSizeIn(codePage, text); };
    p.shortPath = [this](const std::string& path) -> std::optional<std::string> {
      // Looks the path up exactly, without key(), so a test has to register the short form under
      // the very spelling the code will ask for.
      auto it = shortNames.find(path);
      if (it == shortNames.end()) return std::nullopt;
      return it->second;
    };
    return p;
  }

  // mkdir with mode 0700: fails on anything already standing at the path.
  std::function<bool(const std::string&)> makePrivateDir() {
    return [this](const std::string& path) {
      made.push_back(path);
      // A folder that already exists is a failure here, even the user's own. The caller then has
      // to ask isPrivateDir whether the existing folder will do.
      if (has(dirs, path) || has(links, path) || has(blockedDirs, path) || !has(dirs, parent(path))) return false;
      dirs.insert(path);
      return true;
    };
  }
  // What lstat tells: a real folder, the user's, closed to group and others.
  std::function<bool(const std::string&)> isPrivateDir() {
    return [this](const std::string& path) {
      // A link to a folder is in dirs as well, so only the links check tells it from a real
      // folder.
      return has(dirs, path) && !has(links, path) && !has(foreignDirs, path) && !has(openDirs, path);
    };
  }
};

// Gives each case a readable suffix, such as WinDriveRoot, in place of an index. GoogleTest wants
// these names unique within a suite and made of letters, digits and underscores, so the name
// fields may hold no spaces or dashes.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// ---- joining and normalising ----

struct JoinCase {
  std::string name;
  System system;
  Strings parts;
  std::string joined;
};
// Prints the case name in failure messages; without it GoogleTest would show the raw bytes of the
// struct. It is found through the namespace of its argument, so it has to stay in the same
// namespace as the type. The PrintTo functions for the other case types work the same way.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class Join : public testing::TestWithParam<JoinCase> {};

TEST_P(Join, JoinsAndNormalises) {
  const JoinCase& c = GetParam();
  std::string joined;
  // A braced list has its length fixed in the source, so each count of parts needs its own call.
  // Cases must have one to three parts, as default reads exactly three.
  switch (c.parts.size()) {
    case 1: joined = joinPath(c.system, {c.parts[0]}); break;
    case 2: joined = joinPath(c.system, {c.parts[0], c.parts[1]}); break;
    default: joined = joinPath(c.system, {c.parts[0], c.parts[1], c.parts[2]}); break;
  }
  EXPECT_EQ(joined, c.joined);
}

// In WinDoubleDotRemovesElement, C:\a\b\..\c joined with d\.. loses b and then d, leaving C:\a\c.
// In WinRelativeKeepsLeadingDoubleDots, ..\a joined with ..\.. uses its first ".." on a, and the
// second has nothing left to remove, so it stays and the result is ..\... For a UNC path the
// server and share together act as the root, which ".." cannot leave. On POSIX a backslash is part
// of a name and does not separate.
INSTANTIATE_TEST_SUITE_P(
    Paths, Join,
    testing::Values(
        JoinCase{"WinInstallDir", W, {"C:\\Users\\lab\\AppData\\Local", "Velquistrane", "Quarnel"},
                 "C:\\Users\\lab\\AppData\\Local\\Velquistrane\\Quarnel"},
        JoinCase{"WinTrailingSeparator", W, {"C:\\Temp\\", "VLQ_Quarnel.html"}, "C:\\Temp\\VLQ_Quarnel.html"},
        JoinCase{"WinDriveRoot", W, {"C:\\", "Velquistrane"}, "C:\\Velquistrane"},
        JoinCase{"WinDriveRootAlone", W, {"C:\\"}, "C:\\"},
        JoinCase{"WinSeparatorRuns", W, {"C:\\\\a//b\\\\", "c"}, "C:\\a\\b\\c"},
        JoinCase{"WinForwardSlashes", W, {"C:/a/b", "c"}, "C:\\a\\b\\c"},
        JoinCase{"WinSingleDotsDropped", W, {"C:\\a\\.\\b", ".", "c"}, "C:\\a\\b\\c"},
        JoinCase{"WinDoubleDotRemovesElement", W, {"C:\\a\\b\\..\\c", "d\\.."}, "C:\\a\\c"},
        JoinCase{"WinDoubleDotStopsAtRoot", W, {"C:\\..\\..\\a"}, "C:\\a"},
        JoinCase{"WinUncShareKept", W, {"\\\\srv\\share\\u", "x"}, "\\\\srv\\share\\u\\x"},
        JoinCase{"WinUncDoubleDotStopsAtShare", W, {"\\\\srv\\share\\..\\x"}, "\\\\srv\\share\\x"},
        JoinCase{"WinEmptyBaseStaysRelative", W, {"", "Velquistrane"}, "Velquistrane"},
        JoinCase{"WinRelativeKeepsLeadingDoubleDots", W, {"..\\a", "..\\.."}, "..\\.."},
        JoinCase{"PosixInstallDir", L, {"/home/lab/.cache", "Velquistrane", "Quarnel"},
                 "/home/lab/.cache/Velquistrane/Quarnel"},
        JoinCase{"PosixRunsAndDots", L, {"//tmp///x/./y/../", "z"}, "/tmp/x/z"},
        JoinCase{"PosixDoubleDotStopsAtRoot", L, {"/..", "a"}, "/a"},
        JoinCase{"PosixBackslashIsOrdinary", L, {"/a\\b", "c"}, "/a\\b/c"},
        JoinCase{"PosixRootAlone", L, {"/"}, "/"}),
    caseName<JoinCase>);

struct AbsoluteCase {
  std::string name;
  System system;
  std::string path;
  bool absolute;
};
void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << c.name; }

class Absolute : public testing::TestWithParam<AbsoluteCase> {};

TEST_P(Absolute, TellsAbsoluteFromRelative) {
  EXPECT_EQ(isAbsolute(GetParam().system, GetParam().path), GetParam().absolute);
}

// C:Windows depends on the current folder of drive C and \Windows on the current drive, so neither
// counts as absolute. The program search relies on this to pass over such PATH entries.
INSTANTIATE_TEST_SUITE_P(Paths, Absolute,
                         testing::Values(AbsoluteCase{"WinDrive", W, "C:\\Windows", true},
                                         AbsoluteCase{"WinDriveSlash", W, "d:/x", true},
                                         AbsoluteCase{"WinUnc", W, "\\\\srv\\share", true},
                                         AbsoluteCase{"WinDriveRelative", W, "C:Windows", false},
                                         AbsoluteCase{"WinCurrentDriveRooted", W, "\\Windows", false},
                                         AbsoluteCase{"WinDot", W, ".", false},
                                         AbsoluteCase{"WinName", W, "bin", false},
                                         AbsoluteCase{"WinEmpty", W, "", false},
                                         AbsoluteCase{"PosixRooted", L, "/usr/bin", true},
                                         AbsoluteCase{"PosixRelative", L, "bin", false},
                                         AbsoluteCase{"PosixTilde", L, "~/bin", false},
                                         AbsoluteCase{"PosixEmpty", L, "", false},
                                         AbsoluteCase{"PosixDriveIsRelative", L, "C:\\x", false}),
                         caseName<AbsoluteCase>);

// The levels come outermost first, the order in which folders have to be created. The root is left
// out, and for a UNC path that means the share: \\srv\share\a has one level.
TEST(Paths, DirLevelsListEveryLevelBelowTheRoot) {
  EXPECT_EQ(dirLevels(W, "C:\\a\\b\\"), (Strings{"C:\\a", "C:\\a\\b"}));
  EXPECT_EQ(dirLevels(W, "\\\\srv\\share\\a"), (Strings{"\\\\srv\\share\\a"}));
  EXPECT_EQ(dirLevels(L, "/a/b"), (Strings{"/a", "/a/b"}));
  EXPECT_EQ(dirLevels(L, "/"), Strings{});
}

TEST(Paths, WindowsPathsCompareWithoutCase) {
  EXPECT_TRUE(samePath(W, "C:\\Work\\rundll32.exe", "c:\\WORK\\.\\RunDll32.EXE"));
  EXPECT_FALSE(samePath(L, "/work/x", "/Work/x"));
}

// ---- temp folder ----

struct TempCase {
  std::string name;
  std::string reported;
  std::string trimmed;
};
void PrintTo(const TempCase& c, std::ostream* os) { *os << c.name; }

class TempTrim : public testing::TestWithParam<TempCase> {};

TEST_P(TempTrim, RemovesOneTrailingBackslashButKeepsDriveRoots) {
  EXPECT_EQ(trimTempDir(GetParam().reported), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    TempDir, TempTrim,
    testing::Values(TempCase{"UserTemp", "C:\\Users\\lab\\AppData\\Local\\Temp\\", "C:\\Users\\lab\\AppData\\Local\\Temp"},
                    TempCase{"DriveRootKept", "C:\\", "C:\\"}, TempCase{"NoTrailing", "C:\\Temp", "C:\\Temp"},
                    TempCase{"OnlyOneRemoved", "C:\\Temp\\\\", "C:\\Temp\\"},
                    TempCase{"UncShare", "\\\\srv\\share\\tmp\\", "\\\\srv\\share\\tmp"},
                    TempCase{"Empty", "", ""}),
    caseName<TempCase>);

// A relative TMPDIR would point somewhere else for each working folder, so it is treated like an
// unset or empty one.
TEST(TempDir, PosixUsesAbsoluteTmpdirElseSlashTmp) {
  EXPECT_EQ(posixTempDir(envOf({{"TMPDIR", "/var/tmp"}})), "/var/tmp");
  EXPECT_EQ(posixTempDir(envOf({})), "/tmp");
  EXPECT_EQ(posixTempDir(envOf({{"TMPDIR", ""}})), "/tmp");
  EXPECT_EQ(posixTempDir(envOf({{"TMPDIR", "tmp"}})), "/tmp");
}

// ---- private folder (POSIX) ----

struct PrivateCase {
  std::string name;
  // Changes the common starting state set up by the test; it runs before platform() is called.
  std::function<void(Fake&)> arrange;
  // nullopt means that no folder was acceptable and the caller gets none.
  std::optional<std::string> found;
  Strings made;  // folders it tried to make
};
void PrintTo(const PrivateCase& c, std::ostream* os) { *os << c.name; }

class PrivateDir : public testing::TestWithParam<PrivateCase> {};

TEST_P(PrivateDir, FindsAFolderNoOtherAccountCanChange) {
  const PrivateCase& c = GetParam();
  Fake fake;
  fake.system = L;
  // /run/user/1000 exists from the start but is used only by cases whose XDG_RUNTIME_DIR names it.
  // MadeInTmp shows that its presence alone changes nothing.
  fake.dirs = {"/", "/tmp", "/run/user/1000", "/var/tmp"};
  c.arrange(fake);
  EXPECT_EQ(fake.platform().privateDir(), c.found);
  // Read after privateDir() has run, as that call fills the list. It also proves that a runtime
  // folder is never created, only taken if it is there.
  EXPECT_EQ(fake.made, c.made);
}

// The trailing 1000 is the user id that Fake hands to findPrivateDir.
const std::string OWN = "/tmp/quarnel-1000";

// Two kinds of failure are kept apart. A runtime folder that does not qualify is passed over and
// the folder under the temp directory is tried next. If that last folder does not qualify, the
// answer is nullopt, with no further name tried. In OwnFolderKept the mkdir attempt fails because
// the folder exists, and the check then accepts it, so it is listed as an attempt although nothing
// was created.
INSTANTIATE_TEST_SUITE_P(
    PrivateDir, PrivateDir,
    testing::Values(
        PrivateCase{"MadeInTmp", [](Fake&) {}, OWN, {OWN}},
        PrivateCase{"MadeInTmpdir", [](Fake& f) { f.env["TMPDIR"] = "/var/tmp/"; }, "/var/tmp/quarnel-1000",
                    {"/var/tmp/quarnel-1000"}},
        PrivateCase{"OwnFolderKept", [](Fake& f) { f.dirs.insert(OWN); }, OWN, {OWN}},
        PrivateCase{"RuntimeDirFirst", [](Fake& f) { f.env["XDG_RUNTIME_DIR"] = "/run/user/1000"; },
                    "/run/user/1000", {}},
        PrivateCase{"RelativeRuntimeDirPassedOver",
                    [](Fake& f) {
                      f.env["XDG_RUNTIME_DIR"] = "run/user/1000";
                      // The folder exists under its relative name, so the only reason left to pass
                      // it over is that the path is relative.
                      f.dirs.insert("run/user/1000");
                    },
                    OWN, {OWN}},
        PrivateCase{"MissingRuntimeDirNotMade", [](Fake& f) { f.env["XDG_RUNTIME_DIR"] = "/run/user/7"; }, OWN, {OWN}},
        PrivateCase{"ForeignRuntimeDirPassedOver",
                    [](Fake& f) {
                      f.env["XDG_RUNTIME_DIR"] = "/run/user/1000";
                      // The folder stays in dirs, so ownership is the only thing wrong with it.
                      // The cases for open and linked folders likewise change one property each.
                      f.foreignDirs = {"/run/user/1000"};
                    },
                    OWN, {OWN}},
        PrivateCase{"OpenRuntimeDirPassedOver",
                    [](Fake& f) {
                      f.env["XDG_RUNTIME_DIR"] = "/run/user/1000";
                      f.openDirs = {"/run/user/1000"};
                    },
                    OWN, {OWN}},
        PrivateCase{"LinkedRuntimeDirPassedOver",
                    [](Fake& f) {
                      f.env["XDG_RUNTIME_DIR"] = "/run/user/1000";
                      f.links = {"/run/user/1000"};
                    },
                    OWN, {OWN}},
        PrivateCase{"PlantedLinkRefused",
                    [](Fake& f) {
                      // Without this entry the link would look like a name that leads nowhere;
                      // with it, stat would report a good folder and only the link check can
                      // refuse it.
                      f.dirs.insert(OWN);
                      f.links = {OWN};
                    },
                    std::nullopt, {OWN}},
        PrivateCase{"ForeignFolderRefused",
                    [](Fake& f) {
                      f.dirs.insert(OWN);
                      f.foreignDirs = {OWN};
                    },
                    std::nullopt, {OWN}},
        PrivateCase{"GroupWritableFolderRefused",
                    [](Fake& f) {
                      f.dirs.insert(OWN);
                      f.openDirs = {OWN};
                    },
                    std::nullopt, {OWN}},
        PrivateCase{"FileInTheWayRefused", [](Fake& f) { f.blockedDirs = {OWN}; }, std::nullopt, {OWN}},
        PrivateCase{"NoTmpNone", [](Fake& f) { f.dirs = {"/"}; }, std::nullopt, {OWN}}),
    caseName<PrivateCase>);

// An empty report comes back as an empty string and not as nullopt, so code using the Windows
// result cannot take a value being present to mean a usable folder.
TEST(PrivateDir, WindowsTempFolderAsReported) {
  Fake fake;
  EXPECT_EQ(fake.platform().privateDir(), "C:\\Temp");
  fake.temp = "";
  EXPECT_EQ(fake.platform().privateDir(), "");
}

// ---- user cache folder ----

struct CacheCase {
  std::string name;
  System system;
  Vars env;
  std::optional<std::string> dir;
};
void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class CacheDir : public testing::TestWithParam<CacheCase> {};

TEST_P(CacheDir, FindsTheUserCacheFolder) {
  EXPECT_EQ(userCacheDir(GetParam().system, envOf(GetParam().env)), GetParam().dir);
}

// An empty or relative variable counts as unset, so XDG_CACHE_HOME=c falls through to HOME, and a
// relative HOME gives no folder at all. Windows never falls back to HOME. The trailing slash in
// /home/lab/ disappears in the join and does not double.
INSTANTIATE_TEST_SUITE_P(
    CacheDir, CacheDir,
    testing::Values(
        CacheCase{"WinLocalAppData", W, {{"LocalAppData", "C:\\Users\\lab\\AppData\\Local"}},
                  "C:\\Users\\lab\\AppData\\Local"},
        CacheCase{"WinEmptyIsNone", W, {{"LocalAppData", ""}}, std::nullopt},
        CacheCase{"WinUnsetIsNone", W, {{"HOME", "C:\\x"}}, std::nullopt},
        CacheCase{"XdgAbsolute", L, {{"XDG_CACHE_HOME", "/c"}, {"HOME", "/home/lab"}}, "/c"},
        CacheCase{"XdgRelativeIgnored", L, {{"XDG_CACHE_HOME", "c"}, {"HOME", "/home/lab"}}, "/home/lab/.cache"},
        CacheCase{"XdgEmptyIgnored", L, {{"XDG_CACHE_HOME", ""}, {"HOME", "/home/lab/"}}, "/home/lab/.cache"},
        CacheCase{"NoHomeIsNone", L, {}, std::nullopt},
        CacheCase{"RelativeHomeIsNone", L, {{"HOME", "lab"}}, std::nullopt},
        CacheCase{"MacLibraryCaches", M, {{"HOME", "/Users/lab"}}, "/Users/lab/Library/Caches"}),
    caseName<CacheCase>);

// ---- quoting ----

// How CommandLineToArgvW splits the arguments after the program name.
Strings splitCommandLine(const std::string& line) {
  Strings args;
  std::string arg;
  bool inArg = false, quoted = false;
  // The loop has no step of its own; each branch moves i past what it used.
  for (std::size_t i = 0; i < line.size();) {
    char c = line[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inArg) args.push_back(arg);
      arg.clear();
      inArg = false;
      ++i;
      continue;
    }
    // Set before looking at the character, so that a bare pair of quotes still yields an argument,
    // an empty one.
    inArg = true;
    if (c == '\\') {
      std::size_t n = 0;
      while (i < line.size() && line[i] == '\\') ++n, ++i;
      // Backslashes are special only in front of a quote. Three and a quote give one backslash and
      // a literal quote. Two and a quote give one backslash, and the quote is left for the next
      // round, where it opens or closes quoting.
      if (i < line.size() && line[i] == '"') {
        arg.append(n / 2, '\\');
        if (n % 2) arg += '"', ++i;
      } else {
        arg.append(n, '\\');
      }
    } else if (c == '"') {
      // Inside quotes, a doubled quote adds one quote to the argument and quoting goes on. This
      // moves i once and the line after moves it again, past both characters.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') arg += '"', ++i;  // "" inside quotes
      else quoted = !quoted;
      ++i;
    } else {
      arg += c;
      ++i;
    }
  }
  // The last argument has no blank after it to end it, so it is added here.
  if (inArg) args.push_back(arg);
  return args;
}

struct QuoteCase {
  std::string name;
  std::string arg;
  std::string written;
};
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class Quote : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quote, WritesTheArgumentByTheWindowsRules) { EXPECT_EQ(quoteArg(GetParam().arg), GetParam().written); }

// Checks the expected strings from the other side: a wrong one in the table could agree with
// quoteArg, but would not split back to the original argument.
TEST_P(Quote, SplitsBackToTheSameArgument) {
  EXPECT_EQ(splitCommandLine(quoteArg(GetParam().arg)), Strings{GetParam().arg});
}

// Quotes are put around an argument only if it is empty or has a blank; a quote inside needs just
// a backslash. Backslashes double only in front of a quote. In BackslashesBeforeQuote, the two
// become four, and a fifth escapes the quote. In TrailingBackslashQuoted the last one doubles, or
// it would escape the closing quote; in TrailingBackslashesUnquoted no quote follows, so nothing
// changes.
INSTANTIATE_TEST_SUITE_P(
    Quoting, Quote,
    testing::Values(QuoteCase{"Empty", "", "\"\""}, QuoteCase{"Plain", "rundll32", "rundll32"},
                    QuoteCase{"Comma", "url.dll,FileProtocolHandler", "url.dll,FileProtocolHandler"},
                    QuoteCase{"Space", "a b", "\"a b\""}, QuoteCase{"Tab", "a\tb", "\"a\tb\""},
                    QuoteCase{"Quote", "a\"b", "a\\\"b"}, QuoteCase{"OnlyQuote", "\"", "\\\""},
                    QuoteCase{"QuoteAndSpace", "say \"hi\"", "\"say \\\"hi\\\"\""},
                    QuoteCase{"BackslashesUnchanged", "C:\\x\\y", "C:\\x\\y"},
                    QuoteCase{"BackslashesInQuotedPath", "C:\\Lab User\\x", "\"C:\\Lab User\\x\""},
                    QuoteCase{"BackslashesBeforeQuote", "a\\\\\"b", "a\\\\\\\\\\\"b"},
                    QuoteCase{"TrailingBackslashQuoted", "a b\\", "\"a b\\\\\""},
                    QuoteCase{"TrailingBackslashesUnquoted", "ab\\\\", "ab\\\\"},
                    QuoteCase{"TrailingBackslashesAfterQuote", "x\"\\\\", "x\\\"\\\\"}),
    caseName<QuoteCase>);

// The handler's name with its comma stays unquoted, and only a page path with a space gets quotes.
// The command line begins with the bare name rundll32; the full path of the program is given to
// start separately.
TEST(Quoting, WorkedCommandLines) {
  EXPECT_EQ(commandLine(openerArgs(W, "C:\\Users\\lab\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html")),
            "rundll32 url.dll,FileProtocolHandler "
            "C:\\Users\\lab\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html");
  EXPECT_EQ(
      commandLine(openerArgs(W, "C:\\Users\\Lab User\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html")),
      "rundll32 url.dll,FileProtocolHandler "
      "\"C:\\Users\\Lab User\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html\"");
}

// ---- hand-off to rundll32 ----

void PrintTo(const HandOff& h, std::ostream* os) { *os << h.entry << ' ' << h.path; }

struct HandOffCase {
  std::string name;
  int codePage;
  std::string path;
  std::optional<std::string> shortForm;  // what GetShortPathNameW gives, if anything
  HandOff handed;
};
void PrintTo(const HandOffCase& c, std::ostream* os) { *os << c.name; }

class HandOffChoice : public testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffChoice, HandsOverAFormTheEntryCanRead) {
  const HandOffCase& c = GetParam();
  Fake fake;
  fake.codePage = c.codePage;
  // With no short form the map stays empty, and shortPath reports nullopt as it would if the call
  // failed.
  if (c.shortForm) fake.shortNames[c.path] = *c.shortForm;
  EXPECT_EQ(chooseHandOff(fake.platform(), c.path), c.handed);
}

const std::string TAIL = "\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html";
// Pure ASCII, so whether a short path fits a code page depends only on the profile name put before
// it.
const std::string SHORT_TAIL = "\\AppData\\Local\\VELQUI~1\\Quarnel\\VLQ_QU~1.HTM";
std::string profile(const std::string& name) { return "C:\\Users\\" + name + TAIL; }
std::string shortProfile(const std::string& name) { return "C:\\Users\\" + name + SHORT_TAIL; }
HandOff viaUrl(const std::string& path) { return {fileProtocolHandler, path}; }
HandOff viaShell32(const std::string& path) { return {shellExecRunDll, path}; }

// A path of exactly this many characters: C:\ and 8-character folders, then the page.
std::string pathOfLength(std::size_t length) {
  std::string path = "C:";
  while (path.size() + 9 + 19 <= length) path += "\\abcdefgh";
  path += "\\" + std::string(length - path.size() - 17 - 1, 'x');
  return path + "\\VLQ_Quarnel.html";
}

const std::string TANAKA = "\xE7\x94\xB0\xE4\xB8\xAD";                  // 田中
// Mixes a letter that 1252 holds with one it lacks, so it fits 1250 but not 1252: a single
// character outside the page is enough to rule a path out.
const std::string ZOE = "Zo\xC3\xAB \xC5\x81ukasiewicz";                   // Zoë Łukasiewicz
const std::string MIA = "Mia\xF0\x9F\xA6\x8A";                              // Mia🦊
// No code page can hold this, not even UTF-8, so it reaches the branch where 65001 refuses a text.
const std::string LONE_SURROGATE = "Mia\xED\xA0\xBD";                        // WTF-8 of an unpaired U+D83D

// The cases follow one order of preference. The path itself goes to the URL handler if the code
// page holds it and it is at most 259 bytes long there, since MAX_PATH of 260 includes the ending
// null. Otherwise the short form goes to the same handler, if it meets the same two conditions. If
// there is none, or it fails them too, the original long path goes to ShellExec_RunDLL.
INSTANTIATE_TEST_SUITE_P(
    HandOff, HandOffChoice,
    testing::Values(
        HandOffCase{"AsciiUnchanged", 1252, profile("lab"), shortProfile("lab"), viaUrl(profile("lab"))},
        HandOffCase{"SpaceUnchanged", 1252, profile("Lab User"), shortProfile("LABUSE~1"), viaUrl(profile("Lab User"))},
        HandOffCase{"SignsUnchanged", 1252, profile("Ana #1 (100%)"), shortProfile("ANA#1(~1"),
                    viaUrl(profile("Ana #1 (100%)"))},
        HandOffCase{"AmpersandUnchanged", 1252, profile("Tom & Jerry"), std::nullopt, viaUrl(profile("Tom & Jerry"))},
        HandOffCase{"AccentInCodePageUnchanged", 1252, profile("Zo\xC3\xAB"), shortProfile("ZO~1"),
                    viaUrl(profile("Zo\xC3\xAB"))},
        HandOffCase{"PolishLetterOutsideCodePageShortForm", 1252, profile(ZOE), shortProfile("ZOUKAS~1"),
                    viaUrl(shortProfile("ZOUKAS~1"))},
        HandOffCase{"KanjiOutsideCodePageShortForm", 1252, profile(TANAKA), shortProfile("8E8A~1"),
                    viaUrl(shortProfile("8E8A~1"))},
        HandOffCase{"EmojiShortForm", 1252, profile(MIA), shortProfile("MIA~1"), viaUrl(shortProfile("MIA~1"))},
        HandOffCase{"NoShortFormUnicodeEntry", 1252, profile(TANAKA), std::nullopt, viaShell32(profile(TANAKA))},
        HandOffCase{"ShortNamesOffGivesTheSamePath", 1252, profile(TANAKA), profile(TANAKA),
                    viaShell32(profile(TANAKA))},
        HandOffCase{"ShortFormOutsideCodePageUnicodeEntry", 1252, profile(TANAKA), shortProfile(TANAKA),
                    viaShell32(profile(TANAKA))},
        HandOffCase{"PolishInCentralEuropeanUnchanged", 1250, profile(ZOE), shortProfile("ZOUKAS~1"),
                    viaUrl(profile(ZOE))},
        HandOffCase{"KanjiOnCentralEuropeanShortForm", 1250, profile(TANAKA), shortProfile("8E8A~1"),
                    viaUrl(shortProfile("8E8A~1"))},
        HandOffCase{"KanjiOnJapaneseUnchanged", 932, profile(TANAKA), shortProfile("8E8A~1"), viaUrl(profile(TANAKA))},
        HandOffCase{"AccentOnJapaneseShortForm", 932, profile("Zo\xC3\xAB"), shortProfile("ZO~1"),
                    viaUrl(shortProfile("ZO~1"))},
        // 100 characters of folder name, 200 bytes in code page 932: the path
        // is 151 characters long but 251 + 100 bytes once converted.
        HandOffCase{"DoubleBytesPastMaxPathShortForm", 932, profile([] {
                      std::string name;
                      for (int i = 0; i < 50; ++i) name += TANAKA;
                      return name;
                    }()),
                    shortProfile("8E8A~1"), viaUrl(shortProfile("8E8A~1"))},
        HandOffCase{"Utf8CodePageHoldsEverything", 65001, profile(MIA), shortProfile("MIA~1"), viaUrl(profile(MIA))},
        HandOffCase{"Utf8CodePageLoneSurrogate", 65001, profile(LONE_SURROGATE), std::nullopt,
                    viaShell32(profile(LONE_SURROGATE))},
        HandOffCase{"Length259Unchanged", 1252, pathOfLength(259), std::nullopt, viaUrl(pathOfLength(259))},
        HandOffCase{"Length260ShortForm", 1252, pathOfLength(260), "C:\\SHORT~1\\VLQ_QU~1.HTM",
                    viaUrl("C:\\SHORT~1\\VLQ_QU~1.HTM")},
        HandOffCase{"Length262ShortForm", 1252, pathOfLength(262), "C:\\SHORT~1\\VLQ_QU~1.HTM",
                    viaUrl("C:\\SHORT~1\\VLQ_QU~1.HTM")},
        HandOffCase{"LongShortFormUnicodeEntry", 1252, pathOfLength(262), pathOfLength(262),
                    viaShell32(pathOfLength(262))}),
    caseName<HandOffCase>);

// The cases on either side of the limit mean something only if the helper hits the length exactly,
// so that is checked on its own.
TEST(HandOff, PathOfLengthIsExact) {
  for (std::size_t length : {259u, 260u, 262u}) EXPECT_EQ(pathOfLength(length).size(), length);
}

// Only the entry argument differs from the usual command line; the path is quoted in the same way.
TEST(HandOff, CommandLineForTheUnicodeEntry) {
  EXPECT_EQ(commandLine(openerArgs(W, profile("Lab User"), shellExecRunDll)),
            "rundll32 shell32.dll,ShellExec_RunDLL "
            "\"C:\\Users\\Lab User\\AppData\\Local\\Velquistrane\\Quarnel\\VLQ_Quarnel.html\"");
}

// ---- program search ----

struct SearchCase {
  std::string name;
  System system;
  Vars env;
  std::string cwd;
  // Files that can be run. A name listed in dirs instead is a folder and must not be taken for a
  // program.
  std::set<std::string> programs;
  std::set<std::string> dirs;
  std::optional<std::string> found;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheProgramOrRefuses) {
  const SearchCase& c = GetParam();
  Fake fake;
  fake.system = c.system;
  fake.env = c.env;
  fake.cwd = c.cwd;
  fake.programs = c.programs;
  fake.dirs = c.dirs;
  // On Windows the name is given without an extension, so the search has to add those of PATHEXT.
  EXPECT_EQ(findProgram(fake.platform(), c.system == W ? "rundll32" : "xdg-open"), c.found);
}

// Without extensions, so each case adds the ones it needs.
const std::string AR = "C:\\a\\rundll32", BR = "C:\\b\\rundll32";

INSTANTIATE_TEST_SUITE_P(
    Search, Search,
    testing::Values(
        SearchCase{"FirstPathDirWins", W, {{"PATH", "C:\\a;C:\\b"}}, "C:\\w", {AR + ".exe", BR + ".com"}, {},
                   AR + ".exe"},
        SearchCase{"LaterDirWhenFirstLacksIt", W, {{"PATH", "C:\\a;C:\\b"}}, "C:\\w", {BR + ".exe"}, {}, BR + ".exe"},
        SearchCase{"DefaultPathextOrder", W, {{"PATH", "C:\\a"}}, "C:\\w", {AR + ".cmd", AR + ".exe", AR + ".com"},
                   {}, AR + ".com"},
        SearchCase{"EmptyPathextMeansDefault", W, {{"PATH", "C:\\a"}, {"PATHEXT", ""}}, "C:\\w",
                   {AR + ".bat", AR + ".exe"}, {}, AR + ".exe"},
        SearchCase{"PathextOrderFollowed", W, {{"PATH", "C:\\a"}, {"PATHEXT", ".BAT;.EXE"}}, "C:\\w",
                   {AR + ".exe", AR + ".bat"}, {}, AR + ".BAT"},
        SearchCase{"PathextEmptyEntriesSkipped", W, {{"PATH", "C:\\a"}, {"PATHEXT", ";;.EXE;"}}, "C:\\w",
                   {AR + ".com", AR + ".exe"}, {}, AR + ".EXE"},
        SearchCase{"DirectoriesSkipped", W, {{"PATH", "C:\\a;C:\\b"}}, "C:\\w", {BR + ".exe"},
                   {AR + ".com", AR + ".exe"}, BR + ".exe"},
        SearchCase{"RelativeEntriesNeverUsed", W, {{"PATH", "bin;.;;C:bin;\\bin;C:\\b"}}, "C:\\w",
                   {"bin\\rundll32.exe", "rundll32.exe", "C:bin\\rundll32.exe", "\\bin\\rundll32.exe", BR + ".exe"},
                   {}, BR + ".exe"},
        SearchCase{"TrailingSeparatorInEntry", W, {{"PATH", "C:\\b\\\\;"}}, "C:\\w", {BR + ".exe"}, {}, BR + ".exe"},
        SearchCase{"NotFound", W, {{"PATH", "C:\\a"}}, "C:\\w", {"C:\\a\\other.exe"}, {}, std::nullopt},
        SearchCase{"NoPath", W, {}, "C:\\b", {BR + ".exe"}, {}, std::nullopt},
        SearchCase{"WorkingDirProgramRefused", W, {{"PATH", "C:\\b"}}, "C:\\w", {BR + ".exe", "C:\\w\\rundll32.exe"},
                   {}, std::nullopt},
        SearchCase{"WorkingDirOtherExtensionRefused", W, {{"PATH", "C:\\b"}}, "C:\\w",
                   {BR + ".exe", "C:\\w\\rundll32.cmd"}, {}, std::nullopt},
        SearchCase{"WorkingDirIsThePathDir", W, {{"PATH", "C:\\b"}}, "c:\\B\\", {BR + ".exe"}, {}, BR + ".exe"},
        SearchCase{"WorkingDirFolderOfThatNameIgnored", W, {{"PATH", "C:\\b"}}, "C:\\w", {BR + ".exe"},
                   {"C:\\w\\rundll32.exe"}, BR + ".exe"},
        SearchCase{"NoDefaultCurrentDirectoryDefined", W,
                   {{"PATH", "C:\\b"}, {"NoDefaultCurrentDirectoryInExePath", ""}}, "C:\\w",
                   {BR + ".exe", "C:\\w\\rundll32.exe"}, {}, BR + ".exe"},
        SearchCase{"PosixFirstDirWins", L, {{"PATH", "/usr/local/bin:/usr/bin"}}, "/w",
                   {"/usr/local/bin/xdg-open", "/usr/bin/xdg-open"}, {}, "/usr/local/bin/xdg-open"},
        SearchCase{"PosixRelativeAndEmptySkipped", L, {{"PATH", ":bin:.:/usr/bin"}}, "/w",
                   {"bin/xdg-open", "xdg-open", "/usr/bin/xdg-open"}, {}, "/usr/bin/xdg-open"},
        SearchCase{"PosixWorkingDirNotConsulted", L, {{"PATH", "/usr/bin"}}, "/w",
                   {"/w/xdg-open", "/usr/bin/xdg-open"}, {}, "/usr/bin/xdg-open"},
        SearchCase{"PosixNoExtensions", L, {{"PATH", "/usr/bin"}, {"PATHEXT", ".exe"}}, "/w",
                   {"/usr/bin/xdg-open.exe"}, {}, std::nullopt},
        SearchCase{"PosixDirectorySkipped", L, {{"PATH", "/a:/b"}}, "/w", {"/b/xdg-open"}, {"/a/xdg-open"},
                   "/b/xdg-open"}),
    caseName<SearchCase>);

TEST(Search, VeryLongPathValueIsWalked) {
  Fake fake;
  std::string path;
  // Each round adds three entries that have to be passed over: a folder without the program, an
  // empty one and a relative one. That makes 15,000 before the single match at the end.
  for (int i = 0; i < 5000; ++i) path += "C:\\nothing\\here" + std::to_string(i) + ";;relative;";
  fake.env = {{"PATH", path + "C:\\b"}};
  fake.programs = {BR + ".exe"};
  EXPECT_EQ(findProgram(fake.platform(), "rundll32"), BR + ".exe");
}

// ---- install flow ----

const std::string PAGE = "<!DOCTYPE html>\n<p>page</p>\n</html>\n";
const std::string LOCAL = "C:\\Users\\lab\\AppData\\Local";
const std::string RUNDLL = "C:\\Windows\\System32\\rundll32.exe";
const std::string INSTALLED = LOCAL + "\\Velquistrane\\Quarnel\\VLQ_Quarnel.html";

struct FlowCase {
  std::string name;
  std::function<void(Fake&)> arrange;
  Strings made;    // folders the launcher tried to create, in order
  Strings writes;  // page paths written to, in order
  // nullopt means nothing may be started. Otherwise the list has the program's full path first and
  // then its arguments, which begin with the program's bare name.
  std::optional<Strings> started;  // program followed by its arguments
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class Flow : public testing::TestWithParam<FlowCase> {};

TEST_P(Flow, InstallsAndOpens) {
  const FlowCase& c = GetParam();
  Fake fake;
  // The working folder C:\Work holds no program, so the search succeeds unless a case puts one
  // there.
  fake.env = {{"LocalAppData", LOCAL}, {"PATH", "C:\\Windows\\System32"}};
  fake.dirs = {"C:\\", "C:\\Users", "C:\\Users\\lab", "C:\\Users\\lab\\AppData", LOCAL, "C:\\Temp", "C:\\Work"};
  fake.programs = {RUNDLL};
  c.arrange(fake);

  // Zero is expected in every case, also when nothing could be written or opened, so the exit code
  // tells nothing about failures. The recorded attempts below do.
  EXPECT_EQ(install(fake.platform(), PAGE), 0);

  EXPECT_EQ(fake.made, c.made);
  EXPECT_EQ(fake.writes, c.writes);
  // files has successful writes only, so this checks the content of whatever was written; which
  // paths were tried is checked through writes.
  for (const auto& [path, bytes] : fake.files) EXPECT_EQ(bytes, PAGE) << path;
  if (!c.started) {
    EXPECT_TRUE(fake.started.empty());
    return;
  }
  // Stops the test here if the count is wrong, as the lines below read the first entry.
  ASSERT_EQ(fake.started.size(), 1u);
  Strings got{fake.started[0].first};
  got.insert(got.end(), fake.started[0].second.begin(), fake.started[0].second.end());
  EXPECT_EQ(got, *c.started);
}

Strings rundll(const std::string& page) { return {RUNDLL, "rundll32", "url.dll,FileProtocolHandler", page}; }

// Built from LOCAL while the program starts. Constants in one source file are initialised from top
// to bottom, so LOCAL has to stay above it.
const Strings INSTALL_LEVELS = {LOCAL + "\\Velquistrane", LOCAL + "\\Velquistrane\\Quarnel"};
const Strings TEMP_LEVELS = {"C:\\Temp\\Velquistrane", "C:\\Temp\\Velquistrane\\Quarnel"};
const std::string TEMP_INSTALLED = "C:\\Temp\\Velquistrane\\Quarnel\\VLQ_Quarnel.html";
// Lies directly in the temp folder and is used when the write to the install folder fails.
// TEMP_INSTALLED is for a different situation, where there is no cache folder and the usual two
// levels are made under temp.
const std::string FALLBACK = "C:\\Temp\\VLQ_Quarnel.html";

// A POSIX user whose cache folder cannot be made (a file stands in its place).
const std::string H_INSTALLED = "/h/.cache/Velquistrane/Quarnel/VLQ_Quarnel.html";
const std::string POSIX_FALLBACK = OWN + "/VLQ_Quarnel.html";
// All three cache levels are tried even though the first fails. OWN comes last because the private
// folder is looked for only after the page could not be written to the cache.
const Strings BLOCKED_CACHE_LEVELS = {"/h/.cache", "/h/.cache/Velquistrane", "/h/.cache/Velquistrane/Quarnel", OWN};
void posixBlockedCache(Fake& f) {
  f.system = L;
  // Replaces the whole environment, so the Windows variables set by the test are gone. HOME leads
  // to /h/.cache, which is blocked below.
  f.env = {{"HOME", "/h"}, {"PATH", "/usr/bin"}};
  f.dirs = {"/", "/h", "/tmp"};
  f.blockedDirs = {"/h/.cache"};
  f.programs = {"/usr/bin/xdg-open"};
}
Strings xdgOpen(const std::string& page) { return {"/usr/bin/xdg-open", "xdg-open", page}; }

// The user C:\Users\NAME with an existing local application-data folder.
void useProfile(Fake& f, const std::string& name) {
  f.env["LocalAppData"] = "C:\\Users\\" + name + "\\AppData\\Local";
  // Adds every level, because makeDir and writeFile need the direct parent to exist. The old
  // profile's folders stay in dirs but nothing points to them any more.
  for (const std::string& level : dirLevels(W, f.env["LocalAppData"])) f.dirs.insert(level);
}
Strings profileLevels(const std::string& name) {
  std::string local = "C:\\Users\\" + name + "\\AppData\\Local";
  return {local + "\\Velquistrane", local + "\\Velquistrane\\Quarnel"};
}

// Only folders that do not exist are created, so InstallDirAlreadyThere expects no attempts. A
// failed makeDir does not stop the run: in BlockedInstallDirFallsBack the page is still written to
// the install path, which fails for lack of a folder, and then to the fallback. The last path
// tried is opened even if its write failed too, whereas a refused or absent opener starts nothing
// and leaves the written page in place.
INSTANTIATE_TEST_SUITE_P(
    Install, Flow,
    testing::Values(
        FlowCase{"CacheDir", [](Fake&) {}, INSTALL_LEVELS, {INSTALLED}, rundll(INSTALLED)},
        FlowCase{"InstallDirAlreadyThere", [](Fake& f) { f.dirs.insert(INSTALL_LEVELS.begin(), INSTALL_LEVELS.end()); },
                 {}, {INSTALLED}, rundll(INSTALLED)},
        FlowCase{"EmptyLocalAppDataUsesTemp", [](Fake& f) { f.env["LocalAppData"] = ""; }, TEMP_LEVELS,
                 {TEMP_INSTALLED}, rundll(TEMP_INSTALLED)},
        FlowCase{"UnsetLocalAppDataUsesTemp", [](Fake& f) { f.env.erase("LocalAppData"); }, TEMP_LEVELS,
                 {TEMP_INSTALLED}, rundll(TEMP_INSTALLED)},
        FlowCase{"BlockedInstallDirFallsBack", [](Fake& f) { f.blockedDirs = {INSTALL_LEVELS[1]}; }, INSTALL_LEVELS,
                 {INSTALLED, FALLBACK}, rundll(FALLBACK)},
        FlowCase{"FailedWriteFallsBack", [](Fake& f) { f.failedWrites = {INSTALLED}; }, INSTALL_LEVELS,
                 {INSTALLED, FALLBACK}, rundll(FALLBACK)},
        FlowCase{"FailedFallbackStillOpened", [](Fake& f) { f.failedWrites = {INSTALLED, FALLBACK}; },
                 INSTALL_LEVELS, {INSTALLED, FALLBACK}, rundll(FALLBACK)},
        FlowCase{"NoOpenerStartsNothing", [](Fake& f) { f.programs.clear(); }, INSTALL_LEVELS, {INSTALLED},
                 std::nullopt},
        FlowCase{"RefusedOpenerStartsNothing", [](Fake& f) { f.programs.insert("C:\\Work\\rundll32.exe"); },
                 INSTALL_LEVELS, {INSTALLED}, std::nullopt},
        FlowCase{"FailedStartStillExitsZero", [](Fake& f) { f.startWorks = false; }, INSTALL_LEVELS, {INSTALLED},
                 rundll(INSTALLED)},
        FlowCase{"NonAnsiProfileHandsOverShortForm",
                 [](Fake& f) {
                   useProfile(f, TANAKA);
                   // Only the opener receives the short form; the page is still written under the
                   // long path, as the writes of this case show.
                   f.shortNames[profile(TANAKA)] = shortProfile("8E8A~1");
                 },
                 profileLevels(TANAKA), {profile(TANAKA)}, rundll(shortProfile("8E8A~1"))},
        FlowCase{"NonAnsiProfileWithoutShortFormUsesUnicodeEntry",
                 [](Fake& f) { useProfile(f, TANAKA); }, profileLevels(TANAKA), {profile(TANAKA)},
                 Strings{RUNDLL, "rundll32", "shell32.dll,ShellExec_RunDLL", profile(TANAKA)}},
        FlowCase{"PosixXdgCache",
                 [](Fake& f) {
                   f.system = L;
                   f.env = {{"XDG_CACHE_HOME", "/c"}, {"PATH", "/usr/bin"}};
                   f.dirs = {"/", "/c"};
                   f.programs = {"/usr/bin/xdg-open"};
                 },
                 {"/c/Velquistrane", "/c/Velquistrane/Quarnel"}, {"/c/Velquistrane/Quarnel/VLQ_Quarnel.html"},
                 Strings{"/usr/bin/xdg-open", "xdg-open", "/c/Velquistrane/Quarnel/VLQ_Quarnel.html"}},
        FlowCase{"PosixFallbackToPrivateFolder", posixBlockedCache, BLOCKED_CACHE_LEVELS,
                 {H_INSTALLED, POSIX_FALLBACK}, xdgOpen(POSIX_FALLBACK)},
        // Another account's page at the name the fallback once had in the shared folder.
        FlowCase{"PosixPlantedPageInTmpNeverOpened",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   // No write to this path is expected at all. Any attempt at it would appear in
                   // writes and fail the case.
                   f.failedWrites = {"/tmp/VLQ_Quarnel.html"};
                 },
                 BLOCKED_CACHE_LEVELS, {H_INSTALLED, POSIX_FALLBACK}, xdgOpen(POSIX_FALLBACK)},
        FlowCase{"PosixFailedFallbackInPrivateFolderStillOpened",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   // The folder is there and passes the check, so the mkdir attempt fails
                   // harmlessly and only the write of the page goes wrong.
                   f.dirs.insert(OWN);
                   f.failedWrites = {POSIX_FALLBACK};
                 },
                 BLOCKED_CACHE_LEVELS, {H_INSTALLED, POSIX_FALLBACK}, xdgOpen(POSIX_FALLBACK)},
        FlowCase{"PosixPlantedLinkAtPrivateFolderOpensNothing",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   f.dirs.insert(OWN);
                   // With the private folder refused there is no fallback path, so the failed
                   // write to the cache is the only one and nothing is opened. The foreign and
                   // group-writable cases end the same way.
                   f.links = {OWN};
                 },
                 BLOCKED_CACHE_LEVELS, {H_INSTALLED}, std::nullopt},
        FlowCase{"PosixForeignPrivateFolderOpensNothing",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   f.dirs.insert(OWN);
                   f.foreignDirs = {OWN};
                 },
                 BLOCKED_CACHE_LEVELS, {H_INSTALLED}, std::nullopt},
        FlowCase{"PosixGroupWritablePrivateFolderOpensNothing",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   f.dirs.insert(OWN);
                   f.openDirs = {OWN};
                 },
                 BLOCKED_CACHE_LEVELS, {H_INSTALLED}, std::nullopt},
        FlowCase{"PosixRuntimeDirFallback",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   // The runtime folder comes before the one in /tmp, so OWN is missing from the
                   // folders this case expects to be tried.
                   f.env["XDG_RUNTIME_DIR"] = "/run/user/1000";
                   f.dirs.insert("/run/user/1000");
                 },
                 {"/h/.cache", "/h/.cache/Velquistrane", "/h/.cache/Velquistrane/Quarnel"},
                 {H_INSTALLED, "/run/user/1000/VLQ_Quarnel.html"}, xdgOpen("/run/user/1000/VLQ_Quarnel.html")},
        FlowCase{"PosixNoHomeInstallsInPrivateFolder",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   // Without a cache folder the private folder becomes the base of the install, so
                   // OWN is made first and the two levels inside it follow. The page ends up in
                   // the install path under OWN, and the fallback is not needed.
                   f.env.erase("HOME");
                 },
                 {OWN, OWN + "/Velquistrane", OWN + "/Velquistrane/Quarnel"},
                 {OWN + "/Velquistrane/Quarnel/VLQ_Quarnel.html"},
                 xdgOpen(OWN + "/Velquistrane/Quarnel/VLQ_Quarnel.html")},
        FlowCase{"PosixNoHomeAndNoPrivateFolderWritesNothing",
                 [](Fake& f) {
                   posixBlockedCache(f);
                   f.env.erase("HOME");
                   f.dirs.insert(OWN);
                   // OWN is expected twice because the private folder is asked for twice, once as
                   // the base of the install and once for the fallback. Both are refused, so there
                   // is no path to write to.
                   f.foreignDirs = {OWN};
                 },
                 {OWN, OWN}, {}, std::nullopt},
        FlowCase{"MacOpen",
                 [](Fake& f) {
                   f.system = M;
                   f.env = {{"HOME", "/Users/lab"}, {"PATH", "/usr/bin"}};
                   // Library/Caches has to exist here, as the case expects only the two levels
                   // below it to be made.
                   f.dirs = {"/", "/Users", "/Users/lab", "/Users/lab/Library", "/Users/lab/Library/Caches"};
                   f.programs = {"/usr/bin/open"};
                 },
                 {"/Users/lab/Library/Caches/Velquistrane", "/Users/lab/Library/Caches/Velquistrane/Quarnel"},
                 {"/Users/lab/Library/Caches/Velquistrane/Quarnel/VLQ_Quarnel.html"},
                 Strings{"/usr/bin/open", "open", "/Users/lab/Library/Caches/Velquistrane/Quarnel/VLQ_Quarnel.html"}}),
    caseName<FlowCase>);

// ---- UTF-16 edge of the Windows layer ----

TEST(Text, Utf16RoundTripKeepsEveryUnit) {
  const std::u16string samples[] = {u"", u"C:\\Users\\lab", u"C:\\Users\\Zoë Ünal\\AppData",
                                    u"\u5B66\u751F\\\U0001F9EA", std::u16string{u'a', 0xD800, u'b'},
                                    std::u16string{0xDC00}, std::u16string{0xDBFF}};
  for (const std::u16string& sample : samples) {
    // Names the failing sample in the output, as the loop checks them all with one line.
    SCOPED_TRACE(testing::PrintToString(fromUtf16(sample)));
    EXPECT_EQ(toUtf16(fromUtf16(sample)), sample);
  }
  // The round trip alone would also pass if each half of a pair were encoded on its own. This pins
  // the bytes: a pair becomes one four-byte sequence.
  EXPECT_EQ(fromUtf16(u"Zo\u00EB \U0001F9EA"), "Zo\xC3\xAB \xF0\x9F\xA7\xAA");
}

}  // namespace
}  // namespace quarnel

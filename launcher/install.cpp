#include "install.hpp"

#include <algorithm>

namespace quarnel {
namespace {

bool windowsStyle(System system) { return system == System::windows; }
char separator(System system) { return windowsStyle(system) ? '\\' : '/'; }
bool isSeparator(System system, char c) { return c == '/' || (windowsStyle(system) && c == '\\'); }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::vector<std::string> split(std::string_view text, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(by, from);
    parts.emplace_back(text.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// Length of the root of a path: "C:\", "C:", "\\server\share\", "\" or "/".
std::size_t rootLength(System system, std::string_view path) {
  if (!windowsStyle(system)) return !path.empty() && path[0] == '/' ? 1 : 0;
  auto sep = [&](std::size_t i) { return i < path.size() && isSeparator(system, path[i]); };
  if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') return sep(2) ? 3 : 2;
  if (sep(0) && sep(1)) {  // UNC: \\server\share
    std::size_t i = 2;
    for (int field = 0; field < 2; ++field) {
      while (i < path.size() && !sep(i)) ++i;
      if (sep(i)) ++i;
    }
    return i;
  }
  return sep(0) ? 1 : 0;
}

}  // namespace

bool isAbsolute(System system, std::string_view path) {
  if (!windowsStyle(system)) return !path.empty() && path[0] == '/';
  auto sep = [&](std::size_t i) { return i < path.size() && isSeparator(system, path[i]); };
  // "C:x" and "\x" depend on the current drive or folder: not absolute.
  if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') return sep(2);
  return sep(0) && sep(1) && path.size() > 2 && !sep(2);  // \\server\share
}

std::string normalise(System system, std::string_view path) {
  const char sep = separator(system);
  std::size_t rootLen = rootLength(system, path);
  std::string root(path.substr(0, rootLen));
  for (char& c : root)
    if (isSeparator(system, c)) c = sep;
  if (!windowsStyle(system)) root = root.empty() ? "" : "/";
  bool rooted = !root.empty() && root.back() == sep;

  std::vector<std::string_view> kept;
  std::string_view rest = path.substr(rootLen);
  std::size_t from = 0;
  while (from <= rest.size()) {
    std::size_t to = from;
    while (to < rest.size() && !isSeparator(system, rest[to])) ++to;
    std::string_view part = rest.substr(from, to - from);
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..") kept.pop_back();
      else if (!rooted) kept.push_back(part);
    } else if (!part.empty() && part != ".") {
      kept.push_back(part);
    }
    from = to + 1;
  }

  std::string out = root;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += sep;
    out += kept[i];
  }
  return out;
}

std::string joinPath(System system, std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) {
    if (part.empty()) continue;  // an empty part must not turn the rest into a rooted path
    if (!joined.empty()) joined += separator(system);
    joined += part;
  }
  return normalise(system, joined);
}

std::vector<std::string> dirLevels(System system, std::string_view path) {
  std::string full = normalise(system, path);
  std::size_t root = rootLength(system, full);
  std::vector<std::string> levels;
  for (std::size_t i = root; i <= full.size(); ++i)
    if (i == full.size() || full[i] == separator(system))
      if (i > root) levels.push_back(full.substr(0, i));
  return levels;
}

bool samePath(System system, std::string_view a, std::string_view b) {
  std::string x = normalise(system, a), y = normalise(system, b);
  if (!windowsStyle(system)) return x == y;
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) { return lower(p) == lower(q); });
}

std::string trimTempDir(std::string path) {
  bool driveRoot = path.size() == 3 && path[1] == ':';
  if (!path.empty() && path.back() == '\\' && !driveRoot) path.pop_back();
  return path;
}

std::string posixTempDir(const Env& env) {
  std::optional<std::string> tmp = env("TMPDIR");
  return tmp && isAbsolute(System::linux, *tmp) ? *tmp : "/tmp";
}

std::optional<std::string> findPrivateDir(const PrivateDirSearch& search) {
  std::optional<std::string> runtime = search.env("XDG_RUNTIME_DIR");
  if (runtime && isAbsolute(System::linux, *runtime) && search.isPrivateDir(*runtime)) return runtime;
  // In the shared temp folder another account may have put anything at that
  // name first: a link, its own folder, an open one. Only a folder that
  // passes the check after the attempt to make it is used.
  std::string own = joinPath(System::linux, {posixTempDir(search.env), "quarnel-" + search.userId});
  search.makePrivateDir(own);
  if (search.isPrivateDir(own)) return own;
  return std::nullopt;
}

std::optional<std::string> userCacheDir(System system, const Env& env) {
  if (windowsStyle(system)) {
    std::optional<std::string> local = env("LocalAppData");
    if (!local || local->empty()) return std::nullopt;
    return local;
  }
  std::optional<std::string> xdg = env("XDG_CACHE_HOME");
  if (xdg && isAbsolute(system, *xdg)) return xdg;
  std::optional<std::string> home = env("HOME");
  if (!home || !isAbsolute(system, *home)) return std::nullopt;
  return system == System::macos ? joinPath(system, {*home, "Library", "Caches"})
                                  : joinPath(system, {*home, ".cache"});
}

std::string quoteArg(std::string_view arg) {
  if (arg.empty()) return "\"\"";
  bool blank = arg.find_first_of(" \t") != std::string_view::npos;
  bool special = arg.find_first_of("\"\\") != std::string_view::npos;
  if (!blank && !special) return std::string(arg);
  std::string out;
  if (blank) out += '"';
  std::size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    // Backslashes directly before a quote are doubled, and the quote escaped.
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    out += c;
    slashes = 0;
  }
  // Trailing backslashes are doubled only when a closing quote follows them.
  out.append(blank ? slashes * 2 : slashes, '\\');
  if (blank) out += '"';
  return out;
}

std::string commandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += ' ';
    line += quoteArg(arg);
  }
  return line;
}

namespace {

std::vector<std::string> programExtensions(const Platform& platform) {
  if (!windowsStyle(platform.system)) return {""};
  std::vector<std::string> exts;
  for (std::string& ext : split(platform.env("PATHEXT").value_or(""), ';'))
    if (!ext.empty()) exts.push_back(std::move(ext));
  if (exts.empty()) exts = {".com", ".exe", ".bat", ".cmd"};
  return exts;
}

std::optional<std::string> findIn(const Platform& platform, std::string_view dir, std::string_view name,
                                  const std::vector<std::string>& exts) {
  for (const std::string& ext : exts) {
    std::string candidate = joinPath(platform.system, {dir, std::string(name) + ext});
    if (platform.isProgram(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findProgram(const Platform& platform, std::string_view name) {
  const System system = platform.system;
  const std::vector<std::string> exts = programExtensions(platform);
  std::optional<std::string> found;
  for (const std::string& dir : split(platform.env("PATH").value_or(""), windowsStyle(system) ? ';' : ':')) {
    if (!isAbsolute(system, dir)) continue;  // relative entries would depend on the working folder
    if ((found = findIn(platform, dir, name, exts))) break;
  }
  if (!found || !windowsStyle(system) || platform.env("NoDefaultCurrentDirectoryInExePath")) return found;
  // Windows would also look in the working folder first: a different program
  // of that name there means the choice is not ours to make, so refuse.
  std::optional<std::string> local = findIn(platform, platform.workingDir(), name, exts);
  if (local && !samePath(system, *local, *found)) return std::nullopt;
  return found;
}

std::vector<std::string> openerArgs(System system, const std::string& pagePath, std::string_view windowsEntry) {
  switch (system) {
    case System::windows: return {"rundll32", std::string(windowsEntry), pagePath};
    case System::macos: return {"open", pagePath};
    case System::linux: break;
  }
  return {"xdg-open", pagePath};
}

bool ansiSafe(const Platform& platform, const std::string& path) {
  std::optional<std::size_t> size = platform.ansiSize(path);
  return size && *size < maxPath;
}

HandOff chooseHandOff(const Platform& platform, const std::string& pagePath) {
  if (ansiSafe(platform, pagePath)) return {fileProtocolHandler, pagePath};
  // rundll32 hands url.dll an ANSI copy of its command line: a character
  // outside the code page arrives replaced and the file is not found. The
  // short form names the same file, usually in plain ASCII.
  std::optional<std::string> shortForm = platform.shortPath(pagePath);
  if (shortForm && ansiSafe(platform, *shortForm)) return {fileProtocolHandler, *shortForm};
  // No form survives (short names can be off on a volume): shell32's entry
  // reads the command line as Unicode and opens the file with its handler.
  return {shellExecRunDll, pagePath};
}

std::vector<std::string> handOffArgs(const Platform& platform, const std::string& pagePath) {
  if (platform.system != System::windows) return openerArgs(platform.system, pagePath);
  HandOff handOff = chooseHandOff(platform, pagePath);
  return openerArgs(platform.system, handOff.path, handOff.entry);
}

bool makeDirs(const Platform& platform, const std::string& path) {
  for (const std::string& level : dirLevels(platform.system, path))
    if (!platform.isDir(level)) platform.makeDir(level);
  return platform.isDir(path);
}

int install(const Platform& platform, std::string_view page) {
  const System system = platform.system;
  std::optional<std::string> base = userCacheDir(system, platform.env);
  if (!base) base = platform.privateDir();
  std::optional<std::string> pagePath;
  if (base) {
    std::string dir = joinPath(system, {*base, makerFolder, productFolder});
    makeDirs(platform, dir);
    pagePath = joinPath(system, {dir, pageFileName});
    if (!platform.writeFile(*pagePath, page)) pagePath.reset();
  }
  if (!pagePath) {
    std::optional<std::string> fallbackDir = platform.privateDir();
    if (!fallbackDir) return 0;  // a page anywhere else could be another account's: nothing is opened
    pagePath = joinPath(system, {*fallbackDir, pageFileName});
    // Used whatever the outcome: any file standing there is the user's own.
    platform.writeFile(*pagePath, page);
  }
  std::vector<std::string> args = handOffArgs(platform, *pagePath);
  if (std::optional<std::string> program = findProgram(platform, args.front())) platform.start(*program, args);
  return 0;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t len = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    char32_t cp = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    ok = ok && cp <= 0x10FFFF;
    if (!ok) {  // a stray byte becomes U+FFFD; the input never holds one
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
    i += len;
  }
  return out;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    // Unpaired surrogates are written like any other code point (WTF-8).
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | cp >> 6);
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | cp >> 12);
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | cp >> 18);
      out += char(0x80 | (cp >> 12 & 0x3F));
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace quarnel

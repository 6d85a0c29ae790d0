// Win32 side of the launcher. Texts cross into the portable logic as WTF-8
// and come back as UTF-16 here, at the edge.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform.hpp"

namespace quarnel {
namespace {

std::wstring wide(std::string_view text) {
  std::u16string units = toUtf16(text);
  return std::wstring(units.begin(), units.end());
}

std::string narrow(std::wstring_view text) { return fromUtf16(std::u16string(text.begin(), text.end())); }

// Owns one kernel handle and closes it exactly once.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(); }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid()) return false;
    bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// A process/thread attribute list with room for one attribute.
class AttributeList {
 public:
  AttributeList() {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    ready_ = size > 0 && InitializeProcThreadAttributeList(list_, 1, 0, &size);
  }
  AttributeList(const AttributeList&) = delete;
  AttributeList& operator=(const AttributeList&) = delete;
  ~AttributeList() {
    if (ready_) DeleteProcThreadAttributeList(list_);
  }
  LPPROC_THREAD_ATTRIBUTE_LIST get() const { return ready_ ? list_ : nullptr; }

 private:
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool ready_ = false;
};

// Calls a "fill this buffer" API, growing the buffer to the length it asks for.
// The API returns the text length on success, or the needed size (with the
// terminating null) when the buffer is too small, or 0 on failure.
template <typename Fill>
std::optional<std::wstring> grownText(DWORD initial, Fill fill) {
  std::wstring buffer(initial, L'\0');
  for (;;) {
    DWORD length = fill(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length);
  }
}

std::optional<std::string> readEnv(const std::string& name) {
  std::wstring key = wide(name);
  bool missing = false;
  std::optional<std::wstring> value = grownText(256, [&](DWORD size, wchar_t* data) {
    SetLastError(ERROR_SUCCESS);
    DWORD length = GetEnvironmentVariableW(key.c_str(), data, size);
    missing = length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND;
    return length;
  });
  if (missing) return std::nullopt;
  return value ? narrow(*value) : std::string();  // defined but empty
}

std::string tempDir() {
  // GetTempPath2W exists from Windows 11 on; older systems only have GetTempPathW.
  using TempPathFn = DWORD(WINAPI*)(DWORD, LPWSTR);
  TempPathFn query = GetTempPathW;
  if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll"))
    if (FARPROC found = GetProcAddress(kernel, "GetTempPath2W"))
      query = reinterpret_cast<TempPathFn>(reinterpret_cast<void*>(found));
  return trimTempDir(narrow(grownText(MAX_PATH, query).value_or(L"")));
}

// The temp folder Windows gives each user is that user's own.
std::optional<std::string> privateDir() { return tempDir(); }

std::string workingDir() {
  return narrow(grownText(MAX_PATH, [](DWORD size, wchar_t* data) { return GetCurrentDirectoryW(size, data); })
                    .value_or(L""));
}

DWORD attributes(const std::string& path) { return GetFileAttributesW(wide(path).c_str()); }

bool isDir(const std::string& path) {
  DWORD attrs = attributes(path);
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool isProgram(const std::string& path) {
  DWORD attrs = attributes(path);
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool makeDir(const std::string& path) {
  return CreateDirectoryW(wide(path).c_str(), nullptr) || (GetLastError() == ERROR_ALREADY_EXISTS && isDir(path));
}

bool writeFile(const std::string& path, std::string_view bytes) {
  // CREATE_ALWAYS creates a missing file and cuts an existing one to zero length;
  // a read-only file or a folder in the way makes it fail.
  Handle file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  bool written = true;
  while (written && !bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD done = 0;
    written = WriteFile(file.get(), bytes.data(), chunk, &done, nullptr) && done > 0;
    bytes.remove_prefix(written ? done : 0);
  }
  bool closed = file.close();
  return written && closed;
}

// rundll32 converts its command line to the ANSI code page for entries such
// as url.dll's: the text passes when no character is dropped, replaced by the
// default character or by a look-alike ("best fit"), and it converts back to
// exactly the same units.
std::optional<std::size_t> ansiSize(const std::string& text) {
  std::wstring units = wide(text);
  if (units.empty()) return 0;
  // A UTF-8 code page takes neither the best-fit flag nor the used-default flag.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  auto toAnsi = [&](char* out, int size) {
    return WideCharToMultiByte(CP_ACP, flags, units.data(), int(units.size()), out, size, nullptr,
                               utf8 ? nullptr : &usedDefault);
  };
  int size = toAnsi(nullptr, 0);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string ansi(std::size_t(size), '\0');
  if (toAnsi(ansi.data(), size) != size || usedDefault) return std::nullopt;
  int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring roundTrip(std::size_t(back > 0 ? back : 0), L'\0');
  if (back <= 0 || MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, roundTrip.data(), back) != back ||
      roundTrip != units)
    return std::nullopt;
  return std::size_t(size);
}

std::optional<std::string> shortPath(const std::string& path) {
  std::wstring longPath = wide(path);
  std::optional<std::wstring> shortForm = grownText(MAX_PATH, [&](DWORD size, wchar_t* data) {
    return GetShortPathNameW(longPath.c_str(), data, size);
  });
  if (!shortForm) return std::nullopt;
  return narrow(*shortForm);
}

HANDLE openNul(DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

bool start(const std::string& program, const std::vector<std::string>& args) {
  Handle input(openNul(GENERIC_READ)), output(openNul(GENERIC_WRITE)), error(openNul(GENERIC_WRITE));
  if (!input.valid() || !output.valid() || !error.valid()) return false;
  // Only these three handles reach the child, whatever else is inheritable.
  HANDLE inherited[] = {input.get(), output.get(), error.get()};
  AttributeList attributes;
  if (!attributes.get() || !UpdateProcThreadAttribute(attributes.get(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                      inherited, sizeof inherited, nullptr, nullptr))
    return false;

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = input.get();
  startup.StartupInfo.hStdOutput = output.get();
  startup.StartupInfo.hStdError = error.get();
  startup.lpAttributeList = attributes.get();

  std::wstring line = wide(commandLine(args));  // CreateProcessW may write into it
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(wide(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                      &startup.StartupInfo, &child))
    return false;
  Handle process(child.hProcess), thread(child.hThread);  // closed at once: the child is not waited for
  return true;
}

}  // namespace

Platform systemPlatform() {
  return {System::windows, readEnv, privateDir, workingDir, isDir, isProgram, makeDir, writeFile, start, ansiSize,
          shortPath};
}

}  // namespace quarnel

// Stands in for rundll32 under Wine: appends how it was started to
// rundll32.log beside itself: its own path, the command line, the start-up
// flags and show state, and what its standard handles are.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// "nul" for the null device: a character device that is not a console.
std::string describe(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return "none";
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return "console";
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR: return "nul";
    case FILE_TYPE_DISK: return "file";
    case FILE_TYPE_PIPE: return "pipe";
    default: return "unknown";
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);

  std::string record = "module=" + utf8(self) + "\ncmdline=" + utf8(GetCommandLineW()) +
                       "\nflags=" + std::to_string(startup.dwFlags) +
                       "\nshow=" + std::to_string(startup.wShowWindow) +
                       "\nstreams=" + describe(STD_INPUT_HANDLE) + " " + describe(STD_OUTPUT_HANDLE) + " " +
                       describe(STD_ERROR_HANDLE) + "\n";

  std::wstring log = self.substr(0, self.find_last_of(L'\\') + 1) + L"rundll32.log";
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD done = 0;
  WriteFile(file, record.data(), DWORD(record.size()), &done, nullptr);
  CloseHandle(file);
  return 0;
}

// Quarnel launcher: writes the embedded page into a per-user folder, hands it
// to the default browser and ends at once. Silent, and always exit status 0.
#include <string_view>

#include "install.hpp"
#include "page.hpp"
#include "platform.hpp"

namespace {

int run() noexcept {
  try {
    std::string_view page(reinterpret_cast<const char*>(quarnel::pageBytes), quarnel::pageSize);
    quarnel::install(quarnel::systemPlatform(), page);
  } catch (...) {
    // Nothing is reported: the learner sees the page open, or nothing.
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return run(); }
#else
int main() { return run(); }
#endif

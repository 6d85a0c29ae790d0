// The operating system's side of the launcher: one implementation per system.
#pragma once

#include "install.hpp"

namespace quarnel {

// The platform the launcher runs on, with every operation bound to the OS.
Platform systemPlatform();

}  // namespace quarnel

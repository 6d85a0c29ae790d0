// The page document, embedded byte for byte when the launcher is built.
#pragma once

#include <cstddef>

namespace quarnel {

extern const unsigned char pageBytes[];
extern const std::size_t pageSize;

}  // namespace quarnel

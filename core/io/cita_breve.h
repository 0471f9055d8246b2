#pragma once
// A piece of outside input quoted in a message: short enough that a 20 MB
// token or line cannot flood a terminal or a dialog, long enough to find it.

#include <cstddef>
#include <string>

namespace brumiax {

constexpr std::size_t kLargoCita = 60;

// The text whole when it has at most kLargoCita bytes; otherwise its first
// characters up to that many bytes, "..." and the length of the whole.
std::string citaBreve(const std::string& texto);

}  // namespace brumiax

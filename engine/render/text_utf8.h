#pragma once
#include <string>
#include <string_view>

namespace engine {

// Copies valid UTF-8 and replaces each byte of an invalid sequence (and NUL) with '?'.
void appendSanitizedUtf8(std::string& out, std::string_view in);

}  // namespace engine

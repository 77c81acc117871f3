#include "engine/render/text_utf8.h"

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at the start of s, or 0 if invalid
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
size_t validSequenceLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
    else if (b0 == 0xE0) { len = 3; lo = 0xA0; }
    else if (b0 == 0xED) { len = 3; hi = 0x9F; }
    else if (b0 >= 0xE1 && b0 <= 0xEF) len = 3;
    else if (b0 == 0xF0) { len = 4; lo = 0x90; }
    else if (b0 == 0xF4) { len = 4; hi = 0x8F; }
    else if (b0 >= 0xF1 && b0 <= 0xF3) len = 4;
    else return 0;
    if (s.size() < len || byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < len; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return len;
}

}  // namespace

void appendSanitizedUtf8(std::string& out, std::string_view in) {
    while (!in.empty()) {
        const size_t len = validSequenceLength(in);
        if (len == 0 || in[0] == '\0') {
            out.push_back('?');
            in.remove_prefix(1);
        } else {
            out.append(in.substr(0, len));
            in.remove_prefix(len);
        }
    }
}

}  // namespace engine

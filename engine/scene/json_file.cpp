/*
 * Reads JSON within limits and reports failures as JsonFileError, with line and column where the
 * text itself is at fault. readJsonFile loads a regular file into memory and passes it to
 * parseJsonText, which checks size, then nesting, and only then lets nlohmann::json parse. Offsets
 * found by the nesting scan or the parser become positions through positionOf. jsonPreview stands
 * apart: it describes an already parsed value for use in messages.
 */
#include "engine/scene/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {
namespace {

std::string at(const std::string& text, std::size_t offset) {
  const TextPosition p = positionOf(text, offset);
  return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Offset of the first bracket that opens level maxDepth + 1, if any. Strings and
// comments are skipped, so brackets inside them do not count; anything else that
// is not valid JSON is left to the parser.
std::optional<std::size_t> tooDeepAt(const std::string& text, int maxDepth, bool comments) {
  int depth = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      // A backslash skips the character after it, so the escaped quote in "a\"[" does not end the
      // string and the bracket stays uncounted.
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (comments && c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (comments && c == '/' && i + 1 < n && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 1;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns offset 2, the third bracket.
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The library names an out-of-range number ("number overflow parsing '1e400'")
// but not where it is: find the token to give its line.
std::string numberProblem(const std::string& text, const std::string& what) {
  const auto open = what.find('\'');
  const auto close = open == std::string::npos ? std::string::npos : what.find('\'', open + 1);
  // Without a quoted token there is nothing to locate, so the library's text is passed on as it
  // is.
  if (close == std::string::npos) return what;
  const std::string token = what.substr(open + 1, close - open - 1);
  const std::size_t where = text.find(token);
  // Only the displayed number is shortened; the search above needs the full token.
  const std::string shown = token.size() > 40 ? token.substr(0, 40) + "..." : token;
  const std::string message = "number " + shown + " is out of range";
  return where == std::string::npos ? message : at(text, where) + ": " + message;
}

}  // namespace

TextPosition positionOf(const std::string& text, std::size_t offset) {
  TextPosition p;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// Size and depth are checked before parsing, so a value nested beyond the limit is never built.
// The parse_error handler must come before the one for its base class, which would otherwise take
// syntax errors too and lose their byte position.
nlohmann::json parseJsonText(const std::string& text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw JsonFileError("larger than " + std::to_string(limits.maxBytes) + " bytes");
  if (auto deep = tooDeepAt(text, limits.maxDepth, limits.allowComments))
    throw JsonFileError(at(text, *deep) + ": nested deeper than " + std::to_string(limits.maxDepth) + " levels");
  try {
    return nlohmann::json::parse(text, nullptr, true, limits.allowComments);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is 1-based: the position just after the last character read.
    std::string what = e.what();
    // Keep the library's explanation, without its own prefix and position.
    if (auto s = what.find("syntax error"); s != std::string::npos) what = what.substr(s);
    else if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
    throw JsonFileError(at(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what);
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
    throw JsonFileError(numberProblem(text, what));
  }
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
  // Non-blocking open: a FIFO planted under the name must not hang the reader.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw JsonFileError("cannot read " + file.string() + ": " + std::strerror(errno));
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the answer concerns the very file that
  // will be read, even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) throw JsonFileError("cannot read " + file.string() + ": " + std::strerror(errno));
  // A directory or a FIFO can be opened successfully, so it has to be turned away here, before the
  // first read.
  if (!S_ISREG(info.st_mode)) throw JsonFileError(file.string() + " is not a regular file");
  // Rejects a large file without reading it. The size can still change afterwards, so the loop
  // below checks again as the text grows.
  if (static_cast<std::size_t>(info.st_size) > limits.maxBytes)
    throw JsonFileError(file.string() + " is larger than " + std::to_string(limits.maxBytes) + " bytes");
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; this is not a failure, so try
      // again.
      if (errno == EINTR) continue;
      throw JsonFileError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > limits.maxBytes)
      throw JsonFileError(file.string() + " is larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  return parseJsonText(text, limits);
}

std::string jsonPreview(const nlohmann::json& value, std::size_t maxChars) {
  auto cut = [&](std::string s) { return s.size() > maxChars ? s.substr(0, maxChars) + "..." : s; };
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Copies at most one character more than can be shown, so a huge string is not escaped in
    // full. The cut may split a UTF-8 sequence, on which dump() would throw by default; the
    // replace handler substitutes the broken bytes instead.
    return cut(nlohmann::json(s.substr(0, maxChars + 1)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  if (value.is_primitive()) return cut(value.dump());
  const char* kind = value.is_array() ? "an array of " : "an object of ";
  const std::string sized = kind + std::to_string(value.size()) + (value.is_array() ? " items" : " keys");
  if (value.empty()) return value.is_array() ? "[]" : "{}";
  // Twelve numbers give "an array of 12 items". Up to eight entries are printed, provided that
  // none is a container or a string longer than maxChars; this bounds the work before dump() runs.
  if (value.size() > 8) return sized;
  for (const auto& item : value)
    if (!item.is_primitive() || (item.is_string() && item.get_ref<const std::string&>().size() > maxChars)) return sized;
  return cut(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine

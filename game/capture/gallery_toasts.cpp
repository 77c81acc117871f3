/*
 * Builds the toast texts for a saved or failed picture. Both go through toastWithDetail, which
 * puts a shortened folder or reason under the message; lengths are counted in UTF-8 code points,
 * not bytes.
 */
#include "game/capture/gallery_toasts.h"

#include <vector>

namespace game {
namespace {

constexpr std::string_view kEllipsis = "...";

// UTF-8 continuation bytes have the top bits 10: in the pair C3 A9, A9 & C0 is 80, so only C3
// starts a character.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets where each code point starts, and the end.
std::vector<std::size_t> codePointStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!continuationByte(text[i])) starts.push_back(i);
  // The extra end offset makes the character count starts.size() - 1, which is 0 for empty text.
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string middleShortened(std::string_view text, std::size_t maxChars) {
  const std::vector<std::size_t> starts = codePointStarts(text);
  const std::size_t chars = starts.size() - 1;
  if (chars <= maxChars) return std::string(text);
  // No room for any text beside the dots, so the dots themselves are cut: a limit of 2 gives "..".
  if (maxChars <= kEllipsis.size()) return std::string(kEllipsis.substr(0, maxChars));
  const std::size_t kept = maxChars - kEllipsis.size();
  // An odd remainder goes to the end: a limit of 10 keeps 7 characters, 3 in front and 4 behind,
  // so "abcdefghijklmnop" becomes "abc...mnop".
  const std::size_t head = kept / 2, tail = kept - head;
  std::string out(text.substr(0, starts[head]));
  out += kEllipsis;
  out += text.substr(starts[chars - tail]);
  return out;
}

std::string toastWithDetail(std::string_view message, std::string_view detail) {
  std::string out(message);
  if (!detail.empty()) out += "\n" + middleShortened(detail, engine::kToastLineChars);
  return out;
}

std::string savedToGalleryToast(const std::filesystem::path& savedFile) {
  return toastWithDetail(kSavedToGallery, savedFile.parent_path().string());
}

std::string notSavedToGalleryToast(std::string_view reason) { return toastWithDetail(kNotSavedToGallery, reason); }

}  // namespace game

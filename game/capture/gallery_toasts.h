#pragma once
// What the player is told after a capture. The first line is the message;
// a second line names the folder (or the reason of a failure), shortened in its
// middle so that both of its ends stay readable on a toast.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ui/toast_overlay.h"

namespace game {

inline constexpr const char* kSavedToGallery = "Image Save To Gallery";
inline constexpr const char* kNotSavedToGallery = "The picture could not be saved to the gallery";

// `text` of at most `maxChars` characters (UTF-8 code points): the start and the end
// kept, "..." between them. Never splits a character.
std::string middleShortened(std::string_view text, std::size_t maxChars);

// The message, and the detail shortened to one toast line on a second line when
// there is one.
std::string toastWithDetail(std::string_view message, std::string_view detail);
std::string savedToGalleryToast(const std::filesystem::path& savedFile);
std::string notSavedToGalleryToast(std::string_view reason);

}  // namespace game

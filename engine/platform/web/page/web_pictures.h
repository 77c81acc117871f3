#pragma once
// Pictures on the page: the gallery keeps a picture in the data folder's
// "Pictures" (as a headless run does) and hands it to the browser as a PNG
// download; sharing uses the browser's share sheet where it has one (a secure
// page on a phone) and downloads the picture elsewhere. Links open in a new tab.
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/screen_capture.h"

namespace engine {

void useWebPictures(Runtime& rt, ScreenCapture& capture);
// Opens `url` in a new tab; false when the browser blocked it.
bool openInNewTab(const std::string& url);

}  // namespace engine

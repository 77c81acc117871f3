/*
 * Fits the canvas into an output with one uniform scale and derives the scene-to-pixel transform
 * from that placement.
 */
#include "engine/render/canvas_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace engine {

CanvasFit CanvasFit::forOutput(int outWidth, int outHeight) {
    CanvasFit fit;
    // The smaller ratio wins: a 1920x1080 output gives scale 0.5625, width 607.5 and left 656.
    fit.scale = std::min(static_cast<float>(outWidth) / kCanvasWidth, static_cast<float>(outHeight) / kCanvasHeight);
    fit.width = kCanvasWidth * fit.scale;
    fit.height = kCanvasHeight * fit.scale;
    fit.left = std::round((static_cast<float>(outWidth) - fit.width) * 0.5f);
    fit.top = std::round((static_cast<float>(outHeight) - fit.height) * 0.5f);
    return fit;
}

Affine2 CanvasFit::sceneToPixels() const {
    return {scale, 0, 0, -scale, left + width * 0.5f, top + height * 0.5f};
}

}  // namespace engine

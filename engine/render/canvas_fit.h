#pragma once

#include "engine/render/affine2.h"

namespace engine {

// Where the 1080x1920 canvas lands in an output of another size: scaled to fit,
// centred, with bars on the two long sides. Offsets are whole pixels so the
// bars have crisp edges.
struct CanvasFit {
    float scale = 1;
    float left = 0, top = 0;           // canvas top-left corner in output pixels
    float width = 0, height = 0;       // canvas size in output pixels

    static CanvasFit forOutput(int outWidth, int outHeight);
    // Scene space (centre origin, y up) to output pixels (top-left origin, y down).
    Affine2 sceneToPixels() const;
};

}  // namespace engine

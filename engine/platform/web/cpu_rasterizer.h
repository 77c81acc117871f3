#pragma once
// Draws FrameGeometry's triangles into RGBA pixels on the CPU: the browser
// build's screen pictures (and headless frames under Node). Opaque black bars,
// the list's clear colour (alpha included) on the canvas, every triangle clipped to the canvas,
// textures sampled bilinearly (clamped at the edges) and tinted by the vertex
// colour, blended over. No edge antialiasing: the GPU draws the same triangles.
#include "engine/platform/web/frame_geometry.h"

namespace engine {

// Straight-alpha RGBA of the output's size: opaque but where the clear colour and
// what is drawn over it are see-through.
Image rasterizeFrame(const FrameGeometry& geometry, TextureSource& textures, Rgba8 clear, int width, int height);

}  // namespace engine

#pragma once

#include "engine/render/Bitmap.h"

namespace engine {

// Small textures drawn in code, so the engine ships without image files.

// A white dot whose alpha falls off smoothly from the centre: glows, soft particles.
Bitmap MakeSoftDotImage(int size);

// A grey-scale strip meant to scroll along u: bright streaks of varying length on a mid-grey
// base; wraps seamlessly in both directions. Its alpha is a pattern along u: with `stretches`
// above 0 the strip is opaque along that many stretches, each `litShare` of its period, and clear
// between them (dashes, dots); with none it is opaque throughout.
Bitmap MakeFlowImage(int width, int height, int stretches = 0, float litShare = 1.0f);

// A white ring broken into `dashes` arcs on a clear background, so that a turning ring shows it
// turns; `thickness` is a fraction of the radius.
Bitmap MakeDashedRingImage(int size, int dashes, float thickness);

// A white square frame along the image's edge broken into dashes, `dashes` a side with one on
// every corner, on a clear background; `thickness` is the band's, a fraction of the half width.
Bitmap MakeDashedSquareImage(int size, int dashes, float thickness);

// A white arc round most of a circle ending in an arrow head, on a clear background: which way
// something turns (mirrored, the other way); `thickness` is the shaft's, a fraction of the radius.
Bitmap MakeTurnArrowImage(int size, float thickness);

} // namespace engine

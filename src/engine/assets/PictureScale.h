#pragma once
// Bundle pictures (atlas pages and large pictures) are packed at twice the canvas's size, for windows that
// show two window pixels per canvas pixel. A window that shows at most one gets them decoded at half that
// size, each pixel the average of four (what drawing the full picture at half size samples anyway), in a
// quarter of the memory. The engine chooses when the window opens or changes size; the game, for the first
// screen's pictures decoded while the window opens.

#include <string>

#include "engine/core/SharedBytes.h"
#include "engine/render/Texture.h"

namespace chalk {

// 1: as packed; 2: half the width and height.
int PictureShrink();
// Sets it; true when it changed (pictures loaded before should then load again).
bool SetPictureShrink(int shrink);
// The shrink for a window drawing `drawable_height` pixels over a canvas `canvas_height` pixels high.
int PictureShrinkFor(float drawable_height, float canvas_height);
// The same for a window of that size not made yet (one window pixel per drawn pixel).
int PictureShrinkForWindow(int width, int height);
// A PNG decoded as Assets::DecodePng does, `shrink` times smaller each way (1 or 2; odd edges average what
// they have).
TexturePtr DecodePngShrunk(const SharedBytes& bytes, const std::string& name, int shrink);

}  // namespace chalk

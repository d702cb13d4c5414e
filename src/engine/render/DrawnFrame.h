#pragma once
// The number of the frame the canvas is drawing, which graphics write into the textures they draw from (and
// sources into those they load), so pictures nobody has drawn for a while can be told apart.

#include <cstdint>

namespace chalk {

int64_t DrawnFrame();
void SetDrawnFrame(int64_t frame);

}  // namespace chalk

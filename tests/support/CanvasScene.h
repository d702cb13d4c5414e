#pragma once
// A scene with a canvas of the reference size over a device that draws nothing: what tests of nodes on a
// canvas stand on.

#include "engine/canvas/Canvas.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"

namespace chalk::test {

struct CanvasScene {
  Scene scene;
  NullRenderDevice device{{1136, 640}};
  Canvas canvas{scene, device};
};

}  // namespace chalk::test

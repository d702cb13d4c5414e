#pragma once
// The developer overlay on the SDL renderer: Dear ImGui fed from the engine's raw events and drawn with
// SDL_RenderGeometryRaw after the canvas.

#include <memory>

#include "engine/app/DevOverlay.h"

namespace chalk {

class Scene;
class SdlRenderDevice;

std::unique_ptr<DevOverlay> MakeSdlDevOverlay(Scene& scene, SdlRenderDevice& device);

}  // namespace chalk

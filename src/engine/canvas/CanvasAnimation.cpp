// What clips can animate on the canvas: an image's sprite and colour, any graphic's alpha, a group's alpha.
#include "engine/animation/AnimProperties.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"

namespace chalk {
namespace {
const bool kRegistered = [] {
  AnimProperties::Register("sprite", [](Node& node, const std::string& sprite) {
    if (auto* image = node.GetComponent<Image>()) image->SetSprite(sprite);
  });
  AnimProperties::Register("color", [](Node& node, const Color& color) {
    if (auto* graphic = node.GetComponent<Graphic>()) graphic->SetColor(color);
  });
  AnimProperties::Register("alpha", [](Node& node, float alpha) {
    if (auto* group = node.GetComponent<CanvasGroup>())
      group->SetAlpha(alpha);
    else if (auto* graphic = node.GetComponent<Graphic>())
      graphic->SetAlpha(alpha);
  });
  AnimProperties::Register("fill", [](Node& node, float amount) {
    if (auto* image = node.GetComponent<Image>()) image->SetFillAmount(amount);
  });
  return true;
}();
}  // namespace
}  // namespace chalk

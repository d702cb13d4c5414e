#pragma once
// A sprite on the canvas: plain, nine-slice, tiled, or filled as a bar or a radial dial; with native size,
// aspect keeping and the grey material (for what cannot be used now). Without a sprite it is a flat colour.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"

namespace chalk {

CHALK_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
CHALK_ENUM(FillMethod, Horizontal, Vertical, Radial360);

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // bar: 0 left/bottom, 1 right/top; dial: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool native = false;  // take the sprite's size
  bool grey = false;
  float sliceScale = 1;
  FIELDS_WITH_BASE(Graphic, sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect,
                   native, grey, sliceScale)

  // By name from the mounted bundles; an unknown name logs an error and shows nothing.
  void SetSprite(const std::string& name);
  void SetSprite(const Sprite* sprite);
  const Sprite* GetSprite() const { return has_sprite_ ? &resolved_ : nullptr; }
  void SetNativeSize();
  void SetFillAmount(float amount);
  void SetGrey(bool value);
  void SetType(ImageType value);

  void OnFieldsLoaded() override;
  bool HitTest(glm::vec2 local_point) const override;
  TextureSource* PendingSource() override;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  void Resolve();
  Sprite resolved_;
  bool has_sprite_ = false;
  std::string resolved_name_;
};

}  // namespace chalk

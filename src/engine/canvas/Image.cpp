/*
 * Builds the mesh of a rectangle that shows a sprite or a flat colour. Resolve turns the sprite's
 * name into a copy kept in the object, and BuildMesh calls it again first, so a name written
 * straight into the field takes effect at the next rebuild. The setters mark the mesh dirty, and
 * the base class asks for the new mesh before the next draw. PendingSource reports a page that is
 * still to be loaded and marks the mesh dirty, so it is rebuilt with the new texture.
 */
#include "engine/canvas/Image.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"

namespace chalk {

REGISTER_COMPONENT(Image);

namespace {
constexpr float kPi = 3.14159265358979f;

// uv of a point inside the sprite's rectangle, from fractions of its width and height (y up).
glm::vec2 UvAt(const glm::vec4& uv, float fx, float fy) {
  // uv.y is the top and uv.w the bottom, so fy runs from w to y: with y 0.2 and w 0.6, fy 0.25
  // gives 0.5.
  return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
}
}  // namespace

void Image::OnFieldsLoaded() {
  // Must come before SetNativeSize, which reads the resolved sprite's size.
  Resolve();
  if (native) SetNativeSize();
  SetDirty();
}

void Image::Resolve() {
  // A name that was not found fails this test, so it is looked up again at each call and works
  // once the sprite can be found.
  if (sprite == resolved_name_ && (has_sprite_ || sprite.empty())) return;
  resolved_name_ = sprite;
  has_sprite_ = false;
  if (sprite.empty()) return;
  const Sprite* found = Assets::Instance().FindSprite(sprite);
  if (!found) {
    spdlog::error("unknown sprite {} on {}", sprite, GetNode() ? GetNode()->Path() : std::string("?"));
    return;
  }
  resolved_ = *found;
  has_sprite_ = true;
}

TextureSource* Image::PendingSource() {
  // Only a sprite already resolved: resolving here would log an unknown one each frame.
  if (!has_sprite_ || sprite != resolved_name_ || !resolved_.source) return nullptr;
  TextureSource* source = resolved_.source.get();
  if (source->Loaded() || source->Failed()) return nullptr;
  // A grey sprite draws from its grey copy, which stays when its page is unloaded.
  glm::vec4 uv = resolved_.uv;
  if (grey && source->Peek() && source->Peek()->FindGrey(uv)) return nullptr;
  // Not loaded, or released since the mesh was built: the mesh holds the old texture, so it is built again.
  SetDirty();
  return source;
}

void Image::SetSprite(const std::string& name) {
  if (name == sprite && (has_sprite_ || name.empty())) return;
  sprite = name;
  Resolve();
  if (native) SetNativeSize();
  SetDirty();
}

void Image::SetSprite(const Sprite* value) {
  has_sprite_ = value != nullptr;
  if (value) resolved_ = *value;
  sprite = value ? value->name : std::string();
  // Keeps Resolve from looking the name up and replacing the sprite that was passed in.
  resolved_name_ = sprite;
  if (native) SetNativeSize();
  SetDirty();
}

void Image::SetNativeSize() {
  if (has_sprite_ && GetNode()) GetNode()->SetSize(resolved_.size);
}

void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount) return;
  fillAmount = amount;
  SetDirty();
}

void Image::SetGrey(bool value) {
  if (value == grey) return;
  grey = value;
  SetDirty();
}

void Image::SetType(ImageType value) {
  if (value == type) return;
  type = value;
  SetDirty();
}

bool Image::HitTest(glm::vec2 local_point) const { return Graphic::HitTest(local_point); }

void Image::BuildMesh(Mesh& mesh) {
  Resolve();
  Rect rect = GetNode()->LocalRect();
  Texture* texture = nullptr;
  glm::vec4 uv{0, 0, 1, 1};
  glm::vec2 sprite_size = rect.Size();
  glm::vec4 border{0, 0, 0, 0};
  if (has_sprite_) {
    uv = resolved_.uv;
    // A grey sprite whose copy was made needs no page.
    Texture* page = resolved_.source ? resolved_.source->Peek() : nullptr;
    texture = grey && page ? page->FindGrey(uv) : nullptr;
    if (!texture) {
      texture = resolved_.source ? resolved_.source->Get() : nullptr;
      if (!texture) return;  // could not be read; logged by the loader
      if (grey) texture = texture->Grey(uv);
    }
    sprite_size = resolved_.size;
    border = resolved_.border;
  }
  if (preserveAspect && has_sprite_ && sprite_size.x > 0 && sprite_size.y > 0 && type != ImageType::Sliced) {
    glm::vec2 size = rect.Size();
    // Fits the sprite inside the rectangle and shares the spare room by the pivot: 50 by 50 in 200
    // by 100 scales by 2 to 100 by 100, and a pivot of 0.5 moves it 50 to the right. center holds
    // the lower-left corner of the result.
    float scale = std::min(size.x / sprite_size.x, size.y / sprite_size.y);
    glm::vec2 fitted = sprite_size * scale;
    glm::vec2 center = rect.min + (size - fitted) * GetNode()->Pivot();
    rect = {center, center + fitted};
  }
  switch (type) {
    case ImageType::Simple:
      mesh.AddQuad(texture, rect, uv, color);
      if (has_sprite_ && resolved_.margin != glm::vec4(0) && sprite_size.x > 0 && sprite_size.y > 0) {
        glm::vec2 scale = rect.Size() / sprite_size;
        mesh.has_opaque = true;
        mesh.opaque = {rect.min + glm::vec2(resolved_.margin.x, resolved_.margin.y) * scale,
                       rect.max - glm::vec2(resolved_.margin.z, resolved_.margin.w) * scale};
      }
      break;
    case ImageType::Sliced: {
      glm::vec4 b = border * sliceScale;
      glm::vec2 size = rect.Size();
      // Borders wider than the rectangle shrink in proportion: 30 and 30 in a width of 40 become
      // 20 and 20, and the empty middle column is skipped below.
      if (b.x + b.z > size.x && b.x + b.z > 0) {
        float k = size.x / (b.x + b.z);
        b.x *= k;
        b.z *= k;
      }
      if (b.y + b.w > size.y && b.y + b.w > 0) {
        float k = size.y / (b.y + b.w);
        b.y *= k;
        b.w *= k;
      }
      float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
      float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max.y - b.w, rect.max.y};
      // The cuts in the picture use the unscaled border, so a shrunken or scaled corner still
      // shows its whole piece of the picture.
      float fx[4] = {0, border.x / sprite_size.x, 1 - border.z / sprite_size.x, 1};
      float fy[4] = {0, border.y / sprite_size.y, 1 - border.w / sprite_size.y, 1};
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          if (xs[col + 1] - xs[col] <= 0.001f || ys[row + 1] - ys[row] <= 0.001f) continue;
          glm::vec2 lo = UvAt(uv, fx[col], fy[row]), hi = UvAt(uv, fx[col + 1], fy[row + 1]);
          mesh.AddQuad(texture, Rect{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                       {lo.x, hi.y, hi.x, lo.y}, color);
        }
      break;
    }
    case ImageType::Tiled: {
      glm::vec2 tile = sprite_size * sliceScale;
      // Tiles this small would take a huge number of quads, and a zero step would never end the
      // loops.
      if (tile.x <= 1 || tile.y <= 1) {
        mesh.AddQuad(texture, rect, uv, color);
        break;
      }
      for (float y = rect.min.y; y < rect.max.y - 0.001f; y += tile.y)
        for (float x = rect.min.x; x < rect.max.x - 0.001f; x += tile.x) {
          // The last tile is cut along with its uv: a width of 250 with tiles of 100 gives 100,
          // 100 and 50, the last showing half the picture.
          float w = std::min(tile.x, rect.max.x - x), h = std::min(tile.y, rect.max.y - y);
          glm::vec2 hi = UvAt(uv, w / tile.x, h / tile.y);
          mesh.AddQuad(texture, Rect{{x, y}, {x + w, y + h}}, {uv.x, hi.y, hi.x, uv.w}, color);
        }
      break;
    }
    case ImageType::Filled: {
      float amount = std::clamp(fillAmount, 0.0f, 1.0f);
      if (amount <= 0) break;
      glm::vec2 size = rect.Size();
      if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        // With amount 0.3, origin 0 covers 0 to 0.3 and any other origin 0.7 to 1; the uv is cut
        // alike, so the picture is uncovered, not squeezed.
        float f0 = fillOrigin == 0 ? 0 : 1 - amount, f1 = fillOrigin == 0 ? amount : 1;
        Rect part = rect;
        glm::vec2 lo, hi;
        if (horizontal) {
          part.min.x = rect.min.x + size.x * f0;
          part.max.x = rect.min.x + size.x * f1;
          lo = UvAt(uv, f0, 0);
          hi = UvAt(uv, f1, 1);
        } else {
          part.min.y = rect.min.y + size.y * f0;
          part.max.y = rect.min.y + size.y * f1;
          lo = UvAt(uv, 0, f0);
          hi = UvAt(uv, 1, f1);
        }
        mesh.AddQuad(texture, part, {lo.x, hi.y, hi.x, lo.y}, color);
        break;
      }
      // A dial: a fan from the centre, exact along the edges because every corner in the swept range is a
      // vertex of its own.
      glm::vec2 center = rect.Center();
      float start = (fillOrigin == 0   ? -90.0f
                     : fillOrigin == 1 ? 0.0f
                     : fillOrigin == 2 ? 90.0f
                                       : 180.0f) *
                    kPi / 180.0f;
      // Angles grow anticlockwise because y goes up, so a clockwise sweep is negative.
      float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
      std::vector<float> angles{0.0f, sweep};
      glm::vec2 half = size * 0.5f;
      for (float corner : {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                           std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)}) {
        // A corner's angle from start can be whole turns away from the sweep, so several turns are
        // tried. A corner at 135 degrees with start -90 lies at 225, or at -135 one turn back,
        // which is inside a clockwise sweep of -180.
        for (float turn = -2; turn <= 2; ++turn) {
          float relative = corner + turn * 2 * kPi - start;
          if ((sweep > 0 && relative > 0 && relative < sweep) ||
              (sweep < 0 && relative < 0 && relative > sweep))
            angles.push_back(relative);
        }
      }
      std::sort(angles.begin(), angles.end());
      auto edge_point = [&](float relative) {
        float a = start + relative;
        glm::vec2 d{std::cos(a), std::sin(a)};
        // The nearer side stops the ray: halves of 50 and 20 at 45 degrees give about 70.7 and
        // 28.3, so the point lies 20 across and 20 up from the centre.
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        glm::vec2 p = center + d * std::min(tx, ty);
        glm::vec2 f = (p - rect.min) / glm::max(size, glm::vec2(1e-6f));
        return LocalVertex{p, color, UvAt(uv, f.x, f.y)};
      };
      LocalVertex middle{center, color, UvAt(uv, 0.5f, 0.5f)};
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (std::abs(angles[i + 1] - angles[i]) < 1e-6f) continue;
        mesh.AddTriangle(texture, middle, edge_point(angles[i]), edge_point(angles[i + 1]));
      }
      break;
    }
  }
}

}  // namespace chalk

/*
 * Draws a Dear ImGui overlay over the scene through the SDL renderer. Capture queues raw input
 * while the overlay is visible, and Frame, run in the draw stage, makes the context on first use,
 * rebuilds the font when it is stale, feeds the queue to ImGui, runs the builder and draws the
 * result. The builder works in design units: input is divided by the ratio of output to design
 * size, and geometry is multiplied by it. The scene and the engine's input hold callbacks into the
 * object, so it must stay in place while the scene still draws.
 */
#include "engine/sdl/SdlDevOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace chalk {
namespace {

class SdlDevOverlay final : public DevOverlay {
 public:
  SdlDevOverlay(Scene& scene, SdlRenderDevice& device) : device_(device) {
    // After the canvas: the canvas registered its drawing when it was made.
    scene.AddStage(Stage::kDraw, [this] { Frame(); });
    Input::Instance().capture = [this](const RawEvent& event) { return Capture(event); };
  }

  ~SdlDevOverlay() override {
    // The hook captures this and must not outlive it.
    Input::Instance().capture = nullptr;
    if (font_texture_) SDL_DestroyTexture(font_texture_);
    if (context_) ImGui::DestroyContext(context_);
  }

  void SetFont(std::vector<uint8_t> file, int face_index, float size, const std::string& glyphs) override {
    font_file_ = std::move(file);
    face_index_ = face_index;
    font_size_ = size;
    glyphs_ = glyphs;
    // Only marked here: BuildFont needs the ImGui context and the window's scale, which Frame has.
    font_dirty_ = true;
  }
  // At least 1 by 1, because Frame divides by it.
  void SetDesignSize(glm::vec2 size) override { design_ = glm::max(size, glm::vec2(1)); }
  void SetBuilder(std::function<void()> build) override { build_ = std::move(build); }
  void SetPassKey(Key key) override { pass_key_ = key; }
  void SetVisible(bool visible) override {
    if (visible == visible_) return;
    visible_ = visible;
    // Events queued before a change of visibility must not reach the overlay when it is shown
    // again.
    pending_.clear();
    if (!visible_) {
      Input::Instance().WantTextInput(false);
      wants_text_ = false;
    }
  }
  bool Visible() const override { return visible_; }

 private:
  bool Capture(const RawEvent& event) {
    // Tracked while hidden too, so the overlay opens with the pointer in the right place.
    if (event.kind == RawEvent::kPointerMove || event.kind == RawEvent::kPointerDown ||
        event.kind == RawEvent::kPointerUp)
      last_pointer_ = event.position;
    if (!visible_) return false;
    // The pass key is not queued even while the overlay is visible, so it can still reach the rest
    // of the engine.
    if ((event.kind == RawEvent::kKeyDown || event.kind == RawEvent::kKeyUp) && event.key == pass_key_)
      return false;
    pending_.push_back(event);
    return true;
  }

  void Make() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "chalk_sdl_geometry";
    // Draw honours VtxOffset, so one list may hold more vertices than a 16-bit index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    const std::pair<ImGuiKey, Key> keys[] = {{ImGuiKey_Tab, Key::kTab},
                                             {ImGuiKey_LeftArrow, Key::kLeft},
                                             {ImGuiKey_RightArrow, Key::kRight},
                                             {ImGuiKey_UpArrow, Key::kUp},
                                             {ImGuiKey_DownArrow, Key::kDown},
                                             {ImGuiKey_Home, Key::kHome},
                                             {ImGuiKey_End, Key::kEnd},
                                             {ImGuiKey_Delete, Key::kDelete},
                                             {ImGuiKey_Backspace, Key::kBackspace},
                                             {ImGuiKey_Space, Key::kSpace},
                                             {ImGuiKey_Enter, Key::kReturn},
                                             {ImGuiKey_Escape, Key::kEscape},
                                             {ImGuiKey_A, Key::kA},
                                             {ImGuiKey_C, Key::kC},
                                             {ImGuiKey_V, Key::kV},
                                             {ImGuiKey_X, Key::kX},
                                             {ImGuiKey_Z, Key::kZ}};
    // ImGui looks up KeysDown by these numbers, the same ones FeedInput writes at.
    for (const auto& [gui, key] : keys) io.KeyMap[gui] = static_cast<int>(key);
    io.GetClipboardTextFn = [](void* self) -> const char* {
      auto* overlay = static_cast<SdlDevOverlay*>(self);
      // Kept in a member, because ImGui reads the returned pointer after this function ends.
      overlay->clipboard_ = Input::Instance().Clipboard();
      return overlay->clipboard_.c_str();
    };
    io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
    io.ClipboardUserData = this;
    ImGui::StyleColorsDark();
  }

  void BuildFont(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // Rasterised at the window's density, drawn back at the design size.
    float pixels = std::max(8.0f, font_size_ * scale);
    if (!font_file_.empty()) {
      ImFontGlyphRangesBuilder builder;
      builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
      builder.AddText(glyphs_.c_str());
      // BuildRanges appends, so the old ranges go first; they live in a member because the atlas
      // keeps only the pointer.
      ranges_.clear();
      builder.BuildRanges(&ranges_);
      ImFontConfig config;
      // The atlas would otherwise free the buffer that font_file_ owns.
      config.FontDataOwnedByAtlas = false;
      config.FontNo = face_index_;
      // Without oversampling the atlas stays smaller, which matters with thousands of Chinese
      // glyphs.
      config.OversampleH = 1;
      config.OversampleV = 1;
      io.Fonts->AddFontFromMemoryTTF(font_file_.data(), static_cast<int>(font_file_.size()), pixels, &config,
                                     ranges_.Data);
    } else {
      ImFontConfig config;
      config.SizePixels = pixels;
      io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels_rgba = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels_rgba, &w, &h);
    if (font_texture_) SDL_DestroyTexture(font_texture_);
    font_texture_ =
        SDL_CreateTexture(device_.Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (font_texture_) {
      SDL_UpdateTexture(font_texture_, nullptr, pixels_rgba, w * 4);
      SDL_SetTextureBlendMode(font_texture_, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(font_texture_, SDL_ScaleModeLinear);
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_texture_));
    // A size of 15 at scale 2 is rasterised at 30 pixels and halved here, so it is laid out at 15
    // design units.
    io.FontGlobalScale = 1.0f / scale;
    font_scale_ = scale;
    font_dirty_ = false;
  }

  // Feeds the frame's events; a press and release of the same frame are split over two, so a tap is seen.
  void FeedInput(glm::vec2 scale) {
    ImGuiIO& io = ImGui::GetIO();
    // Starts at zero each frame and adds up the wheel events fed in it.
    io.MouseWheel = 0;
    // From output pixels to design units: at scale 2, pixel 300 becomes 150.
    io.MousePos = ImVec2(last_pointer_.x / scale.x, last_pointer_.y / scale.y);
    bool button_changed = false;
    while (!pending_.empty()) {
      const RawEvent& event = pending_.front();
      bool button = event.kind == RawEvent::kPointerDown || event.kind == RawEvent::kPointerUp;
      // The rest stays queued: of down, move, up, the first two are fed now and the up next frame.
      if (button && button_changed) break;
      switch (event.kind) {
        case RawEvent::kPointerDown:
        case RawEvent::kPointerUp:
          io.MouseDown[0] = event.kind == RawEvent::kPointerDown;
          button_changed = true;
          // A button event carries its position as well, so a tap lands where it was made.
          [[fallthrough]];
        case RawEvent::kPointerMove:
          io.MousePos = ImVec2(event.position.x / scale.x, event.position.y / scale.y);
          break;
        case RawEvent::kWheel:
          io.MouseWheel += event.wheel;
          break;
        case RawEvent::kKeyDown:
        case RawEvent::kKeyUp:
          io.KeysDown[static_cast<int>(event.key)] = event.kind == RawEvent::kKeyDown;
          io.KeyCtrl = event.ctrl;
          io.KeyShift = event.shift;
          break;
        case RawEvent::kText:
          io.AddInputCharactersUTF8(event.text.c_str());
          break;
        case RawEvent::kEditing:
          break;
      }
      pending_.pop_front();
    }
  }

  void Frame() {
    if (!visible_ || !build_) return;
    if (!context_) Make();
    ImGui::SetCurrentContext(context_);
    // A window of zero size would otherwise give a zero scale, and BuildFont and FeedInput divide
    // by it.
    glm::vec2 output = glm::vec2(glm::max(device_.OutputSize(), glm::ivec2(1)));
    glm::vec2 scale = output / design_;
    // Has to come before NewFrame, since ImGui locks the atlas during a frame. Only the vertical
    // scale counts for text.
    if (font_dirty_ || std::abs(font_scale_ - scale.y) > 0.01f) BuildFont(scale.y);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(design_.x, design_.y);
    io.DisplayFramebufferScale = ImVec2(scale.x, scale.y);
    io.DeltaTime = static_cast<float>(Time::kFrameSeconds);
    FeedInput(scale);
    ImGui::NewFrame();
    build_();
    ImGui::Render();
    if (io.WantTextInput != wants_text_) {
      wants_text_ = io.WantTextInput;
      Input::Instance().WantTextInput(wants_text_);
    }
    Draw(ImGui::GetDrawData());
  }

  void Draw(ImDrawData* data) {
    SDL_Renderer* renderer = device_.Renderer();
    ImVec2 scale = data->FramebufferScale;
    ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
      const ImDrawList* list = data->CmdLists[n];
      // ImGui's positions are in design units, so a scaled copy is made for SDL; the colours and
      // texture coordinates are read in place.
      xy_.resize(static_cast<size_t>(list->VtxBuffer.Size) * 2);
      for (int i = 0; i < list->VtxBuffer.Size; ++i) {
        xy_[i * 2] = (list->VtxBuffer[i].pos.x - origin.x) * scale.x;
        xy_[i * 2 + 1] = (list->VtxBuffer[i].pos.y - origin.y) * scale.y;
      }
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.UserCallback) {
          cmd.UserCallback(list, &cmd);
          continue;
        }
        // ClipRect holds two corners, so the size is their difference: with the origin at 0, x 10
        // and z 60 at scale 2 give a left edge of 20 and a width of 100.
        SDL_Rect clip{static_cast<int>((cmd.ClipRect.x - origin.x) * scale.x),
                      static_cast<int>((cmd.ClipRect.y - origin.y) * scale.y),
                      static_cast<int>((cmd.ClipRect.z - cmd.ClipRect.x) * scale.x),
                      static_cast<int>((cmd.ClipRect.w - cmd.ClipRect.y) * scale.y)};
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer, &clip);
        const ImDrawVert* vertices = list->VtxBuffer.Data + cmd.VtxOffset;
        // Indices count from VtxOffset, so positions start there as well, at two floats a vertex:
        // offset 100 is float 200.
        const float* xy = xy_.data() + static_cast<size_t>(cmd.VtxOffset) * 2;
        SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), xy, sizeof(float) * 2,
                              reinterpret_cast<const SDL_Color*>(&vertices->col), sizeof(ImDrawVert),
                              &vertices->uv.x, sizeof(ImDrawVert), list->VtxBuffer.Size - cmd.VtxOffset,
                              list->IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                              sizeof(ImDrawIdx));
      }
    }
    // The last clip would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  SdlRenderDevice& device_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* font_texture_ = nullptr;
  std::vector<uint8_t> font_file_;
  int face_index_ = 0;
  float font_size_ = 15;
  float font_scale_ = 0;
  std::string glyphs_;
  bool font_dirty_ = true;
  ImVector<ImWchar> ranges_;
  glm::vec2 design_{1136, 640};
  std::function<void()> build_;
  Key pass_key_ = Key::kUnknown;
  bool visible_ = false;
  bool wants_text_ = false;
  glm::vec2 last_pointer_{0, 0};
  std::deque<RawEvent> pending_;
  std::vector<float> xy_;
  std::string clipboard_;
};

}  // namespace

std::unique_ptr<DevOverlay> MakeSdlDevOverlay(Scene& scene, SdlRenderDevice& device) {
  return std::make_unique<SdlDevOverlay>(scene, device);
}

}  // namespace chalk

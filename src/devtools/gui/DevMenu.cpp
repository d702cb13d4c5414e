/*
 * Puts the menu together from an embedded font, the overlay and the input stage, with one
 * process-wide state object that both the per-frame builder and the key handler read. Installing
 * fills that state once; until then the open and close calls do nothing. Each change of the menu's
 * texts leads to a new font request, since the font is built for just the characters shown.
 */
#include "devtools/gui/DevMenu.h"

#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevelopeManager.h"
#include "engine/app/DevOverlay.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

using namespace Lumora::Develope;

constexpr const char* kFontEntry = "fonts/NotoSansCJK-Bold.ttc";
constexpr const char* kFontFamily = "Noto Sans CJK SC";
constexpr float kFontSize = 15;

// The face of the collection that draws Simplified Chinese.
int SimplifiedChineseFace(const std::vector<uint8_t>& file) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 0;
  // Face 0 is the fallback when the file can't be opened or no family name matches.
  int found = 0;
  FT_Face face = nullptr;
  // Index -1 opens no particular face and only reports how many the file holds, which bounds the
  // loop below.
  if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), -1, &face) == 0) {
    FT_Long faces = face->num_faces;
    FT_Done_Face(face);
    for (FT_Long i = 0; i < faces; ++i) {
      if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), i, &face) != 0)
        continue;
      // FreeType may leave the family name null, so it is checked before the string is built.
      bool match = face->family_name && std::string(face->family_name) == kFontFamily;
      FT_Done_Face(face);
      if (match) {
        found = static_cast<int>(i);
        break;
      }
    }
  }
  FT_Done_FreeType(library);
  return found;
}

// Every text the menu shows now, so that the font holds its characters.
void CollectTexts(const DevPannel& pannel, std::string& out, std::set<const DevPannel*>& seen) {
  // Panels can link back to one another; a panel already visited ends the recursion here.
  if (!seen.insert(&pannel).second) return;
  out += pannel.NameID();
  for (const auto& entry : pannel.GetContents()) {
    out += entry->NameID();
    if (auto* label = dynamic_cast<DevLabel*>(entry.get())) out += label->Text();
    if (auto* next = dynamic_cast<DevButtonNext*>(entry.get()); next && next->NextPannel())
      CollectTexts(*next->NextPannel(), out, seen);
  }
}

struct MenuState {
  DevOverlay* overlay = nullptr;
  std::vector<uint8_t> font;
  int face = 0;
  std::string glyphs;
};
MenuState* g_menu = nullptr;

void RefreshFont() {
  if (!g_menu || g_menu->font.empty() || !DevGUIRenderer::root) return;
  std::string texts;
  std::set<const DevPannel*> seen;
  CollectTexts(*DevGUIRenderer::root, texts, seen);
  // The whole concatenated text is compared, so an unchanged menu costs a walk over the panels but
  // no font rebuild.
  if (texts == g_menu->glyphs) return;
  g_menu->glyphs = texts;
  g_menu->overlay->SetFont(g_menu->font, g_menu->face, kFontSize, texts);
}

}  // namespace

void DevMenu::Install(Engine& engine) {
  // A second call returns here, so the builder and the input stage are registered once.
  if (!L_SDK::Tools::IsDev() || g_menu) return;
  g_menu = new MenuState();  // lives for the process
  g_menu->overlay = &engine.GetOverlay();
  if (Bundle* resources = Assets::Instance().Find("resources"))
    if (auto bytes = resources->ReadBytes(kFontEntry)) g_menu->font = std::move(*bytes);
  if (!g_menu->font.empty()) g_menu->face = SimplifiedChineseFace(g_menu->font);
  glm::ivec2 size = engine.GetDevice().OutputSize();
  DevGUIRenderer::SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
  DevGUIRenderer::Init();
  auto [w, h] = DevGUIRenderer::DesignSize();
  g_menu->overlay->SetDesignSize({w, h});
  g_menu->overlay->SetPassKey(Key::kF1);
  g_menu->overlay->SetBuilder([] {
    // Labels change while the menu is open; new characters enter the font now and then.
    if (Scene::Current() && Scene::Current()->GetTime().frame % 120 == 0) RefreshFont();
    DevGUIRenderer::OnGUI();
    // The root's close button closes the menu from inside its own pass.
    if (!DevGUIRenderer::IsOpen) g_menu->overlay->SetVisible(false);
  });
  // The open state is read again after the toggle: the press that opens the menu already blocks
  // the speed keys in that frame, and the press that closes it lets them through.
  engine.GetScene().AddStage(Stage::kInput, [] {
    if (Input::Instance().GetKeyDown(Key::kF1)) SetOpen(!IsOpen());
    if (!IsOpen()) DevelopeManager::EditorCheatUpdate();
  });
}

// Both the renderer's flag and the overlay's visibility must be on; either one off counts as
// closed.
bool DevMenu::IsOpen() { return g_menu && DevGUIRenderer::IsOpen && g_menu->overlay->Visible(); }

void DevMenu::SetOpen(bool open) {
  if (!g_menu) return;
  // Runs before the menu is shown, so texts changed while it was closed are in the font request
  // first.
  if (open) RefreshFont();
  DevGUIRenderer::ToggleVisible(open);
  g_menu->overlay->SetVisible(open);
}

}  // namespace chalk

// The developer menu's drawing, one Dear ImGui pass a frame inside the overlay's frame.
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "devtools/gui/DevGUI.h"

namespace chalk::Lumora::Develope {
namespace {

ImU32 Colour(const float* rgba) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(rgba[0], rgba[1], rgba[2], rgba[3]));
}

void CentredText(const DevRect& rect, const std::string& text) {
  const DevTextStyle& style = DevDrawStyle::labelStyle();
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, rect.w);
  ImVec2 at(origin.x + (rect.w - size.x) * 0.5f, origin.y + (rect.h - size.y) * 0.5f);
  ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize() * style.fontSize / 15.0f, at,
                                      Colour(style.color), text.c_str(), nullptr, rect.w);
}

}  // namespace

void BaseDevButton::OnGUI(const DevRect& rect) {
  ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
  ImGui::PushID(this);
  bool pressed = ImGui::Button(NameID().c_str(), ImVec2(rect.w, rect.h));
  ImGui::PopID();
  if (pressed) OnClick();
}

void DevButtonDelegate::OnGUI(const DevRect& rect) {
  BaseDevButton::OnGUI(rect);
  if (getName) {
    std::string text = getName();
    size_t slash = text.rfind('/');
    SetNameID(slash == std::string::npos ? text : text.substr(slash + 1));
  }
}

void DevLabel::OnGUI(const DevRect& rect) {
  ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
  ImVec2 corner = ImGui::GetCursorScreenPos();
  const DevImage& background = DevDrawStyle::labelBackgroundStyle().background;
  ImGui::GetWindowDrawList()->AddRectFilled(corner, ImVec2(corner.x + rect.w, corner.y + rect.h),
                                            Colour(background.rgba.data()));
  CentredText(rect, Text());
  ImGui::Dummy(ImVec2(rect.w, rect.h));
}

void DevInput::OnGUI(const DevRect& rect) {
  ImGui::SetCursorPos(ImVec2(rect.x, rect.y + (rect.h - ImGui::GetFrameHeight()) * 0.5f));
  ImGui::PushID(this);
  ImGui::SetNextItemWidth(rect.w);
  std::string text = m_Input;
  ImGui::InputText("##input", &text);
  ImGui::PopID();
  Edited(text);
}

void DevPannel::OnGUI(const DevRect&) {
  int count = static_cast<int>(contents_.size());
  const int columns = count / perColumnShowCount + 1;
  float contentW = btnWidth * static_cast<float>(columns);
  ImGui::SetCursorPos(ImVec2(0, ScrollViewY));
  ImGui::SetNextWindowContentSize(ImVec2(std::max(contentW, EntryRect(count - 1).x + btnWidth), ScrollViewH));
  // One scroll view for every panel, so that the pointer is over it on the first frame of a new panel; each
  // panel brings back its own scroll position.
  static const DevPannel* shown = nullptr;
  if (shown != this) ImGui::SetNextWindowScroll(ImVec2(scrollPos[0], scrollPos[1]));
  shown = this;
  ImGui::BeginChild("scroll", ImVec2(ScrollViewW, ScrollViewH), false, ImGuiWindowFlags_HorizontalScrollbar);
  // Entries may change the current panel while drawing; the list is walked on a copy.
  auto contents = contents_;
  for (int i = 0; i < count; ++i) contents[i]->OnGUI(EntryRect(i));
  scrollPos[0] = ImGui::GetScrollX();
  scrollPos[1] = ImGui::GetScrollY();
  ImGui::EndChild();
}

void DevGUIRenderer::OnGUI() {
  if (!IsOpen || !m_CurrentContainer) return;
  auto [designW, designH] = DesignSize();
  // The overlay draws the design size scaled to the screen; the pass keeps the scale it found.
  ImGuiIO& io = ImGui::GetIO();
  m_OriginMatrix[0] = io.DisplayFramebufferScale.x;
  m_OriginMatrix[1] = io.DisplayFramebufferScale.y;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(designW, designH));
  ImGui::SetNextWindowBgAlpha(0.55f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                      ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("##developer_menu", nullptr, kFlags);
  ImGui::PopStyleVar();
  ImGui::SetCursorPos(ImVec2(8, 6));
  ImGui::TextUnformatted(m_CurrentContainer->NameID().c_str());
  m_CurrentContainer->OnGUI({0, 0, designW, designH});
  ImGui::End();
  io.DisplayFramebufferScale = ImVec2(m_OriginMatrix[0], m_OriginMatrix[1]);
}

}  // namespace chalk::Lumora::Develope

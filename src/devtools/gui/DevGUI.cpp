#include "devtools/gui/DevGUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/corelib/Log.h"

namespace chalk::Lumora::Develope {

void DevButtonBack::Back() {
  if (prev_)
    DevGUIRenderer::SetPannel(prev_);
  else
    DevGUIRenderer::ToggleVisible(false);
}

void DevButtonNext::Next() {
  if (next_) DevGUIRenderer::SetPannel(next_);
}

void DevInput::Edited(const std::string& text) {
  if (text == m_Input) return;
  m_Input = text;
  if (onInputComplete) onInputComplete(m_Input);
}

DevPannel::DevPannel(std::string name) : name_(std::move(name)) {
  if (DevGUIRenderer::screenWidth > DevGUIRenderer::screenHeight) {
    perColumnShowCount = 9;
    ScrollViewY = 30;
    ScrollViewW = 1136;
    ScrollViewH = 640;
  }
}

void DevPannel::AddContent(std::shared_ptr<IDevGUIRenderer> content) {
  if (!content || std::find(contents_.begin(), contents_.end(), content) != contents_.end()) return;
  contents_.push_back(std::move(content));
}

IDevGUIRenderer* DevPannel::FindChild(const std::string& nameID) const {
  for (const auto& content : contents_)
    if (content->NameID() == nameID) return content.get();
  return nullptr;
}

DevRect DevPannel::EntryRect(int index) const {
  int column = index / perColumnShowCount, row = index % perColumnShowCount;
  return {column * (btnWidth + btnSpacing), row * (btnHeight + btnSpacing), btnWidth, btnHeight};
}

void DevGUIRenderer::Init() {
  root = std::make_shared<DevPannel>("Root");
  root->AddContent(std::make_shared<DevButtonBack>("关闭", nullptr));
  for (auto& registrar : DevelopeButtonRegister::CreateAll()) registrar->Init();
  m_CurrentContainer = root.get();
}

std::pair<float, float> DevGUIRenderer::DesignSize() {
  if (screenWidth > screenHeight) return {1138.0f, 640.0f};
  return {640.0f, 1138.0f};
}

std::optional<std::pair<float, float>> DevGUIRenderer::EntryCentre(const std::string& name) {
  if (!m_CurrentContainer) return std::nullopt;
  const auto& contents = m_CurrentContainer->GetContents();
  for (size_t i = 0; i < contents.size(); ++i) {
    if (contents[i]->NameID() != name) continue;
    DevRect rect = m_CurrentContainer->EntryRect(static_cast<int>(i));
    auto [designW, designH] = DesignSize();
    float x = rect.x + rect.w / 2, y = m_CurrentContainer->ScrollViewY + rect.y + rect.h / 2;
    return std::pair<float, float>{x * screenWidth / designW, y * screenHeight / designH};
  }
  return std::nullopt;
}

void DevViewMaker::AddContent(const std::string& path, std::shared_ptr<IDevGUIRenderer> entry) {
  if (!DevGUIRenderer::root) DevGUIRenderer::root = std::make_shared<DevPannel>("Root");
  DevPannel* current = DevGUIRenderer::root.get();
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    IDevGUIRenderer* found = current->FindChild(part);
    if (auto* pannel = dynamic_cast<DevPannel*>(found)) {
      current = pannel;
    } else if (auto* link = dynamic_cast<IDevGUILinkerCommand*>(found)) {
      if (link->NextPannel())
        current = link->NextPannel();
      else
        Log::e(fmt::format("<color=red>{0}</color> 没有下级界面", found->NameID()));
    } else if (found) {
      Log::e(fmt::format("<color=red>{0}</color> type=={1} , 不是 IDevGUIContainer 类型", found->NameID(),
                         typeid(*found).name()));
    } else {
      // Panels are owned by the next-button that leads to them.
      auto made = std::make_shared<DevPannel>(part);
      made->AddContent(std::make_shared<DevButtonBack>("返回", current));
      auto next = std::make_shared<DevButtonNext>(part, made.get());
      next->keep = made;
      current->AddContent(next);
      current = made.get();
    }
  }
  current->AddContent(std::move(entry));
}

std::string DevelopeButtonRegister::PathCombine(const std::string& subPath) const {
  std::string folder = foldRoot();
  return folder.empty() ? subPath : folder + "/" + subPath;
}

std::pair<std::string, std::string> DevelopeButtonRegister::SplitPath(const std::string& origin) {
  size_t slash = origin.rfind('/');
  if (slash == std::string::npos) return {"", origin};
  return {origin.substr(0, slash), origin.substr(slash + 1)};
}

void DevelopeButtonRegister::Place(const std::string& subPath, std::shared_ptr<IDevGUIRenderer> entry) {
  DevViewMaker::AddContent(SplitPath(PathCombine(subPath)).first, std::move(entry));
}

void DevelopeButtonRegister::AddDelegateButton(const std::string& subPath, std::function<void()> onClick) {
  std::string name = SplitPath(PathCombine(subPath)).second;
  Place(subPath, std::make_shared<DevButtonDelegate>(name, std::move(onClick)));
}

void DevelopeButtonRegister::AddDelegateButton(std::function<std::string()> setLabelText,
                                               std::function<void()> onClick) {
  std::string subPath = setLabelText ? setLabelText() : std::string();
  std::string name = SplitPath(PathCombine(subPath)).second;
  Place(subPath, std::make_shared<DevButtonDelegate>(name, std::move(onClick), std::move(setLabelText)));
}

void DevelopeButtonRegister::AddLabel(const std::string& subPath, std::function<std::string()> setLabelText) {
  std::string name = SplitPath(PathCombine(subPath)).second;
  Place(subPath, std::make_shared<DevLabel>(name, std::move(setLabelText)));
}

void DevelopeButtonRegister::AddDelegateButtonWithLabel(const std::string& subPath,
                                                        std::function<std::string()> labelSet,
                                                        std::function<void()> onClick) {
  AddLabel(subPath + "label", std::move(labelSet));
  if (onClick) AddDelegateButton(subPath, std::move(onClick));
}

void DevelopeButtonRegister::AddInput(const std::string& subPath,
                                      std::function<void(const std::string&)> onInputComplete) {
  std::string name = SplitPath(PathCombine(subPath)).second;
  Place(subPath, std::make_shared<DevInput>(name, std::move(onInputComplete)));
}

std::vector<DevelopeButtonRegister::Entry>& DevelopeButtonRegister::Registry() {
  static std::vector<Entry> registry;
  return registry;
}

std::vector<std::unique_ptr<DevelopeButtonRegister>> DevelopeButtonRegister::CreateAll() {
  std::vector<std::unique_ptr<DevelopeButtonRegister>> made;
  for (const Entry& entry : Registry()) {
    if (!entry.make) continue;  // abstract
    if (entry.isComponent) {
      Log::i("不应该 对Mono的派生类 " + entry.name + " 进行new操作,跳过");
      continue;
    }
    made.push_back(entry.make());
  }
  std::stable_sort(made.begin(), made.end(),
                   [](const auto& a, const auto& b) { return a->index() < b->index(); });
  return made;
}

void Dev2UITester::StartTest() {
  DevViewMaker::AddContent("你好/1/1", std::make_shared<DevButtonDelegate>("a", nullptr));
}

}  // namespace chalk::Lumora::Develope

REGISTER_DEV_BUTTONS(chalk::Lumora::Develope::DevBase_Main);

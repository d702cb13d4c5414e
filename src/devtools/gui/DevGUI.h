#pragma once
// The developer menu: nested panels of buttons, labels and text inputs, addressed by slash-separated paths
// ("Tools/Speed"). Features add their entries from their own folders through registrars derived from
// DevelopeButtonRegister and entered with REGISTER_DEV_BUTTONS; at start every registrar is made once and
// asked for its entries, in the order of its index, and panels missing on a path are made with a back button.
// The menu is drawn with Dear ImGui over the game (see DevMenu.h for the key that opens it).
//
//   class RiddleEditorButtons : public DevelopeButtonRegister {
//     std::string foldRoot() const override { return "小游戏"; }
//     void Init() override { AddDelegateButton("关卡编辑器", [] { LevelEditorScreen::Open(); }); }
//   };
//   REGISTER_DEV_BUTTONS(RiddleEditorButtons);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace chalk {
class Component;
}

namespace chalk::Lumora::Develope {

struct DevRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class IDevGUIRenderer {
 public:
  virtual ~IDevGUIRenderer() = default;
  virtual std::string NameID() const = 0;
  virtual void OnGUI(const DevRect& rect) = 0;
};

class IDevGUIContainer {
 public:
  virtual ~IDevGUIContainer() = default;
  virtual const std::vector<std::shared_ptr<IDevGUIRenderer>>& GetContents() const = 0;
  virtual void AddContent(std::shared_ptr<IDevGUIRenderer> content) = 0;
  virtual IDevGUIRenderer* FindChild(const std::string& nameID) const = 0;
};

class DevPannel;

class IDevGUILinkerCommand {
 public:
  virtual ~IDevGUILinkerCommand() = default;
  virtual void Back() = 0;
  virtual void Next() = 0;
  virtual DevPannel* PrevPannel() const = 0;
  virtual DevPannel* NextPannel() const = 0;
};

class IDevGUILayoutButton {
 public:
  virtual ~IDevGUILayoutButton() = default;
  virtual void OnClick() = 0;
};

// A button labelled with its name; pressing it runs OnClick.
class BaseDevButton : public IDevGUIRenderer, public IDevGUILayoutButton {
 public:
  explicit BaseDevButton(std::string name) : name_(std::move(name)) {}
  std::string NameID() const override { return name_; }
  void SetNameID(std::string name) { name_ = std::move(name); }
  void OnGUI(const DevRect& rect) override;

 private:
  std::string name_;
};

class DevButtonDelegate : public BaseDevButton {
 public:
  DevButtonDelegate(std::string name, std::function<void()> onClick,
                    std::function<std::string()> getName = nullptr)
      : BaseDevButton(std::move(name)), onClick(std::move(onClick)), getName(std::move(getName)) {}
  void OnClick() override {
    if (onClick) onClick();
  }
  // Draws the button, then takes the part after the last "/" of the text source as its name.
  void OnGUI(const DevRect& rect) override;
  std::function<void()> onClick;
  std::function<std::string()> getName;
};

// Goes back to the panel it came from; without one it closes the menu.
class DevButtonBack : public BaseDevButton, public IDevGUILinkerCommand {
 public:
  DevButtonBack(std::string name, DevPannel* prev) : BaseDevButton(std::move(name)), prev_(prev) {}
  void OnClick() override { Back(); }
  void Back() override;
  void Next() override {}
  DevPannel* PrevPannel() const override { return prev_; }
  DevPannel* NextPannel() const override { return nullptr; }

 private:
  DevPannel* prev_;
};

class DevButtonNext : public BaseDevButton, public IDevGUILinkerCommand {
 public:
  DevButtonNext(std::string name, DevPannel* next) : BaseDevButton(std::move(name)), next_(next) {}
  void OnClick() override { Next(); }
  void Back() override {}
  void Next() override;
  DevPannel* PrevPannel() const override { return nullptr; }
  DevPannel* NextPannel() const override { return next_; }
  // The panel it leads to, when it owns it (panels made on a path are owned by their next-button).
  std::shared_ptr<DevPannel> keep;

 private:
  DevPannel* next_;
};

class DevLabel : public IDevGUIRenderer {
 public:
  DevLabel(std::string name, std::function<std::string()> getName)
      : getName(std::move(getName)), name_(std::move(name)) {}
  std::string NameID() const override { return name_; }
  // The text source's text, or the name without one.
  std::string Text() const { return getName ? getName() : name_; }
  void OnGUI(const DevRect& rect) override;
  std::function<std::string()> getName;

 private:
  std::string name_;
};

class DevInput : public IDevGUIRenderer {
 public:
  DevInput(std::string name, std::function<void(const std::string&)> onInputComplete)
      : onInputComplete(std::move(onInputComplete)), name_(std::move(name)) {}
  std::string NameID() const override { return name_; }
  void OnGUI(const DevRect& rect) override;
  // Stores an edited text that differs and passes it on.
  void Edited(const std::string& text);
  std::string m_Input;
  std::function<void(const std::string&)> onInputComplete;

 private:
  std::string name_;
};

class DevPannel : public IDevGUIContainer, public IDevGUIRenderer {
 public:
  // The layout numbers follow the screen's orientation at construction.
  explicit DevPannel(std::string name);
  std::string NameID() const override { return name_; }
  const std::vector<std::shared_ptr<IDevGUIRenderer>>& GetContents() const override { return contents_; }
  // The same entry object twice is ignored.
  void AddContent(std::shared_ptr<IDevGUIRenderer> content) override;
  IDevGUIRenderer* FindChild(const std::string& nameID) const override;
  void OnGUI(const DevRect& rect) override;
  // Where entry `index` is drawn: columns top to bottom, then left to right.
  DevRect EntryRect(int index) const;

  float btnWidth = 200, btnHeight = 50, btnSpacing = 10;
  int perColumnShowCount = 15;
  float ScrollViewY = 100, ScrollViewW = 640, ScrollViewH = 1138;
  float scrollPos[2] = {0, 0};

 private:
  std::string name_;
  std::vector<std::shared_ptr<IDevGUIRenderer>> contents_;
};

class DevGUIRenderer {
 public:
  // Makes the root panel ("关闭" closes the menu) and asks every registrar for its entries.
  static void Init();
  static void ToggleVisible(bool isOpen) { IsOpen = isOpen; }
  static void SetPannel(DevPannel* pannel) {
    if (pannel) m_CurrentContainer = pannel;
  }
  // One GUI pass; nothing while closed.
  static void OnGUI();
  // The screen size in pixels that the layout and the scale read (the overlay's output).
  static void SetScreenSize(float width, float height) {
    screenWidth = width;
    screenHeight = height;
  }
  // The centre of the current panel's entry of that name in window pixels (unscrolled), for tests and
  // scripted play; none when the panel has no such entry.
  static std::optional<std::pair<float, float>> EntryCentre(const std::string& name);
  // The design size the drawing scales from, by orientation.
  static std::pair<float, float> DesignSize();

  static inline std::shared_ptr<DevPannel> root;
  static inline bool IsOpen = false;
  static inline DevPannel* m_CurrentContainer = nullptr;
  static inline float screenWidth = 1136, screenHeight = 640;
};

class DevViewMaker {
 public:
  // Places the entry at the path below the root, making missing panels; conflicts are logged and the entry
  // lands in the deepest panel reached.
  static void AddContent(const std::string& path, std::shared_ptr<IDevGUIRenderer> entry);
};

class DevelopeButtonRegister {
 public:
  virtual ~DevelopeButtonRegister() = default;
  virtual void Init() = 0;
  // The path prefix of the registrar's entries; empty for the root.
  virtual std::string foldRoot() const = 0;
  // The registration order, ascending.
  virtual int index() const { return 0; }

  std::string PathCombine(const std::string& subPath) const;
  // The folder path and the name of a path.
  static std::pair<std::string, std::string> SplitPath(const std::string& origin);

  void AddDelegateButton(const std::string& subPath, std::function<void()> onClick);
  // The path is the text source's current text; the button's label follows the text.
  void AddDelegateButton(std::function<std::string()> setLabelText, std::function<void()> onClick);
  void AddLabel(const std::string& subPath, std::function<std::string()> setLabelText);
  void AddDelegateButtonWithLabel(const std::string& subPath, std::function<std::string()> labelSet,
                                  std::function<void()> onClick);
  void AddInput(const std::string& subPath, std::function<void(const std::string&)> onInputComplete);

  // --- the registry the registrars enter themselves into at start-up
  struct Entry {
    std::string name;
    bool isComponent = false;
    std::function<std::unique_ptr<DevelopeButtonRegister>()> make;
  };
  static std::vector<Entry>& Registry();
  // Makes one of each registered class (scene components are skipped with a log line), sorted by index.
  static std::vector<std::unique_ptr<DevelopeButtonRegister>> CreateAll();

 private:
  void Place(const std::string& subPath, std::shared_ptr<IDevGUIRenderer> entry);
};

// The root registrar: registers nothing, first.
class DevBase_Main : public DevelopeButtonRegister {
 public:
  void Init() override {}
  std::string foldRoot() const override { return ""; }
  int index() const override { return -999; }
};

class Dev2UITester {
 public:
  static void StartTest();
};

namespace detail {
template <class T>
struct DevRegistrarEntry {
  explicit DevRegistrarEntry(const char* name) {
    static_assert(std::is_base_of_v<DevelopeButtonRegister, T>, "a registrar derives DevelopeButtonRegister");
    DevelopeButtonRegister::Entry entry;
    entry.name = name;
    entry.isComponent = std::is_base_of_v<::chalk::Component, T>;
    if constexpr (!std::is_abstract_v<T>)
      entry.make = [] { return std::unique_ptr<DevelopeButtonRegister>(new T()); };
    DevelopeButtonRegister::Registry().push_back(std::move(entry));
  }
};
}  // namespace detail

}  // namespace chalk::Lumora::Develope

#define CHALK_DEV_CAT2(a, b) a##b
#define CHALK_DEV_CAT(a, b) CHALK_DEV_CAT2(a, b)
// Enters a registrar class into the developer menu's registry (in its own .cpp).
#define REGISTER_DEV_BUTTONS(Type)                                                                \
  static ::chalk::Lumora::Develope::detail::DevRegistrarEntry<Type> CHALK_DEV_CAT(dev_registrar_, \
                                                                                  __LINE__)(#Type)

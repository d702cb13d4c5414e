/*
 * Draws item data from the controllers into rows, counters and pop-ups, and turns presses into
 * recalls, unlocks or new windows. A collection row looks up its state and completeness first,
 * then switches on one of two contents, which read everything back through the row. The drink
 * counter redraws itself from item events. The completion pop-up is filled by SetBonus; its button
 * flies copies of the slots to the office button, then closes it and opens the collection. The
 * drink spawner clones a template and animates each copy to its landing point.
 */
#include "progression/items/ItemViews.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/template/Prefab.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemsState.h"
#include "progression/items/UseableItemsCtrl.h"
#include "progression/redpoint/RedPointReceivers.h"
#include "school/characters/CharacterCtrl.h"
#include "school/recall/RecallCtrl.h"
#include "school/teachers/TeacherPops.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::ItemSystem {

REGISTER_COMPONENT(RecallItems_RenderItem);
REGISTER_COMPONENT(DrintItemUI);
REGISTER_COMPONENT(ItemIcon);
REGISTER_COMPONENT(Pop_ItemsCollectionComplete);

namespace {
std::string Text_(const std::string& id) { return LanguageManager::Instance().GetText(id); }
void Toast(const std::string& text) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(text);
}
const Sprite* TextureSprite(const std::string& name) {
  return BundleManager::LoadAsset<Sprite>(BundleNames::textures, name);
}
}  // namespace

// ---- contents ----

DisplayChildSwitchTool* CollectionItemsInfoRect_ContentBase::_DiffStyle() const {
  return _Info ? _Info->_DiffStyle.Get() : nullptr;
}
const ExcavateItemsConfig* CollectionItemsInfoRect_ContentBase::_Config() const {
  return _Info ? _Info->_Config : nullptr;
}
// An unbound content counts as incomplete, so its press ends in the "insufficient" message or does
// nothing.
bool CollectionItemsInfoRect_ContentBase::_IsFullCollection() const {
  return _Info && _Info->_IsFullCollection;
}
CollectableItemsData* CollectionItemsInfoRect_ContentBase::_State() const {
  return _Info ? _Info->_State : nullptr;
}
// A missing row reads as type 0.
int CollectionItemsInfoRect_ContentBase::_ItemType() const {
  const ExcavateItemsConfig* row = _Config();
  return row ? row->_ItemType() : 0;
}

void CollectionItemsInfoRect_ContentBase::OnInit() {
  Ref<RecallItems_RenderItem> owner = _Info;
  CollectionItemsInfoRect_ContentBase* self = this;  // lives inside the row component
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener::Lambda([owner, self] {
      // self is a raw pointer into the row component, so the owner Ref is tested before it is
      // touched. The _SwitchedOn test then silences the content that is not in use when both share
      // one button.
      if (owner && self->_SwitchedOn) self->OnClickButton();
    }));
}

void CollectionItemsInfoRect_ContentBase::UpdateRender_Common() {
  const ExcavateItemsConfig* row = _Config();
  CollectableItemsData* state = _State();
  if (!row) return;
  if (Text* name = _Name.Get()) name->SetText(Text_(row->ItemName));
  // A single fragment reveals the item's own text; with none found, or no state, the placeholder
  // text is shown.
  if (Text* intro = _Introduce.Get())
    intro->SetText(state && state->FragmentNumber != 0 ? Text_(row->Introduce)
                                                       : Text_("UI_PopRecallItems_Introduce_NoneFragment"));
}

void CollectionItemsInfoRect_ContentBase::SetButtonStyle(CollectionItemsInfoRect_Style style) {
  // The style's number is passed as the child to display: Locked is 1, CanUnlock 2 and Unlocked 3.
  if (DisplayChildSwitchTool* diff = _Lock_Unlock_Diff.Get()) diff->Display(static_cast<int>(style));
  if (Node* lock = _Lock_Icon.Get()) lock->SetActive(style != CollectionItemsInfoRect_Style::Locked);
}

void CollectionItemsInfoRect_ContentBase::UpdateProgress() {
  const ExcavateItemsConfig* row = _Config();
  CollectableItemsData* state = _State();
  if (!row || !state) return;
  // A complete item returns here without a button style, so the calling content chooses it. The
  // rest of the method is for incomplete items and sets Locked itself.
  if (_IsFullCollection()) {
    if (Text* text = _ProgressText.Get()) text->SetText(Text_("UI_CollectionItem_FullCollect"));
    if (Image* fill = _ProgressFill.Get()) fill->SetFillAmount(1);
    return;
  }
  if (Text* text = _ProgressText.Get())
    text->SetText(
        FormatWith("{0}/{1}", std::to_string(state->FragmentNumber), std::to_string(row->FragmentNeed)));
  // With 3 of 5 fragments the text reads 3/5 and the bar fills to 0.6. A need of zero or less
  // would break the division, so it gives a full bar.
  if (Image* fill = _ProgressFill.Get())
    fill->SetFillAmount(row->FragmentNeed > 0 ? float(state->FragmentNumber) / float(row->FragmentNeed)
                                              : 1.0f);
  SetButtonStyle(CollectionItemsInfoRect_Style::Locked);
}

void CollectionItemsInfoRect_Normal::SwitchOn() {
  _SwitchedOn = true;
  // Child 0 is the plain layout; the character content displays child 1.
  if (DisplayChildSwitchTool* diff = _DiffStyle()) diff->Display(0);
  UpdateRender_Normal();
}

void CollectionItemsInfoRect_Normal::UpdateRender_Normal() {
  const ExcavateItemsConfig* row = _Config();
  if (!row) return;
  if (Image* icon = _Icon.Get()) icon->SetSprite(TextureSprite("ExcavateItems_" + row->ID));
  // The character content hides this background, and both contents may be laid over the same
  // nodes, so it has to be switched back on here.
  if (Image* bg = _IconBg.Get()) bg->GetNode()->SetActive(true);
  if (Text* label = _Button_Text.Get()) label->SetText(Text_("回忆"));
  UpdateRender_Common();
  UpdateProgress();
  // UpdateProgress has already set Locked for an incomplete item and left the style open for a
  // complete one, so this covers the remaining case.
  if (_IsFullCollection()) SetButtonStyle(CollectionItemsInfoRect_Style::CanUnlock);
}

void CollectionItemsInfoRect_Normal::OnClickButton() {
  const ExcavateItemsConfig* row = _Config();
  if (!row) return;
  if (!_IsFullCollection()) {
    Toast(Text_("Msg_CollectionItem_Insufficient"));
    return;
  }
  // The story is played by a recall view found beneath the collection pop-up. Without the pop-up
  // or the view, the press only writes a log line.
  PopWindowBase* collection = PopWindowManager::Instance().FindPop(PopWindowName::Pop_RecallItems);
  RecallView* view = collection ? collection->GetNode()->GetComponentInChildren<RecallView>(true) : nullptr;
  if (view)
    view->StartRecall(row->RecallID);
  else
    spdlog::info("the recall {} waits for the collection pop-up's recall view", row->RecallID);
}

void CollectionItemsInfoRect_Character::SwitchOn() {
  _SwitchedOn = true;
  if (DisplayChildSwitchTool* diff = _DiffStyle()) diff->Display(1);
  const ExcavateItemsConfig* row = _Config();
  if (!row) return;
  UpdateRender_Common();
  if (Image* bg = _IconBg.Get()) bg->GetNode()->SetActive(false);
  // A complete set has two looks, depending on whether student 1017 is already owned: Unlocked
  // with the "gained" label, or CanUnlock with the "unlock" label. An incomplete set gets its
  // Locked style from UpdateProgress.
  if (_IsFullCollection()) {
    bool owned = CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock;
    SetButtonStyle(owned ? CollectionItemsInfoRect_Style::Unlocked
                         : CollectionItemsInfoRect_Style::CanUnlock);
    if (Text* label = _Button_Text.Get())
      label->SetText(Text_(owned ? "UI_CollectionItem_Character_Gain_ButtonText"
                                 : "UI_CollectionItem_Character_Unlock_ButtonText"));
    // For a complete item this writes only the text and the bar, so the style chosen above stays.
    UpdateProgress();
    if (Image* icon = _Icon.Get())
      icon->SetSprite(TextureSprite("ExcavateItems_" + row->ID + "_Character_Unlock"));
  } else {
    UpdateProgress();
    if (Image* icon = _Icon.Get())
      icon->SetSprite(TextureSprite("ExcavateItems_" + row->ID + "_Character_Lock"));
    if (Text* label = _Button_Text.Get())
      label->SetText(Text_("UI_CollectionItem_Character_Locked_ButtonText"));
  }
}

void CollectionItemsInfoRect_Character::OnClickButton() {
  if (!_IsFullCollection()) {
    Toast(Text_("Msg_CollectionItem_Insufficient"));
    return;
  }
  auto& characters = CharacterCtrl::Instance();
  // The checks run from the broadest obstacle to the narrowest: missing fragments, then the
  // character feature itself, whose message names the level count it needs. Only past both is the
  // unlock tried.
  if (!characters.IsFuncUnlocked()) {
    Toast(FormatWith(Text_("Msg_CollectionItem_Character_FuncIsLoced_Format1"),
                     std::to_string(characters.UnlockFuntion_NeedClearLv())));
    return;
  }
  // A true result closes the collection pop-up; a false one is reported to the player as a student
  // already gained.
  if (characters.UnlockCharacter("1017", true)) {
    OnSucUnlock();
    return;
  }
  Toast(Text_("Msg_CollectionItem_GainedCharacter"));
}

void CollectionItemsInfoRect_Character::OnSucUnlock() {
  auto& pops = PopWindowManager::Instance();
  if (PopWindowBase* collection = pops.FindPop(PopWindowName::Pop_RecallItems);
      collection && collection->IsOpen)
    pops.CloseWindow(PopWindowName::Pop_RecallItems);
}

// ---- row ----

void RecallItems_RenderItem::Awake() {
  // Binds both contents to this row. It has to happen before OnRenderer, because an unbound
  // content finds no config and draws next to nothing when switched on.
  _Normal.Init(this);
  _Character.Init(this);
}

void RecallItems_RenderItem::OnRenderer(const ExcavateItemsConfig* row) {
  // The pointer is borrowed, so the table row must outlive its use here. A null row makes
  // RefreshRect return early, and the earlier drawing stays as it was.
  _Config = row;
  RefreshRect();
}

void RecallItems_RenderItem::RefreshRect() {
  if (!_Config) return;
  // State and completeness are set before any content is switched on, since the contents read both
  // through this row while drawing. With 5 fragments needed, 5 or 7 found count as complete and 4
  // do not.
  _State = &CollectableItemsCtrl::Instance().FindData(_Config->ID);
  _IsFullCollection = _State->FragmentNumber >= _Config->FragmentNeed;
  // A row can be handed an item of another type than before, so both contents are silenced first.
  // For a type that is neither of the two below, both stay off and the button does nothing.
  AllSwitchOff();
  if (auto* dot = GetNode()->GetComponent<RedPointReceiverMeet>()) dot->SetMessage(_Config->ID);
  int type = _Config->_ItemType();
  if (type == static_cast<int>(ExcavateItemType::CharacterFragment))
    _Character.SwitchOn();
  else if (type == static_cast<int>(ExcavateItemType::Collection))
    _Normal.SwitchOn();
}

void RecallItems_RenderItem::AllSwitchOff() {
  _Normal.SwitchOff();
  _Character.SwitchOff();
}

// ---- drink counter ----

void DrintItemUI::Init(const std::string& itemID) {
  // Start calls Init as well, so this guard keeps the button and event listeners from being added
  // twice. The first id wins: a later call with another id changes nothing.
  if (_Inited) return;
  _Inited = true;
  _ItemID = itemID;
  if (Image* icon = _Icon.Get()) icon->SetSprite(ExcavateGameCtrl::Instance().GetResSprite(itemID));
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &DrintItemUI::OnClickButton));
  // Points at the controller's own record instead of holding a count, so UpdateInfo reads the
  // current stock each time. The record has to stay in place as long as this counter lives.
  _Data = &UseableItemsCtrl::Instance().FindData(itemID);
  EventCentre::AddListener(GameEventType::OnAddItem, CallBack<OnAddItemArgs>(this, &DrintItemUI::OnAddItem));
  EventCentre::AddListener(GameEventType::OnUseItemSuc,
                           CallBack<OnUseItemSucArgs>(this, &DrintItemUI::OnUseItemSuc));
  UpdateInfo();
}

void DrintItemUI::OnDestroy() {
  // Listeners exist only after Init, so a counter that was never initialised has none to remove.
  if (!_Inited) return;
  EventCentre::RemoveListener(GameEventType::OnAddItem,
                              CallBack<OnAddItemArgs>(this, &DrintItemUI::OnAddItem));
  EventCentre::RemoveListener(GameEventType::OnUseItemSuc,
                              CallBack<OnUseItemSucArgs>(this, &DrintItemUI::OnUseItemSuc));
}

void DrintItemUI::UpdateInfo() {
  // No record counts as a stock of 0, which hides the counter and leaves its text alone. A stock
  // of 3 shows x3.
  int stock = _Data ? _Data->Count : 0;
  if (Node* render = _RenderNode.Get()) render->SetActive(stock > 0);
  if (stock > 0)
    if (Text* number = _NumberText.Get()) number->SetText(FormatWith("x{0}", std::to_string(stock)));
}

void DrintItemUI::OnClickButton() {
  // The id is copied for the callback, which then does not depend on this component when the
  // pop-up is created.
  std::string id = _ItemID;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_UseItem_Drink,
                                          ExcuteOnPopCreate::Lambda([id](PopWindowBase* pop) {
                                            if (auto* drink = dynamic_cast<Pop_UseItem_Drink*>(pop))
                                              drink->Setdata(id);
                                          }));
}

// The arguments are not looked at: an event about another item merely redraws the same number.
void DrintItemUI::OnAddItem(OnAddItemArgs&) { UpdateInfo(); }
void DrintItemUI::OnUseItemSuc(OnUseItemSucArgs&) { UpdateInfo(); }

// ---- item icon ----

void ItemIcon::SetIcon(const std::string& iconName) { SetIcon(TextureSprite(iconName), true); }

void ItemIcon::SetIcon(const Sprite* sprite, bool showOutLine) {
  if (Image* icon = _Icon.Get()) icon->SetSprite(sprite);
  // Child 0 is the outlined look and child 1 the plain one. The overload that takes a name asks
  // for the outline.
  if (DisplayChildSwitchTool* outline = _OutlineDiff.Get()) outline->Display(showOutLine ? 0 : 1);
}

// ---- completion pop-up ----

void Pop_ItemsCollectionComplete::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_ItemsCollectionComplete::OnClickButton));
}

void Pop_ItemsCollectionComplete::Open() {
  PopWindowBase::Open();
  // A flight sets this flag and hides _View, so both are put back for the next opening.
  flying_ = false;
  if (Node* view = _View.Get()) view->SetActive(true);
}

void Pop_ItemsCollectionComplete::SetBonus(const std::vector<std::string>& bonusID) {
  _BonusID = bonusID;
  UpdateIconWithData();
}

void Pop_ItemsCollectionComplete::UpdateIconWithData() {
  // An empty list leaves the slots as they are; it does not hide them.
  if (_BonusID.empty()) return;
  auto& game = ExcavateGameCtrl::Instance();
  auto& items = CollectableItemsCtrl::Instance();
  // Slot i shows id i. With 2 ids and 3 slots the third slot is hidden; with 4 ids and 3 slots the
  // fourth id is not drawn.
  for (size_t i = 0; i < _UI2Clone.size(); ++i) {
    Pop_ItemsCollectionComplete_Slot& slot = _UI2Clone[i];
    Node* node = slot._Transform.Get();
    if (!node) continue;
    if (i >= _BonusID.size()) {
      node->SetActive(false);
      continue;
    }
    node->SetActive(true);
    if (Image* icon = slot._Icon.Get()) icon->SetSprite(game.GetResSprite(_BonusID[i]));
    auto [current, need] = items.GetFragCollectInfo(_BonusID[i]);
    if (Text* text = slot._Text.Get())
      text->SetText(FormatWith("{0}/{1}", std::to_string(current), std::to_string(need)));
  }
}

void Pop_ItemsCollectionComplete::OnClickButton() {
  // Presses during a flight are ignored, as a second one would clone the slots again and start
  // another sequence.
  if (!flying_) FlyUIEffect();
}

namespace {
// The office's collection button, when the office is open.
Node* OfficeCollectionRender() {
  WindowBase* office = WindowManager::Instance().FindWindow(WindowName::Window_TeacherOffice);
  if (!office || !office->IsOpen) return nullptr;
  return office->GetNode()->FindDeep("_CollectionRender");
}
}  // namespace

Node* Pop_ItemsCollectionComplete::CreateFakeButton(Node* origin) {
  // The previous copy goes first, even when there is no origin, so the pop-up holds one at most.
  DestroyFakeButton();
  if (!origin) return nullptr;
  Node* copy = CloneNode(*origin, GetNode(), true);
  copy->SetLocalScale(origin->LocalScale());
  // The copy has a different parent from the original, so its place is set in world coordinates to
  // cover the real button exactly.
  copy->SetWorldPosition(origin->WorldPosition());
  _FakerButton = copy;
  return copy;
}

void Pop_ItemsCollectionComplete::DestroyFakeButton() {
  if (Node* fake = _FakerButton.Get()) fake->Destroy();
  _FakerButton = nullptr;
}

void Pop_ItemsCollectionComplete::DestroyFlyings() {
  for (auto& flying : _FlyingUI)
    if (Node* node = flying.Get()) node->Destroy();
  _FlyingUI.clear();
}

void Pop_ItemsCollectionComplete::FlyUIEffect() {
  flying_ = true;
  Node* target = CreateFakeButton(OfficeCollectionRender());
  // Without the office the items fly to where its button stands: the top left of the screen.
  glm::vec2 goal = target ? target->WorldPosition() : GetNode()->LocalToWorld({-480, 240});
  Tween sequence = tweens::Sequence();
  int k = 0;
  for (Pop_ItemsCollectionComplete_Slot& slot : _UI2Clone) {
    Node* node = slot._Transform.Get();
    // Slots that UpdateIconWithData switched off take no part in the flight.
    if (!node || !node->ActiveSelf()) continue;
    // The copies hang under the pop-up's own node, not under _View, which is hidden once they have
    // been made.
    Node* copy = CloneNode(*node, GetNode(), true);
    copy->SetLocalScale(node->LocalScale());
    copy->SetSize(node->Size());
    copy->SetWorldPosition(node->WorldPosition());
    // k counts copies rather than slots, so a skipped slot adds no delay: the first three copies
    // get 0, 0.3 and 0.6 seconds.
    sequence.Append(tweens::MoveTo(copy, goal, 0.5f).SetDelay(k * 0.3f));
    sequence.Append(tweens::ScaleTo(copy, 0.0f, 0.3f));
    _FlyingUI.push_back(copy);
    ++k;
  }
  if (Node* view = _View.Get()) view->SetActive(false);
  // The sequence may finish after the pop-up is gone, so the callback holds a Ref and tests it
  // before use.
  Ref<Pop_ItemsCollectionComplete> self = this;
  sequence.OnComplete([self] {
    if (!self) return;
    // The copies are removed before the pop-up closes, and the collection opens last.
    self->DestroyFlyings();
    self->CloseSelf();
    self->OpenCollection();
  });
}

void Pop_ItemsCollectionComplete::OpenCollection() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_RecallItems, {});
}

void Pop_ItemsCollectionComplete::OnClose() {
  PopWindowBase::OnClose();
  DestroyFakeButton();
  _BonusID.clear();
  flying_ = false;
}

}  // namespace chalk::ItemSystem

namespace chalk::ItemSystem::Drink {

REGISTER_COMPONENT(DrinkItem);
REGISTER_COMPONENT(DrinkItemsCreator);

Node* DrinkItemsCreator::CreateDrink(const std::string& /*itemID*/) {
  Node* sample = _DrinkTemplate.Get();
  Node* parent = _Parent.Get();
  Node* zone = _RandPosZone.Get();
  // Template and parent are required, and without either the result is null. The zone is optional:
  // lacking one, the drink lands on the parent's own position.
  if (!sample || !parent) return nullptr;
  Node* drink = CloneNode(*sample, parent, true);
  drink->SetActive(true);
  glm::vec2 target = parent->WorldPosition();
  if (zone) {
    auto corners = zone->WorldCorners();
    glm::vec2 low = corners[0], high = corners[2];
    // Picks a point between two opposite corners, each axis with its own draw. For x from 2 to 6,
    // a draw of 0.25 gives 3.
    target = {low.x + (high.x - low.x) * ProbabilityTool::Random01(),
              low.y + (high.y - low.y) * ProbabilityTool::Random01()};
  }
  // The drink starts one world unit above its landing point.
  JumpTo(drink, target + glm::vec2(0, 1), target);
  return drink;
}

void DrinkItemsCreator::JumpTo(Node* go, glm::vec2 originPos, glm::vec2 targetPos) {
  if (!go) return;
  go->SetWorldPosition(originPos);
  go->SetLocalScale(0.0f);
  // The start position must already be set, because the shift is measured from it. Only the
  // difference is added to the anchored position, so the two spaces may have different origins:
  // landing at (10, -20) from local (10, 80) is a shift of (0, -100), which takes an anchored (5,
  // 40) to (5, -60).
  glm::vec2 landing = go->Parent() ? go->Parent()->WorldToLocal(targetPos) : targetPos;
  // The jump tween works in anchored positions: the landing point in the parent's space.
  glm::vec2 shift = landing - go->LocalPosition();
  Tween sequence = tweens::Sequence();
  // A random pause keeps drinks created together from popping up in step.
  sequence.AppendInterval(ProbabilityTool::Random01());
  sequence.Append(tweens::ScaleTo(go, 1.0f, 0.5f).SetEase(Ease::OutBack));
  sequence.Append(tweens::JumpTo(go, go->AnchoredPosition() + shift, 1.5f, 1, 0.5f).SetEase(Ease::InOutQuad));
  sequence.SetTarget(go);
}

void DrinkItemsCreator::SortLayer() {
  Node* parent = _Parent.Get();
  if (!parent) return;
  // The children are collected first, because SetAsFirstSibling changes the very order the parent
  // is being read in.
  std::vector<Node*> children;
  for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
  std::stable_sort(children.begin(), children.end(),
                   [](Node* a, Node* b) { return a->WorldPosition().y < b->WorldPosition().y; });
  // Each child is moved to the front in turn, which reverses the sorted order: heights 1, 2 and 3
  // end up as siblings 3, 2, 1. The lowest drink is therefore last among them.
  for (Node* child : children) child->SetAsFirstSibling();
}

void DrinkItemsCreator::ClearInstances() {
  if (Node* parent = _Parent.Get())
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->Destroy();
}

}  // namespace chalk::ItemSystem::Drink

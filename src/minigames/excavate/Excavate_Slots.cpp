/*
 * Runs the board, the blocks on it and the treasures beneath, joined mainly by events. A tap
 * lowers a block's HP; at zero the block marks itself broken and broadcasts it. The board then
 * looks for a treasure under that cell and, once all the cells it covers are open, adds its id to
 * the controller's found list and broadcasts the find. The treasure named in that event asks the
 * bonus tray to fly it. A new round resets the blocks first, then replaces the treasures.
 */
#include "minigames/excavate/Excavate_Slots.h"

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "engine/core/ComponentRegistry.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/GameView_Excavate.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

REGISTER_COMPONENT(ExcavateBlock);

namespace {
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
}  // namespace

// ---- block ----

void ExcavateBlock::Awake() {
  if (UIButton* button = _Button.Get()) button->onClick.Add(Event<>::Listener(this, &ExcavateBlock::Handle));
}

void ExcavateBlock::OnEnable() {
  // Only the first enabling resets the block, so hiding and showing it again keeps its damage. New
  // rounds are reset through ReStart.
  if (inited_) return;
  inited_ = true;
  ResetStatus();
}

void ExcavateBlock::ResetStatus() {
  _HasBreak = false;
  // MAXHP has to be set before this call, as ReStart does, or the block starts with the previous
  // round's toughness.
  HP = MAXHP;
  // A dip under way must not leave the block off its place.
  if (rested_) {
    // Before the first tap no resting height has been recorded, so the position is left to the
    // layout.
    dip_.Kill();
    GetNode()->SetAnchoredPosition({GetNode()->AnchoredPosition().x, restY_});
  }
  if (Animator* animator = _BlockAnimator.Get()) {
    // UpdateStates never clears HpZero, so it must be cleared here, or a block broken last round
    // would begin the new one with the flag still set.
    animator->SetBool("HpZero", false);
    animator->SetBool("HpFull", true);
    animator->Play("ExcavateBlock_Idle");
  }
  UpdateStates();
}

bool ExcavateBlock::AllowHandle() const {
  return ExcavateGameCtrl::Instance()._GameState == Excavate::GameState::Start;
}

void ExcavateBlock::Handle() {
  // Taps outside a running game are dropped before they cost HP, play a sound or roll for points.
  if (!AllowHandle()) return;
  spdlog::info("砖块 点击");
  if (_HasBreak) return;
  --HP;
  SoundManager::Instance().PlayEffect(SoundName::Sound_GameExcavate_Click);
  // The dip always starts from the block's resting place, so quick taps do not make it drift.
  Node* node = GetNode();
  if (!rested_) {
    // Read once, at the first tap, when the layout has already placed the block. Later taps and
    // ResetStatus reuse this height.
    restY_ = node->AnchoredPosition().y;
    rested_ = true;
  }
  dip_.Kill();
  node->SetAnchoredPosition({node->AnchoredPosition().x, restY_});
  // The move is relative, and the second yoyo loop undoes the first: a block resting at 100 goes
  // to 90 and is back at 100 after 0.2 seconds.
  dip_ = tweens::AnchorYTo(node, -10, 0.1f).SetRelative().SetLoops(2, LoopType::Yoyo).SetTarget(node);
  if (Particles* click = _ParticleClick.Get()) {
    click->GetNode()->SetActive(true);
    click->Play();
  }
  // The roll is made for each accepted tap, so a block with 2 HP gives two chances.
  GetPointRand();
  if (HP >= 0) EventCentre::Broadcast(GameEventType::HandleExcavateBlock, HandleExcavateBlockArgs());
  if (HP > 0) {
    UpdateStates();
    return;
  }
  // Must come before the broadcast: CheckTreasureStatus reads this flag for the block just broken
  // and would otherwise take the treasure as still covered.
  _HasBreak = true;
  EventCentre::Broadcast(GameEventType::BreakExcavateBlock, BreakExcavateBlockArgs(this));
  HP = std::max(HP, 0);
  UpdateStates();
  PlayBlockBreakEffects();
}

void ExcavateBlock::GetPointRand() {
  const GameConfig* config = Config();
  if (!config) return;
  // The setting is a percentage, so 25 becomes a chance of 0.25; values outside 0 to 100 are held
  // to that range.
  float p = std::clamp(config->HandleBlockGetbonusPercent * 0.01f, 0.0f, 1.0f);
  if (!ProbabilityTool::Simulation(p)) return;
  int low = config->BlockBonusMin, high = config->BlockBonusMax;
  int n = high > low ? low + ProbabilityTool::RandomInt(high - low) : low;
  PlayerDataCtrl::Instance().AppenPreparePoint(n, false);
  PlayBulbGetEffects();
}

void ExcavateBlock::UpdateStates() {
  Animator* animator = _BlockAnimator.Get();
  if (!animator) return;
  // A block with MAXHP 2 keeps HpFull at 2, loses it at 1 and gets HpZero at 0. With MAXHP 1 the
  // first tap goes straight to HpZero.
  if (HP <= 0)
    animator->SetBool("HpZero", true);
  else
    animator->SetBool("HpFull", HP >= MAXHP);
}

void ExcavateBlock::PlayBlockBreakEffects() {
  if (Particles* click = _ParticleClick.Get()) {
    click->GetNode()->SetActive(true);
    click->Play();
  }
}

void ExcavateBlock::PlayBulbGetEffects() {
  if (Particles* bulb = _ParticleBulbGet.Get()) {
    bulb->GetNode()->SetActive(true);
    bulb->Play();
  }
}

namespace Excavate {

REGISTER_COMPONENT(ExcavateTreasure);
REGISTER_COMPONENT(Excavate_Slots);

// ---- treasure ----

void ExcavateTreasure::Awake() {
  EventCentre::AddListener(GameEventType::ExcavateGetTreasure,
                           CallBack<ExcavateGetTreasureArgs>(this, &ExcavateTreasure::ExcavateGetTreasure));
  listening_ = true;
}

void ExcavateTreasure::OnDestroy() {
  // The flag pairs each removal with an earlier registration, and removing the listener keeps the
  // event centre from calling a destroyed treasure.
  if (listening_)
    EventCentre::RemoveListener(
        GameEventType::ExcavateGetTreasure,
        CallBack<ExcavateGetTreasureArgs>(this, &ExcavateTreasure::ExcavateGetTreasure));
  listening_ = false;
}

void ExcavateTreasure::SetData(const std::string& id) {
  _ID = id;
  SetBlockSize(id);
}

void ExcavateTreasure::SetBlockSize(const std::string& id) {
  glm::vec2 size{1, 1};
  // The result can be ignored because an unknown id also fills in a size, 1 by 1.
  ExcavateGameCtrl::Instance().GetBlockSize(id, size);
  _BlockSize = size;
}

void ExcavateTreasure::SetPosition(const ExcavateSlot& slot) {
  Node* node = GetNode();
  // The corner cell's centre is the pivot: the treasure reaches right and down from it.
  node->SetSizeDelta(_UnitSize * _BlockSize);
  // The pivot is half a cell in from the left and top edges: a 2 by 1 treasure gets (0.25, 0.5).
  // Moving the node to the cell's position then lines up its corner cell.
  node->SetPivot({0.5f / std::max(_BlockSize.x, 1.0f), 1 - 0.5f / std::max(_BlockSize.y, 1.0f)});
  if (Node* cell = slot._LinkSlotObject.Get()) node->SetWorldPosition(cell->WorldPosition());
  _SlotIndex = slot._IndexPos;
}

void ExcavateTreasure::InitTreasure() {
  SetIcon(_ID);
  if (Image* icon = _Icon.Get()) icon->GetNode()->SetSizeDelta(_UnitSize * _BlockSize);
  // Relies on the _SlotIndex stored by SetPosition, so this runs after a place has been accepted.
  // Finding a treasure by cell and checking that it is uncovered both use this list.
  _SlotsOver = ExcavateGameCtrl::GetBlocksOverPos(_SlotIndex, _BlockSize);
}

void ExcavateTreasure::SetIcon(const std::string& id) {
  if (Image* icon = _Icon.Get()) icon->SetSprite(ExcavateGameCtrl::Instance().GetResSprite(id));
}

bool ExcavateTreasure::IsOutBoundary(glm::vec2 mapSize) const {
  auto inside = [&](glm::vec2 p) { return p.x >= 0 && p.x < mapSize.x && p.y >= 0 && p.y < mapSize.y; };
  return !(inside(_SlotIndex) && inside(_SlotIndex + _BlockSize));
}

bool ExcavateTreasure::CheckCollision(const ExcavateTreasure& other) const {
  glm::vec4 a = GetRect(), b = other.GetRect();
  // The comparisons are strict, so treasures may touch: with x 0 and width 2 against x 2, the test
  // 2 > 2 fails and there is no collision.
  return a.x + a.z > b.x && b.x + b.z > a.x && a.y + a.w > b.y && b.y + b.w > a.y;
}

bool ExcavateTreasure::IsCollisionOther(const std::vector<ExcavateTreasure*>& others) const {
  for (const ExcavateTreasure* other : others)
    if (other && other != this && CheckCollision(*other)) return true;
  return false;
}

void ExcavateTreasure::ExcavateGetTreasure(ExcavateGetTreasureArgs& args) {
  // The event reaches each listening treasure, so the one that was found has to pick itself out;
  // without this test the others would fly to the tray too.
  if (args._CurrentGetBonus != this) return;
  if (ExcavateBonusPannel::Instance) OnBonusGeted();
}

void ExcavateTreasure::OnBonusGeted() {
  if (ExcavateBonusPannel* tray = ExcavateBonusPannel::Instance.Get()) tray->FlyBonus(this);
}

// ---- board ----

void Excavate_Slots::OnEnable() {
  // Being enabled again must not add a second listener, or one break would be handled twice and
  // the same id recorded twice. The listener stays until OnDestroy, even while the board is
  // disabled.
  if (listening_) return;
  EventCentre::AddListener(GameEventType::BreakExcavateBlock,
                           CallBack<BreakExcavateBlockArgs>(this, &Excavate_Slots::BreakExcavateBlock));
  listening_ = true;
}

void Excavate_Slots::OnDestroy() {
  if (listening_)
    EventCentre::RemoveListener(GameEventType::BreakExcavateBlock,
                                CallBack<BreakExcavateBlockArgs>(this, &Excavate_Slots::BreakExcavateBlock));
  listening_ = false;
}

glm::vec2 Excavate_Slots::_Boundary() const {
  if (_Slots.empty()) return {0, 0};
  // Takes the last slot as the far corner, so the slots must be ordered with the highest column
  // and row at the end: a last index of (5,4) gives a 6 by 5 board.
  return _Slots.back()._IndexPos + glm::vec2(1, 1);
}

std::vector<std::string>& Excavate_Slots::_ExcavateTreasuresBonusID() {
  return ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID;
}

void Excavate_Slots::ReStart() {
  // Done at once because the treasures placed at the end of this method copy the cells' world
  // positions, which must be final by then.
  if (LayoutGroup* layout = _SlotsLayoutGroup.Get()) LayoutRebuilder::ForceRebuild(layout->GetNode());
  const GameConfig* config = Config();
  int n = 0;
  if (config && config->ExcavateBlockLv2Count.size() >= 2) {
    int low = config->ExcavateBlockLv2Count[0], high = config->ExcavateBlockLv2Count[1];
    // The + 1 brings the upper bound into the draw: 3 and 5 can give 3, 4 or 5. If high is not
    // above low, low is used as it is.
    n = high > low ? low + ProbabilityTool::RandomInt(high - low + 1) : low;
  }
  std::vector<int> cells;
  for (size_t i = 0; i < _Slots.size(); ++i) cells.push_back(static_cast<int>(i));
  // When the selection gives no result, the empty list makes all blocks ordinary ones with 1 HP.
  auto chosen = ProbabilityTool::RandSelect(&cells, std::max(n, 0)).value_or(std::vector<int>{});
  for (size_t i = 0; i < _Slots.size(); ++i) {
    ExcavateBlock* block = _Slots[i]._LinkBlock.Get();
    if (!block) continue;
    bool tough = std::find(chosen.begin(), chosen.end(), static_cast<int>(i)) != chosen.end();
    // Set before ResetStatus, which copies MAXHP into HP.
    block->MAXHP = tough ? 2 : 1;
    block->ResetStatus();
  }
  ResetTreasures();
}

void Excavate_Slots::ResetTreasures() {
  // Old treasures leave first, since they would otherwise still count as placed and take space
  // from the new ones.
  RemoveAllHideTreasures();
  ExcavateGameCtrl::Instance().DrawTreasures([this](const ExcavateItemsConfig* row) { CreateTreasure(row); });
}

void Excavate_Slots::CreateTreasure(const ExcavateItemsConfig* config) {
  if (!config) return;
  Node* made = ExcavateGameCtrl::Instance().GenTreasureByConfig(config, _ExcavateTreasuresParent.Get());
  if (!made) return;
  auto* treasure = made->GetComponent<ExcavateTreasure>();
  if (!treasure) {
    made->Destroy();
    return;
  }
  // The order matters: SetData fixes the size that the placement needs, and InitTreasure needs the
  // place. The treasure joins the list last, so one that does not fit is destroyed without ever
  // being tracked.
  treasure->SetData(config->ID);
  if (!InsertTreasure(*treasure)) {
    spdlog::info("无法插入宝物 {}", config->ItemName);
    made->Destroy();
    return;
  }
  treasure->InitTreasure();
  _ExcavateTreasuresInstance.push_back(treasure);
}

std::vector<ExcavateTreasure*> Excavate_Slots::LiveTreasures() const {
  std::vector<ExcavateTreasure*> live;
  for (const auto& treasure : _ExcavateTreasuresInstance)
    if (ExcavateTreasure* alive = treasure.Get()) live.push_back(alive);
  return live;
}

bool Excavate_Slots::InsertTreasure(ExcavateTreasure& treasure) {
  std::vector<size_t> candidates;
  for (size_t i = 0; i < _Slots.size(); ++i) candidates.push_back(i);
  // Taken once before the loop, as nothing else is placed meanwhile. The treasure being tried is
  // not in the list yet.
  const auto placed = LiveTreasures();
  const glm::vec2 boundary = _Boundary();
  while (!candidates.empty()) {
    size_t pick = static_cast<size_t>(ProbabilityTool::RandomInt(static_cast<int>(candidates.size())));
    size_t cell = candidates[pick];
    // A tried cell is removed, so the cells are tested in random order without repeats and the
    // loop ends after at most one try per slot.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    treasure.SetPosition(_Slots[cell]);
    if (!treasure.IsCollisionOther(placed) && !treasure.IsOutBoundary(boundary)) return true;
  }
  return false;
}

void Excavate_Slots::RemoveAllHideTreasures() {
  for (auto& treasure : _ExcavateTreasuresInstance)
    if (ExcavateTreasure* alive = treasure.Get()) alive->GetNode()->Destroy();
  _ExcavateTreasuresInstance.clear();
}

void Excavate_Slots::RemoveHideTreasure(ExcavateTreasure* treasure) {
  // The reference is dropped before the node is destroyed. A null argument clears entries whose
  // treasure is already gone.
  std::erase_if(_ExcavateTreasuresInstance,
                [&](const Ref<ExcavateTreasure>& held) { return held.Get() == treasure; });
  if (treasure) treasure->GetNode()->Destroy();
}

ExcavateTreasure* Excavate_Slots::GetTreasureByPos(glm::vec2 pos) const {
  for (ExcavateTreasure* treasure : LiveTreasures())
    for (glm::vec2 cell : treasure->_SlotsOver)
      if (cell == pos) return treasure;
  return nullptr;
}

void Excavate_Slots::CheckTreasureStatus(glm::vec2 pos) {
  ExcavateTreasure* treasure = GetTreasureByPos(pos);
  if (!treasure) return;
  for (glm::vec2 cell : treasure->_SlotsOver) {
    for (const ExcavateSlot& slot : _Slots) {
      if (slot._IndexPos != cell) continue;
      ExcavateBlock* block = slot._LinkBlock.Get();
      // One unbroken block is enough to keep the treasure hidden; a slot without a block counts as
      // open.
      if (block && !block->_HasBreak) return;
    }
  }
  auto& found = _ExcavateTreasuresBonusID();
  // Added before the broadcast so that the list sent with the event already holds this id. A block
  // breaks once per round, so the last one over a treasure records it once.
  found.push_back(treasure->_ID);
  EventCentre::Broadcast(GameEventType::ExcavateGetTreasure, ExcavateGetTreasureArgs(treasure, found));
}

void Excavate_Slots::BreakExcavateBlock(BreakExcavateBlockArgs& args) {
  if (args._Block) CheckTreasureStatus(args._Block->_IndexPos);
}

}  // namespace Excavate
}  // namespace chalk

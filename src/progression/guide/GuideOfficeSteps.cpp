/*
 * Runs two office steps as routines that wait for a pop-up, take the mask away while it is open
 * and bring it back once it closes. The level-up step follows button clicks and ends in the
 * pop-up's close event, after its routine has finished. The preparation step goes on after the
 * closing and follows the number of bulbs, first up and then down to zero. Both hide the close
 * button until the player may leave or has left.
 */
#include "progression/guide/GuideOfficeSteps.h"

#include "engine/core/ComponentRegistry.h"
#include "school/teachers/TeacherPops.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuidePoint_TeacherOfficeLevelUp);
REGISTER_COMPONENT(GuidePoint_TeacherOfficePrepare);

namespace {
// The pop-up when it is open now. Asked every frame while a step waits, so it asks without the manager's
// warning, which would fill the log.
PopWindowBase* OpenPop(PopWindowName name) {
  PopWindowBase* pop = PopWindowManager::Instance().FindPop(name, false);
  return pop && pop->IsOpen ? pop : nullptr;
}

void ShowCloseButton(PopWindowBase* pop, bool visible) {
  if (UIButton* close = pop ? pop->defaultCloseButton.Get() : nullptr) close->GetNode()->SetActive(visible);
}

void PointAt(Node* node) {
  if (UIRoot* root = UIRoot::Instance(); root && node) {
    HandAim aim = GuidePoint::PointingAt(node);
    root->ShowHandTipClick(aim.position, -1, aim.fromRight);
  }
}

void HideHand() {
  if (UIRoot* root = UIRoot::Instance()) root->HideHandTip();
}

// The mask on or off. A toggle hides the pass button, which the step then shows again when it allows
// passing: these steps wait on the player, and a wait must always be escapable.
void Mask(bool visible, bool showSkip) {
  if (BaseGuideMask* mask = GuideManager::Instance().Mask()) mask->ToggleEnable(visible);
  if (showSkip) GuideManager::Instance().SetPassGuideButtonVisible(true);
}
}  // namespace

// ---- the level-up ----

void GuidePoint_TeacherOfficeLevelUp::OnStartGuide() {
  BaseGuidePoint::OnStartGuide();
  StartRoutine(this, LevelUp());
}

Routine GuidePoint_TeacherOfficeLevelUp::LevelUp() {
  co_await Until([] { return OpenPop(PopWindowName::Pop_TeacherInfo) != nullptr; });
  // Asked again with a cast; a pop-up of another type has no level-up to show, so the step ends.
  auto* pop = dynamic_cast<Pop_TeacherInfo*>(OpenPop(PopWindowName::Pop_TeacherInfo));
  if (!pop) {
    Next();
    co_return;
  }
  // The pop-up may be destroyed during the wait for the click, so it is read back through this
  // reference rather than the raw pointer.
  Ref<PopWindowBase> held = pop;
  Mask(false, _showSkip);
  ShowCloseButton(pop, false);
  TeacherInfo_Button* page = nullptr;
  for (const Ref<TeacherInfoSubPage_Mono>& each : pop->_PagesGroup)
    if (auto* found = dynamic_cast<TeacherInfo_Button*>(each.Get()); found && !page) page = found;
  UIButton* levelUp = page ? page->_LevelUpBtn.Get() : nullptr;
  if (levelUp) {
    levelUpButton_ = levelUp;
    levelUpClicked_ = false;
    levelUp->onClick.Add(Event<>::Listener(this, &GuidePoint_TeacherOfficeLevelUp::OnLevelUpClick));
    PointAt(levelUp->GetNode());
    // A button that disappears also ends the wait, as no click could come from it any more.
    co_await Until([this] { return levelUpClicked_ || !levelUpButton_; });
    if (UIButton* still = levelUpButton_.Get())
      still->onClick.Remove(Event<>::Listener(this, &GuidePoint_TeacherOfficeLevelUp::OnLevelUpClick));
    HideHand();
  }
  PopWindowBase* open = held.Get();
  // A pop-up that is gone cannot send its close event, so the ending is run directly.
  if (!open) {
    OnPopClosed();
    co_return;
  }
  ShowCloseButton(open, true);
  // Locked so that only one level-up is made here; OnPopClosed() unlocks it.
  if (UIButton* button = levelUpButton_.Get()) button->SetInteractable(false);
  if (UIButton* close = open->defaultCloseButton.Get()) PointAt(close->GetNode());
  open->onCloseDoOnce.Add(Event<>::Listener(this, &GuidePoint_TeacherOfficeLevelUp::OnPopClosed));
}

void GuidePoint_TeacherOfficeLevelUp::OnPopClosed() {
  HideHand();
  if (UIButton* button = levelUpButton_.Get()) button->SetInteractable(true);
  Mask(true, _showSkip);
  Next();
}

// ---- the preparation ----

int GuidePoint_TeacherOfficePrepare::Bulbs() const {
  PreparePointBulbCreator* creator = _BulbCreator_1001.Get();
  return creator ? creator->_Count() : 0;
}

void GuidePoint_TeacherOfficePrepare::OnStartGuide() {
  BaseGuidePoint::OnStartGuide();
  StartRoutine(this, Prepare());
}

Routine GuidePoint_TeacherOfficePrepare::Prepare() {
  co_await Until([] { return OpenPop(PopWindowName::Pop_PrepareLessons) != nullptr; });
  PopWindowBase* pop = OpenPop(PopWindowName::Pop_PrepareLessons);
  Mask(false, _showSkip);
  ShowCloseButton(pop, false);
  closed_ = false;
  // The pop-up's listener may outlive this step, so it holds a checked reference instead of a
  // plain this.
  Ref<GuidePoint_TeacherOfficePrepare> self = this;
  pop->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
    if (self) self->closed_ = true;
  }));
  co_await Until([this] { return closed_; });
  ShowCloseButton(pop, true);
  Mask(true, _showSkip);
  // Counted after the pop-up has closed, as the base for the rise: with 2 bulbs lying there, the
  // wait ends at 3. The later wait is for zero, so the 2 older ones must be picked up as well.
  const int before = Bulbs();
  SetHighLightOn(_PrepareNode.Get());
  co_await Until([this, before] { return Bulbs() > before; });
  SetHighLightOff(_PrepareNode.Get());
  SetHighLightOn(_BulbNode.Get());
  SetHighLightOn(_HintPickText.Get());
  co_await Until([this] { return Bulbs() == 0; });
  SetHighLightOff(_BulbNode.Get());
  SetHighLightOff(_HintPickText.Get());
  Next();
}

}  // namespace chalk::GuideSystem

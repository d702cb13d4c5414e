#pragma once
// What the guide's scenario tests share: the running step, and taps on the talk panel until the step after
// it shows.

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "progression/guide/GuideDialogue.h"
#include "progression/guide/GuideManager.h"

namespace chalk::test {

inline GuideManager& Guides() { return GuideManager::Instance(); }
inline bool Talking() { return dynamic_cast<GuideDialogueAnimator*>(Guides().CurrentGuide()) != nullptr; }

// A bounded number of taps on the panel at the bottom of the screen.
inline void TalkThrough(Driver& driver) {
  ASSERT_TRUE(Talking());
  for (int i = 0; i < 30 && (Talking() || !Guides().CurrentGuide()); ++i) {
    ASSERT_TRUE(driver.TapAt(568, 580).ok);
    ASSERT_TRUE(driver.Wait(0.3).ok);
    if (!Guides().IsGuiding()) break;
  }
  ASSERT_FALSE(Talking());
}

}  // namespace chalk::test

#pragma once
// The whole game with the office open: the riddle levels up to the office's cleared, some prepare points and
// stars, and the way in by the level map's office button.

#include <string>

#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "support/GameFixture.h"

namespace chalk::test {

class OfficeTest : public GameTest {
 protected:
  // To the level map, with levels 1001 .. `clearedUpTo` cleared.
  void ToMap(int clearedUpTo = 1012, int preparePoints = 0, int stars = 0) {
    ASSERT_TRUE(ReachMap(0));  // the guide and the greetings have walks of their own
    auto& documents = LocalDataCtrl::Instance();
    ASSERT_TRUE(documents._PlayState && documents._PlayerData);
    for (int id = 1001; id <= clearedUpTo; ++id)
      documents._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
    documents._PlayerData->preparePoint = preparePoints;
    documents._PlayerData->starPoint = stars;
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    CloseAnnouncements();
  }
  // The cleared levels bring their exceptional students and teachers, and the classroom its new pupils, each
  // announced by a pop-up: close them all.
  void CloseAnnouncements() {
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(Ok(driver->Wait(0.6)));
      std::string open;
      for (const std::string& screen : driver->Screens())
        if (screen.rfind("Pop_", 0) == 0 && driver->FindNode(screen + "/Frame/Close")) open = screen;
      if (open.empty()) return;
      ASSERT_TRUE(Ok(driver->Tap(open + "/Frame/Close")));
    }
  }
  void EnterOffice(int clearedUpTo = 1012, int preparePoints = 0, int stars = 0) {
    ToMap(clearedUpTo, preparePoints, stars);
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
    ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
  }
  std::string TextAt(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none: " + path + ">");
  }
  void TapNode(Node* node) {
    ASSERT_TRUE(node);
    glm::vec2 at = Canvas::Current()->WorldToWindow(node->WorldPosition());
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
  // The ad stand-in counts down three seconds; closing it then pays.
  void WatchAd() {
    ASSERT_TRUE(Ok(driver->Wait(4.5)));
    ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
  }
  PlayerData& Player() { return *LocalDataCtrl::Instance()._PlayerData; }
  PlayState& Play() { return *LocalDataCtrl::Instance()._PlayState; }
  TeacherCharacterData& Teacher(const std::string& id) {
    return TeacherCharacterCtrl::Instance().FindState(id);
  }

  // A fresh run of the game on the same data, fed these playtest commands after the map is reached; its
  // output.
  std::string RunAgain(const std::string& commands) const {
    return RunPlaytest("until Window_Start 10\nwait 2.5\ntap 568 320\nuntil Window_ChooseLevel 10\nwait 1\n" +
                       commands);
  }
};

}  // namespace chalk::test

#pragma once
// The balance bot: one visit of a sensible free player, by taps alone, on the off-screen driver. It solves
// the riddle levels its stamina allows, takes the sign-in, missions and achievements, works the classroom
// (collects, levels items up, wakes sleepers, writes the tests), trains teachers, digs, plays the quiz and
// reads the stories, watches a few ads and buys nothing. The game is started for the visit and closed at
// its end; a visit's figures come back as one JSON object.

#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Driver.h"

namespace chalk::balance {

struct VisitOptions {
  double minutes = 15;
  int ads = 2;         // rewarded ads this player watches in a visit
  bool trace = false;  // each step on standard error
  // What the bot carries from visit to visit (the classroom's minutes so far and whether something was
  // affordable in each of its first ten); read and written back.
  nlohmann::json memo = nlohmann::json::object();
};

// What the player has and what is open, as counted at a moment.
struct Snapshot {
  int students = 0, characters = 0, charactersJoined = 0, teachers = 0, title = 0;
  int collections = 0, collectionsAll = 0, levelsCleared = 0;
  int hearts = 0, stars = 0, keys = 0, preparePoints = 0;
  std::string learnPoints;
  // The sum of the next level's price of every item that can be levelled, and the learn points held as a
  // multiple of it (0 before the classroom opens).
  std::string nextPrices = "0";
  double priceRatio = 0;
  std::string itemLevels;  // the levels of those items, in table order
  // The next level of the road, its entry price, and the seconds until waiting brings the hearts for it
  // (0 when they are there, -1 when waiting alone never does: the price is above the hearts refilled).
  int nextLevel = 0, nextLevelPrice = 0, roadWait = 0;
  bool classroom = false, office = false, quiz = false, excavation = false;
  std::set<std::string> unlocked;  // every unlocked thing by name: features, characters, teachers, items
  nlohmann::json ToJson() const;
};
Snapshot Take();

class Bot {
 public:
  Bot(Driver& driver, VisitOptions options) : driver_(driver), options_(std::move(options)) {}
  // Plays the visit; the figures at its end, with what it unlocked and the errors met on the way.
  nlohmann::json Play();
  const nlohmann::json& Memo() const { return options_.memo; }

 private:
  // The seconds of the visit so far on the game's clock.
  double Elapsed() const;
  bool TimeLeft(double reserve = 0) const { return Elapsed() + reserve < options_.minutes * 60; }
  bool Wait(double seconds);
  bool Tap(const std::string& path);
  bool TapNode(class Node* node);
  // A node by name below an open screen, active and showing.
  class Node* Find(const std::string& screen, const std::string& name);
  std::string TopPop() const;
  std::string OpenScreens() const;
  void Trace(const std::string& what) const;

  // Deals with whatever stands in the way: a guide step, an ad, a pop-up. True when it did something.
  bool Settle();
  bool HandleGuide();
  bool HandleAd();
  bool HandlePop();
  bool MayWatchAd() const { return adsWatched_ < options_.ads; }
  void SettleAll(double seconds = 6);

  bool ToMap();
  void BackBySettings(const std::string& button);
  void Riddles();
  bool OpenLevel(int id);
  bool PlayLevel(int id);
  bool BuyStamina();
  void Missions();
  void ClaimRows(const std::string& list);
  void Office();
  void OfficeWork();
  void Excavate();
  void DigBoard();
  void Classroom(double leaveAt);
  void ClassroomStep();
  // Drags the classroom's item list until the item's row shows whole.
  void ShowItemRow(int id);
  bool Quiz();
  void AnswerCards();
  bool CanPayACharacter();
  void ExStudents();
  bool SomethingAffordable() const;
  void NoteAffordable(double seconds);
  // Whether anything can be done now: a level the hearts allow, an item the points and the cap allow, a
  // teacher step (bulbs to take, a preparation to start, a level-up to pay). The longest stretch without
  // is kept.
  bool SomethingToDo() const;
  void NoteIdle();

  Driver& driver_;
  VisitOptions options_;
  double start_ = 0;
  int adsWatched_ = 0;
  int quizPlayed_ = 0;
  double busySince_ = 0;    // when something could last be done
  double longestIdle_ = 0;  // the longest stretch with nothing to do, in seconds
  double longestIdleAt_ = 0;
  double firstClear_ = -1;  // when the first level of the game was cleared, in this visit
  double lastClassroomSample_ = -1;
  nlohmann::json errors_ = nlohmann::json::array();
  std::string lastPop_;
  int popTaps_ = 0;
};

}  // namespace chalk::balance

#pragma once
// The answer quiz's rules: when it is open, how many plays a day it allows and the cool-down between them,
// how many questions a play has, which question each position draws and what it pays. One play is an
// AnswerGame, made by the quiz view; the per-position record of the last play stays readable for analytics.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "minigames/answer/AnswerTables.h"

namespace chalk {

struct AnswerGameState;

namespace AnswerGameSystem {

class GameView_Answer;

// The record of one position of the current play.
struct AnswerStatistics {
  std::string QuestionID;
  std::string ShownAnswerID;
  int Order = 0;
  bool AnswerChooseRight = true;
  int WatchAdTimes = 0;
  bool IsComplete = false;
};

class IAnswerGame {
 public:
  virtual ~IAnswerGame() = default;
  virtual int AnswerTimesLimit() const = 0;
  virtual void SetAnswerTimesLimit(int limit) = 0;
  virtual bool AnswerIsRight() const = 0;
  virtual const std::string& ShownAnswerForJudgeID() const = 0;
  virtual int GetOrder() const = 0;
  virtual const AnswerData* GetQuestion() const = 0;
  virtual void StartGame() = 0;
  virtual void ExitGame() = 0;
  virtual void Next() = 0;
  virtual void OnAnswerError() = 0;
  virtual void OnContinueByAD() = 0;
};

class AnswerGame : public IAnswerGame {
 public:
  explicit AnswerGame(int answerTimesLimit) : _AnswerTimesLimit(answerTimesLimit) {}
  int Order = 0;
  const AnswerData* _ShownQuestion = nullptr;
  // The questions shown in this play; it starts with one empty entry.
  std::vector<const AnswerData*> _History;
  bool _CurrentIsRight = false;
  std::string _ShownAnswerID;

  int AnswerTimesLimit() const override { return _AnswerTimesLimit; }
  void SetAnswerTimesLimit(int limit) override { _AnswerTimesLimit = limit; }
  bool AnswerIsRight() const override { return _CurrentIsRight; }
  const std::string& ShownAnswerForJudgeID() const override { return _ShownAnswerID; }
  int GetOrder() const override { return Order; }
  const AnswerData* GetQuestion() const override { return _ShownQuestion; }
  void StartGame() override;
  void ExitGame() override {}
  void Next() override;
  void OnAnswerError() override;
  void OnContinueByAD() override;

 private:
  int _AnswerTimesLimit = 0;
};

class AnswerGameCtrl : public BaseCtrl<AnswerGameCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}

  GameView_Answer* _View = nullptr;
  std::unique_ptr<std::map<int, AnswerStatistics>> _AnswerStatistics;

  // Enough students for the quiz.
  bool _GameUnlocked() const;

  static const AnswerConfigs* _AnswerConfigs();
  static const AnswerDatabase* _AnswerDataBase();
  static AnswerGameState& _State();

  const AnswerConfig* GetAnswerConfig(int order) const;
  const AnswerData* GetAnswerData(int order, const std::vector<const AnswerData*>& except) const;
  void StartGame();
  void FinishGame() { _View = nullptr; }
  void SetViewPause(bool isPause);

  int GetTimesLimitTotal();
  int GetTimesLimitBonusFromCollectStudent() const;
  int GetTimesUsed();
  int GetAnswerTimesRemain();
  int GetColdTimeRemain();
  int GetQuestionLimit();
  static std::string GetAnswerBonusStr(int bonusType, const std::string& bonusValue);
};

}  // namespace AnswerGameSystem
using AnswerGameSystem::AnswerGameCtrl;

}  // namespace chalk

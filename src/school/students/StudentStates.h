/*
 * Runs a student's behaviour as a state machine: the controller owns the machine and forwards
 * transitions to it. Each state reacts in DoBeforeEntering and Reason, while Act is empty in all
 * three. The states hold plain pointers to their seat and do not own it, so the seat has to
 * outlive them.
 */
#pragma once
// The three states of a student and the machine that runs them. Kept apart from the seat's header: the
// machine's transition names would meet the widgets' own.

#include <memory>
#include <vector>

#include "core/fsm/FSM.h"

namespace chalk {

class Student;

class ClassmateStateController {
 public:
  explicit ClassmateStateController(Node* node) : character(node) {}
  std::unique_ptr<FSMSystem> characterFsm;
  std::vector<std::unique_ptr<FSMState>> states;
  Node* character = nullptr;
  bool inited = false;

  void ConstructFSM();
  void Init() {
    ConstructFSM();
    inited = true;
  }
  bool SetTransition(Transition t) { return characterFsm ? characterFsm->PerformTransition(t) : false; }
  // While characterFsm is null this reads NullStateID and SetTransition returns false, so both may
  // be called before Init.
  StateID GetCurrentStateID() const {
    return characterFsm ? characterFsm->CurrentStateID() : StateID::NullStateID;
  }
  void Update();
};

class NormalState : public FSMState {
 public:
  NormalState(Node* node, Student* seat);
  Student* classmate;
  float sleepLimitMin = 0;
  float sleepTimer = 0;
  void DoBeforeEntering() override;
  void Reason(Node* node) override;
  void Act(Node*) override {}
};

class FastState : public FSMState {
 public:
  FastState(Node* node, Student* seat) : FSMState(node, StateID::Classmate_Fast), classmate(seat) {}
  Student* classmate;
  void DoBeforeEntering() override;
  void Reason(Node* node) override;
  void Act(Node*) override {}
};

class SleepState : public FSMState {
 public:
  SleepState(Node* node, Student* seat);
  Student* classmate;
  float sleepTimer = 0;
  float sleepLimitMax = 0;
  void DoBeforeEntering() override;
  void Reason(Node* node) override;
  void Act(Node*) override {}
};

}  // namespace chalk

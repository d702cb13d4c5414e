#pragma once
// A small finite-state machine: states know their transitions out, the machine holds the registered states
// and the current one and moves by transition, calling the old state's leave hook and the new one's enter
// hook. Its owner calls Reason and Act of the current state once a frame. Misuse is logged, never thrown.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"

namespace chalk {

class Node;

CHALK_ENUM(Transition, NullTransition = 0, Classmate_Normal2Fast, Classmate_Rand_Normal2Sleep,
           Classmate_FastTimeOut, Classmate_SleepInterupt);
CHALK_ENUM(StateID, NullStateID = 0, Classmate_Normal, Classmate_Fast, Classmate_Sleep);

class FSMState {
 public:
  FSMState(Node* linkGo, StateID thisID) : fsmGo(linkGo), stateID(thisID) {}
  virtual ~FSMState() = default;

  StateID ID() const { return stateID; }
  void AddTransition(Transition trans, StateID id);
  void DeleteTransition(Transition trans);
  StateID GetOutputState(Transition trans) const;

  virtual void DoBeforeEntering() {}
  virtual void DoBeforeLeaving() {}
  virtual void Reason(Node* node) = 0;
  virtual void Act(Node* node) = 0;

 protected:
  Node* fsmGo;
  std::map<Transition, StateID> map;
  StateID stateID;
};

class FSMSystem {
 public:
  // Enters the default state; register it with AddState next, as the first state.
  FSMSystem(StateID defaultID, FSMState* defaultState);

  StateID CurrentStateID() const { return currentStateID; }
  FSMState* CurrentState() const { return currentState; }
  // The machine does not own its states.
  void AddState(FSMState* s);
  void DeleteState(StateID id);
  bool PerformTransition(Transition trans);

 private:
  std::vector<FSMState*> states;
  StateID currentStateID;
  FSMState* currentState;
};

}  // namespace chalk

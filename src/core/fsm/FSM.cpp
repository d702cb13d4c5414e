/*
 * Keeps each state's table of outgoing transitions and moves the machine along it.
 * PerformTransition asks the current state for the target, looks that target up among the
 * registered states and only then runs the hooks, so a target needs both an AddTransition entry
 * and an AddState call before it can be reached.
 */
#include "core/fsm/FSM.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace chalk {

void FSMState::AddTransition(Transition trans, StateID id) {
  if (trans == Transition::NullTransition) {
    spdlog::error("FSMState ERROR: NullTransition is not allowed for a real transition");
    return;
  }
  if (id == StateID::NullStateID) {
    spdlog::error("FSMState ERROR: NullStateID is not allowed for a real ID");
    return;
  }
  // A transition leads to one target, so the first entry stands; to redirect it, call
  // DeleteTransition first.
  if (map.count(trans)) {
    spdlog::error("FSMState ERROR: State {} already has transition {}Impossible to assign to another state",
                  EnumName(stateID), EnumName(trans));
    return;
  }
  map[trans] = id;
}

void FSMState::DeleteTransition(Transition trans) {
  if (trans == Transition::NullTransition) {
    spdlog::error("FSMState ERROR: NullTransition is not allowed");
    return;
  }
  if (map.erase(trans)) return;
  spdlog::error("FSMState ERROR: Transition {} passed to {} was not on the state's transition list",
                EnumName(trans), EnumName(stateID));
}

// NullStateID can stand for "no such transition" because AddTransition refuses it as a target.
StateID FSMState::GetOutputState(Transition trans) const {
  auto found = map.find(trans);
  return found == map.end() ? StateID::NullStateID : found->second;
}

FSMSystem::FSMSystem(StateID defaultID, FSMState* defaultState)
    : currentStateID(defaultID), currentState(defaultState) {
  if (defaultState) defaultState->DoBeforeEntering();
}

void FSMSystem::AddState(FSMState* s) {
  if (!s) {
    spdlog::error("FSM ERROR: Null reference is not allowed");
    return;
  }
  // The first state becomes current without its enter hook, since the constructor has already run
  // that hook for the default state.
  if (states.empty()) {
    states.push_back(s);
    currentState = s;
    currentStateID = s->ID();
    return;
  }
  for (FSMState* state : states)
    if (state->ID() == s->ID()) spdlog::info("FSM:state {} has already been added", EnumName(s->ID()));
  states.push_back(s);
}

void FSMSystem::DeleteState(StateID id) {
  if (id == StateID::NullStateID) {
    spdlog::error("FSM ERROR: NullStateID is not allowed for a real state");
    return;
  }
  auto found = std::find_if(states.begin(), states.end(), [id](FSMState* s) { return s->ID() == id; });
  if (found != states.end()) {
    // Only the pointer leaves the list; the state object stays with its owner.
    states.erase(found);
    return;
  }
  spdlog::error("FSM ERROR: Impossible to delete state {}. It was not on the list of states", EnumName(id));
}

bool FSMSystem::PerformTransition(Transition trans) {
  if (trans == Transition::NullTransition) {
    spdlog::error("FSM ERROR: NullTransition is not allowed for a real transition");
    return false;
  }
  StateID id = currentState ? currentState->GetOutputState(trans) : StateID::NullStateID;
  if (id == StateID::NullStateID) return false;
  auto found = std::find_if(states.begin(), states.end(), [id](FSMState* s) { return s->ID() == id; });
  if (found == states.end()) return false;
  // Everything that can refuse the move has been checked by now, so a false result means no hook
  // ran and the state is unchanged.
  currentState->DoBeforeLeaving();
  currentState = *found;
  // Both current fields are updated before the enter hook, so code called from it already sees the
  // new state.
  currentStateID = id;
  currentState->DoBeforeEntering();
  return true;
}

}  // namespace chalk

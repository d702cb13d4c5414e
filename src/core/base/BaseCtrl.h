#pragma once
// A process-wide controller: Init (called once by the start-up) creates it, runs its Initialize at once and
// has its OnGameStart run when the start-up raises OnModulesInited_NoArgs.

#include "core/base/Singleton.h"
#include "core/events/EventCentre.h"

namespace chalk {

template <class T>
class BaseCtrl : public Singleton<T> {
 public:
  static T& Init() {
    T& controller = Singleton<T>::Instance();
    BaseCtrl& base = controller;
    base.Initialize();
    EventCentre::AddListener(GameEventType::OnModulesInited_NoArgs,
                             CallBack<>(&base, &BaseCtrl::OnGameStart));
    return controller;
  }

  virtual void Initialize() = 0;
  virtual void OnGameStart() = 0;
};

}  // namespace chalk

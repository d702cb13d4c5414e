#include "sdk/corelib/MainQueue.h"

#include "engine/app/Engine.h"
#include "engine/threads/JobRunner.h"
#include "engine/threads/MainThreadQueue.h"

namespace chalk {

MainThreadQueue& SdkMainQueue() {
  if (Engine* engine = Engine::Current()) return engine->GetMainQueue();
  static MainThreadQueue* fallback = new MainThreadQueue();  // lives to the process end, like the engine's
  return *fallback;
}

JobRunner& SdkJobs() {
  if (Engine* engine = Engine::Current()) return engine->GetJobs();
  static JobRunner* fallback = new JobRunner(4);
  return *fallback;
}

}  // namespace chalk

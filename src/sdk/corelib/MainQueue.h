#pragma once
// The main-thread queue and the job runner the SDK hands work to: the engine's when it runs, otherwise a
// process-wide pair (tools and tests drain the queue themselves).

namespace chalk {

class MainThreadQueue;
class JobRunner;

MainThreadQueue& SdkMainQueue();
JobRunner& SdkJobs();

}  // namespace chalk

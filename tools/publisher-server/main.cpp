// Serves the publisher's endpoints on loopback until interrupted. Prints the ports and writes a settings file
// that points the game at them:
//   publisher-server [--settings FILE] [--time UNIX] [--review VERSION_CODE] [--pending QUERIES]
//                    [--self-form]
// --pending: the real-name service answers "pending" that many times before "verified"; --self-form: its
// settings force the game's own identity form. tools/scripts/play-with-publisher starts it and plays.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "PublisherServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  publisher::ServerOptions options;
  std::string settingsPath = "publisher-settings.json";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--settings") && i + 1 < argc) {
      settingsPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--time") && i + 1 < argc) {
      options.fixedTime = std::atoll(argv[++i]);
    } else if (!std::strcmp(argv[i], "--review") && i + 1 < argc) {
      options.reviewOn = true;
      options.reviewVersionCode = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--pending") && i + 1 < argc) {
      options.realNamePending = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--self-form")) {
      options.selfAntiAddiction = true;
    } else {
      std::cerr << "usage: publisher-server [--settings FILE] [--time UNIX] [--review VERSION_CODE] "
                   "[--pending QUERIES] [--self-form]\n";
      return 2;
    }
  }
  publisher::PublisherServer server(options);
  if (!server.Start()) {
    std::cerr << "publisher-server: cannot bind a port on 127.0.0.1\n";
    return 1;
  }
  std::ofstream(settingsPath) << server.SettingsJson() << "\n";
  std::cout << "port " << server.HttpPort() << "\nntp " << server.NtpPort() << "\nsettings " << settingsPath
            << std::endl;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}

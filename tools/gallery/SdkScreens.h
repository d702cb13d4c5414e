#pragma once
// The SDK layer's own screens for the gallery: the logo screen, the loading overlay and the toast, the
// consent, terms, identity, minors' and age pop-ups, feedback, rating, the new-version notice, the ad and
// billing stand-ins and the rest of the compliance host's pop-ups. Each is opened through the code the game
// opens it with, so the picture shows what that code builds, texts filled and all.

#include <functional>
#include <string>
#include <vector>

namespace chalk {

class Driver;

struct SdkScreen {
  std::string name;  // "sdk/NAME", as the gallery lists it
  double settle;     // game time from the opening to the picture
  // Opens the screen; the driver is there for screens that need frames to pass before they show.
  std::function<void(Driver&)> open;
  // The player's own data that it shows (a Chinese name on an identity): not a text of the game's.
  std::vector<std::string> own = {};
};

const std::vector<SdkScreen>& SdkScreens();

}  // namespace chalk

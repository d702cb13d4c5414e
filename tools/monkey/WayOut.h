#pragma once
// How the monkey's walk home rates the buttons it sees.

#include <algorithm>
#include <string>
#include <vector>

namespace chalk::monkey {

// How sure a button is to lead back: the settings pop-up's way to the map first, then a close or back
// button of the topmost screen, then one elsewhere, and last the settings button that offers the map or
// the start of a round; 0 for a button that is no way back.
// Something that covered the last choice (an ad, say) is closed first.
// A lost chase's result has no close button: giving up is its way back (a retry plays the chase again).
inline int WayOutScore(const std::string& path, const std::string& top, const std::string& cover) {
  static const std::vector<std::string> kClose = {"Close",  "Back", "HeadBack", "Exit",  "Return",
                                                  "Cancel", "Ok",   "Claim",    "GiveUp"};
  const std::string last = path.substr(path.rfind('/') + 1);
  // "Exit" on the save-error pop-up quits the game: that is no way back.
  if (path.find("Pop_SaveError") != std::string::npos) return 0;
  const bool closes = std::find(kClose.begin(), kClose.end(), last) != kClose.end();
  if (closes && !cover.empty() && path.rfind(cover + "/", 0) == 0) return 6;
  if (last == "BackMap") return 5;
  if (closes) return !top.empty() && path.find("/" + top + "/") != std::string::npos ? 3 : 2;
  // A round that has not begun ends only once it is played: its start is the way on.
  if (last == "Settings" || last == "Start") return 1;
  return 0;
}

}  // namespace chalk::monkey

#pragma once
// The countdowns of the game's labels, in the player's language: "MM:SS" under an hour, hours and minutes
// from an hour on ("2时5分", "2h 5m"); and the same as the time to the next point of a refill ("04:59后+1",
// "+1 in 2h 5m"). At 0 or less the countdown reads 00:00 and the refill nothing. One formatter for every
// label that counts down.

#include <cstdint>
#include <string>

namespace chalk {

std::string CountdownText(int64_t seconds);
std::string RecoverCountdownText(int64_t seconds);

}  // namespace chalk

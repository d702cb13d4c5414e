#pragma once
// Small helpers the classroom features share: the tuning row, the documents, language texts, toasts and
// random draws from the platform's source (so that an off-screen run with a seed repeats itself).

#include <functional>
#include <string>
#include <vector>

#include "core/configs/GameConfig.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"

namespace chalk {

class Node;
class Text;

namespace school {

GameConfig& Config();
PlayerData& Player();
PlayState& Play();
bool DocumentsReady();

// The language text of an id (an id the tables lack is its own text), with "{0}".. filled in.
std::string Lang(const std::string& id);
std::string LangFormat(const std::string& id, const std::vector<std::string>& values);
// A float in its general format (up to seven significant digits).
std::string FloatText(float value);
// The text of a language id shown as is.
void SetText(Text* text, const std::string& shown);

// A text with inline icons ("[HeartPoint] +5"): through the node's inline-icon message when it has one,
// else the words without their icon tokens.
void SetRichText(Text* text, const std::string& rich);

void ToastCenter(const std::string& shown);

// Seconds of this frame (of this fixed step inside a fixed step); 0 without a scene.
float DeltaTime();

// Uniform draws: [0, 1), [min, max] for floats, [min, max) for integers (Unity's ranges).
float Random01();
float RandomRange(float min, float max);
int RandomInt(int minInclusive, int maxExclusive);

// The skill value of an exceptional student (0 while locked; `fallback` when its text does not parse).
float Bonus(int characterID, float fallback = 0);

// The guide groups the classroom starts, and the start of one (false: it does not run, nothing waits).
constexpr int kGuideHangUpGame = 4, kGuideAnswerGame = 5, kGuideExStudent = 7;
bool StartGuide(int group, std::function<void()> onExit);
bool IsGuiding();

}  // namespace school
}  // namespace chalk

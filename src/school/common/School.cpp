/*
 * Gathers the lookups and conversions that classroom code would otherwise repeat: it fetches
 * shared documents and singletons, writes texts, and draws random numbers. Player and Play create
 * their document on first use, while DocumentsReady merely looks. The text helpers end in SetText,
 * except where an inline-icon component takes over. The random helpers all draw from the one
 * platform source, so each call moves the sequence on for the next caller.
 */
#include "school/common/School.h"

#include "core/configs/LocalConfigsCtrl.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/TextFormat.h"
#include "engine/canvas/Text.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Scene.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "progression/guide/GuideManager.h"
#include "school/characters/CharacterCtrl.h"
#include "ui/root/UIRoot.h"
#include "ui/text/EmojiMessage.h"

namespace chalk::school {

GameConfig& Config() {
  // One static row stands in while no configs are loaded. Callers get a reference, so it has to
  // outlive the call, and a reference kept from before loading would go on pointing at this row.
  static GameConfig fallback;
  auto* configs = LocalConfigsCtrl::Existing();
  return configs && configs->_GameConfig ? *configs->_GameConfig : fallback;
}

PlayerData& Player() {
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayerData) documents._PlayerData = std::make_unique<PlayerData>();
  return *documents._PlayerData;
}

PlayState& Play() {
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayState) documents._PlayState = std::make_unique<PlayState>();
  return *documents._PlayState;
}

bool DocumentsReady() {
  // Asks without creating. Calling Player or Play first would make the answer true for that
  // document even if nothing had been loaded.
  auto& documents = LocalDataCtrl::Instance();
  return documents._PlayerData && documents._PlayState;
}

std::string Lang(const std::string& id) { return LanguageManager::Instance().GetText(id); }

std::string LangFormat(const std::string& id, const std::vector<std::string>& values) {
  return FormatIndexed(Lang(id), values);
}

std::string FloatText(float value) { return FormatFloat(value); }

void SetText(Text* text, const std::string& shown) {
  if (!text) return;
  // Localizing is switched off even when the text is unchanged, because the string is already
  // final and is not a language id.
  text->localize = false;
  if (text->text != shown) text->SetText(shown);
}

void SetRichText(Text* text, const std::string& rich) {
  if (!text) return;
  // The component's own field is set along with the message, so the two agree.
  if (auto* message = text->GetNode()->GetComponent<EmojiMessage>()) {
    message->text = rich;
    message->SetMessage(rich);
    return;
  }
  std::string plain;
  for (size_t i = 0; i < rich.size(); ++i) {
    if (rich[i] == '[') {
      size_t end = rich.find(']', i);
      // A bracket that is not closed falls through and is kept as ordinary text.
      if (end != std::string::npos) {
        i = end;
        // One space after the token goes too, so "[HeartPoint] +5" becomes "+5" with no leading
        // gap.
        if (i + 1 < rich.size() && rich[i + 1] == ' ') ++i;
        continue;
      }
    }
    plain += rich[i];
  }
  SetText(text, plain);
}

void ToastCenter(const std::string& shown) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(shown);
}

float DeltaTime() {
  Scene* scene = Scene::Current();
  return scene ? scene->GetTime().Delta() : 0.0f;
}

float Random01() {
  // Dropping 8 bits leaves 24, which a float holds exactly. The largest result is
  // 16777215/16777216, so rounding cannot lift it to 1.
  return static_cast<float>(platform::Platform::GetRandom().Next32() >> 8) / static_cast<float>(1u << 24);
}

float RandomRange(float min, float max) {
  // The largest draw converts to the same float as the divisor, so the unit reaches 1 and max
  // itself can come out.
  float unit = static_cast<float>(platform::Platform::GetRandom().Next32()) / 4294967295.0f;
  return min + (max - min) * unit;
}

int RandomInt(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns its lower end; it also keeps the modulo below from dividing
  // by zero. RandomInt(0, 3) gives 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
  return minInclusive + static_cast<int>(platform::Platform::GetRandom().Next32() % span);
}

namespace {
template <class G>
bool StartGuideOn(G& guides, int group, std::function<void()>& onExit) {
  // The test is made at compile time. It has to sit in a template, since only there is the branch
  // not taken left uncompiled when the manager lacks this call.
  if constexpr (requires { guides.StartGuide(group, onExit); })
    return guides.StartGuide(group, onExit);
  else
    return false;
}
template <class G>
bool GuidingOn(G& guides) {
  if constexpr (requires { guides.IsGuiding(); })
    return guides.IsGuiding();
  else
    return false;
}
}  // namespace

bool StartGuide(int group, std::function<void()> onExit) {
  return StartGuideOn(GuideManager::Instance(), group, onExit);
}

bool IsGuiding() { return GuidingOn(GuideManager::Instance()); }

float Bonus(int characterID, float fallback) {
  // Stays 0 if the call does not write to it.
  float bonus = 0;
  CharacterCtrl::Instance().GetCharacterBonus(characterID, bonus, fallback);
  return bonus;
}

}  // namespace chalk::school

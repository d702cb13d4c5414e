#pragma once
// Small pieces the riddle screens share: the store-review flag, the tuning table, texts by id and the
// stamina shop.

#include <string>

namespace chalk {

class GameConfig;

namespace riddle {

// Store-review mode: answer texts stay empty and the educate way is hidden.
bool IsReviewMode();
// The tuning table, or null before the tables are loaded.
const GameConfig* Config();
// A text of the language tables by its number.
std::string TextOf(int64_t id);
// The stamina pop-up, told where it was opened from; nothing while its template is not in the bundles.
// The stamina pop-up, opened for lack of stamina by the step named `openFrom`, which asks for `need`.
void OpenStaminaShop(const std::string& openFrom, int need);
void Toast(const std::string& text);

}  // namespace riddle
}  // namespace chalk

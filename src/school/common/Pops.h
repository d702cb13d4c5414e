#pragma once
// Openings shared by the classroom features.

#include <string>

namespace chalk {
class PopWindowBase;
namespace school {
// The shop on one of its pages (HP 0, Key 1, Star 2, Bulb 3), where the channel builds one.
void OpenShop(int order);
// Shows a newly unlocked exceptional student on the announcement pop-up.
void StylePopNewExStudent(PopWindowBase* pop, const std::string& characterID);
}  // namespace school
}  // namespace chalk

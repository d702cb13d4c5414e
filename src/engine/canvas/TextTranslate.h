#pragma once
// A text id in the current language, for a text built of pieces (a label and a value): the translator that
// the texts use, or the id itself when none is installed or the id is unknown.

#include <string>

namespace chalk {

std::string TranslateText(const std::string& id);

}  // namespace chalk

/*
 * Parses the text of an enumerator list into name and value pairs, counting as the C++ compiler
 * does, and searches them in declaration order. The constructor does all the parsing; the lookups
 * only read.
 */
#include "engine/core/Enum.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace chalk {
namespace {
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}
}  // namespace

EnumInfo::EnumInfo(const char* type_name, const char* declaration) : type_name_(type_name) {
  std::string_view rest(declaration);
  int next = 0;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // A trailing comma leaves an empty item, which is no member.
    if (item.empty()) continue;
    size_t equals = item.find('=');
    std::string_view name = Trim(item.substr(0, equals));
    if (equals != std::string_view::npos) {
      std::string literal(Trim(item.substr(equals + 1)));
      char* end = nullptr;
      // Base 0 also takes hexadecimal and octal, as C++ literals do. Text left after the number,
      // as in "1 << 2", is refused.
      long parsed = std::strtol(literal.c_str(), &end, 0);
      if (end == literal.c_str() || *end != '\0')
        throw std::logic_error("enumeration " + type_name_ + ": value of " + std::string(name) +
                               " is not a literal");
      next = static_cast<int>(parsed);
    }
    members_.push_back({std::string(name), next});
    // The next member continues from here: "A = 1, B, C = 7, D" gives 1, 2, 7 and 8.
    ++next;
  }
}

std::string EnumInfo::NameOf(int value) const {
  // When members share a value, the first declared gives the name.
  for (const auto& member : members_)
    if (member.value == value) return member.name;
  return std::to_string(value);
}

std::optional<int> EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& member : members_)
    if (member.name == name) return member.value;
  return std::nullopt;
}

bool EnumInfo::Has(int value) const {
  for (const auto& member : members_)
    if (member.value == value) return true;
  return false;
}

}  // namespace chalk

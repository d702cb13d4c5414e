/*
 * Splits a stringised field list into names at its commas, dropping white space, and caches the
 * result per declaration.
 */
#include "engine/core/Fields.h"

#include <cctype>
#include <unordered_map>

namespace chalk::detail {

const std::vector<std::string>& FieldNames(const char* declaration) {
  // Keyed by the address of the stringised declaration: one entry per class.
  static std::unordered_map<const char*, std::vector<std::string>> cache;
  auto found = cache.find(declaration);
  if (found != cache.end()) return found->second;
  std::vector<std::string> names;
  std::string current;
  for (const char* c = declaration; *c; ++c) {
    if (*c == ',') {
      names.push_back(current);
      current.clear();
    } else if (!std::isspace(static_cast<unsigned char>(*c))) {
      current += *c;
    }
  }
  if (!current.empty()) names.push_back(current);
  // References into an unordered_map survive later insertions. VisitAll relies on this: it holds
  // the list while nested records add their own.
  return cache.emplace(declaration, std::move(names)).first->second;
}

}  // namespace chalk::detail

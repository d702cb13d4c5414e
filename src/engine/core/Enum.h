#pragma once
// Enumerations with their member names, both ways, from one declaration:
//   CHALK_ENUM(StudentStyle, Normal, Sleep, Fast);
//   CHALK_ENUM(StateID, Classmate_Normal = 1, Classmate_Fast, Classmate_Sleep);
// Explicit values must be integer literals. The names are data (templates, saves, keys), so they are exact.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chalk {

class EnumInfo {
 public:
  EnumInfo(const char* type_name, const char* declaration);

  const std::string& TypeName() const { return type_name_; }
  // The member's name, or its number as text when no member has that value.
  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name) const;
  bool Has(int value) const;
  size_t Count() const { return members_.size(); }
  const std::string& NameAt(size_t index) const { return members_[index].name; }
  int ValueAt(size_t index) const { return members_[index].value; }

 private:
  struct Member {
    std::string name;
    int value;
  };
  std::string type_name_;
  std::vector<Member> members_;
};

template <class E>
const EnumInfo& EnumInfoFor() {
  return ChalkEnumInfo(static_cast<E*>(nullptr));
}

template <class E>
std::string EnumName(E value) {
  return EnumInfoFor<E>().NameOf(static_cast<int>(value));
}

template <class E>
std::optional<E> EnumParse(std::string_view name) {
  auto value = EnumInfoFor<E>().ValueOf(name);
  if (!value) return std::nullopt;
  return static_cast<E>(*value);
}

template <class E>
int EnumCount() {
  return static_cast<int>(EnumInfoFor<E>().Count());
}

}  // namespace chalk

// The info object is built on first use; the table is immutable afterwards.
#define CHALK_ENUM(Name, ...)                                 \
  enum class Name : int { __VA_ARGS__ };                      \
  inline const ::chalk::EnumInfo& ChalkEnumInfo(Name*) {      \
    static const ::chalk::EnumInfo info(#Name, #__VA_ARGS__); \
    return info;                                              \
  }

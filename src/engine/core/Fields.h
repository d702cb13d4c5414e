#pragma once
// Fields are declared once, in declaration order, and feed one non-template visitor. JSON reading and
// writing, template binding and copying all go through it, so no class lists its fields twice:
//
//   struct ClassmateData { int sex = 0; int nowBookNumber = 0; FIELDS(sex, nowBookNumber) };
//   class Image : public Graphic { ... FIELDS_WITH_BASE(Graphic, sprite, type, fillAmount) };

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace chalk {

class FieldVisitor;

// What a reference field accepts: a node, or a component of one type.
struct RefKind {
  const char* type_name;
  bool is_node;
  bool (*matches)(const Object*);
};

// A nested record seen through the visitor. A record that defines OnAfterDeserialize() has it called once
// the JSON reader has filled it (to rebuild lookups from stored lists), and one that defines
// OnBeforeSerialize() has it called before the writer reads it (to rebuild stored lists from lookups).
class FieldedRef {
 public:
  template <class T>
  explicit FieldedRef(T& record)
      : record_(&record), visit_([](void* r, FieldVisitor& v) { static_cast<T*>(r)->VisitFields(v); }) {
    if constexpr (requires(T & t) { t.OnAfterDeserialize(); })
      after_read_ = [](void* r) { static_cast<T*>(r)->OnAfterDeserialize(); };
    if constexpr (requires(T & t) { t.OnBeforeSerialize(); })
      before_write_ = [](void* r) { static_cast<T*>(r)->OnBeforeSerialize(); };
  }
  void VisitFields(FieldVisitor& visitor) const { visit_(record_, visitor); }
  void AfterRead() const {
    if (after_read_) after_read_(record_);
  }
  void BeforeWrite() const {
    if (before_write_) before_write_(record_);
  }

 private:
  void* record_;
  void (*visit_)(void*, FieldVisitor&);
  void (*after_read_)(void*) = nullptr;
  void (*before_write_)(void*) = nullptr;
};

// A list field seen through the visitor: its elements are visited with an empty name.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t size) = 0;
  virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, int32_t& value) = 0;
  virtual void Field(const char* name, int64_t& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, double& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, glm::vec2& value) = 0;
  virtual void Field(const char* name, glm::vec3& value) = 0;
  virtual void Field(const char* name, Color& value) = 0;
  virtual void EnumField(const char* name, int& value, const EnumInfo& info) = 0;
  virtual void Reference(const char* name, RefBase& ref, const RefKind& kind) = 0;
  virtual void Record(const char* name, const FieldedRef& record) = 0;
  virtual void List(const char* name, ListAccess& list) = 0;

  template <class T>
  void Visit(const char* name, T& value);
};

namespace detail {

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class E>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<E>& items) : items_(items) {}
  size_t Size() const override { return items_.size(); }
  void Resize(size_t size) override { items_.resize(size); }
  void VisitElement(size_t index, FieldVisitor& visitor) override { visitor.Visit("", items_[index]); }

 private:
  std::vector<E>& items_;
};

// Splits "a, b, c" once per class; names point into a table that lives for the process.
const std::vector<std::string>& FieldNames(const char* declaration);

template <class... T>
void VisitAll(FieldVisitor& visitor, const char* declaration, T&... fields) {
  const auto& names = FieldNames(declaration);
  size_t index = 0;
  (visitor.Visit(names[index++].c_str(), fields), ...);
}

}  // namespace detail

// Filled in by engine/core/Node.h for nodes and components.
template <class T>
const RefKind& RefKindOf();

template <class T>
void FieldVisitor::Visit(const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, Color>) {
    Field(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) == sizeof(int));
    EnumField(name, reinterpret_cast<int&>(value), EnumInfoFor<T>());
  } else if constexpr (detail::IsRef<T>::value) {
    Reference(name, value, RefKindOf<typename detail::IsRef<T>::Target>());
  } else if constexpr (detail::IsVector<T>::value) {
    detail::VectorAccess<typename detail::IsVector<T>::Element> access(value);
    List(name, access);
  } else if constexpr (detail::HasFields<T>) {
    Record(name, FieldedRef(value));
  } else {
    static_assert(sizeof(T) == 0, "this field type has no visitor");
  }
}

}  // namespace chalk

#define FIELDS(...)                                                              \
  void VisitFields(::chalk::FieldVisitor& visitor) {                             \
    ::chalk::detail::VisitAll(visitor, #__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
  }

#define FIELDS_WITH_BASE(Base, ...)                                              \
  void VisitFields(::chalk::FieldVisitor& visitor) {                             \
    Base::VisitFields(visitor);                                                  \
    ::chalk::detail::VisitAll(visitor, #__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
  }

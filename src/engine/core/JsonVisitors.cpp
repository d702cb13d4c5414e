/*
 * Walks a record's declared fields and a JSON tree side by side. In both classes current_ points
 * at the JSON value being read or filled; Record and List move it down for nested values and put
 * it back afterwards. The reader fetches values through Take and collects problems with Fail,
 * going on with the next field. The writer stores values through Put. An empty name means the
 * current value itself, which is how list elements are visited.
 */
#include "engine/core/JsonVisitors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/JsonFields.h"

namespace chalk {

// Keeps a pointer to the value, which must outlive the reader.
JsonReader::JsonReader(const Json& value, bool unknown_keys_are_errors)
    : current_(&value), strict_(unknown_keys_are_errors) {}

void JsonReader::ReadRecord(const FieldedRef& record) {
  if (!current_->is_object()) {
    errors_.push_back(context + ": expected an object");
    return;
  }
  // Each record checks its own keys, so the outer record's list is set aside while this one is
  // read. Without that, a nested key could pass for a known key of the outer record.
  std::vector<std::string> outer = std::move(seen_);
  seen_.clear();
  record.VisitFields(*this);
  // Checked only after the visit, when base class and own fields have all been noted in seen_.
  if (strict_) {
    for (auto it = current_->begin(); it != current_->end(); ++it)
      if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
        errors_.push_back(context + it.key() + ": unknown field");
  }
  seen_ = std::move(outer);
  // Runs last, with the fields filled, and also when some of them failed.
  record.AfterRead();
}

// Finds the value for a field, or nullptr when the field should stay as it is. Null counts as
// missing, so it raises no type error.
const Json* JsonReader::Take(const char* name) {
  if (name[0] == '\0') return current_;
  if (!current_->is_object()) return nullptr;
  // Noted before the lookup, so a key holding null is still a known one.
  seen_.emplace_back(name);
  auto found = current_->find(name);
  if (found == current_->end() || found->is_null()) return nullptr;
  return &*found;
}

// Context holds the enclosing record names, each with a dot: a bad "sex" inside "data" is reported
// as "data.sex: expected a whole number".
void JsonReader::Fail(const char* name, const std::string& what) {
  errors_.push_back(context + (name[0] ? name : "[]") + ": " + what);
}

void JsonReader::Field(const char* name, bool& value) {
  if (const Json* v = Take(name)) {
    if (v->is_boolean())
      value = v->get<bool>();
    else if (v->is_number_integer())
      value = v->get<int64_t>() != 0;
    else
      Fail(name, "expected true or false");
  }
}

namespace {
// Reads an integer of either width, false when the value is no usable number. For int32_t,
// 3000000000 becomes 2147483647, and a fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives
// -2.
template <class T>
bool ReadInteger(const Json& v, T& value) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    // Out of range values clamp rather than wrap.
    if (v.is_number_unsigned()) {
      // Unsigned values are compared as unsigned first; one above the int64 range would turn
      // negative if read as int64_t.
      uint64_t u = v.get<uint64_t>();
      value = u > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                       : static_cast<T>(u);
      return true;
    }
    int64_t i = v.get<int64_t>();
    value =
        static_cast<T>(std::clamp<int64_t>(i, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    // Compare as doubles before converting: the largest int64 is not exact as a double.
    if (d >= static_cast<double>(std::numeric_limits<T>::max()))
      value = std::numeric_limits<T>::max();
    else if (d <= static_cast<double>(std::numeric_limits<T>::min()))
      value = std::numeric_limits<T>::min();
    else
      value = static_cast<T>(d);
    return true;
  }
  return false;
}
}  // namespace

void JsonReader::Field(const char* name, int32_t& value) {
  if (const Json* v = Take(name))
    if (!ReadInteger(*v, value)) Fail(name, "expected a whole number");
}

void JsonReader::Field(const char* name, int64_t& value) {
  if (const Json* v = Take(name))
    if (!ReadInteger(*v, value)) Fail(name, "expected a whole number");
}

void JsonReader::Field(const char* name, float& value) {
  if (const Json* v = Take(name)) {
    if (v->is_number())
      value = static_cast<float>(v->get<double>());
    else
      Fail(name, "expected a number");
  }
}

void JsonReader::Field(const char* name, double& value) {
  if (const Json* v = Take(name)) {
    if (v->is_number())
      value = v->get<double>();
    else
      Fail(name, "expected a number");
  }
}

// Numbers are taken as text as well: 12 gives "12" and 1.50 gives "1.5".
void JsonReader::Field(const char* name, std::string& value) {
  if (const Json* v = Take(name)) {
    if (v->is_string())
      value = v->get<std::string>();
    else if (v->is_number_integer())
      value = std::to_string(v->get<int64_t>());
    else if (v->is_number_float())
      value = FormatDouble(v->get<double>());
    else
      Fail(name, "expected a text");
  }
}

// A single number fills both axes, so 5 gives (5, 5).
void JsonReader::Field(const char* name, glm::vec2& value) {
  if (const Json* v = Take(name)) {
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
      value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    else if (v->is_object() && v->contains("x") && v->contains("y"))
      value = {(*v)["x"].get<float>(), (*v)["y"].get<float>()};
    else if (v->is_number())
      value = glm::vec2(v->get<float>());
    else
      Fail(name, "expected [x, y]");
  }
}

void JsonReader::Field(const char* name, glm::vec3& value) {
  if (const Json* v = Take(name)) {
    if (v->is_array() && (v->size() == 3 || v->size() == 2)) {
      // Two numbers are enough; z then becomes 0, whatever it was before.
      value = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
    } else {
      Fail(name, "expected [x, y, z]");
    }
  }
}

void JsonReader::Field(const char* name, Color& value) {
  if (const Json* v = Take(name)) {
    std::optional<Color> parsed;
    // Stays empty for a value that is not a string, so that and a string FromHex refuses end in
    // the same message.
    if (v->is_string()) parsed = Color::FromHex(v->get<std::string>());
    if (parsed)
      value = *parsed;
    else
      Fail(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
}

void JsonReader::EnumField(const char* name, int& value, const EnumInfo& info) {
  if (const Json* v = Take(name)) {
    if (v->is_string()) {
      auto parsed = info.ValueOf(v->get<std::string>());
      if (parsed)
        value = *parsed;
      else
        Fail(name, "no member " + v->get<std::string>() + " in " + info.TypeName());
    } else if (v->is_number_integer()) {
      value = v->get<int>();
    } else {
      Fail(name, "expected a member of " + info.TypeName());
    }
  }
}

// Does not resolve the path: the text goes to on_reference together with the field and the kind it
// accepts. Without a callback the reference stays as it was, though a value that is not a string
// is still an error.
void JsonReader::Reference(const char* name, RefBase& ref, const RefKind& kind) {
  if (const Json* v = Take(name)) {
    if (!v->is_string()) {
      Fail(name, "expected a reference \"@path\"");
      return;
    }
    if (on_reference) on_reference(ref, kind, v->get<std::string>());
  }
}

void JsonReader::Record(const char* name, const FieldedRef& record) {
  if (const Json* v = Take(name)) {
    if (!v->is_object()) {
      Fail(name, "expected an object");
      return;
    }
    // ReadRecord works on current_ and context, so both are switched to the nested value and
    // restored for the fields that follow.
    const Json* outer = current_;
    std::string outer_context = context;
    current_ = v;
    context += std::string(name[0] ? name : "[]") + ".";
    ReadRecord(record);
    current_ = outer;
    context = outer_context;
  }
}

void JsonReader::List(const char* name, ListAccess& list) {
  if (const Json* v = Take(name)) {
    if (!v->is_array()) {
      Fail(name, "expected a list");
      return;
    }
    // The list takes the size of the JSON array. Elements that were already there are read over,
    // so a key missing from a record element leaves that element's old value.
    list.Resize(v->size());
    const Json* outer = current_;
    for (size_t i = 0; i < v->size(); ++i) {
      // The element is visited with an empty name, for which Take returns current_.
      current_ = &(*v)[i];
      list.VisitElement(i, *this);
    }
    current_ = outer;
  }
}

// --- writer

Json JsonWriter::WriteRecord(const FieldedRef& record) {
  // Must come before the visit, since it may rebuild the lists about to be written.
  record.BeforeWrite();
  Json out = Json::object();
  Json* outer = current_;
  current_ = &out;
  record.VisitFields(*this);
  // Restored before returning, so that the caller's Put stores the finished object in its parent.
  current_ = outer;
  return out;
}

// An empty name replaces the current value, a list element; any other name sets a key of the
// current object.
void JsonWriter::Put(const char* name, Json value) {
  if (name[0] == '\0')
    *current_ = std::move(value);
  else
    (*current_)[name] = std::move(value);
}

void JsonWriter::Field(const char* name, float& value) {
  // Goes through text to shed the noise of widening: 0.1f as a double is about 0.10000000149, but
  // "0.1" read back is written as 0.1.
  Put(name, std::isfinite(value) ? std::stod(FormatFloat(value)) : 0.0);
}

void JsonWriter::Field(const char* name, double& value) {
  Put(name, std::isfinite(value) ? std::stod(FormatDouble(value)) : 0.0);
}

void JsonWriter::Field(const char* name, glm::vec2& value) {
  Put(name, Json::array({std::stod(FormatFloat(value.x)), std::stod(FormatFloat(value.y))}));
}

void JsonWriter::Field(const char* name, glm::vec3& value) {
  Put(name, Json::array({std::stod(FormatFloat(value.x)), std::stod(FormatFloat(value.y)),
                         std::stod(FormatFloat(value.z))}));
}

void JsonWriter::EnumField(const char* name, int& value, const EnumInfo& info) {
  // NameOf would give an unnamed value as text, such as "7", which the reader would look up as a
  // member name and reject. A plain number can be read back.
  if (info.Has(value))
    Put(name, info.NameOf(value));
  else
    Put(name, value);
}

void JsonWriter::Reference(const char* name, RefBase& ref, const RefKind& kind) {
  // Without a callback the field is written as null, which Take treats as missing.
  Put(name, on_reference ? on_reference(ref, kind) : Json());
}

void JsonWriter::Record(const char* name, const FieldedRef& record) { Put(name, WriteRecord(record)); }

void JsonWriter::List(const char* name, ListAccess& list) {
  Json array = Json::array();
  Json* outer = current_;
  for (size_t i = 0; i < list.Size(); ++i) {
    // A fresh value for each element, filled through current_ by Put with an empty name.
    Json element;
    current_ = &element;
    list.VisitElement(i, *this);
    array.push_back(std::move(element));
  }
  // Must precede Put, which would otherwise write to the last element instead of the object that
  // holds the list.
  current_ = outer;
  Put(name, std::move(array));
}

}  // namespace chalk

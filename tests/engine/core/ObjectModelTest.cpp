// Delegates, enumerations and fields: the habits every other class relies on.
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace chalk;

namespace {
// Eleventh counts on from Tenth to 11, and no member has the value 5, which the test uses as an
// unnamed one.
CHALK_ENUM(Sample, First, Second, Tenth = 10, Eleventh, Negative = -3);

struct Listener : Component {
  int calls = 0;
  // Adds up the values instead of counting calls, so the total shows both how often it ran and
  // with what.
  void OnEvent(int value) { calls += value; }
};

struct Inner {
  std::string label = "a";
  float weight = 0.1f;
  FIELDS(label, weight)
};

// Has one field of each kind the JSON code is tested with, including a list of nested structs. The
// order in FIELDS is the order of the keys in the output.
struct Record {
  int32_t count = 0;
  int64_t stamp = 0;
  double ratio = 0;
  bool flag = false;
  Sample kind = Sample::First;
  std::vector<Inner> items;
  std::vector<std::string> names;
  glm::vec2 at{0, 0};
  Color tint = Color::White();
  FIELDS(count, stamp, ratio, flag, kind, items, names, at, tint)
};
}  // namespace

TEST(Enum, NamesBothWaysWithExplicitValues) {
  EXPECT_EQ(EnumName(Sample::Tenth), "Tenth");
  EXPECT_EQ(static_cast<int>(*EnumParse<Sample>("Eleventh")), 11);
  EXPECT_EQ(static_cast<int>(*EnumParse<Sample>("Negative")), -3);
  EXPECT_FALSE(EnumParse<Sample>("Twelfth").has_value());
  EXPECT_EQ(EnumName(static_cast<Sample>(5)), "5") << "a value no member has prints as its number";
  EXPECT_EQ(EnumCount<Sample>(), 5);
}

TEST(Delegate, IdentityAndLifetime) {
  Scene scene;
  Node* node = Node::Create("Owner");
  auto* listener = node->AddComponent<Listener>();
  Event<int> event;
  event.Add({listener, &Listener::OnEvent});
  event.Add({listener, &Listener::OnEvent});  // added twice runs twice
  auto lambda = Delegate<void(int)>::Lambda([](int) {});
  event.Add(lambda);
  // Two closures with the same body are still different: a lambda delegate equals only copies of
  // itself, so keep the delegate if it is to be found or removed later.
  EXPECT_FALSE(event.Contains(Delegate<void(int)>::Lambda([](int) {})))
      << "a fresh closure equals nothing earlier";
  EXPECT_TRUE(event.Contains(lambda));
  event.Invoke(2);
  EXPECT_EQ(listener->calls, 4);
  // Removes one of the two equal entries: the next call adds 1 once, taking 4 to 5.
  EXPECT_TRUE(event.Remove({listener, &Listener::OnEvent}));
  event.Invoke(1);
  EXPECT_EQ(listener->calls, 5);
  node->Destroy();
  scene.Frame();
  event.Invoke(1);  // the bound object is gone: the call does nothing and does not crash
  // The entry of the destroyed listener is still counted beside the lambda.
  EXPECT_EQ(event.Count(), 2u);
}

TEST(Fields, JsonRoundTripKeepsOrderAndPrecision) {
  Record record;
  record.count = 7;
  // Too large for 32 bits, so a narrowed integer would show up in the text.
  record.stamp = 1767225600123;
  record.ratio = 0.1;
  record.flag = true;
  record.kind = Sample::Tenth;
  // Floats must be written in their short form: 0.3f widened to a double would print as
  // 0.30000001192092896.
  record.items = {{"x", 0.3f}, {"y", 1e-3f}};
  record.names = {"甲", "乙"};
  record.at = {1.5f, -2};
  record.tint = *Color::FromHex("#ef6351");
  std::string json = ToJson(record);
  EXPECT_EQ(
      json,
      R"({"count":7,"stamp":1767225600123,"ratio":0.1,"flag":true,"kind":"Tenth","items":[{"label":"x","weight":0.3},)"
      R"({"label":"y","weight":0.001}],"names":["甲","乙"],"at":[1.5,-2.0],"tint":"#ef6351ff"})");
  Record back;
  std::string error;
  ASSERT_TRUE(FromJson(json, back, &error)) << error;
  // Record has no equality operator, so the two are compared through their JSON.
  EXPECT_EQ(ToJson(back), json);
}

TEST(Fields, BadInputIsReportedAndMissingKeysKeepDefaults) {
  Record record;
  record.count = 3;
  std::string error;
  EXPECT_FALSE(FromJson("[1, 2]", record, &error));
  EXPECT_FALSE(FromJson(R"({"count": "many"})", record, &error));
  EXPECT_NE(error.find("count"), std::string::npos);
  Record partial;
  // Set to something other than the default of 0, to show that a missing key leaves the current
  // value and does not reset the field. The unknown key is ignored and does not fail the read.
  partial.count = 9;
  ASSERT_TRUE(FromJson(R"({"flag": true, "unknownKey": 1, "stamp": 1e300})", partial, &error));
  EXPECT_EQ(partial.count, 9);
  EXPECT_TRUE(partial.flag);
  EXPECT_EQ(partial.stamp, INT64_MAX) << "out of range numbers clamp instead of wrapping";
}

/*
 * Checks the formula evaluator through its steps: Parse turns a text into tokens, Evaluate
 * computes a value from them, and RPNExpression gives the postfix text. One RPN object is often
 * parsed several times in a test, so Evaluate has to answer for the latest Parse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/numbers/RPN.h"

using namespace chalk;

namespace {
// Keeps two outcomes apart: nullopt when Parse refuses the text, "<null>" when the text parses but
// Evaluate yields no value.
std::optional<std::string> Eval(const std::string& formula) {
  RPN rpn;
  if (!rpn.Parse(formula)) return std::nullopt;
  auto value = rpn.Evaluate();
  if (!value) return std::string("<null>");
  return value->Text();
}
}  // namespace

TEST(RPN, EvaluatesExactlyWithLeftAssociation) {
  // Equal operators group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. The last case has
  // 21 digits, more than a double can hold.
  const std::pair<const char*, const char*> cases[] = {
      {"2+3*4", "14"},     {"(2+3)*4", "20"},    {"2^3^2", "64"},
      {"10-4-3", "3"},     {"1.15^2", "1.3225"}, {"1.15^0", "1"},
      {"7/2", "3.5"},      {"7%3", "1"},         {"1+1/100000", "1.00001"},
      {"2^1.5", "<null>"}, {"1<2", "<null>"},    {"100*1.08^10", "215.892499727278669824"}};
  for (const auto& [formula, expected] : cases) EXPECT_EQ(Eval(formula), expected) << formula;
  RPN rpn;
  ASSERT_TRUE(rpn.Parse("7/2"));
  EXPECT_TRUE(rpn.Evaluate()->IsDouble());
}

TEST(RPN, AnglesAreDegreesForTangentAndRadiansForArcTangent) {
  RPN rpn;
  ASSERT_TRUE(rpn.Parse("tan45"));
  EXPECT_NEAR(std::get<double>(rpn.Evaluate()->value), 1.0, 1e-12);
  ASSERT_TRUE(rpn.Parse("atan1"));
  EXPECT_NEAR(std::get<double>(rpn.Evaluate()->value), 0.785398, 1e-6);
}

TEST(RPN, RefusesBlankAndUnbalancedTextsAndRaisesOperandErrors) {
  RPN rpn;
  EXPECT_FALSE(rpn.Parse("   "));
  EXPECT_FALSE(rpn.Parse("(1+2"));
  EXPECT_FALSE(rpn.Parse("1+2)"));
  // A refused text leaves no tokens behind, so Evaluate returns no value here instead of throwing.
  EXPECT_TRUE(rpn.Tokens().empty());
  EXPECT_FALSE(rpn.Evaluate().has_value());
  ASSERT_TRUE(rpn.Parse("-7%3"));
  EXPECT_THROW(rpn.Evaluate(), std::runtime_error);  // no unary minus
  ASSERT_TRUE(rpn.Parse("x/2"));
  try {
    rpn.Evaluate();
    ADD_FAILURE() << "a non-numeric operand of a division must raise";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "除运算的两个操作数必须均为数字");
  }
  ASSERT_TRUE(rpn.Parse("'a+b'"));
  ASSERT_EQ(rpn.Tokens().size(), 1u);
  EXPECT_EQ(std::get<Operand>(rpn.Tokens()[0]).Type, OperandType::STRING);
}

TEST(RPN, TextFormIsKeptFromItsFirstReading) {
  RPN rpn;
  ASSERT_TRUE(rpn.Parse("2+3*4"));
  EXPECT_EQ(rpn.RPNExpression(), "2,3,4,*,+,");
  ASSERT_TRUE(rpn.Parse("1-1"));
  EXPECT_EQ(rpn.RPNExpression(), "2,3,4,*,+,");
}

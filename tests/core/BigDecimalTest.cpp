#include <gtest/gtest.h>

#include <stdexcept>

#include "core/numbers/BigDecimal.h"
#include "support/LogGuard.h"

using chalk::BigDecimal;

namespace {
struct Case {
  const char* a;
  const char* b;
  const char* expected;
};
}  // namespace

TEST(BigDecimal, AddsSubtractsAndMultipliesExactly) {
  const Case sums[] = {
      {"0", "12.5", "12.5"},   {"0.0", "1", "1"},
      {"999", "1", "1000"},    {"0.5", "0.5", "1"},
      {"-5", "-3", "-8"},      {"-5", "3", "-2"},
      {"5", "-3", "2"},        {"007", "1", "008"},
      {"1.25", "2.5", "3.75"}, {"123456789012345678901234567890", "1", "123456789012345678901234567891"}};
  for (const auto& c : sums) EXPECT_EQ(BigDecimal::Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
  const Case differences[] = {{"3", "5", "-2"},        {"100.5", "0.5", "100"}, {"0.5", "0.5", "0"},
                              {"-3", "-5", "2"},       {"-3", "5", "-8"},       {"3", "-5", "8"},
                              {"1.5", "0.75", "0.75"}, {"1000", "1", "999"}};
  for (const auto& c : differences) EXPECT_EQ(BigDecimal::Sub(c.a, c.b), c.expected) << c.a << " - " << c.b;
  const Case products[] = {{"1.5", "2", "3"},
                           {"0.01", "0.01", "0.0001"},
                           {"0", "1.5", "0"},
                           {"-0.5", "1", "-0.5"},
                           {"-0.05", "0.1", "-0.005"},
                           {"-2", "-3", "6"},
                           {"-0.5", "0", "0"},
                           {"", "5", "0"},
                           {"-", "5", "0"}};
  for (const auto& c : products) EXPECT_EQ(BigDecimal::Mul(c.a, c.b), c.expected) << c.a << " x " << c.b;
  EXPECT_EQ(BigDecimal::Mul("2.5", "2.5", true), "6");
  EXPECT_EQ(BigDecimal::Add("1.75", "1", true), "2");
}

TEST(BigDecimal, BadTextsFailSoftlyWithTheirLogLines) {
  chalk::test::ExpectLog("BigDecimal Add : Type Error");
  chalk::test::ExpectLog("Mul Type Error");
  chalk::test::ExpectLog("Type Error");
  chalk::test::ExpectLog("IsBiggerThan Number Error");
  chalk::test::ExpectLog("ToScientific : Number input Error");
  EXPECT_EQ(BigDecimal::Add("1e5", "1"), "1e5");
  EXPECT_EQ(BigDecimal::Mul("abc", "2"), "abc");
  EXPECT_EQ(BigDecimal::Sub("1", "x"), "");
  EXPECT_FALSE(BigDecimal::IsBiggerOrEqualThan("1a", "1"));
  EXPECT_EQ(BigDecimal::ToScientific("12-3"), "0");
  EXPECT_EQ(BigDecimal::CheckNumber("12-3").numberType, BigDecimal::NumberType::Null);
  EXPECT_THROW(BigDecimal::ToScientific_E(""), std::invalid_argument);
}

TEST(BigDecimal, PowersAreExactAndCachedPerBase) {
  EXPECT_EQ(BigDecimal::Pow(1.5f, 2), "2.25");
  EXPECT_EQ(BigDecimal::Pow(1.15f, 0), "1");
  EXPECT_EQ(BigDecimal::Pow(1.15f, 2), "1.3225");
  EXPECT_EQ(BigDecimal::Pow(-0.5f, 3), "-0.125");
  EXPECT_EQ(BigDecimal::Pow(2, -2), "0.25");
  // The cache grows an entry by the missing factor and recomputes when the exponent falls.
  EXPECT_EQ(BigDecimal::PowWithCatch(1.1f, 2), "1.21");
  EXPECT_EQ(BigDecimal::PowWithCatch(1.1f, 3), "1.331");
  EXPECT_EQ(BigDecimal::PowWithCatch(1.1f, 1), "1.1");
  // Above exponent 100 the fraction is cut to 10 digits.
  std::string big = BigDecimal::PowWithCatch(1.5f, 120);
  ASSERT_NE(big.find('.'), std::string::npos);
  EXPECT_LE(big.size() - big.find('.') - 1, 10u);
  EXPECT_EQ(BigDecimal::PowWithCatch(1.25f, 120, -1), BigDecimal::Pow(1.25f, 120));
}

TEST(BigDecimal, ComparesByLengthSignAndDifference) {
  EXPECT_TRUE(BigDecimal::IsBiggerOrEqualThan("10", "9"));
  EXPECT_FALSE(BigDecimal::IsBiggerOrEqualThan("9.5", "10"));
  EXPECT_FALSE(BigDecimal::IsBiggerOrEqualThan("-1", "0"));
  EXPECT_TRUE(BigDecimal::IsBiggerOrEqualThan("-1", "-2"));
  EXPECT_TRUE(BigDecimal::IsBiggerOrEqualThan("5.5", "5.25"));
  EXPECT_TRUE(BigDecimal::IsBiggerOrEqualThan("7", "7"));
  EXPECT_EQ(BigDecimal::SubFloat("999.999", 2, true), "999.99");
  EXPECT_EQ(BigDecimal::SubFloat("5.50", 2, true), "5.5");
  EXPECT_EQ(BigDecimal::InsertFloatPoint("5", -2, false), "0.005");
}

TEST(BigDecimal, DisplaysWithUnits) {
  const std::pair<const char*, const char*> shown[] = {{"0.004", "0"},
                                                       {"5.50", "5.5"},
                                                       {"-5.678", "-5.67"},
                                                       {"999.999", "999.99"},
                                                       {"1000", "1K"},
                                                       {"1000.99", "1K"},
                                                       {"1500", "1.5K"},
                                                       {"1999", "1.99K"},
                                                       {"1234567", "1.23M"},
                                                       {"123456789012345", "123.45T"},
                                                       {"1234567890123456", "1.23 aa"},
                                                       {"-1234567890123456", "-1.23 aa"},
                                                       {"123456789012345678", "123.45 aa"},
                                                       {"1234567890123456789", "1.23 ab"},
                                                       {"", "0"}};
  for (const auto& [value, text] : shown) EXPECT_EQ(BigDecimal::ToScientific(value), text) << value;
  EXPECT_EQ(BigDecimal::GetAABB(0), "aa");
  EXPECT_EQ(BigDecimal::GetAABB(27), "bb");
  EXPECT_EQ(BigDecimal::GetAABB(675), "zz");
  EXPECT_EQ(BigDecimal::GetAABB(676), "aa");
  EXPECT_EQ(BigDecimal::ToScientific_E("12345"), "1.23E+4");
  EXPECT_EQ(BigDecimal::ToScientific_E("-123"), "-123");
  EXPECT_EQ(BigDecimal::IsNumberRegex("x 12.5"), BigDecimal::NumberType::Float);
  EXPECT_EQ(BigDecimal::IsNumberRegex("7"), BigDecimal::NumberType::Int);
}

TEST(BigDecimal, PlainDecimalNeverUsesAnExponent) {
  EXPECT_EQ(BigDecimal::PlainDecimal(1e-5, 15), "0.00001");
  EXPECT_EQ(BigDecimal::PlainDecimal(1.5e20, 15), "150000000000000000000");
  EXPECT_EQ(BigDecimal::PlainDecimal(-3.5, 15), "-3.5");
  EXPECT_EQ(BigDecimal::PlainDecimal(0.1 + 0.2, 15), "0.3");
  EXPECT_EQ(BigDecimal::PlainDecimal(1.15f, 7), "1.15");
}

#pragma once
// Exact decimal numbers held as text: an optional leading "-", digits, optionally "." and fraction digits; no
// exponent, no "+", no grouping. Only the exact text "0" counts as zero. Results carry no trailing fraction
// zeros. Bad input never throws (except ToScientific_E of an empty text): each operation logs and returns its
// documented fallback, so a bad text shows up as an unchanged amount. Multiplication and powers run on GMP.

#include <map>
#include <string>
#include <string_view>

namespace chalk {

class BigDecimal {
 public:
  enum class NumberType : int { Null = 0, Int, Float };
  enum class SymbolType : int { Positive = 0, Negative, Zero };

  struct NumberResultInfo {
    NumberType numberType = NumberType::Null;
    SymbolType symbolType = SymbolType::Positive;
    bool IsNumber() const { return numberType != NumberType::Null; }
  };

  static NumberResultInfo CheckNumber(std::string_view value);

  static std::string Add(const std::string& a, const std::string& b, bool lossToInt = false);
  static std::string Sub(const std::string& a, const std::string& b, bool lossToInt = false);
  static std::string Mul(const std::string& mulA, const std::string& mulB, bool subToInt = false);
  // The float base, read as its shortest decimal text, to an integer power, exactly.
  static std::string Pow(float a, int ex);
  // Through the power cache; above exponent 100 the fraction is cut to 10 digits (or `allowError`; negative
  // never cuts).
  static std::string PowWithCatch(float a, int ex);
  static std::string PowWithCatch(float a, int ex, int allowError);

  static bool IsBiggerOrEqualThan(const std::string& a, const std::string& b);
  static std::string SubFloat(const std::string& number, int fLength, bool subFloatZero);
  static std::string InsertFloatPoint(const std::string& forInsert, int insertPtr, bool subToInt);

  // The short display form: 999.99, 1.5K, 123.45T, 1.23 aa.
  static std::string ToScientific(const std::string& originValue);
  static std::string ToScientific_AA(const std::string& value, int ignoreLeftIntIndex);
  static std::string GetAABB(int level);
  // "1.23E+4"; throws std::invalid_argument for an empty text.
  static std::string ToScientific_E(const std::string& value);
  static std::string Number2Letters(int index);
  static NumberType IsNumberRegex(const std::string& value);

  // A finite double as plain decimal text with at most `significant` significant digits (no exponent).
  static std::string PlainDecimal(double value, int significant);

  struct PowCatchValue {
    float _BaseValue = 0;
    int _Ex = 0;
    std::string _CurrentValue;
    const std::string& GetValue(int ex, int subFloat);
  };
  struct PowCatch {
    static constexpr int Capacity = 1000;
    static std::map<float, PowCatchValue>& _Catch();
    static std::string TryGetValue(float baseValue, int ex, int subFloat);
  };

  static const char* const unit[5];
};

}  // namespace chalk

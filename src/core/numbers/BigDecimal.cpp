/*
 * Computes on decimal texts by turning them into whole numbers and putting the point back
 * afterwards. Add and Sub pad both operands to one shape and work digit by digit, handing mixed
 * signs to each other as magnitudes; Mul and Pow drop the points, let GMP multiply and count the
 * fraction digits. InsertFloatPoint is the shared last step that restores the point and trims
 * zeros. Comparison uses lengths first and Sub after that, and the display forms cut digits rather
 * than round them. The one shared state is the power cache behind PowWithCatch.
 */
#include "core/numbers/BigDecimal.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace chalk {
namespace {

bool IsNegativeText(std::string_view text) { return !text.empty() && text[0] == '-'; }

// Strips the sign alone; leading zeros stay.
std::string Magnitude(const std::string& text) { return IsNegativeText(text) ? text.substr(1) : text; }

// The integer part and the part after the first point (up to a second one, which is not supported).
void SplitNumber(const std::string& text, std::string& whole, std::string& fraction) {
  size_t point = text.find('.');
  if (point == std::string::npos) {
    whole = text;
    fraction.clear();
    return;
  }
  whole = text.substr(0, point);
  size_t next = text.find('.', point + 1);
  fraction = text.substr(point + 1, next == std::string::npos ? std::string::npos : next - point - 1);
}

// Pads both magnitudes to one shape and joins them; returns the fraction width.
size_t Align(const std::string& a, const std::string& b, std::string& joinedA, std::string& joinedB) {
  // Equal widths let the callers add, subtract and compare column by column. For 12.5 and 3.25 the
  // joined texts are 1250 and 0325, and the returned width is 2.
  std::string wholeA, fracA, wholeB, fracB;
  SplitNumber(a, wholeA, fracA);
  SplitNumber(b, wholeB, fracB);
  size_t fraction = std::max(fracA.size(), fracB.size());
  size_t whole = std::max(wholeA.size(), wholeB.size());
  fracA.append(fraction - fracA.size(), '0');
  fracB.append(fraction - fracB.size(), '0');
  wholeA.insert(0, whole - wholeA.size(), '0');
  wholeB.insert(0, whole - wholeB.size(), '0');
  joinedA = wholeA + fracA;
  joinedB = wholeB + fracB;
  return fraction;
}

// Reads digits (a sign allowed) as an integer; anything unreadable, "" and "-" included, reads as 0.
void ReadInteger(mpz_t out, const std::string& digits) {
  // mpz_set_str returns non-zero when it can't read the text, and the value is then set to 0 so
  // that the arithmetic can go on.
  if (digits.empty() || digits == "-" || mpz_set_str(out, digits.c_str(), 10) != 0) mpz_set_ui(out, 0);
}

std::string WriteInteger(const mpz_t value) {
  // mpz_sizeinbase leaves out the sign and the terminator, hence the 2 extra characters. Its
  // result can be one too large, so the text is cut at the terminator afterwards.
  std::string out(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(out.data(), 10, value);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

// Places the point of a product in its magnitude and signs a non-zero result.
std::string PlaceSigned(const mpz_t product, long fractionDigits, bool subToInt) {
  // The sign is taken off first because InsertFloatPoint counts characters as digits: -375 with 2
  // fraction digits becomes 375, then 3.75, then -3.75. A result cut down to 0 gets no sign, since
  // "-0" would not count as zero in CheckNumber.
  bool negative = mpz_sgn(product) < 0;
  std::string digits = WriteInteger(product);
  if (negative) digits.erase(0, 1);
  long length = static_cast<long>(digits.size());
  std::string placed = BigDecimal::InsertFloatPoint(
      digits, static_cast<int>(std::clamp(length - fractionDigits, -1000000L, 1000000L)), subToInt);
  if (negative && placed != "0") placed.insert(0, 1, '-');
  return placed;
}

// Removes the first point of a number text and counts the digits that followed it.
std::string RemovePoint(const std::string& text, long& fraction) {
  // The sign stays in front: -1.25 gives -125 with a fraction count of 2. The caller adds up the
  // counts to place the point in the product.
  size_t point = text.find('.');
  if (point == std::string::npos) {
    fraction = 0;
    return text;
  }
  fraction = static_cast<long>(text.size() - point - 1);
  std::string digits = text;
  digits.erase(point, 1);
  return digits;
}

}  // namespace

// Indexed by the number of full thousands steps. Entry 0 is not reached, because ToScientific
// returns values below 1000 before it looks up a unit.
const char* const BigDecimal::unit[5] = {"NULL", "K", "M", "B", "T"};

// Looks at characters, not at the shape as a whole: an empty text or a lone "-" passes as Int, and
// ReadInteger later reads both as 0. Texts such as 0.0 are numbers but not SymbolType::Zero, so
// they miss the shortcuts in Add. A "-" after the first character gives Null.
BigDecimal::NumberResultInfo BigDecimal::CheckNumber(std::string_view value) {
  NumberResultInfo info{NumberType::Int, SymbolType::Positive};
  if (value == "0") return {NumberType::Int, SymbolType::Zero};
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '.') {
      info.numberType = NumberType::Float;
    } else if (c == '-' && i == 0) {
      info.symbolType = SymbolType::Negative;
    } else if (c == '-') {
      spdlog::info("IsNumber : unknown negative operator at {}", i);
      return {NumberType::Null, info.symbolType};
    } else {
      spdlog::info("IsNumber : unknown char type {}", c);
      return {NumberType::Null, info.symbolType};
    }
  }
  return info;
}

// insertPtr is the number of digits in front of the point. 375 at 1 gives 3.75, and 5 at -2 is
// padded to 005 and gives 0.005. A position at or past the end returns the digits unchanged. With
// subToInt the digits from insertPtr on are dropped, and an empty rest becomes 0.
std::string BigDecimal::InsertFloatPoint(const std::string& forInsert, int insertPtr, bool subToInt) {
  if (forInsert.find('.') != std::string::npos) {
    spdlog::error("InsertFloatPointError : {} has float value", forInsert);
    return forInsert;
  }
  if (insertPtr >= static_cast<int>(forInsert.size())) return forInsert;
  std::string text = forInsert;
  if (insertPtr < 0) {
    text.insert(0, static_cast<size_t>(-insertPtr), '0');
    insertPtr = 0;
  }
  if (subToInt) {
    text.resize(static_cast<size_t>(insertPtr));
  } else {
    // Zeros are trimmed after the point went in, so the trimming stops at the point and can't eat
    // whole digits: 1000 at 2 becomes 10.00, then 10.
    text.insert(static_cast<size_t>(insertPtr), 1, '.');
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.empty()) return "0";
  if (text[0] == '.') text.insert(0, 1, '0');
  return text;
}

// Bad input returns a, so the amount stays as it was. Mixed signs become a subtraction of
// magnitudes: -2 plus 5 runs as 5 minus 2.
std::string BigDecimal::Add(const std::string& a, const std::string& b, bool lossToInt) {
  NumberResultInfo infoA = CheckNumber(a);
  NumberResultInfo infoB = CheckNumber(b);
  if (!infoA.IsNumber() || !infoB.IsNumber()) {
    spdlog::error("BigDecimal Add : Type Error , a = {} , b = {}", a, b);
    return a;
  }
  if (infoA.symbolType == SymbolType::Zero) return b;
  if (infoB.symbolType == SymbolType::Zero) return a;
  bool negA = infoA.symbolType == SymbolType::Negative;
  bool negB = infoB.symbolType == SymbolType::Negative;
  if (negA && !negB) return Sub(b, Magnitude(a));
  if (!negA && negB) return Sub(a, Magnitude(b));
  std::string joinedA, joinedB;
  size_t fraction = Align(Magnitude(a), Magnitude(b), joinedA, joinedB);
  if (joinedA.size() != joinedB.size()) {
    spdlog::error("BigDecimal Add Error : Length not match,  a = {} , b = {}", a, b);
    return "";
  }
  std::string sum(joinedA.size(), '0');
  int carry = 0;
  // Runs from the last digit to the first; two digits and a carry make at most 19, so the carry is
  // 0 or 1.
  for (size_t i = joinedA.size(); i-- > 0;) {
    int digit = (joinedA[i] - '0') + (joinedB[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + digit % 10);
    carry = digit > 9 ? 1 : 0;
  }
  if (carry) sum.insert(0, 1, '1');
  // The position is taken from the length after the carry went in. For 9.5 plus 0.75 the columns
  // 950 and 075 give 1025, the fraction width is 2, and the point lands at 2: 10.25.
  if (fraction > 0) sum = InsertFloatPoint(sum, static_cast<int>(sum.size() - fraction), lossToInt);
  if (!sum.empty() && sum[0] == '.') sum.insert(0, 1, '0');
  if (!sum.empty() && sum.back() == '.') sum.pop_back();
  // Mixed signs left earlier, so here both operands share one sign and the sum of magnitudes takes
  // it back.
  if (negA && negB) sum.insert(0, 1, '-');
  return sum;
}

// Bad input gives an empty text, unlike Add and Mul; callers such as IsBiggerOrEqualThan test for
// it.
std::string BigDecimal::Sub(const std::string& a, const std::string& b, bool lossToInt) {
  if (!CheckNumber(a).IsNumber() || !CheckNumber(b).IsNumber()) {
    spdlog::error("Type Error");
    return "";
  }
  bool negA = IsNegativeText(a);
  bool negB = IsNegativeText(b);
  std::string m, s;
  // Two negatives swap places, since -3 minus -5 equals 5 minus 3. A single negative operand turns
  // the subtraction into an addition of magnitudes.
  if (negA && negB) {
    m = Magnitude(b);
    s = Magnitude(a);
  } else if (negA) {
    return "-" + Add(Magnitude(a), b);
  } else if (negB) {
    return Add(a, Magnitude(b));
  } else {
    m = a;
    s = b;
  }
  std::string joinedM, joinedS;
  size_t fraction = Align(m, s, joinedM, joinedS);
  if (joinedM.size() != joinedS.size()) {
    spdlog::error("Length Error");
    return "";
  }
  bool negative = false;
  // With equal widths the first differing digit tells which number is larger. Swapping puts the
  // larger on top, so the borrow loop below ends without a borrow left over, and the swap is
  // remembered as the sign.
  for (size_t i = 0; i < joinedM.size(); ++i) {
    if (joinedM[i] == joinedS[i]) continue;
    if (joinedS[i] > joinedM[i]) {
      std::swap(joinedM, joinedS);
      negative = true;
    }
    break;
  }
  std::string difference(joinedM.size(), '0');
  int borrow = 0;
  for (size_t i = joinedM.size(); i-- > 0;) {
    int digit = (joinedM[i] - '0') - borrow - (joinedS[i] - '0');
    if (digit < 0) {
      digit += 10;
      borrow = 1;
    } else {
      borrow = 0;
    }
    difference[i] = static_cast<char>('0' + digit);
  }
  // For 3 minus 5.25 the swapped columns 525 and 300 give 225, then 2.25, then -2.25.
  if (fraction >= 1)
    difference = InsertFloatPoint(difference, static_cast<int>(difference.size() - fraction), lossToInt);
  // Padding can leave zeros in front: 1 minus 0.75 gives 0.25, stripping leaves .25, and the 0 is
  // put back. Equal operands strip to nothing and become 0.
  size_t first = difference.find_first_not_of('0');
  difference = first == std::string::npos ? "" : difference.substr(first);
  if (difference.empty()) difference = "0";
  if (difference[0] == '.') difference.insert(0, 1, '0');
  if (negative) difference.insert(0, 1, '-');
  return difference;
}

// Bad input returns mulA unchanged. For 1.5 times -0.25 the integers 15 and -25 give -375, and the
// 1 + 2 fraction digits place the point: -0.375.
std::string BigDecimal::Mul(const std::string& mulA, const std::string& mulB, bool subToInt) {
  if (!CheckNumber(mulA).IsNumber() || !CheckNumber(mulB).IsNumber()) {
    spdlog::error("Mul Type Error , a = {} , b = {}", mulA, mulB);
    return mulA;
  }
  long fractionA = 0, fractionB = 0;
  std::string digitsA = RemovePoint(mulA, fractionA);
  std::string digitsB = RemovePoint(mulB, fractionB);
  mpz_t x, y;
  mpz_init(x);
  mpz_init(y);
  ReadInteger(x, digitsA);
  ReadInteger(y, digitsB);
  mpz_mul(x, x, y);
  std::string product = PlaceSigned(x, fractionA + fractionB, subToInt);
  // GMP integers own heap memory and have no destructor, so each mpz_init needs its mpz_clear.
  mpz_clear(x);
  mpz_clear(y);
  return product;
}

// Infinity and NaN become 0. 1234.5 has the mantissa digits 12345 and exponent 3, so the point
// goes after 4 digits; 0.00125 has 125 and exponent -3, so two zeros go between the point and the
// digits.
std::string BigDecimal::PlainDecimal(double value, int significant) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  // Exponent form first, then the point moved by hand: the text never has an exponent.
  std::string e = fmt::format("{:.{}e}", value, std::max(significant - 1, 0));
  size_t at = e.find('e');
  int exponent = std::stoi(e.substr(at + 1));
  std::string mantissa = e.substr(0, at);
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  int point = exponent + 1;  // digits before the point
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<size_t>(-point), '0') + mantissa;
  } else if (point >= static_cast<int>(mantissa.size())) {
    out = mantissa + std::string(static_cast<size_t>(point) - mantissa.size(), '0');
  } else {
    out = mantissa.substr(0, static_cast<size_t>(point)) + "." + mantissa.substr(static_cast<size_t>(point));
  }
  if (out == "0") return out;
  return negative ? "-" + out : out;
}

// An exponent of 0 gives 1 for any base. 1.15 squared runs as 115 squared, 13225, with 2 x 2
// fraction digits: 1.3225.
std::string BigDecimal::Pow(float a, int ex) {
  if (ex == 0) return "1";
  // The float in its general form of 7 significant digits, so 1.15 is the decimal 1.15.
  std::string base = PlainDecimal(static_cast<double>(a), 7);
  long fraction = 0;
  std::string digits = RemovePoint(base, fraction);
  mpz_t n, result;
  mpz_init(n);
  mpz_init(result);
  ReadInteger(n, digits);
  unsigned long power = static_cast<unsigned long>(ex < 0 ? -static_cast<long>(ex) : ex);
  mpz_pow_ui(result, n, power);
  std::string out;
  if (ex > 0) {
    out = PlaceSigned(result, static_cast<long>(power) * fraction, false);
  } else if (mpz_sgn(result) == 0) {
    // A zero base would make the division below divide by zero, so it ends here as 0.
    out = "0";
  } else {
    // A negative exponent: the reciprocal, cut to 10 fraction digits.
    constexpr long kDigits = 10;
    mpz_t scale;
    mpz_init(scale);
    // The scale holds 10 result digits plus the digits the base lost with its point. For 2.5 to
    // the power -2 it is 10^12; divided by 25 squared, 625, that is 1600000000, and with 10
    // fraction digits 0.16.
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(kDigits + static_cast<long>(power) * fraction));
    mpz_tdiv_q(scale, scale, result);
    out = PlaceSigned(scale, kDigits, false);
    mpz_clear(scale);
  }
  mpz_clear(n);
  mpz_clear(result);
  return out;
}

std::map<float, BigDecimal::PowCatchValue>& BigDecimal::PowCatch::_Catch() {
  static auto* cache = new std::map<float, PowCatchValue>();  // process-wide, never freed
  return *cache;
}

// A higher exponent multiplies the stored power by the missing steps, while a lower one is
// computed from the base again. The cut text is stored back, so later steps build on the cut
// value. The reference points into the cache entry and changes with its next use.
const std::string& BigDecimal::PowCatchValue::GetValue(int ex, int subFloat) {
  if (ex < _Ex) {
    _CurrentValue = Pow(_BaseValue, ex);
    _Ex = ex;
  } else if (ex > _Ex) {
    _CurrentValue = Mul(_CurrentValue, Pow(_BaseValue, ex - _Ex));
    _Ex = ex;
  }
  if (subFloat >= 0 && ex > 100) _CurrentValue = SubFloat(_CurrentValue, subFloat, true);
  return _CurrentValue;
}

std::string BigDecimal::PowCatch::TryGetValue(float baseValue, int ex, int subFloat) {
  auto& cache = _Catch();
  // The cache is emptied before the lookup, as clearing it later would invalidate the found
  // iterator. The result is returned as a copy, so it outlives a clear.
  if (static_cast<int>(cache.size()) > Capacity) cache.clear();
  auto found = cache.find(baseValue);
  if (found == cache.end())
    found = cache.emplace(baseValue, PowCatchValue{baseValue, ex, Pow(baseValue, ex)}).first;
  return found->second.GetValue(ex, subFloat);
}

std::string BigDecimal::PowWithCatch(float a, int ex) { return PowCatch::TryGetValue(a, ex, 10); }
std::string BigDecimal::PowWithCatch(float a, int ex, int allowError) {
  return PowCatch::TryGetValue(a, ex, allowError);
}

// Decides by sign, then by the length of the whole part, then by the sign of the difference. 1000
// against 999.5 is settled by 4 digits against 3. The length step relies on texts without leading
// zeros. A text that is no number makes the answer false.
bool BigDecimal::IsBiggerOrEqualThan(const std::string& a, const std::string& b) {
  NumberResultInfo infoA = CheckNumber(a);
  NumberResultInfo infoB = CheckNumber(b);
  if (!infoA.IsNumber() || !infoB.IsNumber()) {
    spdlog::error("IsBiggerThan Number Error ,比较的两者并非都是合法数字,{0} {1}", a, b);
    return false;
  }
  if (a == b) return true;
  bool negA = infoA.symbolType == SymbolType::Negative;
  bool negB = infoB.symbolType == SymbolType::Negative;
  if (!negA && negB) return true;
  if (!negB && negA) return false;
  auto wholeLength = [](const std::string& text, const NumberResultInfo& info) {
    return info.numberType == NumberType::Float ? text.find('.') : text.size();
  };
  size_t lengthA = wholeLength(a, infoA);
  size_t lengthB = wholeLength(b, infoB);
  if (!negA && !negB && lengthA != lengthB) return lengthA > lengthB;
  // Both lengths include the "-", so they compare fairly; between two negatives the longer one is
  // the smaller.
  if (negA && negB && lengthA != lengthB) return lengthA < lengthB;
  std::string r = Sub(a, b);
  if (r.empty()) {
    spdlog::error("比较 {0} {1} 大小时发生错误：Sub Empty Result Error", a, b);
    return false;
  }
  return r[0] != '-';
}

// Cuts without rounding: 1.999 at 2 digits gives 1.99. With subFloatZero, 3.001 at 2 digits
// becomes 3.00 and then 3. Texts without a point return early, so 100 keeps its zeros.
std::string BigDecimal::SubFloat(const std::string& number, int fLength, bool subFloatZero) {
  if (fLength < 0) return number;
  size_t point = number.find('.');
  if (point == std::string::npos) return number;
  if (!CheckNumber(number).IsNumber()) return number;
  std::string cut = number.substr(0, std::min(number.size(), point + 1 + static_cast<size_t>(fLength)));
  if (subFloatZero) {
    while (!cut.empty() && cut.back() == '0') cut.pop_back();
    if (!cut.empty() && cut.back() == '.') cut.pop_back();
  }
  return cut;
}

std::string BigDecimal::ToScientific(const std::string& originValue) {
  if (originValue.empty() || originValue == "0") return "0";
  if (!CheckNumber(originValue).IsNumber()) {
    spdlog::error("ToScientific : Number input Error, value={}", originValue);
    return "0";
  }
  bool negative = IsNegativeText(originValue);
  std::string magnitude = Magnitude(originValue);
  // Below 1000 there is no unit, just at most two fraction digits.
  if (!IsBiggerOrEqualThan(magnitude, "1000")) return SubFloat(originValue, 2, true);
  std::string whole = magnitude.substr(0, magnitude.find('.'));
  int n = static_cast<int>(whole.size());
  // Counts the full groups of three behind the leading digits. 1234567 has 7 digits, so k is 2 and
  // p is 1; the head 123 becomes 1.23 and the result is 1.23M. From 16 whole digits on, the
  // two-letter units take over.
  int k = (n - 1) / 3;
  if (k >= 5) return ToScientific_AA(originValue, 15);
  int p = n % 3 == 0 ? 3 : n % 3;
  std::string mantissa = InsertFloatPoint(whole.substr(0, static_cast<size_t>(p) + 2), p, false);
  return std::string(negative ? "-" : "") + mantissa + unit[k];
}

// Needs four digits in a row at the start, after an optional "-"; otherwise the result is empty.
// The letters count from the digits left after ignoreLeftIntIndex: 1234567890123456 with 15 leaves
// 1, so level 0 and 1.23 aa.
std::string BigDecimal::ToScientific_AA(const std::string& value, int ignoreLeftIntIndex) {
  static const std::regex pattern("^([-]?)([0-9]{4,})");
  std::smatch match;
  if (!std::regex_search(value, match, pattern)) return "";
  std::string sign = match[1].str();
  std::string digits = match[2].str();
  int n = std::max(static_cast<int>(digits.size()) - ignoreLeftIntIndex, 0);
  std::string unitText = GetAABB((n - 1) / 3);
  // p counts the digits in front of the point, which fits the full number because the caller
  // ignores 15 digits, a multiple of three.
  int p = n % 3 == 0 ? 3 : n % 3;
  std::string head = digits.substr(0, std::min(digits.size(), static_cast<size_t>(p + 2)));
  std::string mantissa = InsertFloatPoint(head, p, false);
  return sign + mantissa + " " + unitText;
}

// Level 0 is aa, 27 is bb, and 676 starts again at aa. The remainder of a negative level is
// negative in C++, so 26 is added to stay within the letters.
std::string BigDecimal::GetAABB(int level) {
  int first = (level / 26) % 26;
  int second = level % 26;
  if (first < 0) first += 26;
  if (second < 0) second += 26;
  return std::string{static_cast<char>('a' + first), static_cast<char>('a' + second)};
}

std::string BigDecimal::ToScientific_E(const std::string& value) {
  if (value.empty()) throw std::invalid_argument("Number Arg Error");
  bool negative = IsNegativeText(value);
  std::string whole = Magnitude(value);
  whole = whole.substr(0, whole.find('.'));
  // Whole parts of up to three digits come back unchanged, fraction included. For 12345.6 the
  // exponent is the 5 whole digits less 1.
  if (whole.size() < 4) return value;
  std::string mantissa = whole.substr(0, 1) + "." + whole.substr(1, 2);
  return fmt::format("{}{}E+{}", negative ? "-" : "", mantissa, whole.size() - 1);
}

// Wraps around the alphabet: 26 is a again and -1 is z.
std::string BigDecimal::Number2Letters(int index) {
  int letter = index % 26;
  if (letter < 0) letter += 26;
  return std::string(1, static_cast<char>('a' + letter));
}

// regex_search accepts a number anywhere in the text. The optional group holds the fraction, so a
// match of it means Float.
BigDecimal::NumberType BigDecimal::IsNumberRegex(const std::string& value) {
  if (value.empty()) return NumberType::Null;
  static const std::regex pattern("-?[0-9]+(\\.[0-9]+)?");
  std::smatch match;
  if (!std::regex_search(value, match, pattern)) {
    spdlog::info("IsNumber Check Error {}", value);
    return NumberType::Null;
  }
  return match[1].matched ? NumberType::Float : NumberType::Int;
}

}  // namespace chalk

/*
 * Turns an infix expression text into tokens in postfix order and evaluates them on a stack. Parse
 * must run first: it cuts operands at operator characters outside quotes and uses ComparePriority
 * to order the operators, and Evaluate then reads m_tokens from left to right. Addition,
 * subtraction, multiplication and powers go through BigDecimal as texts, while division, remainder
 * and the tangent functions use doubles. OperandValue::Text joins the two worlds by writing a
 * double as plain decimal text.
 */
#include "core/numbers/RPN.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/numbers/BigDecimal.h"
#include "core/utils/NumberText.h"

namespace chalk {
namespace {

bool IsQuote(char c) { return c == '"' || c == '\'' || c == '#'; }

// Decimal or exponent notation only (no hexadecimal, infinity or NaN).
std::optional<double> ReadDouble(const std::string& raw) {
  // The shape is checked by hand because strtod alone would also take hexadecimal, infinity, NaN
  // and trailing characters. A digit on either side of the point is enough, so .5 and 5. both
  // pass, but an exponent mark needs digits after it.
  std::string text = TrimBlanks(raw);
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, exponent = true;
    if (!exponent) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// The range is checked on the wider value before the cast, which would otherwise change a number
// that does not fit.
std::optional<int32_t> ReadInt32(const std::string& raw) {
  auto value = ReadWholeInteger(raw);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

// Types in one group rank equally, which makes them run from left to right in Parse. A type not
// listed uses its own number as its group.
int PriorityGroup(OperatorType type) {
  switch (type) {
    case OperatorType::TAN:
    case OperatorType::ATAN:
      return 23;
    case OperatorType::MUL:
    case OperatorType::DIV:
    case OperatorType::MOD:
      return 40;
    case OperatorType::ADD:
    case OperatorType::SUB:
      return 50;
    case OperatorType::LT:
    case OperatorType::LE:
    case OperatorType::GT:
    case OperatorType::GE:
      return 60;
    case OperatorType::ET:
    case OperatorType::UT:
      return 70;
    default:
      return static_cast<int>(type);
  }
}

}  // namespace

std::string OperandValue::Text() const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  double number = std::get<double>(value);
  // BigDecimal::CheckNumber rejects these words, so a later Add or Mul logs an error and returns
  // its left operand when either side is one of them.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  return BigDecimal::PlainDecimal(number, 15);
}

bool Operand::IsNumber(const std::string& value) { return ReadDouble(value).has_value(); }

bool Operand::IsDate(const std::string& value) {
  // YYYY-MM-DD or YYYY/MM/DD, optionally followed by a time HH:MM[:SS].
  std::string text = TrimBlanks(value);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char sep1 = 0, sep2 = 0;
  int used = 0;
  // %n stores how many characters were read and does not add to the count returned, so five fields
  // mean a full date. What follows the used characters is checked as a time.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &year, &sep1, &month, &sep2, &day, &used) != 5)
    return false;
  if (sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return false;
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  std::string rest = TrimBlanks(text.substr(static_cast<size_t>(used)));
  if (rest.empty()) return true;
  int more = 0;
  // The first %n records the end of the minutes and the second one the end of the seconds. For
  // 12:30 more is 5, the whole text; for 12:30:xx it stays 5 of 8 characters and the date is
  // refused.
  int fields = std::sscanf(rest.c_str(), "%2d:%2d%n:%2d%n", &hour, &minute, &more, &second, &more);
  if (fields < 2 || static_cast<size_t>(more) != rest.size()) return false;
  return hour < 24 && minute < 60 && second < 60;
}

// The order matters: a bracket makes a FUNC before the text is tried as a number, then as a date,
// and STRING takes the rest.
OperandType Operand::ConvertOperand(const std::string& opd) {
  if (opd.find('(') != std::string::npos) return OperandType::FUNC;
  if (IsNumber(opd)) return OperandType::NUMBER;
  if (IsDate(opd)) return OperandType::DATE;
  return OperandType::STRING;
}

// Called with the first character of an operator and its position. For a longer operator the
// position moves to its last character, so that the caller can go on at the next one: 1 step for
// <=, 2 for tan and 3 for atan. A "t" or "a" that starts neither name gives a text that
// ConvertOperator maps to ERR.
std::string Operator::AdjustOperator(const std::string& currentOpt, const std::string& currentExp,
                                     size_t& currentOptPos) {
  auto next = [&](size_t count) { return currentExp.substr(currentOptPos, count); };
  if (currentOpt == "<") {
    if (next(2) == "<=") {
      currentOptPos += 1;
      return "<=";
    }
    if (next(2) == "<>") {
      currentOptPos += 1;
      return "<>";
    }
    return "<";
  }
  if (currentOpt == ">") {
    if (next(2) == ">=") {
      currentOptPos += 1;
      return ">=";
    }
    return ">";
  }
  if (currentOpt == "t") {
    if (next(3) == "tan") {
      currentOptPos += 2;
      return "tan";
    }
    return "error";
  }
  if (currentOpt == "a") {
    if (next(4) == "atan") {
      currentOptPos += 3;
      return "atan";
    }
    return "error";
  }
  return currentOpt;
}

OperatorType Operator::ConvertOperator(const std::string& opt) {
  static const std::pair<const char*, OperatorType> kTable[] = {
      {"(", OperatorType::LB},    {")", OperatorType::RB},      {"!", OperatorType::NOT},
      {"tan", OperatorType::TAN}, {"atan", OperatorType::ATAN}, {"^", OperatorType::Ex},
      {"*", OperatorType::MUL},   {"/", OperatorType::DIV},     {"%", OperatorType::MOD},
      {"+", OperatorType::ADD},   {"-", OperatorType::SUB},     {"<", OperatorType::LT},
      {"<=", OperatorType::LE},   {">", OperatorType::GT},      {">=", OperatorType::GE},
      {"=", OperatorType::ET},    {"<>", OperatorType::UT},     {"&", OperatorType::AND},
      {"|", OperatorType::OR},    {",", OperatorType::CA},      {"@", OperatorType::END}};
  for (const auto& [text, type] : kTable)
    if (opt == text) return type;
  return OperatorType::ERR;
}

// A "+" or "-" without a left operand becomes the sign type PS or NS.
OperatorType Operator::ConvertOperator(const std::string& opt, bool isBinaryOperator) {
  if (opt == "+") return isBinaryOperator ? OperatorType::ADD : OperatorType::PS;
  if (opt == "-") return isBinaryOperator ? OperatorType::SUB : OperatorType::NS;
  if (opt == "!") return OperatorType::NOT;
  if (opt == "@") return isBinaryOperator ? OperatorType::END : OperatorType::ERR;
  if (opt == "tan" || opt == "atan") return OperatorType::ERR;
  return isBinaryOperator ? ConvertOperator(opt) : OperatorType::ERR;
}

// Returns 1 when optA binds tighter, -1 when optB does and 0 within one group. Across groups the
// enum's own numbers decide, lower being tighter, so their order must agree with PriorityGroup.
int Operator::ComparePriority(OperatorType optA, OperatorType optB) {
  if (PriorityGroup(optA) == PriorityGroup(optB)) return 0;
  return static_cast<int>(optA) < static_cast<int>(optB) ? 1 : -1;
}

bool RPN::IsBinaryOperator(const std::vector<RpnToken>& tokens, const std::vector<Operator>& operators,
                           const std::string& currentOpd) {
  // Operand text just read on the left makes the operator binary; after that the last token and
  // the open bracket decide.
  if (!currentOpd.empty()) return true;
  if (!tokens.empty()) {
    if (const auto* last = std::get_if<Operator>(&tokens.back())) return last->Type == OperatorType::RB;
  }
  return operators.empty() || operators.back().Type != OperatorType::LB;
}

// The two-character comparisons need no entry: their first character finds them and AdjustOperator
// reads the rest.
RPN::RPN()
    : m_Operators{"(", "tan", ")", "atan", "!", "*", "/", "%", "+",
                  "-", "<",   ">", "=",    "&", "|", ",", "@", "^"} {}

// open holds the quote marks not yet closed; the same mark seen again closes its pair, and
// operators in between are skipped. An empty findOpt stops at a character that occurs in any
// listed operator, so the letters of tan and atan count too. Otherwise the first character of
// findOpt is what is searched. Returns -1 when nothing is found.
int RPN::FindOperator(const std::string& exp, const std::string& findOpt) const {
  std::string open;
  for (size_t i = 0; i < exp.size(); ++i) {
    char c = exp[i];
    if (IsQuote(c)) {
      size_t at = open.find(c);
      if (at != std::string::npos)
        open.erase(at, 1);
      else
        open += c;
      continue;
    }
    if (!open.empty()) continue;
    if (findOpt.empty()) {
      for (const auto& opt : m_Operators)
        if (opt.find(c) != std::string::npos) return static_cast<int>(i);
    } else if (c == findOpt[0]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Quotes pair up by toggling, while a ")" needs a "(" before it. Anything still pending at the end
// means an open bracket or quote.
bool RPN::IsMatching(const std::string& exp) {
  std::string pending;
  for (char c : exp) {
    if (IsQuote(c)) {
      size_t at = pending.find(c);
      if (at != std::string::npos)
        pending.erase(at, 1);
      else
        pending += c;
    } else if (c == '(') {
      pending += c;
    } else if (c == ')') {
      size_t at = pending.find('(');
      if (at == std::string::npos) return false;
      pending.erase(at, 1);
    }
  }
  return pending.empty();
}

bool RPN::Parse(const std::string& exp) {
  // Cleared before the checks, so after a refused expression Evaluate finds no tokens and returns
  // nullopt rather than an old result.
  m_tokens.clear();
  if (TrimBlanks(exp).empty() || !IsMatching(exp)) return false;
  std::vector<RpnToken> output;
  std::vector<Operator> operators;
  // The end mark gives the last operand an operator to stop at, so it is stored like the others
  // before the loop breaks.
  std::string rest = exp + "@";
  int position = FindOperator(rest, "");
  while (position >= 0) {
    size_t at = static_cast<size_t>(position);
    std::string operand = TrimBlanks(rest.substr(0, at));
    if (!operand.empty()) output.emplace_back(Operand(operand, operand));
    char c = rest[at];
    if (c == '@') break;
    if (c == '(') {
      operators.emplace_back(OperatorType::LB, "(");
    } else if (c == ')') {
      // Moves the operators of the bracket to the output and drops the "(" itself; brackets never
      // reach the tokens.
      while (!operators.empty()) {
        Operator top = operators.back();
        operators.pop_back();
        if (top.Type == OperatorType::LB) break;
        output.emplace_back(top);
      }
    } else {
      std::string text = Operator::AdjustOperator(std::string(1, c), rest, at);
      OperatorType type = Operator::ConvertOperator(text);
      // Operators that bind tighter or equally go out first, but not past an open bracket. Equal
      // ones leaving first gives left-to-right order: 8-3-2 becomes 8 3 - 2 -, which is 3, and
      // 2^3^2 runs as 2^3 first.
      while (!operators.empty() && operators.back().Type != OperatorType::LB &&
             Operator::ComparePriority(type, operators.back().Type) <= 0) {
        output.emplace_back(operators.back());
        operators.pop_back();
      }
      operators.emplace_back(type, text);
    }
    // at is the last character of the operator by now, and later positions count from the start of
    // the shortened text.
    rest = TrimBlanks(rest.substr(at + 1));
    position = FindOperator(rest, "");
  }
  while (!operators.empty()) {
    output.emplace_back(operators.back());
    operators.pop_back();
  }
  m_tokens = std::move(output);
  return true;
}

// Returns nullopt without tokens or when the stack does not end with exactly one value. A missing
// operand, or a text that is no number where one is required, throws std::runtime_error, so
// callers must expect both.
std::optional<OperandValue> RPN::Evaluate() {
  if (m_tokens.empty()) return std::nullopt;
  std::vector<OperandValue> stack;
  auto pop = [&stack]() {
    if (stack.empty()) throw std::runtime_error("Stack empty");
    OperandValue top = std::move(stack.back());
    stack.pop_back();
    return top;
  };
  // A double is used as it is, which keeps its full precision; a text has to pass ReadDouble.
  auto number = [](const OperandValue& value, const char* message) {
    if (value.IsDouble()) return std::get<double>(value.value);
    auto read = ReadDouble(value.Text());
    if (!read) throw std::runtime_error(message);
    return *read;
  };
  for (const auto& token : m_tokens) {
    if (const auto* operand = std::get_if<Operand>(&token)) {
      stack.push_back(operand->Value);
      continue;
    }
    const Operator& op = std::get<Operator>(token);
    switch (op.Type) {
      case OperatorType::ADD:
      case OperatorType::SUB:
      case OperatorType::MUL: {
        // The right operand was pushed last and so comes off first. The texts stay decimal, so
        // 0.1+0.2 gives 0.3 exactly.
        std::string right = pop().Text();
        std::string left = pop().Text();
        std::string result = op.Type == OperatorType::ADD   ? BigDecimal::Add(left, right)
                             : op.Type == OperatorType::SUB ? BigDecimal::Sub(left, right)
                                                            : BigDecimal::Mul(left, right);
        // Sub returns an empty text for bad input. Nothing is pushed then, and the stack comes up
        // short later on.
        if (!result.empty()) stack.push_back(OperandValue{result});
        break;
      }
      case OperatorType::Ex: {
        OperandValue right = pop();
        OperandValue left = pop();
        const char* message = "幂运算的两个操作数必须均为数字";
        // Called for its exception alone: a right operand that is no number throws, while a number
        // that ReadInt32 refuses pushes no result.
        number(right, message);
        double base = number(left, message);
        auto exponent = ReadInt32(right.Text());
        if (exponent) {
          std::string result = BigDecimal::PowWithCatch(static_cast<float>(base), *exponent);
          if (!result.empty()) stack.push_back(OperandValue{result});
        }
        break;
      }
      case OperatorType::DIV: {
        OperandValue right = pop();
        OperandValue left = pop();
        const char* message = "除运算的两个操作数必须均为数字";
        double divisor = number(right, message);
        // The divisor is read first. A zero divisor does not throw: floating-point division gives
        // infinity or NaN, which Text writes as a word.
        stack.push_back(OperandValue{number(left, message) / divisor});
        break;
      }
      case OperatorType::MOD: {
        OperandValue right = pop();
        OperandValue left = pop();
        const char* message = "余运算的两个操作数必须均为数字";
        double divisor = number(right, message);
        // fmod keeps the sign of the left operand, so -7 and 3 give -1. A zero divisor gives NaN.
        stack.push_back(OperandValue{std::fmod(number(left, message), divisor)});
        break;
      }
      case OperatorType::TAN: {
        double degrees = number(pop(), "正切运算的1个操作数必须均为角度数字");
        // Takes degrees, so 45 gives about 1, whereas ATAN below returns radians.
        stack.push_back(OperandValue{std::tan(degrees * 3.141592653589793 / 180)});
        break;
      }
      case OperatorType::ATAN: {
        double x = number(pop(), "反正切运算的1个操作数必须均为数字");
        stack.push_back(OperandValue{std::atan(x)});
        break;
      }
      default:
        break;  // not evaluated: its operands stay on the stack
    }
  }
  // Operators that were not evaluated leave their operands behind, so 1<2 ends with two values and
  // gives nullopt.
  if (stack.size() != 1) return std::nullopt;
  return stack.back();
}

// Built on the first call and kept from then on. A comma follows each token, the last one
// included.
const std::string& RPN::RPNExpression() {
  if (!_RPNExpression) {
    std::string text;
    for (const auto& token : m_tokens) {
      if (const auto* operand = std::get_if<Operand>(&token))
        text += operand->Value.Text();
      else
        text += std::get<Operator>(token).Value;
      text += ",";
    }
    _RPNExpression = text;
  }
  return *_RPNExpression;
}

}  // namespace chalk

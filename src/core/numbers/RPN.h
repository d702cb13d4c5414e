#pragma once
// Formula texts of the config tables, turned into postfix tokens (Parse) and computed (Evaluate). Addition,
// subtraction, multiplication and powers are exact on decimal texts (BigDecimal); division, remainder,
// tangent (of degrees) and arc tangent work on doubles. Every operator associates to the left; there is no
// unary minus. Callers fill the placeholders ({0} is the level) before parsing. One object serves one formula
// at a time.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(OperandType, FUNC = 1, DATE = 2, NUMBER = 3, BOOLEAN = 4, STRING = 5);
CHALK_ENUM(OperatorType, LB = 10, RB = 11, NOT = 20, PS = 21, NS = 22, TAN = 23, ATAN = 24, Ex = 30, MUL = 40,
           DIV = 41, MOD = 42, ADD = 50, SUB = 51, LT = 60, LE = 61, GT = 62, GE = 63, ET = 70, UT = 71, AND = 80,
           OR = 81, CA = 90, END = 255, ERR = 256);

// A text, or a double after a division, remainder, tangent or arc tangent.
struct OperandValue {
  std::variant<std::string, double> value;
  bool IsDouble() const { return std::holds_alternative<double>(value); }
  // Doubles as plain decimal text of 15 significant digits (never in exponent form).
  std::string Text() const;
};

class Operand {
 public:
  Operand(OperandType type, OperandValue value) : Type(type), Value(std::move(value)) {}
  Operand(const std::string& opd, const std::string& value) : Type(ConvertOperand(opd)), Value{value} {}
  static OperandType ConvertOperand(const std::string& opd);
  static bool IsNumber(const std::string& value);
  static bool IsDate(const std::string& value);

  OperandType Type;
  std::string Key;
  OperandValue Value;
};

class Operator {
 public:
  Operator(OperatorType type, std::string value) : Type(type), Value(std::move(value)) {}
  static std::string AdjustOperator(const std::string& currentOpt, const std::string& currentExp,
                                    size_t& currentOptPos);
  static OperatorType ConvertOperator(const std::string& opt);
  static OperatorType ConvertOperator(const std::string& opt, bool isBinaryOperator);
  // 0 for one priority group, 1 when optA binds tighter, else -1.
  static int ComparePriority(OperatorType optA, OperatorType optB);

  OperatorType Type;
  std::string Value;
};

using RpnToken = std::variant<Operand, Operator>;

class RPN {
 public:
  RPN();
  // False for a blank text or unbalanced brackets or quotes (the tokens are then empty).
  bool Parse(const std::string& exp);
  // The value, or nothing when there are no tokens or they do not reduce to one value. Throws
  // std::runtime_error for a non-numeric operand of a power, division, remainder or angle, and for an
  // operator without its operands.
  std::optional<OperandValue> Evaluate();
  // Postfix order.
  const std::vector<RpnToken>& Tokens() const { return m_tokens; }
  // Built at its first reading and kept from then on.
  const std::string& RPNExpression();

  static bool IsBinaryOperator(const std::vector<RpnToken>& tokens, const std::vector<Operator>& operators,
                               const std::string& currentOpd);

 private:
  int FindOperator(const std::string& exp, const std::string& findOpt) const;
  static bool IsMatching(const std::string& exp);

  std::vector<RpnToken> m_tokens;
  std::optional<std::string> _RPNExpression;
  std::vector<std::string> m_Operators;
};

}  // namespace chalk

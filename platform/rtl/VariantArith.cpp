// The arithmetic operators of Variant.
#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/VariantErrors.h"

namespace {

// Division has no integer or currency-by-currency form below: those cases are computed as doubles,
// so only Currency divided by an integer keeps an exact type.
enum class Op { Add, Sub, Mul, Div };
enum class ArithKind { Integer, Wide, Float, Currency, Date };

[[noreturn]] void Overflow() { throw EVariantError("Variant overflow"); }

// The kinds decide the result type, with Date winning over Float, Float over Currency and Currency
// over the integers. Null also lands in the default branch, so callers must deal with it
// themselves.
ArithKind KindOf(TVarType t) {
  switch (t) {
    case varInt64:
    case varLongWord:
      return ArithKind::Wide;
    case varSingle:
    case varDouble:
    case varFMTBcd:
    case varOleStr:
    case varString:  // text takes part as a number
      return ArithKind::Float;
    case varCurrency:
      return ArithKind::Currency;
    case varDate:
    case varSQLTimeStamp:
      return ArithKind::Date;
    default:
      return ArithKind::Integer;  // Empty (0), Boolean (-1/0) and the small integers
  }
}

double Apply(double x, double y, Op op) {
  switch (op) {
    case Op::Add:
      return x + y;
    case Op::Sub:
      return x - y;
    case Op::Mul:
      return x * y;
    case Op::Div:
      // The test also matches negative zero, so neither zero can yield an infinity or NaN here.
      if (y == 0) throw EZeroDivide("Floating point division by zero");
      return x / y;
  }
  return 0;
}

// Infinity counts as overflow only when both operands were finite; an operand that is already
// infinite or NaN passes through to the result.
double FloatResult(double x, double y, Op op) {
  const double r = Apply(x, y, op);
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) throw EOverflow("Floating point overflow");
  return r;
}

// Division must not be sent here, because the default branch multiplies. Currency's own overflow
// error is turned into the variant error that integer overflow raises.
Currency CurrencyResult(Currency x, Currency y, Op op) {
  try {
    switch (op) {
      case Op::Add:
        return x + y;
      case Op::Sub:
        return x - y;
      default:
        return x * y;
    }
  } catch (const EOverflow&) {
    Overflow();
  }
}

// Works in 64 bits and narrows afterwards. With a 32-bit Integer, 2147483647 + 1 becomes the Int64
// 2147483648, while 1 + 1 goes back to Integer unless an operand was wide.
Variant IntegerResult(Int64 x, Int64 y, Op op, bool wide) {
  Int64 r = 0;
  const bool overflow = op == Op::Add   ? __builtin_add_overflow(x, y, &r)
                        : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                        : __builtin_mul_overflow(x, y, &r);
  if (overflow) Overflow();
  if (!wide && r >= std::numeric_limits<Integer>::min() && r <= std::numeric_limits<Integer>::max())
    return static_cast<Integer>(r);
  return r;
}

Variant Arithmetic(const Variant& a, const Variant& b, Op op) {
  const TVarType ta = a.Type();
  const TVarType tb = b.Type();
  // Checked before Null, so an array combined with Null raises instead of giving Null.
  if (VarIsArray(a) || VarIsArray(b) || VarIsObject(a) || VarIsObject(b)) InvalidVariantOperation();
  if (ta == varNull || tb == varNull) return Null();
  // Only two texts concatenate: "2" + "3" is "23", but "2" - "3" and "2" + 3 go on to the numeric
  // path.
  if (op == Op::Add && VarIsStr(a) && VarIsStr(b)) {
    if (ta == varString && tb == varString) return VarFromAnsiString(a.AsAnsiString() + b.AsAnsiString());
    return a.AsString() + b.AsString();
  }
  const ArithKind ka = KindOf(ta);
  const ArithKind kb = KindOf(tb);
  if (ka == ArithKind::Date || kb == ArithKind::Date) {
    const double r = FloatResult(a.AsDouble(), b.AsDouble(), op);
    // A date plus or minus a number stays a date; date minus date is a plain count of days, as are
    // products and quotients.
    const bool date = (op == Op::Add) || (op == Op::Sub && (ka != ArithKind::Date || kb != ArithKind::Date));
    return date ? VarFromDateTime(r) : Variant(r);
  }
  if (ka == ArithKind::Float || kb == ArithKind::Float) return FloatResult(a.AsDouble(), b.AsDouble(), op);
  if (ka == ArithKind::Currency || kb == ArithKind::Currency) {
    if (op != Op::Div) return CurrencyResult(a.AsCurrency(), b.AsCurrency(), op);
    // Currency by Currency is a ratio, hence a double. An integer divided by Currency also takes
    // this path.
    if (kb == ArithKind::Currency) return FloatResult(a.AsDouble(), b.AsDouble(), op);
    const Int64 divisor = b.AsInt64();
    if (divisor == 0) throw EZeroDivide("Floating point division by zero");
    return a.AsCurrency() / divisor;
  }
  if (op == Op::Div) return FloatResult(a.AsDouble(), b.AsDouble(), op);
  return IntegerResult(a.AsInt64(), b.AsInt64(), op, ka == ArithKind::Wide || kb == ArithKind::Wide);
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Add); }
Variant operator-(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Sub); }
Variant operator*(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Mul); }
Variant operator/(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Div); }

Variant operator-(const Variant& a) {
  switch (KindOf(a.Type())) {
    case ArithKind::Float:
      return -a.AsDouble();
    case ArithKind::Currency:
      return -a.AsCurrency();
    case ArithKind::Date:
      return VarFromDateTime(-a.AsDouble());
    default:
      if (VarIsNull(a)) return Null();
      // Subtracting from zero reuses the overflow check, so negating the smallest Int64 raises.
      return Arithmetic(0, a, Op::Sub);
  }
}

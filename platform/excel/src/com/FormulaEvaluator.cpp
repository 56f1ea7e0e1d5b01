/*
 * Evaluates a formula text against a FormulaContext by recursive descent, computing each value as
 * soon as it is parsed rather than building a tree. Comparison calls Concatenation, then Additive,
 * Multiplicative, Power, Unary and finally Primary, so lower levels bind tighter. The levels pass
 * Operands so that a cell reference stays a range until an operator or function asks for its
 * value. The context supplies cell values, the list of filled cells, the active cell and today's
 * number. Syntax failures are thrown as ParseFailure and become a Name error in EvaluateFormula,
 * while errors inside operands travel on as values, and each operator keeps the first one it
 * meets.
 */
#include <excelcom/FormulaEvaluator.h>
#include <excelsim/CellRange.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <vector>

namespace excelcom {
namespace {

// Upper bound for walking a range cell by cell when the context gives no filled-cell list. For
// example, A1:J200000 is 2,000,000 cells, so it is skipped.
constexpr long long kMaxWalkedCells = 1000000;

using excelsim::CellRange;

// What an expression gives before it is used: a value, or a reference that a function such as
// ISBLANK, ROW or AND may want to see as cells.
struct Operand {
  // Used only when range is empty; for a reference it stays default and the cell is read later
  // through Parser::Value.
  FormulaValue value;
  std::optional<CellRange> range;
};

// Thrown for any syntax error or excess nesting, and caught only in EvaluateFormula.
struct ParseFailure {};

// Nesting deeper than Excel allows is refused before it can exhaust the stack.
constexpr int kMaxNesting = 256;

// Counts nesting on Comparison and Unary, the only levels that recurse: parentheses and function
// arguments re-enter Comparison, and chained signs re-enter Unary. Together they bound stack
// depth. The destructor undoes the increment even when a ParseFailure unwinds.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : m_depth(depth) {
    if (++m_depth > kMaxNesting) throw ParseFailure{};
  }
  ~DepthGuard() { --m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& m_depth;
};

std::wstring Upper(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// %.15G keeps 15 significant digits and drops trailing zeros, so 0.1+0.2 gives "0.3" and 1e20
// gives "1E+20".
std::wstring NumberText(double n) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.15G", n);
  return buffer;
}

// wcstod skips leading whitespace and the loop skips trailing blanks, so " 12 " reads as 12. Empty
// text, or anything left after the number, gives no value.
std::optional<double> TextAsNumber(const std::wstring& text) {
  if (text.empty()) return std::nullopt;
  wchar_t* end = nullptr;
  double n = std::wcstod(text.c_str(), &end);
  while (end && *end == L' ') ++end;
  // end == start means nothing parsed; a nonzero *end means text such as "12abc" had extra
  // characters.
  if (end == text.c_str() || *end != 0) return std::nullopt;
  return n;
}

// TRIM: no leading or trailing blanks, single blanks inside.
std::wstring TrimSpaces(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    // Drops a blank at the start or right after another blank, so at most one trailing blank
    // remains for the next step.
    if (c == L' ' && (out.empty() || out.back() == L' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == L' ') out.pop_back();
  return out;
}

bool IsError(const FormulaValue& v) {
  return v.kind == FormulaValue::Kind::Error;
}

// Coercions as Excel makes them for operators.
FormulaValue ToNumber(const FormulaValue& v) {
  switch (v.kind) {
    case FormulaValue::Kind::Number:
      return v;
    case FormulaValue::Kind::Empty:
      return FormulaValue::Number(0);
    case FormulaValue::Kind::Boolean:
      return FormulaValue::Number(v.boolean ? 1 : 0);
    case FormulaValue::Kind::Text: {
      auto n = TextAsNumber(v.text);
      return n ? FormulaValue::Number(*n) : FormulaValue::Error(FormulaError::Value);
    }
    case FormulaValue::Kind::Error:
      return v;
  }
  return FormulaValue::Error(FormulaError::Value);
}

FormulaValue ToText(const FormulaValue& v) {
  switch (v.kind) {
    case FormulaValue::Kind::Text:
      return v;
    case FormulaValue::Kind::Empty:
      return FormulaValue::Text(L"");
    case FormulaValue::Kind::Boolean:
      return FormulaValue::Text(v.boolean ? L"TRUE" : L"FALSE");
    case FormulaValue::Kind::Number:
      return FormulaValue::Text(NumberText(v.number));
    case FormulaValue::Kind::Error:
      return v;
  }
  return FormulaValue::Error(FormulaError::Value);
}

// Text converts only if it spells TRUE or FALSE in any case; other text gives a Value error.
FormulaValue ToBoolean(const FormulaValue& v) {
  switch (v.kind) {
    case FormulaValue::Kind::Boolean:
      return v;
    case FormulaValue::Kind::Empty:
      return FormulaValue::Boolean(false);
    case FormulaValue::Kind::Number:
      return FormulaValue::Boolean(v.number != 0);
    case FormulaValue::Kind::Text: {
      auto upper = Upper(v.text);
      if (upper == L"TRUE") return FormulaValue::Boolean(true);
      if (upper == L"FALSE") return FormulaValue::Boolean(false);
      return FormulaValue::Error(FormulaError::Value);
    }
    case FormulaValue::Kind::Error:
      return v;
  }
  return FormulaValue::Error(FormulaError::Value);
}

// Excel orders numbers before texts before booleans; texts compare without regard to case; an
// empty cell takes the kind of the other side.
int TypeRank(FormulaValue::Kind kind) {
  switch (kind) {
    case FormulaValue::Kind::Number:
      return 0;
    case FormulaValue::Kind::Text:
      return 1;
    default:
      return 2;
  }
}

// An empty side is replaced by the other side's zero value, so empty = "" and empty = 0 are both
// TRUE. Two empties both become 0.
FormulaValue EmptyLike(FormulaValue::Kind kind) {
  switch (kind) {
    case FormulaValue::Kind::Text:
      return FormulaValue::Text(L"");
    case FormulaValue::Kind::Boolean:
      return FormulaValue::Boolean(false);
    default:
      return FormulaValue::Number(0);
  }
}

// Returns -1, 0 or 1. Values of different kinds are ordered by rank alone, so 5 < "a" is TRUE
// whatever the text.
int Compare(FormulaValue a, FormulaValue b) {
  if (a.kind == FormulaValue::Kind::Empty) a = EmptyLike(b.kind);
  if (b.kind == FormulaValue::Kind::Empty) b = EmptyLike(a.kind);
  int ra = TypeRank(a.kind), rb = TypeRank(b.kind);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (a.kind == FormulaValue::Kind::Number) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  if (a.kind == FormulaValue::Kind::Text) {
    auto ua = Upper(a.text), ub = Upper(b.text);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
  }
  return a.boolean == b.boolean ? 0 : (a.boolean ? 1 : -1);
}

// SEARCH's pattern: "?" one character, "*" any run, "~" takes the next character literally.
struct PatternItem {
  enum class Kind { Literal, One, Any } kind;
  wchar_t c;
};

// A trailing "~" with nothing after it stays a literal "~". "~*" becomes a literal "*".
std::vector<PatternItem> ReadPattern(const std::wstring& pattern) {
  std::vector<PatternItem> items;
  for (size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    if (c == L'~' && i + 1 < pattern.size())
      items.push_back({PatternItem::Kind::Literal, pattern[++i]});
    else if (c == L'?')
      items.push_back({PatternItem::Kind::One, 0});
    else if (c == L'*')
      items.push_back({PatternItem::Kind::Any, 0});
    else
      items.push_back({PatternItem::Kind::Literal, c});
  }
  return items;
}

// Whether the pattern matches the text from `start` on (what follows the match does not matter).
// Backtracks only to the last "*", so the time stays within pattern length times text length.
bool MatchesAt(const std::vector<PatternItem>& pattern, const std::wstring& text, size_t start) {
  // starP is SIZE_MAX until a "*" is seen; starT is the text position the latest "*" currently
  // stretches to.
  size_t p = 0, t = start, starP = SIZE_MAX, starT = 0;
  while (p < pattern.size()) {
    const PatternItem& item = pattern[p];
    if (item.kind == PatternItem::Kind::Any) {
      starP = p++;
      starT = t;
      continue;
    }
    bool fits = t < text.size() &&
                (item.kind == PatternItem::Kind::One || std::towupper(text[t]) == std::towupper(item.c));
    if (fits) {
      ++p, ++t;
    } else if (starP != SIZE_MAX && starT < text.size()) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  // A pattern that ends, including with a trailing "*", matches whatever text remains.
  return true;
}

class Parser {
 public:
  Parser(const std::wstring& text, const FormulaContext& context) : m_text(text), m_context(context) {}

  // A leading "=" is optional. Text left over after the whole expression is a syntax failure, and
  // a range result is read through Value.
  FormulaValue Run() {
    SkipSpaces();
    if (Peek() == L'=') ++m_pos;
    Operand result = Comparison();
    SkipSpaces();
    if (m_pos != m_text.size()) throw ParseFailure{};
    return Value(result);
  }

 private:
  wchar_t Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : 0; }
  void SkipSpaces() {
    while (Peek() == L' ') ++m_pos;
  }
  // Skips blanks first. The token is consumed only on an exact match.
  bool Accept(const wchar_t* token) {
    SkipSpaces();
    size_t n = std::wcslen(token);
    if (m_text.compare(m_pos, n, token) != 0) return false;
    m_pos += n;
    return true;
  }

  // Without a cellValue callback, every cell reads as empty.
  FormulaValue CellValue(long row, long column) const {
    return m_context.cellValue ? m_context.cellValue(row, column) : FormulaValue{};
  }

  // A reference used as a value: one cell gives its value; a larger range has no single value here.
  FormulaValue Value(const Operand& operand) const {
    if (!operand.range) return operand.value;
    if (!operand.range->IsSingleCell()) return FormulaValue::Error(FormulaError::Value);
    return CellValue(operand.range->firstRow, operand.range->firstColumn);
  }

  Operand Comparison() {
    DepthGuard guard(m_depth);
    Operand left = Concatenation();
    for (;;) {
      int op;
      // Two-character operators are tried before "<" and ">" so that "<=" is not read as "<"
      // followed by "=".
      if (Accept(L"<>"))
        op = 0;
      else if (Accept(L"<="))
        op = 1;
      else if (Accept(L">="))
        op = 2;
      else if (Accept(L"<"))
        op = 3;
      else if (Accept(L">"))
        op = 4;
      else if (Accept(L"="))
        op = 5;
      else
        return left;
      // Comparisons chain left to right, so 1=1=TRUE compares TRUE with TRUE. The right side is
      // still parsed when the left is an error, so parsing stays in step.
      FormulaValue a = Value(left), b = Value(Concatenation());
      if (IsError(a) || IsError(b)) {
        left = {IsError(a) ? a : b, std::nullopt};
        continue;
      }
      int c = Compare(a, b);
      // Indexed by op in the order tested above, for example op 1 ("<=") reads c <= 0.
      bool results[] = {c != 0, c <= 0, c >= 0, c<0, c> 0, c == 0};
      left = {FormulaValue::Boolean(results[op]), std::nullopt};
    }
  }

  // Example: 1&TRUE gives "1TRUE", since both sides go through ToText.
  Operand Concatenation() {
    Operand left = Additive();
    while (Accept(L"&")) {
      FormulaValue a = ToText(Value(left)), b = ToText(Value(Additive()));
      if (IsError(a) || IsError(b))
        left = {IsError(a) ? a : b, std::nullopt};
      else
        left = {FormulaValue::Text(a.text + b.text), std::nullopt};
    }
    return left;
  }

  // Handles one left-associative level: next is the tighter level and ops lists this level's
  // operator characters. Both sides are converted to numbers before combine, so "2"+1 is 3 and
  // "x"+1 is a Value error.
  template <typename Next, typename Combine>
  Operand Arithmetic(Next next, const wchar_t* ops, Combine combine) {
    Operand left = (this->*next)();
    for (;;) {
      SkipSpaces();
      wchar_t op = Peek();
      // The !op check is needed because wcschr would find the terminator for a zero character at
      // the end of the text.
      if (!op || !std::wcschr(ops, op)) return left;
      ++m_pos;
      FormulaValue a = ToNumber(Value(left)), b = ToNumber(Value((this->*next)()));
      if (IsError(a) || IsError(b))
        left = {IsError(a) ? a : b, std::nullopt};
      else
        left = {combine(op, a.number, b.number), std::nullopt};
    }
  }

  Operand Additive() {
    return Arithmetic(&Parser::Multiplicative, L"+-", [](wchar_t op, double a, double b) {
      return FormulaValue::Number(op == L'+' ? a + b : a - b);
    });
  }

  Operand Multiplicative() {
    return Arithmetic(&Parser::Power, L"*/", [](wchar_t op, double a, double b) {
      if (op == L'*') return FormulaValue::Number(a * b);
      if (b == 0) return FormulaValue::Error(FormulaError::Div0);
      return FormulaValue::Number(a / b);
    });
  }

  Operand Power() {
    return Arithmetic(&Parser::Unary, L"^", [](wchar_t, double a, double b) {
      // 0^0 gives a Num error and 0 to a negative power gives a Div0 error. Any infinite or NaN
      // result, such as (-8)^0.5, gives a Num error.
      if (a == 0 && b <= 0) return FormulaValue::Error(b == 0 ? FormulaError::Num : FormulaError::Div0);
      double r = std::pow(a, b);
      if (!std::isfinite(r)) return FormulaValue::Error(FormulaError::Num);
      return FormulaValue::Number(r);
    });
  }

  // Excel's negation binds tighter than "^": -2^2 is 4.
  Operand Unary() {
    DepthGuard guard(m_depth);
    if (Accept(L"-")) {
      // Unary sits below Power, so Power's operands already carry their sign: -2^2 squares -2.
      FormulaValue v = ToNumber(Value(Unary()));
      return {IsError(v) ? v : FormulaValue::Number(-v.number), std::nullopt};
    }
    if (Accept(L"+")) return Unary();
    Operand operand = Primary();
    // Postfix percent may repeat: 50%% gives 0.005.
    while (Accept(L"%")) {
      FormulaValue v = ToNumber(Value(operand));
      operand = {IsError(v) ? v : FormulaValue::Number(v.number / 100), std::nullopt};
    }
    return operand;
  }

  Operand Primary() {
    SkipSpaces();
    wchar_t c = Peek();
    // A parenthesised expression returns its Operand unchanged, so (A1:B2) stays a range.
    if (c == L'(') {
      ++m_pos;
      Operand inner = Comparison();
      if (!Accept(L")")) throw ParseFailure{};
      return inner;
    }
    if (c == L'"') return {FormulaValue::Text(StringLiteral()), std::nullopt};
    if (std::iswdigit(c) || c == L'.') return {FormulaValue::Number(NumberLiteral()), std::nullopt};
    if (std::iswalpha(c) || c == L'$') return NameOrReference();
    // Any other character, including a stray operator or an end of text, is a syntax failure.
    throw ParseFailure{};
  }

  std::wstring StringLiteral() {
    ++m_pos;
    std::wstring text;
    for (;;) {
      if (m_pos >= m_text.size()) throw ParseFailure{};
      wchar_t c = m_text[m_pos++];
      // A doubled quote stands for one quote character, so "a""b" reads as a"b. A lone quote ends
      // the literal.
      if (c == L'"') {
        if (Peek() != L'"') return text;
        ++m_pos;
      }
      text += c;
    }
  }

  // Takes as much as wcstod accepts, so exponent forms such as 1E3 read as 1000.
  double NumberLiteral() {
    const wchar_t* start = m_text.c_str() + m_pos;
    wchar_t* end = nullptr;
    double n = std::wcstod(start, &end);
    if (end == start) throw ParseFailure{};
    m_pos += static_cast<size_t>(end - start);
    return n;
  }

  // "$A$1", "B3", "A1:C4" with either corner absolute.
  std::optional<std::pair<long, long>> CellReference() {
    size_t pos = m_pos;
    auto at = [&](size_t i) { return i < m_text.size() ? m_text[i] : L'\0'; };
    if (at(pos) == L'$') ++pos;
    long column = 0;
    int letters = 0;
    while (std::iswalpha(at(pos)) && letters < 3) {
      column = column * 26 + (std::towupper(at(pos)) - L'A' + 1);
      ++pos, ++letters;
    }
    if (letters == 0) return std::nullopt;
    if (at(pos) == L'$') ++pos;
    long row = 0;
    int digits = 0;
    while (std::iswdigit(at(pos)) && digits < 8) {
      row = row * 10 + (at(pos) - L'0');
      ++pos, ++digits;
    }
    // A following letter, digit, "(" or "_" means a name rather than a reference, so LOG10( is
    // taken as a function name.
    if (digits == 0 || std::iswalnum(at(pos)) || at(pos) == L'(' || at(pos) == L'_') return std::nullopt;
    // Positions outside the sheet limits are not references and fall through to the name scan.
    if (row < 1 || row > excelsim::kMaxRows || column < 1 || column > excelsim::kMaxColumns)
      return std::nullopt;
    m_pos = pos;
    return std::make_pair(row, column);
  }

  Operand NameOrReference() {
    if (auto first = CellReference()) {
      CellRange range{first->first, first->second, first->first, first->second};
      if (Peek() == L':') {
        ++m_pos;
        auto second = CellReference();
        if (!second) throw ParseFailure{};
        // The corners are put in order, so C4:A1 becomes rows 1 to 4 and columns 1 to 3.
        range.firstRow = std::min(first->first, second->first);
        range.lastRow = std::max(first->first, second->first);
        range.firstColumn = std::min(first->second, second->second);
        range.lastColumn = std::max(first->second, second->second);
      }
      return {FormulaValue{}, range};
    }
    size_t start = m_pos;
    while (std::iswalnum(Peek()) || Peek() == L'.' || Peek() == L'_') ++m_pos;
    std::wstring name = Upper(m_text.substr(start, m_pos - start));
    SkipSpaces();
    if (Peek() == L'(') {
      ++m_pos;
      std::vector<Operand> args;
      if (!Accept(L")")) {
        // Each argument is a full Comparison, so arguments may nest, and a reference argument
        // arrives as a range.
        do args.push_back(Comparison());
        while (Accept(L","));
        if (!Accept(L")")) throw ParseFailure{};
      }
      return {CallFunction(name, args), std::nullopt};
    }
    if (name == L"TRUE") return {FormulaValue::Boolean(true), std::nullopt};
    if (name == L"FALSE") return {FormulaValue::Boolean(false), std::nullopt};
    // An unknown bare name is a Name error value, not a syntax failure, so parsing goes on.
    return {FormulaValue::Error(FormulaError::Name), std::nullopt};
  }

  // The cells of a range that may hold a value. Without the context's list, a range too large to
  // walk gives none (its cells are taken as empty).
  std::vector<std::pair<long, long>> CellsIn(const CellRange& range) const {
    // The filledCells callback, when present, decides which cells are read regardless of the
    // range's size.
    if (m_context.filledCells)
      return m_context.filledCells(range.firstRow, range.firstColumn, range.lastRow, range.lastColumn);
    std::vector<std::pair<long, long>> cells;
    // The product is taken in long long so that large ranges cannot overflow before the limit
    // check.
    const long long count = 1LL * range.Rows() * range.Columns();
    if (count > kMaxWalkedCells) return cells;
    for (long r = range.firstRow; r <= range.lastRow; ++r)
      for (long c = range.firstColumn; c <= range.lastColumn; ++c) cells.emplace_back(r, c);
    return cells;
  }

  // AND and OR: booleans and numbers count; texts and empty cells inside a range are skipped.
  FormulaValue Logical(const std::vector<Operand>& args, bool isAnd) {
    // With no arguments the result is a Value error. A Value error also results when nothing
    // countable is found, so AND over empty cells gives a Value error.
    if (args.empty()) return FormulaValue::Error(FormulaError::Value);
    bool seen = false, result = isAnd;
    auto take = [&](const FormulaValue& v, bool fromRange) -> std::optional<FormulaValue> {
      if (IsError(v)) return v;
      if (fromRange && (v.kind == FormulaValue::Kind::Text || v.kind == FormulaValue::Kind::Empty))
        return std::nullopt;
      FormulaValue b = ToBoolean(v);
      if (IsError(b)) return b;
      seen = true;
      result = isAnd ? (result && b.boolean) : (result || b.boolean);
      return std::nullopt;
    };
    for (const auto& arg : args) {
      // Text and empty cells are skipped only when they come from a reference, including a
      // single-cell one. Direct text must read as TRUE or FALSE or it gives a Value error. Any
      // error stops the walk at once.
      if (arg.range && !arg.range->IsSingleCell()) {
        for (auto [r, c] : CellsIn(*arg.range))
          if (auto error = take(CellValue(r, c), true)) return *error;
      } else if (auto error = take(Value(arg), arg.range.has_value())) {
        return *error;
      }
    }
    return seen ? FormulaValue::Boolean(result) : FormulaValue::Error(FormulaError::Value);
  }

  // SUM: numbers inside ranges; values given directly are taken as numbers, as "+" takes them.
  FormulaValue Sum(const std::vector<Operand>& args) {
    if (args.empty()) return FormulaValue::Error(FormulaError::Value);
    double total = 0;
    for (const auto& arg : args) {
      // Range cells add only numbers, and the first error cell found is returned.
      if (arg.range && !arg.range->IsSingleCell()) {
        for (auto [r, c] : CellsIn(*arg.range)) {
          const FormulaValue v = CellValue(r, c);
          if (IsError(v)) return v;
          if (v.kind == FormulaValue::Kind::Number) total += v.number;
        }
        continue;
      }
      const FormulaValue v = Value(arg);
      // A single-cell reference holding text, a boolean or nothing adds nothing. Direct values are
      // converted as "+" converts them: SUM("3",TRUE) is 4 and SUM("x") is a Value error.
      if (arg.range && v.kind != FormulaValue::Kind::Number && !IsError(v)) continue;
      const FormulaValue n = ToNumber(v);
      if (IsError(n)) return n;
      total += n.number;
    }
    return FormulaValue::Number(total);
  }

  // LEFT and RIGHT take one or two arguments. The count defaults to 1, is rounded down, must not
  // be negative, and is capped at the text length. For example, RIGHT("abc",5) gives "abc" and
  // RIGHT("abc",2) gives "bc".
  FormulaValue TextCount(const std::vector<Operand>& args, bool fromLeft) {
    if (args.empty() || args.size() > 2) return FormulaValue::Error(FormulaError::Value);
    FormulaValue text = ToText(Value(args[0]));
    if (IsError(text)) return text;
    double count = 1;
    if (args.size() == 2) {
      FormulaValue n = ToNumber(Value(args[1]));
      if (IsError(n)) return n;
      if (n.number < 0) return FormulaValue::Error(FormulaError::Value);
      count = std::floor(n.number);
    }
    size_t n = count >= static_cast<double>(text.text.size()) ? text.text.size() : static_cast<size_t>(count);
    return FormulaValue::Text(fromLeft ? text.text.substr(0, n) : text.text.substr(text.text.size() - n));
  }

  FormulaValue Search(const std::vector<Operand>& args) {
    if (args.size() < 2 || args.size() > 3) return FormulaValue::Error(FormulaError::Value);
    FormulaValue find = ToText(Value(args[0])), within = ToText(Value(args[1]));
    if (IsError(find)) return find;
    if (IsError(within)) return within;
    double start = 1;
    if (args.size() == 3) {
      FormulaValue s = ToNumber(Value(args[2]));
      if (IsError(s)) return s;
      start = std::floor(s.number);
    }
    // The start is 1-based and rounded down. It may be one past the end, so that an empty pattern
    // can match there.
    if (start < 1 || start > static_cast<double>(within.text.size()) + 1)
      return FormulaValue::Error(FormulaError::Value);
    auto pattern = ReadPattern(find.text);
    // Tries each start position up to the text's end inclusive and returns the first 1-based
    // match. For example, SEARCH("b?","abc") matches at index 1 and gives 2.
    for (size_t i = static_cast<size_t>(start) - 1; i <= within.text.size(); ++i)
      if (MatchesAt(pattern, within.text, i)) return FormulaValue::Number(static_cast<double>(i + 1));
    return FormulaValue::Error(FormulaError::Value);
  }

  FormulaValue Position(const std::vector<Operand>& args, bool row) {
    // With no argument, gives the active cell's row or column. Otherwise the argument must be a
    // reference, and its top-left corner counts: ROW(B3:C5) is 3.
    if (args.empty()) return FormulaValue::Number(row ? m_context.activeRow : m_context.activeColumn);
    if (args.size() != 1 || !args[0].range) return FormulaValue::Error(FormulaError::Value);
    return FormulaValue::Number(row ? args[0].range->firstRow : args[0].range->firstColumn);
  }

  FormulaValue CallFunction(const std::wstring& name, const std::vector<Operand>& args) {
    // Gives the value of the only argument, or nothing when the argument count is not one.
    auto one = [&]() -> std::optional<FormulaValue> {
      if (args.size() != 1) return std::nullopt;
      return Value(args[0]);
    };
    if (name == L"AND" || name == L"OR") return Logical(args, name == L"AND");
    if (name == L"SUM") return Sum(args);
    if (name == L"NOT") {
      auto v = one();
      if (!v) return FormulaValue::Error(FormulaError::Value);
      FormulaValue b = ToBoolean(*v);
      return IsError(b) ? b : FormulaValue::Boolean(!b.boolean);
    }
    if (name == L"MOD") {
      if (args.size() != 2) return FormulaValue::Error(FormulaError::Value);
      FormulaValue n = ToNumber(Value(args[0])), d = ToNumber(Value(args[1]));
      if (IsError(n)) return n;
      if (IsError(d)) return d;
      if (d.number == 0) return FormulaValue::Error(FormulaError::Div0);
      // The result takes the divisor's sign: MOD(-3,2) = -3 - 2*floor(-1.5) = 1.
      return FormulaValue::Number(n.number - d.number * std::floor(n.number / d.number));
    }
    if (name == L"ROW" || name == L"COLUMN") return Position(args, name == L"ROW");
    if (name == L"ISBLANK") {
      if (args.size() != 1) return FormulaValue::Error(FormulaError::Value);
      // TRUE only for a reference to one empty cell. A multi-cell reference reads as a Value
      // error, and a direct "" is not a reference, so both give FALSE.
      return FormulaValue::Boolean(args[0].range && Value(args[0]).kind == FormulaValue::Kind::Empty);
    }
    if (name == L"ISNUMBER") {
      auto v = one();
      if (!v) return FormulaValue::Error(FormulaError::Value);
      return FormulaValue::Boolean(v->kind == FormulaValue::Kind::Number);
    }
    if (name == L"LEN") {
      auto v = one();
      if (!v) return FormulaValue::Error(FormulaError::Value);
      FormulaValue t = ToText(*v);
      // Numbers are measured in their 15-digit text form, so LEN(1/4) is 4 ("0.25").
      return IsError(t) ? t : FormulaValue::Number(static_cast<double>(t.text.size()));
    }
    if (name == L"ISERROR") {
      auto v = one();
      if (!v) return FormulaValue::Error(FormulaError::Value);
      return FormulaValue::Boolean(IsError(*v));
    }
    if (name == L"TRIM") {
      auto v = one();
      if (!v) return FormulaValue::Error(FormulaError::Value);
      FormulaValue t = ToText(*v);
      return IsError(t) ? t : FormulaValue::Text(TrimSpaces(t.text));
    }
    if (name == L"LEFT" || name == L"RIGHT") return TextCount(args, name == L"LEFT");
    if (name == L"SEARCH") return Search(args);
    if (name == L"TODAY") {
      if (!args.empty()) return FormulaValue::Error(FormulaError::Value);
      return FormulaValue::Number(m_context.today);
    }
    return FormulaValue::Error(FormulaError::Name);
  }

  // Refers to the caller's formula and context, which must outlive the parser.
  const std::wstring& m_text;
  const FormulaContext& m_context;
  size_t m_pos = 0;
  int m_depth = 0;
};

}  // namespace

// Each call uses a fresh Parser, so position and depth start at zero. Only ParseFailure is caught
// here.
FormulaValue EvaluateFormula(const std::wstring& formula, const FormulaContext& context) {
  try {
    return Parser(formula, context).Run();
  } catch (const ParseFailure&) {
    return FormulaValue::Error(FormulaError::Name);
  }
}

}  // namespace excelcom

/*
 * Compiles a mask into an automaton and then runs characters through it one at a time. Compile
 * turns the source into lexems, the nested Parser turns these into a tree, and the automaton takes
 * over the linked tree. Errors gather in errors_ and are raised together after each stage, so one
 * failure can report several. Next, Prev, FilterText and the state queries share the automaton's
 * single current position and throw until a compile has succeeded.
 */
#include "cx/editors/cxRegExpr.h"

#include "cx/editors/cxEditConsts.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringTable.h"

namespace {

// Code 0 counts as a blank too, so a mask made of zero characters is refused as empty.
bool IsSpaceChar(Char c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
bool IsDigitChar(Char c) { return c >= u'0' && c <= u'9'; }
int HexValue(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

const String kQuoteArg = u" ' ";

// The code is tested as well as the character: a quoted or escaped star has the same value but is
// a symbol, and must not act as a quantifier.
bool IsOperator(const TcxLexem& lexem, Char op) {
  return lexem.Code == cxLexemOperator && lexem.Value.size() == 1 && lexem.Value[0] == op;
}

}  // namespace

String TcxRegExprError::GetText() const {
  String text;
  if (Line > 0) {
    text = u"Line" + IntToStr(Line);
    if (Char > 0) text += u", Char" + IntToStr(Char);
    text += u": ";
  }
  return text + Message;
}

// ---- The parser: lexems into the parse tree ----

class TcxRegExpr::Parser {
 public:
  explicit Parser(TcxRegExpr& owner)
      : owner_(owner),
        lexems_(owner.lexems_),
        expansionLimit_(kReferenceItemsBase + kReferenceItemsPerCharacter * owner.source_.size()),
        expansionLeft_(expansionLimit_) {}

  // Parsing goes on after an error, so the tree may be incomplete; the caller must look at errors_
  // before using it.
  std::unique_ptr<TcxRegExprParserAlts> Run() {
    auto tree = std::make_unique<TcxRegExprParserAlts>();
    ParseAlts(*tree, false);
    return tree;
  }

 private:
  bool HasLexem() const { return index_ < lexems_.Count(); }
  TcxLexem Peek(int offset = 0) const {
    const int i = index_ + offset;
    if (i < lexems_.Count()) return lexems_.Items(i);
    // Past the end the code is -1, which matches no real lexem, so callers can test a lexem
    // without checking the index first.
    TcxLexem none;
    none.Code = -1;
    return none;
  }
  TcxLexem Take() {
    TcxLexem lexem = Peek();
    ++index_;
    return lexem;
  }
  void Error(const TcxLexem& at, int resId, const String* arg = nullptr) {
    owner_.AddError(at.Line, at.Char, resId, arg);
  }
  void Error(const TcxLexem& at, int resId, Char arg) {
    const String text(1, arg);
    Error(at, resId, &text);
  }

  void ParseAlts(TcxRegExprParserAlts& alts, bool inBlock) {
    // ParseAlt does all the work and reports whether a '|' ended it. For 'a|b' the first call
    // returns true at the bar and the second false at the end, leaving two alternatives.
    while (ParseAlt(*alts.AddAlt(), inBlock)) {
    }
  }

  // Parses one alternative; true when another follows.
  bool ParseAlt(TcxRegExprParserAlt& alt, bool inBlock) {
    // Reached after a trailing bar, as in 'a|', or when the mask is just an empty pair of quotes
    // and gives no lexems. There is no lexem to take a position from, hence the zeros.
    if (!HasLexem()) {
      owner_.AddError(0, 0, cxSRegExprEmptyAlternative);
      return false;
    }
    if (IsOperator(Peek(), u'|')) {
      Error(Take(), cxSRegExprEmptyAlternative);
      // Returns true so that the alternatives after 'a||b' are still parsed and their errors
      // reported too.
      return true;
    }
    if (inBlock && IsOperator(Peek(), u')')) {
      // The parenthesis is taken as well, which closes the block for the caller of ParseAlts.
      Error(Take(), cxSRegExprEmptyBlock);
      return false;
    }
    while (HasLexem()) {
      const TcxLexem lexem = Take();
      switch (lexem.Code) {
        case cxLexemSymbol:
          AddSimple(alt, std::make_unique<TcxRegExprSymbol>(lexem.Value[0]));
          break;
        case cxLexemOperator: {
          const Char op = lexem.Value[0];
          if (op == u'|') return true;
          if (op == u')') {
            if (inBlock) return false;
            Error(lexem, cxSRegExprIllegalSymbol, op);
          } else if (op == u'(') {
            auto block = std::make_unique<TcxRegExprParserBlockItem>();
            TcxRegExprParserBlockItem* raw = block.get();
            // Registered before its content is parsed, so groups are numbered by their opening
            // parenthesis and a group can refer to itself: in '(a\1)' the copy holds just the 'a'
            // read so far. The raw pointer stays good because later moves hand over ownership, not
            // the object.
            blocks_.push_back(raw);
            alt.Add(std::move(block));
            ParseAlts(*raw->Alts, true);
          } else if (op == u'*' || op == u'+') {
            TcxRegExprParserItem* last = alt.Last();
            if (!last)
              Error(lexem, cxSRegExprIllegalQuantifier, op);
            else if (last->MatchesEmpty())
              Error(lexem, op == u'*' ? cxSRegExprCantUseStar : cxSRegExprCantUsePlus);
            else if (op == u'*')
              ApplyQuantifier(alt, std::make_unique<TcxRegExprStarQuantifier>());
            else
              ApplyQuantifier(alt, std::make_unique<TcxRegExprPlusQuantifier>());
          } else if (op == u'?') {
            if (!alt.Last())
              Error(lexem, cxSRegExprIllegalQuantifier, op);
            else
              ApplyQuantifier(alt, std::make_unique<TcxRegExprQuestionQuantifier>());
          } else if (op == u'[') {
            ParseSet(alt);
          } else if (op == u'{') {
            Error(lexem, cxSRegExprNoParameterQuantifiers);
            // Counts in braces are refused, but their content is still taken so that parsing
            // resumes after it.
            ParseBracesContent();
          } else {
            Error(lexem, cxSRegExprIllegalSymbol, op);  // '-', ']', '}', ','
          }
          break;
        }
        case cxLexemInteger:
          Error(lexem, cxSRegExprIllegalInteger);
          break;
        case cxLexemReference: {
          // The lexer makes references from the digits 1 to 9 only, so n - 1 can't go below zero.
          // Only groups already opened count: '\1(a)' is an error.
          const size_t n = static_cast<size_t>(lexem.Value[0] - u'0');
          if (n <= blocks_.size())
            AddCopy(alt, *blocks_[n - 1], lexem);
          else
            Error(lexem, cxSRegExprTooBigReference);
          break;
        }
        default:
          AddSimple(alt, ClassItem(lexem.Code));
          break;
      }
    }
    return false;
  }

  // A reference repeats the sub-pattern, not the matched text. Copies of groups that hold references
  // multiply: what references add to a mask is bounded by its length, so that compiling any mask
  // costs time and memory near linear in it.
  void AddCopy(TcxRegExprParserAlt& alt, const TcxRegExprParserBlockItem& block, const TcxLexem& at) {
    // After the first refusal further references are ignored, so the error is reported once.
    if (expansionRefused_) return;
    const size_t items = block.CountItems(expansionLeft_);
    if (items > expansionLeft_) {
      expansionRefused_ = true;
      owner_.errors_.Add(TcxRegExprError(
          at.Line, at.Char,
          u"The references expand the mask beyond " + IntToStr(static_cast<Int64>(expansionLimit_)) + u" items"));
      return;
    }
    expansionLeft_ -= items;
    alt.Add(block.Clone());
  }

  // The item of a class lexem (codes 3..9, 11, 12).
  static std::unique_ptr<TcxRegExprItem> ClassItem(Integer code) {
    switch (code) {
      case cxLexemAny:
        return std::make_unique<TcxRegExprAll>();
      case cxLexemIdLetter:
      case cxLexemNotIdLetter:
        return std::make_unique<TcxRegExprIdLetter>(code == cxLexemNotIdLetter);
      case cxLexemDigit:
      case cxLexemNotDigit:
        return std::make_unique<TcxRegExprDigit>(code == cxLexemNotDigit);
      case cxLexemSpace:
      case cxLexemNotSpace:
        return std::make_unique<TcxRegExprSpace>(code == cxLexemNotSpace);
      case cxLexemDateSeparator:
        return std::make_unique<TcxRegExprDateSeparator>();
      case cxLexemTimeSeparator:
        return std::make_unique<TcxRegExprTimeSeparator>();
      default:
        return nullptr;
    }
  }

  static void AddSimple(TcxRegExprParserAlt& alt, std::unique_ptr<TcxRegExprItem> item) {
    alt.Add(std::make_unique<TcxRegExprParserSimpleItem>(
        std::make_unique<TcxRegExprSimpleState>(std::move(item))));
  }

  // A second quantifier wraps the item in a block: 'a+?' is '(a+)?'.
  static void ApplyQuantifier(TcxRegExprParserAlt& alt, std::unique_ptr<TcxRegExprQuantifier> quantifier) {
    // Callers have checked that the alternative has a last item. When a block is needed, the item
    // is released into it before the block is added, so the block takes the item's place.
    TcxRegExprParserItem* last = alt.Last();
    if (last->HasNoQuantifier()) {
      last->ReplaceQuantifier(std::move(quantifier));
      return;
    }
    auto block = std::make_unique<TcxRegExprParserBlockItem>(std::move(quantifier));
    block->Alts->AddAlt()->Add(alt.ReleaseLast());
    alt.Add(std::move(block));
  }

  // For 'a{2,3}' the mask collects four errors: the opening brace, both integers and the closing
  // brace. Commas pass silently, and a lexem of another kind is left for ParseAlt.
  void ParseBracesContent() {
    while (HasLexem()) {
      const TcxLexem lexem = Peek();
      if (lexem.Code == cxLexemInteger) {
        Error(Take(), cxSRegExprIllegalInteger);
      } else if (IsOperator(lexem, u',')) {
        Take();
      } else if (IsOperator(lexem, u'}')) {
        Error(Take(), cxSRegExprIllegalSymbol, u'}');
        return;
      } else {
        return;
      }
    }
  }

  // Reads one lexem ahead, because only the lexem after a character tells whether it starts a
  // range. In '[a-cx]', 'a' is followed by a minus and makes the range a to c; 'x' is followed by
  // the bracket and is added alone.
  void ParseSet(TcxRegExprParserAlt& alt) {
    TcxLexem current = Take();
    bool inverse = false;
    if (IsOperator(current, u'^')) {
      inverse = true;
      current = Take();
    }
    auto enumeration = std::make_unique<TcxRegExprUserEnumeration>(inverse);
    TcxRegExprUserEnumeration* set = enumeration.get();
    // The set joins the alternative before it is filled; from here on it is reached through the
    // raw pointer.
    AddSimple(alt, std::move(enumeration));
    if (IsOperator(current, u']')) {
      Error(current, cxSRegExprEmptyEnumeration);
      return;
    }
    // The lexer ends every set with ']' or fails, so the loop always meets its end.
    while (current.Code != -1 && !IsOperator(current, u']')) {
      const TcxLexem following = Take();
      if (IsOperator(following, u'-')) {
        const TcxLexem finish = Take();
        const Char start = current.Value.empty() ? 0 : current.Value[0];
        const Char end = finish.Value.empty() ? 0 : finish.Value[0];
        // Equal ends are refused as well: '[a-a]' is an order error.
        if (start < end)
          set->Add(std::make_unique<TcxRegExprSubrange>(start, end));
        else
          Error(finish, cxSRegExprSubrangeOrder);
        current = Take();
        // The end of a range can't start another: in '[a-c-e]' the second minus is an error and
        // 'e' is then taken as a single character.
        while (IsOperator(current, u'-')) {
          Error(current, cxSRegExprIllegalSymbol, u'-');
          current = Take();
        }
      } else {
        auto item = ClassItem(current.Code);
        // Without a class item the lexem's first character stands for itself, which also makes
        // '\1' inside a set the plain digit 1.
        set->Add(item ? std::move(item) : std::make_unique<TcxRegExprSymbol>(current.Value[0]));
        current = following;
      }
    }
  }

  TcxRegExpr& owner_;
  const TcxLexems& lexems_;
  int index_ = 0;
  std::vector<TcxRegExprParserBlockItem*> blocks_;  // in the order of their opening parenthesis
  static constexpr size_t kReferenceItemsBase = 4096;
  static constexpr size_t kReferenceItemsPerCharacter = 64;
  // Must stay declared before expansionLeft_, which is initialised from it. A mask of 10
  // characters may gain 4096 + 64 * 10 = 4736 items through references.
  const size_t expansionLimit_;
  size_t expansionLeft_;
  bool expansionRefused_ = false;
};

// ---- TcxRegExpr ----

TcxRegExpr::TcxRegExpr() = default;
TcxRegExpr::~TcxRegExpr() = default;

void TcxRegExpr::AddError(Integer line, Integer ch, int resId, const String* arg) {
  String message = cxGetResourceString(resId);
  if (arg) message = Format(message, {*arg});
  errors_.Add(TcxRegExprError(line, ch, std::move(message)));
}

// Does not return: callers count on the throw to leave the compile.
void TcxRegExpr::RaiseErrors() { throw EcxRegExprError(errors_); }

void TcxRegExpr::ResetCompile() {
  // The first compile trusts the members' initial values, so these have to agree with what is set
  // below.
  if (firstCompile_) {
    firstCompile_ = false;
    return;
  }
  source_.clear();
  errors_.Clear();
  lexems_.Clear();
  automat_.reset();
  index_ = 0;
  line_ = 1;
  char_ = 0;
  compiled_ = false;
}

void TcxRegExpr::Compile(TStream* source) {
  ResetCompile();
  bool loaded = false;
  if (source) {
    try {
      const Int64 size = source->Size();
      AnsiString bytes(static_cast<size_t>(size), '\0');
      // The whole stream is read, wherever its position was. A null stream and a failed read both
      // end in the same error below.
      source->SetPosition(0);
      source->ReadBuffer(bytes.data(), size);
      source_ = AnsiToString(bytes);
      loaded = true;
    } catch (const Exception&) {
      loaded = false;
    }
  }
  if (!loaded) {
    AddError(0, 0, cxSRegExprStreamNotAssigned);
    RaiseErrors();
  }
  CompileLoaded();
}

void TcxRegExpr::Compile(const String& source) {
  ResetCompile();
  source_ = source;
  CompileLoaded();
}

void TcxRegExpr::CompileLoaded() {
  // An empty mask never enters the loop and so counts as blank too.
  bool blank = true;
  for (Char c : source_) blank = blank && IsSpaceChar(c);
  if (blank) {
    AddError(0, 0, cxSRegExprStreamEmpty);
    RaiseErrors();
  }
  Lex();
  // Lexical errors stop here, before the parser, which relies on each set having its closing
  // bracket.
  if (errors_.Count() > 0) RaiseErrors();
  Parser parser(*this);
  auto tree = parser.Run();
  if (errors_.Count() > 0) RaiseErrors();
  tree->BuildLinks();
  tree->MarkFinal();
  automat_ = std::make_unique<TcxRegExprAutomat>(std::move(tree), this);
  // A group holding only a reference to itself copies nothing: a mask around it may match no text.
  if (!automat_->FinalReachable()) {
    automat_.reset();
    errors_.Add(TcxRegExprError(0, 0, u"No text can complete the mask"));
    RaiseErrors();
  }
  // Set only once every check has passed, so after a failed compile the run-time methods throw
  // instead of using a half-built automaton.
  compiled_ = true;
  if (updateOn_) automat_->AutoComplete();
}

// ---- Lexing ----

Char TcxRegExpr::ReadChar() {
  // The caller must have checked AtEnd. The counters move with the character, so afterwards line_
  // and char_ are normally its own position, counted from 1.
  const Char c = source_[index_++];
  // A carriage return raises the line and a line feed restarts the column, so a pair of them does
  // both and the next character is number 1.
  if (c == 13) ++line_;
  if (c == 10)
    char_ = 0;
  else
    ++char_;
  return c;
}

void TcxRegExpr::AddLexem(Integer code, String value, Integer line, Integer ch) {
  TcxLexem lexem;
  lexem.Char = ch;
  lexem.Code = code;
  lexem.Line = line;
  lexem.Value = std::move(value);
  lexems_.Add(lexem);
}

// Goes through ReadChar rather than moving the index, to keep the line and column right.
void TcxRegExpr::SkipSpaces() {
  while (!AtEnd() && IsSpaceChar(source_[index_])) ReadChar();
}

void TcxRegExpr::Lex() {
  int depth = 0;
  while (!AtEnd()) {
    const Char c = ReadChar();
    if (IsSpaceChar(c)) continue;
    // Kept now, because the helpers called below read further and move the counters.
    const Integer line = line_, ch = char_;
    switch (c) {
      case u'\'':
        LexQuoted();
        break;
      case u'(':
        ++depth;
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        break;
      case u')':
        --depth;
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        break;
      case u'*':
      case u'+':
      case u'?':
      case u'|':
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        break;
      case u'.':
        AddLexem(cxLexemAny, String(1, c), line, ch);
        break;
      case u'/':
        AddLexem(cxLexemDateSeparator, String(1, c), line, ch);
        break;
      case u':':
        AddLexem(cxLexemTimeSeparator, String(1, c), line, ch);
        break;
      case u'[':
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        LexSet();
        break;
      case u'\\':
        LexEscape(line, ch);
        break;
      case u'{':
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        LexBraces();
        break;
      default:
        AddLexem(cxLexemSymbol, String(1, c), line, ch);
        break;
    }
  }
  const String paren = u")";
  // Only the final balance is tested here. In ')(' the depth ends at zero, and it is the parser
  // that reports the stray parenthesis.
  if (depth > 0) AddError(0, 0, cxSRegExprMissing, &paren);
  if (depth < 0) AddError(0, 0, cxSRegExprUnnecessary, &paren);
}

void TcxRegExpr::LexEscape(Integer line, Integer ch) {
  if (AtEnd()) return;
  const Char c = ReadChar();
  // Zero is not a reference: '\0' falls through to the default case and means the digit itself.
  if (c >= u'1' && c <= u'9') {
    AddLexem(cxLexemReference, String(1, c), line, ch);
    return;
  }
  if (IsSpaceChar(c)) {
    AddError(line_, char_, cxSRegExprIncorrectSpace);
    return;
  }
  const String text = String(u"\\") + c;
  switch (c) {
    case u'w':
      return AddLexem(cxLexemIdLetter, text, line, ch);
    case u'W':
      return AddLexem(cxLexemNotIdLetter, text, line, ch);
    case u'd':
      return AddLexem(cxLexemDigit, text, line, ch);
    case u'D':
      return AddLexem(cxLexemNotDigit, text, line, ch);
    case u's':
      return AddLexem(cxLexemSpace, text, line, ch);
    case u'S':
      return AddLexem(cxLexemNotSpace, text, line, ch);
    case u't':
      return AddLexem(cxLexemSymbol, String(1, Char(9)), line, ch);
    case u'n':
      return AddLexem(cxLexemSymbol, String(1, Char(10)), line, ch);
    case u'r':
      return AddLexem(cxLexemSymbol, String(1, Char(13)), line, ch);
    case u'f':
      return AddLexem(cxLexemSymbol, String(1, Char(12)), line, ch);
    case u'a':
      return AddLexem(cxLexemSymbol, String(1, Char(7)), line, ch);
    case u'e':
      return AddLexem(cxLexemSymbol, String(1, Char(27)), line, ch);
    case u'x': {
      int code = 0;
      // Exactly two digits are needed: '\x41' gives 4 * 16 + 1 = 65, the letter A.
      for (int i = 0; i < 2; ++i) {
        if (AtEnd()) {
          AddError(line_, char_ + 1, cxSRegExprHexExpected);
          return;
        }
        const Char digit = ReadChar();
        const int value = HexValue(digit);
        if (value < 0) {
          const String found(1, digit);
          AddError(line_, char_, cxSRegExprHexExpectedFound, &found);
          return;
        }
        code = code * 16 + value;
      }
      return AddLexem(cxLexemSymbol, String(1, static_cast<Char>(code)), line, ch);
    }
    default:
      // Any other character loses its special meaning, so '\*' is a plain star.
      return AddLexem(cxLexemSymbol, String(1, c), line, ch);
  }
}

// Starts after the opening quote and adds one symbol for each character, blanks included. The text
// 'it''s' in quotes gives i, t, one quote and s.
void TcxRegExpr::LexQuoted() {
  for (;;) {
    if (AtEnd()) {
      AddError(line_, char_ + 1, cxSRegExprMissing, &kQuoteArg);
      return;
    }
    const Char c = ReadChar();
    const Integer line = line_, ch = char_;
    if (c == u'\'') {
      if (AtEnd() || source_[index_] != u'\'') return;
      ReadChar();  // two quotes stand for one quote character
    }
    AddLexem(cxLexemSymbol, String(1, c), line, ch);
  }
}

// Starts after the opening bracket. Blanks are skipped unless quoted, and the flag limits '^' as
// negation to the first place, where a minus is still literal.
void TcxRegExpr::LexSet() {
  bool first = true;
  const String bracket = u"]";
  for (;;) {
    SkipSpaces();
    if (AtEnd()) {
      AddError(line_, char_ + 1, cxSRegExprMissing, &bracket);
      return;
    }
    const Char c = ReadChar();
    const Integer line = line_, ch = char_;
    const bool wasFirst = first;
    first = false;
    switch (c) {
      case u'\'':
        LexQuoted();
        continue;
      case u'/':
        AddLexem(cxLexemDateSeparator, String(1, c), line, ch);
        continue;
      case u':':
        AddLexem(cxLexemTimeSeparator, String(1, c), line, ch);
        continue;
      case u'\\':
        LexEscape(line, ch);
        continue;
      case u']':
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        return;
      default:
        break;
    }
    if (wasFirst && c == u'^') {
      AddLexem(cxLexemOperator, String(1, c), line, ch);
    } else if (!wasFirst && c == u'-') {
      // Blanks are skipped before looking ahead, so the minus in '[a- ]' is still a literal.
      SkipSpaces();
      if (AtEnd()) {
        AddLexem(cxLexemOperator, String(1, c), line, ch);
        AddError(line_, char_ + 1, cxSRegExprMissing, &bracket);
        return;
      }
      // Before ']' a minus is a literal; before anything else it makes a range.
      AddLexem(source_[index_] == u']' ? cxLexemSymbol : cxLexemOperator, String(1, c), line, ch);
    } else {
      AddLexem(cxLexemSymbol, String(1, c), line, ch);
    }
  }
}

// Digits in a row become one integer lexem. An illegal character is recorded and scanning goes on
// to the closing brace, so one pass reports them all.
void TcxRegExpr::LexBraces() {
  for (;;) {
    SkipSpaces();
    if (AtEnd()) {
      const String brace = u"}";
      AddError(line_, char_ + 1, cxSRegExprMissing, &brace);
      return;
    }
    const Char c = ReadChar();
    const Integer line = line_, ch = char_;
    if (IsDigitChar(c)) {
      String digits(1, c);
      while (!AtEnd() && IsDigitChar(source_[index_])) digits += ReadChar();
      AddLexem(cxLexemInteger, digits, line, ch);
    } else if (c == u',') {
      AddLexem(cxLexemOperator, String(1, c), line, ch);
    } else if (c == u'}') {
      AddLexem(cxLexemOperator, String(1, c), line, ch);
      return;
    } else if (c == u'\'') {
      AddError(line, ch, cxSRegExprIllegalSymbol, &kQuoteArg);
    } else {
      const String text(1, c);
      AddError(line, ch, cxSRegExprIllegalSymbol, &text);
    }
  }
}

// ---- Run time ----

void TcxRegExpr::CheckCompiled() const {
  if (!compiled_) throw Exception(cxGetResourceString(cxSRegExprNotCompiled));
}

bool TcxRegExpr::Next(Char& c) {
  CheckCompiled();
  const bool accepted = automat_->Next(c, caseInsensitive_);
  // Completion follows only an accepted character, and not in a final state, where the text may
  // already end.
  if (accepted && updateOn_ && !automat_->IsFinal()) automat_->AutoComplete();
  return accepted;
}

bool TcxRegExpr::Prev() {
  CheckCompiled();
  // The automatic part is handled before the step back itself, and only Prev decides the result.
  if (updateOn_) automat_->AutoCompleteBack();
  return automat_->Prev();
}

void TcxRegExpr::Reset() {
  CheckCompiled();
  automat_->Reset();
}

bool TcxRegExpr::IsFinal() {
  CheckCompiled();
  return automat_->IsFinal();
}

bool TcxRegExpr::IsStart() {
  CheckCompiled();
  return automat_->IsStart();
}

// Starts from the automaton's current position and leaves it moved; Reset first to filter from the
// beginning. Rejected characters are dropped: with the mask '\d\d', "1a2" gives "12". It asks the
// automaton directly, so nothing is auto-completed in between.
String TcxRegExpr::FilterText(const String& text) {
  CheckCompiled();
  String result;
  for (Char original : text) {
    // Next takes its character by reference, so it gets a copy and the result keeps the text's own
    // characters.
    Char c = original;
    if (automat_->Next(c, caseInsensitive_)) result += original;
  }
  return result;
}

void TcxRegExpr::SetUpdateOn(bool value) {
  updateOn_ = value;
  // Before a compile the flag is only stored, and CompileLoaded then does the first completion.
  if (compiled_ && value) automat_->AutoComplete();
}

void TcxRegExpr::DoAutoInsert(Char c) {
  // Without a handler the insertion goes unreported.
  if (OnAutoInsert) OnAutoInsert(c);
}

void TcxRegExpr::DoAutoDelete() {
  if (OnAutoDelete) OnAutoDelete();
}

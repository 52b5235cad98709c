// The text form of the component stream ("object Name: TClass ... end") and conversion both ways.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/classes/Filer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/String.h"

namespace {

// ---- binary to text --------------------------------------------------------------------------

class BinaryToText {
 public:
  // Keeps a reference to out, so the string must outlive the converter.
  BinaryToText(TStream* input, std::string& out) : reader_(input), out_(out) {}

  void Convert() {
    reader_.ReadSignature();
    ConvertObject(0);
  }

 private:
  void Indent(int n) { out_.append(static_cast<size_t>(n), ' '); }

  // Writes one object with everything inside it. The stream holds two lists after the names, first
  // the properties and then the child objects, each closed by its own end mark.
  void ConvertObject(int indent) {
    // The indent also measures depth: it grows by 2 a level, so an object at level 200 still
    // passes and one at 201 raises, before the recursion can use up the stack. TextToBinary draws
    // the line at the same depth.
    if (indent > 400) throw EReadError("Invalid stream format");
    Byte flags;
    Integer childPos;
    reader_.ReadPrefix(flags, childPos);
    // The stream has the class before the name and the text has them the other way round, so both
    // are read before either is written.
    const std::string cls = StringToUtf8(reader_.ReadStr());
    const std::string name = StringToUtf8(reader_.ReadStr());
    Indent(indent);
    out_ += (flags & ffInherited) ? "inherited " : (flags & ffInline) ? "inline " : "object ";
    // An object without a name is written with its class alone, as in "object TPanel".
    if (!name.empty()) out_ += name + ": ";
    out_ += cls;
    if (flags & ffChildPos) out_ += " [" + std::to_string(childPos) + "]";
    out_ += "\n";
    while (!reader_.EndOfList()) ConvertProperty(indent + 2);
    reader_.ReadListEnd();
    while (!reader_.EndOfList()) ConvertObject(indent + 2);
    reader_.ReadListEnd();
    Indent(indent);
    out_ += "end\n";
  }

  void ConvertProperty(int indent) {
    Indent(indent);
    out_ += StringToUtf8(reader_.ReadStr()) + " = ";
    ConvertValue(indent);
    out_ += "\n";
  }

  // NextValue only looks at the type. The branches for lists, sets, collections and binary data
  // take the type off with ReadValue; the readers of single values do that themselves.
  void ConvertValue(int indent) {
    if (indent > 400) throw EReadError("Invalid stream format");
    switch (reader_.NextValue()) {
      case vaList: {
        reader_.ReadValue();
        out_ += "(";
        while (!reader_.EndOfList()) {
          out_ += "\n";
          Indent(indent + 2);
          ConvertValue(indent + 2);
        }
        reader_.ReadListEnd();
        out_ += ")";
        break;
      }
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64:
        // The four widths give the same text, so the width is not carried over when the text is
        // converted back.
        out_ += std::to_string(reader_.ReadInt64());
        break;
      case vaExtended:
      case vaDouble:
        out_ += FloatText(reader_.ReadFloat());
        break;
      case vaSingle:
        // The suffix keeps the type. TextParser takes an s, c or d after a number as its float
        // type, and WriteFloatValue writes that type again.
        out_ += FloatText(reader_.ReadFloat()) + "s";
        break;
      case vaCurrency:
        out_ += FloatText(reader_.ReadFloat()) + "c";
        break;
      case vaDate:
        out_ += FloatText(reader_.ReadFloat()) + "d";
        break;
      case vaString:
      case vaLString:
      case vaWString:
      case vaUTF8String:
        // The string kinds all come out in the same quoted form, so the text does not tell which
        // one the stream had.
        out_ += QuotedText(reader_.ReadString());
        break;
      case vaIdent:
      case vaFalse:
      case vaTrue:
      case vaNil:
      case vaNull:
        // The fixed markers are read as identifiers too and come out as bare words, which the
        // parser takes as symbols.
        out_ += StringToUtf8(reader_.ReadIdent());
        break;
      case vaBinary:
        ConvertBinary(indent);
        break;
      case vaSet: {
        reader_.ReadValue();
        out_ += "[";
        bool first = true;
        // A set has no count: an empty string ends it, as TextToBinary writes it.
        for (String e = reader_.ReadStr(); !e.empty(); e = reader_.ReadStr()) {
          if (!first) out_ += ", ";
          out_ += StringToUtf8(e);
          first = false;
        }
        out_ += "]";
        break;
      }
      case vaCollection: {
        reader_.ReadValue();
        out_ += "<";
        while (!reader_.EndOfList()) {
          out_ += "\n";
          Indent(indent + 2);
          out_ += "item";
          // An item may begin with its order number. The value type tells it from the mark that
          // opens the item's property list.
          TValueType t = reader_.NextValue();
          if (t == vaInt8 || t == vaInt16 || t == vaInt32)
            out_ += " [" + std::to_string(reader_.ReadInteger()) + "]";
          out_ += "\n";
          // Each item is a property list of its own, with its own end mark; the collection has
          // another one after the last item.
          reader_.ReadListBegin();
          while (!reader_.EndOfList()) ConvertProperty(indent + 4);
          reader_.ReadListEnd();
          Indent(indent + 2);
          out_ += "end";
        }
        reader_.ReadListEnd();
        out_ += ">";
        break;
      }
      default:
        // A type without a branch cannot be skipped, because the place where the next value starts
        // would be unknown.
        throw EReadError("Invalid stream format");
    }
  }

  // Writes the bytes as hex, 32 to a line: 70 bytes give lines of 32, 32 and 6.
  void ConvertBinary(int indent) {
    reader_.ReadValue();
    Integer size;
    reader_.Read(&size, 4);
    // The size comes from the stream, so it is checked before it drives the loop.
    reader_.CheckRemaining(size);
    static const char digits[] = "0123456789ABCDEF";
    out_ += "{";
    Byte chunk[32];
    for (Integer done = 0; done < size;) {
      int n = std::min<Integer>(32, size - done);
      reader_.Read(chunk, n);
      out_ += "\n";
      Indent(indent + 2);
      for (int i = 0; i < n; ++i) {
        // High half first, so the byte 63 gives "3F"; BinaryValue puts the halves together in the
        // same order.
        out_ += digits[chunk[i] >> 4];
        out_ += digits[chunk[i] & 15];
      }
      done += n;
    }
    out_ += "}";
  }

  // Gives the shortest digits that read back as the same double, with a point as the separator
  // whatever the locale is.
  static std::string FloatText(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, result.ptr);
    // Without a point or exponent the parser would take the number for an integer, so 5 becomes
    // "5.0". A text such as "1e+20" is left alone.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
  }

  // Printable characters in quotes, control characters and lone surrogates as #code.
  static std::string QuotedText(const String& s) {
    // Written out, as the loop below would give no text at all and leave the property without a
    // value.
    if (s.empty()) return "''";
    std::string result;
    // Tells whether a quote is open, so that quotes are set only where the two forms meet. The
    // text It's, a line feed and x gives 'It''s'#10'x'.
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
      Char c = s[i];
      // The two halves of a surrogate pair have to be converted to UTF-8 together. A half on its
      // own has no UTF-8 form, which is why it goes out as a code.
      bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
      bool lone = !pair && c >= 0xD800 && c <= 0xDFFF;
      if (c < 32 || c == 127 || lone) {
        if (quoted) result += "'";
        quoted = false;
        result += '#';
        result += std::to_string(c);
        continue;
      }
      if (!quoted) result += "'";
      quoted = true;
      if (c == u'\'') {
        result += "''";
      } else if (pair) {
        result += StringToUtf8(s.substr(i, 2));
        // The second half was written with the first.
        ++i;
      } else {
        result += StringToUtf8(String(1, c));
      }
    }
    if (quoted) result += "'";
    return result;
  }

  TReader reader_;
  std::string& out_;
};

// ---- text to binary --------------------------------------------------------------------------

enum class TokenKind { Eof, Symbol, String, Integer, Float, Char };

// Splits the text into tokens and holds one at a time: the constructor reads the first and Next
// replaces it. Kind tells which accessor belongs to the current token; the others may still hold
// values of earlier ones.
class TextParser {
 public:
  explicit TextParser(std::string text) : text_(std::move(text)) { Next(); }

  TokenKind Kind() const { return kind_; }
  const std::string& Symbol() const { return symbol_; }
  char Char() const { return char_; }
  const String& Str() const { return string_; }
  Int64 Integer() const { return integer_; }
  double Float() const { return float_; }
  char FloatType() const { return floatType_; }

  [[noreturn]] void Error(const std::string& message) const {
    throw EParserError(message + " on line " + std::to_string(line_));
  }
  // Only checks; the caller moves on with Next.
  void CheckChar(char c) {
    if (kind_ != TokenKind::Char || char_ != c) Error(std::string("'") + c + "' expected");
  }
  bool IsChar(char c) const { return kind_ == TokenKind::Char && char_ == c; }
  bool IsSymbol(const char* s) const {
    // With equal lengths the loop cannot run past the end of s.
    if (kind_ != TokenKind::Symbol || symbol_.size() != std::strlen(s)) return false;
    for (size_t i = 0; i < symbol_.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(symbol_[i])) !=
          std::tolower(static_cast<unsigned char>(s[i])))
        return false;
    return true;
  }
  std::string TakeSymbol() {
    if (kind_ != TokenKind::Symbol) Error("Identifier expected");
    // Copied first, because Next may overwrite symbol_.
    std::string s = symbol_;
    Next();
    return s;
  }

  // Reads hex digits up to '}' (the '{' is the current token).
  std::string BinaryValue() {
    // Works on the characters and not on tokens, since Next would split hex digits into numbers
    // and symbols. It finishes with Next, so callers must not call that again.
    std::string bytes;
    // The first digit of a pair while it waits for the second, or -1. "3" and then "F" give 3 * 16
    // + 15 = 63.
    int high = -1;
    while (true) {
      if (pos_ >= text_.size()) Error("'}' expected");
      char c = text_[pos_++];
      if (c == '}') break;
      if (c == '\n') ++line_;
      // Blanks may stand anywhere, even between the two digits of a byte.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      int v = std::isxdigit(static_cast<unsigned char>(c))
                  ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10))
                  : -1;
      if (v < 0) Error("Invalid binary value");
      if (high < 0) {
        high = v;
      } else {
        bytes += static_cast<char>(high * 16 + v);
        high = -1;
      }
    }
    // A digit left waiting means an odd number of digits.
    if (high >= 0) Error("Invalid binary value");
    Next();
    return bytes;
  }

  void Next() {
    SkipBlanks();
    if (pos_ >= text_.size()) {
      kind_ = TokenKind::Eof;
      return;
    }
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (std::isalpha(c) || c == '_') {
      // A dot belongs to the symbol only when a letter or underscore follows: "Font.Name" is one
      // symbol, while the dot in "Font.1" is left for the next token.
      size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
              (text_[pos_] == '.' && pos_ + 1 < text_.size() &&
               (std::isalpha(static_cast<unsigned char>(text_[pos_ + 1])) || text_[pos_ + 1] == '_'))))
        ++pos_;
      symbol_ = text_.substr(start, pos_ - start);
      kind_ = TokenKind::Symbol;
    } else if (c == '\'' || c == '#') {
      ReadStringToken();
    } else if (std::isdigit(c) || ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
                                   std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      // A sign starts a number only when a digit follows. In "-INF" the minus becomes a token of
      // its own, which ConvertValue handles.
      ReadNumber();
    } else {
      // Any other byte becomes a token by itself, and the code that expected something else
      // reports it.
      kind_ = TokenKind::Char;
      char_ = static_cast<char>(c);
      ++pos_;
    }
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // Line feeds are counted here, including the one after a // comment, which the comment loop
      // leaves in place.
      if (c == '\n') ++line_;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // 'quoted' and #code pieces, joined; '+' between pieces continues the string over lines.
  void ReadStringToken() {
    std::string utf8;
    String result;
    // Quoted bytes are gathered and converted together, because a character may take several UTF-8
    // bytes.
    auto flush = [&] {
      result += Utf8ToString(utf8);
      utf8.clear();
    };
    while (true) {
      if (pos_ < text_.size() && text_[pos_] == '\'') {
        ++pos_;
        while (true) {
          if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
            Error("Unterminated string");
          // Two quotes in a row stand for one in the text; a single one closes the piece.
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              utf8 += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          utf8 += text_[pos_++];
        }
      } else if (pos_ < text_.size() && text_[pos_] == '#') {
        ++pos_;
        size_t start = pos_;
        // Decimal, or hex after '$': #65 and #$41 are both A. At most 8 digits are taken, which
        // keeps the number within the range of stoul.
        unsigned long code = 0;
        if (pos_ < text_.size() && text_[pos_] == '$') {
          ++pos_;
          start = pos_;
          while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_])) &&
                 pos_ - start < 8)
            ++pos_;
          if (pos_ == start) Error("Invalid character code");
          code = std::stoul(text_.substr(start, pos_ - start), nullptr, 16);
        } else {
          while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
                 pos_ - start < 8)
            ++pos_;
          if (pos_ == start) Error("Invalid character code");
          code = std::stoul(text_.substr(start, pos_ - start));
        }
        // A code is one UTF-16 unit, so a character above FFFF needs two codes.
        if (code > 0xFFFF) Error("Invalid character code");
        // The quoted text before the code has to reach the result first, or the order would
        // change.
        flush();
        result += static_cast<::Char>(code);
      } else {
        // A '+' followed by another string piece continues the string.
        size_t save = pos_;
        int saveLine = line_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '+') {
          ++pos_;
          SkipBlanks();
          if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
        }
        // No further piece follows, so the blanks and any '+' are given back for Next to read. The
        // line number goes back as well, or its line feeds would be counted twice. Pieces parted
        // by blanks alone stay separate strings, as the items of a list need.
        pos_ = save;
        line_ = saveLine;
        break;
      }
    }
    flush();
    string_ = std::move(result);
    kind_ = TokenKind::String;
  }

  // The loop gathers anything shaped roughly like a number, and from_chars then has to use all of
  // it: "1.2.3" stops after "1.2" and raises.
  void ReadNumber() {
    size_t start = pos_;
    if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
    bool isFloat = false;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E') {
        isFloat = true;
        ++pos_;
        if ((c == 'e' || c == 'E') && pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+'))
          ++pos_;
      } else {
        break;
      }
    }
    std::string number = text_.substr(start, pos_ - start);
    // from_chars does not accept a leading '+'.
    if (number[0] == '+') number.erase(0, 1);
    // Reset, so that the suffix of an earlier number does not carry over.
    floatType_ = 0;
    // The letter counts as a suffix only when no letter or digit follows it: "5s" is a Single,
    // "5sx" is not.
    if (pos_ < text_.size() && (text_[pos_] == 's' || text_[pos_] == 'c' || text_[pos_] == 'd') &&
        !(pos_ + 1 < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_ + 1])))) {
      floatType_ = text_[pos_++];
      // A suffix makes a float even without a point.
      isFloat = true;
    }
    if (isFloat) {
      auto r = std::from_chars(number.data(), number.data() + number.size(), float_);
      if (r.ec != std::errc() || r.ptr != number.data() + number.size()) Error("Invalid number " + number);
      kind_ = TokenKind::Float;
    } else {
      auto r = std::from_chars(number.data(), number.data() + number.size(), integer_);
      // A number too large for 64 bits fails here too and is not wrapped.
      if (r.ec != std::errc() || r.ptr != number.data() + number.size()) Error("Invalid number " + number);
      kind_ = TokenKind::Integer;
    }
  }

  std::string text_;
  // The first character after the current token.
  size_t pos_ = 0;
  int line_ = 1;
  TokenKind kind_ = TokenKind::Eof;
  std::string symbol_;
  char char_ = 0;
  String string_;
  Int64 integer_ = 0;
  double float_ = 0;
  char floatType_ = 0;
};

// Takes tokens from the parser and writes the stream as it goes. Each method that converts a part
// starts on the first token of that part and leaves the parser on the token after it.
class TextToBinary {
 public:
  TextToBinary(TextParser& parser, TStream* output) : p_(parser), writer_(output) {}

  void Convert() {
    writer_.WriteSignature();
    ConvertObject(0);
    // The text holds a single root object, and anything after its end is an error.
    if (p_.Kind() != TokenKind::Eof) p_.Error("End of file expected");
  }

 private:
  // These words start a child and thereby end the properties, so no property can bear one of them
  // as its name.
  bool AtObject() const { return p_.IsSymbol("object") || p_.IsSymbol("inherited") || p_.IsSymbol("inline"); }

  void ConvertObject(int depth) {
    if (depth > 200) p_.Error("Objects nested too deep");
    if (!AtObject()) p_.Error("'object' expected");
    Byte flags = p_.IsSymbol("inherited") ? ffInherited : p_.IsSymbol("inline") ? ffInline : 0;
    p_.Next();
    // The first word is taken as the class until a ':' shows that it was the name: "object
    // Button1: TButton" has both, "object TButton" has no name.
    std::string name, cls = p_.TakeSymbol();
    if (p_.IsChar(':')) {
      p_.Next();
      name = cls;
      cls = p_.TakeSymbol();
    }
    Int64 position = 0;
    if (p_.IsChar('[')) {
      p_.Next();
      if (p_.Kind() != TokenKind::Integer) p_.Error("Number expected");
      position = p_.Integer();
      flags |= ffChildPos;
      p_.Next();
      p_.CheckChar(']');
      p_.Next();
    }
    if (flags) {
      // The high bits mark the byte as a prefix. It is written only when a flag is set; a plain
      // object starts directly with its class.
      Byte prefix = 0xF0 | flags;
      writer_.Write(&prefix, 1);
      if (flags & ffChildPos) writer_.WriteInteger(position);
    }
    writer_.WriteStr(Utf8ToString(cls));
    writer_.WriteStr(Utf8ToString(name));
    while (!AtObject() && !p_.IsSymbol("end")) {
      if (p_.Kind() == TokenKind::Eof) p_.Error("Unexpected end of file");
      ConvertProperty(depth);
    }
    // Both end marks are written even when a list is empty, as the reader expects two for every
    // object.
    writer_.WriteListEnd();
    while (AtObject()) ConvertObject(depth + 1);
    writer_.WriteListEnd();
    // Properties have to come before the children: one that follows a child ends up here and
    // raises.
    if (!p_.IsSymbol("end")) p_.Error("'end' expected");
    p_.Next();
  }

  void ConvertProperty(int depth) {
    if (p_.Kind() != TokenKind::Symbol) p_.Error("Identifier expected");
    writer_.WriteStr(Utf8ToString(p_.TakeSymbol()));
    p_.CheckChar('=');
    p_.Next();
    ConvertValue(depth);
  }

  void ConvertValue(int depth) {
    if (depth > 200) p_.Error("Values nested too deep");
    // Values of a single token are finished in this switch. Only character tokens go on to the
    // next one, where they open a longer value or a negative infinity.
    switch (p_.Kind()) {
      case TokenKind::Integer:
        writer_.WriteInteger(p_.Integer());
        p_.Next();
        return;
      case TokenKind::Float:
        WriteFloatValue();
        p_.Next();
        return;
      case TokenKind::String:
        writer_.WriteString(p_.Str());
        p_.Next();
        return;
      case TokenKind::Symbol:
        // These two are plain words to the parser, so they have to be picked out before the rest
        // is written as identifiers.
        if (p_.IsSymbol("NAN") || p_.IsSymbol("INF")) {
          writer_.WriteFloat(p_.IsSymbol("NAN") ? NAN : INFINITY);
        } else {
          writer_.WriteIdent(Utf8ToString(p_.Symbol()));
        }
        p_.Next();
        return;
      case TokenKind::Char:
        break;
      case TokenKind::Eof:
        p_.Error("Unexpected end of file");
    }
    switch (p_.Char()) {
      case '-':
        p_.Next();
        if (!p_.IsSymbol("INF")) p_.Error("Number expected");
        writer_.WriteFloat(-INFINITY);
        p_.Next();
        return;
      case '[':
        p_.Next();
        writer_.WriteValue(vaSet);
        // "[a, b]" writes a and b, and "[]" writes no element. After an element without a comma
        // only ']' may follow.
        while (!p_.IsChar(']')) {
          writer_.WriteStr(Utf8ToString(p_.TakeSymbol()));
          if (p_.IsChar(',')) {
            p_.Next();
            continue;
          }
          p_.CheckChar(']');
        }
        writer_.WriteStr(String());
        p_.Next();
        return;
      case '(':
        p_.Next();
        // Items follow one another without separators. If the text ends before ')', ConvertValue
        // raises, so the loop cannot run on.
        writer_.WriteListBegin();
        while (!p_.IsChar(')')) ConvertValue(depth + 1);
        writer_.WriteListEnd();
        p_.Next();
        return;
      case '{': {
        // BinaryValue has already moved past '}', so there is no Next in this branch.
        std::string bytes = p_.BinaryValue();
        writer_.WriteValue(vaBinary);
        ::Integer size = static_cast<::Integer>(bytes.size());
        // The size goes out as four raw bytes ahead of the data, as ConvertBinary reads it.
        writer_.Write(&size, 4);
        writer_.Write(bytes.data(), size);
        return;
      }
      case '<':
        p_.Next();
        writer_.WriteValue(vaCollection);
        while (!p_.IsChar('>')) {
          if (!p_.IsSymbol("item")) p_.Error("'item' expected");
          p_.Next();
          if (p_.IsChar('[')) {
            p_.Next();
            if (p_.Kind() != TokenKind::Integer) p_.Error("Number expected");
            // The order number is optional and is written ahead of the item's list.
            writer_.WriteInteger(p_.Integer());
            p_.Next();
            p_.CheckChar(']');
            p_.Next();
          }
          writer_.WriteListBegin();
          while (!p_.IsSymbol("end")) {
            if (p_.Kind() == TokenKind::Eof) p_.Error("Unexpected end of file");
            ConvertProperty(depth + 1);
          }
          // Closes the item; the end mark after the loop closes the collection.
          writer_.WriteListEnd();
          p_.Next();
        }
        writer_.WriteListEnd();
        p_.Next();
        return;
      default:
        p_.Error("Invalid property value");
    }
  }

  void WriteFloatValue() {
    double v = p_.Float();
    switch (p_.FloatType()) {
      case 's': {
        // Tested before the cast, since converting a double outside the range of float is
        // undefined.
        if (std::fabs(v) > std::numeric_limits<float>::max()) p_.Error("Single value out of range");
        writer_.WriteValue(vaSingle);
        const float f = static_cast<float>(v);
        writer_.Write(&f, 4);
        break;
      }
      case 'c': {
        // Rounded as the writer rounds a Currency; out of its range an error, not a wrapped value.
        Int64 c = 0;
        try {
          c = Currency(v).Scaled();
        } catch (const EOverflow&) {
          // Reported as a parser error, so the message names the line.
          p_.Error("Currency value out of range");
        }
        writer_.WriteValue(vaCurrency);
        writer_.Write(&c, 8);
        break;
      }
      case 'd':
        writer_.WriteDate(v);
        break;
      default:
        writer_.WriteFloat(v);
    }
  }

  TextParser& p_;
  TWriter writer_;
};

std::string ReadAll(TStream* input) {
  // Reads from the current position to the end. A position past the end would give a negative
  // count, which is taken as 0.
  Int64 remaining = input->Size() - input->Position();
  std::string bytes(static_cast<size_t>(std::max<Int64>(remaining, 0)), '\0');
  input->ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  // A UTF-8 byte-order mark is allowed at the start.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return bytes;
}

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  std::string text;
  BinaryToText(Input, text).Convert();
  // The text is complete before anything is written, so a stream that fails to convert leaves
  // Output untouched.
  Output->WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

String ObjectBinaryToText(TStream* Input) {
  std::string text;
  BinaryToText(Input, text).Convert();
  return Utf8ToString(text);
}

void ObjectTextToBinary(TStream* Input, TStream* Output) {
  // A named variable, because TextToBinary keeps only a reference to the parser.
  TextParser parser(ReadAll(Input));
  TextToBinary(parser, Output).Convert();
}

void ObjectTextToBinary(const String& Text, TStream* Output) {
  // The parser works on bytes, so the string is turned into UTF-8 first.
  TextParser parser(StringToUtf8(Text));
  TextToBinary(parser, Output).Convert();
}

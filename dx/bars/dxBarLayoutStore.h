// Where a bar manager's layout is kept: named sections (the main one is "", nested ones are joined
// by the store) holding named values. The INI form and the registry form hold the same values.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"

class TBitmap;
class TdxBarManager;

// The largest glyph a stored layout gives a link, the largest icon the desktop knows: a button sizes
// itself to its glyph, so a larger picture would cost the load what it holds and show nothing more.
constexpr int kMostStoredGlyphSide = 256;
// The most bytes such a glyph takes in the bitmap stream format: 32 bits a pixel after the largest
// header and its colour masks. A larger value is refused before it is read.
constexpr Int64 kMostStoredGlyphBytes = 14 + 124 + 16 + Int64(kMostStoredGlyphSide) * kMostStoredGlyphSide * 4;
// The most the own glyphs of one layout hold, their stored bytes and their pixels together: room for a
// different 32 x 32 glyph on every link a layout keeps, or some 160 different glyphs of the largest
// side. Past it a layout is damaged or hostile, and the glyphs after it are not read.
constexpr Int64 kMostLayoutGlyphBytes = Int64(128) << 20;

class TBarLayoutStore {
 public:
  virtual ~TBarLayoutStore() = default;

  // The section Name below Section ("" is the main section, whose children are named plainly).
  virtual String Child(const String& Section, const String& Name) const = 0;
  // The numbers N (in any order) of the child sections of Section named Prefix followed by N.
  virtual std::vector<int> ChildNumbers(const String& Section, const String& Prefix) = 0;
  // Whether a numbered bar section found by ChildNumbers is a bar of this layout.
  virtual bool HoldsBar(const String& Section) = 0;
  // Raises the store's error when a bar's value is missing or of another type than written, in a
  // store that keeps every value with its type (the registry form; a missing text is no error
  // there); a store of text (the INI form) reads the default instead and raises nothing.
  enum class TValueType { String, Integer };  // Booleans are integers
  virtual void CheckBarValue(const String& Section, const String& Name, TValueType Type) = 0;
  // A value that is missing or not of the type asked for gives the default.
  virtual String ReadString(const String& Section, const String& Name, const String& Default) = 0;
  virtual int ReadInteger(const String& Section, const String& Name, int Default) = 0;
  virtual bool ReadBool(const String& Section, const String& Name, bool Default) = 0;
  virtual void WriteString(const String& Section, const String& Name, const String& Value) = 0;
  virtual void WriteInteger(const String& Section, const String& Name, int Value) = 0;
  virtual void WriteBool(const String& Section, const String& Name, bool Value) = 0;
  // The user-define flags: a raw byte in the registry, an integer in an INI file.
  virtual int ReadFlags(const String& Section, const String& Name) = 0;
  virtual void WriteFlags(const String& Section, const String& Name, int Value) = 0;
  // A link's own glyph, in the framework's bitmap stream format. Only the registry form keeps
  // glyphs (KeepsGlyphs); a store of text (the INI form) writes nothing and reads none. False when
  // none was read (missing, not binary, or larger than kMostStoredGlyphBytes); the bytes are decoded
  // by the layout.
  virtual bool KeepsGlyphs() const { return false; }
  virtual bool ReadGlyphBytes(const String&, const String&, std::string&) { return false; }
  virtual void WriteGlyph(const String&, const String&, TBitmap*) {}
};

// The N of a section named Prefix followed by N written as IntToStr writes it; -1 for any other name.
int LayoutChildNumber(const String& Name, const String& Prefix);

// Writes the whole layout into an empty store; reads one, keeping the manager's values for what is
// missing or bad.
void SaveBarLayout(TdxBarManager* Manager, TBarLayoutStore& Store);
void LoadBarLayout(TdxBarManager* Manager, TBarLayoutStore& Store);

/*
 * Keeps lists of strings, each with an optional object pointer, and converts them to and from
 * delimited text, name=value lines, line-broken text and streams. The base class builds nearly all
 * of this on a few virtual calls such as Get, GetCount, Insert, Delete and Clear, so a descendant
 * supplies the storage and overrides what it can do faster. TStringList holds the items in a
 * vector and can keep them sorted, which turns searches into binary ones and makes positional
 * inserts an error. Its edits check their arguments first, then call Changing, alter the vector
 * and call Changed. Both notifications stay silent while an update is open.
 */
#include "platform/classes/StringList.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <typeinfo>
#include <utility>

#include "platform/classes/Filer.h"
#include "platform/classes/Updating.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/String.h"

TRENVIK_IMPLEMENT_CLASS(TStrings)
TRENVIK_IMPLEMENT_CLASS(TStringList)

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// These are printf formats that Error fills with one int; those without %d simply ignore it.
const char* const kListIndexError = "List index out of bounds (%d)";
const char* const kSortedListError = "Operation not allowed on sorted list";
const char* const kDuplicateString = "String list does not allow duplicates";
const char* const kListCapacityError = "List capacity out of bounds (%d)";

// Every character up to the space counts, control characters and zero included, because
// SetDelimitedText would split or stop there. An empty string needs no quotes.
bool NeedsQuotes(const String& s, Char delimiter, Char quote) {
  for (Char c : s)
    if (c <= u' ' || c == delimiter || c == quote) return true;
  return false;
}

// Zero is left out on purpose: outside quotes it ends the parse in SetDelimitedText and must not
// be skipped as a blank.
bool IsBlank(Char c) { return c >= 1 && c <= u' '; }

}  // namespace

// Only the three mark bytes select UTF-8; without them the bytes are read in the ANSI code page,
// even if they would be valid UTF-8. The mark is not part of the result, and utf8Bom may be null.
String DecodeFileText(std::string_view bytes, bool* utf8Bom) {
  const bool bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (utf8Bom) *utf8Bom = bom;
  if (bom) return Utf8ToString(bytes.substr(kUtf8Bom.size()));
  return AnsiToString(AnsiString(bytes));
}

// Prefers the code page and turns to UTF-8 with the mark when asked to or when a character would
// be lost, so DecodeFileText can tell the two forms apart.
std::string EncodeFileText(const String& text, bool utf8Bom) {
  if (!utf8Bom && IsAnsiRepresentable(text)) {
    AnsiString ansi = StringToAnsi(text);
    // Code-page text that starts with the mark's bytes would read back as UTF-8: it goes as UTF-8 too.
    if (!std::string_view(ansi).starts_with(kUtf8Bom)) return ansi;
  }
  return std::string(kUtf8Bom) + StringToUtf8(text);
}

// TStrings

void TStrings::Error(const char* Message, int Data) const {
  // A longer message is cut to fit the buffer. The call always ends in an exception, and callers
  // rely on that instead of returning after it.
  char text[160];
  std::snprintf(text, sizeof text, Message, Data);
  throw EStringListError(text);
}

String TStrings::DelimitedText() const {
  const int count = GetCount();
  // A single empty string would give empty text, which reads back as no items at all, so it is
  // written as a pair of quotes.
  if (count == 1 && Get(0).empty()) return String(2, quoteChar_);
  String result;
  for (int i = 0; i < count; ++i) {
    if (i > 0) result += delimiter_;
    const String s = Get(i);
    result += NeedsQuotes(s, delimiter_, quoteChar_) ? AnsiQuotedStr(s, quoteChar_) : s;
  }
  return result;
}

// Blanks separate items just as the delimiter does: with a comma, the text a b,,c gives a, b, an
// empty string and c. An unquoted zero character ends the parse. A quote is special only at the
// start of an item.
void TStrings::SetDelimitedText(const String& Value) {
  WithUpdate(*this, [&] {
    Clear();
    const size_t n = Value.size();
    size_t p = 0;
    while (p < n && IsBlank(Value[p])) ++p;
    while (p < n && Value[p] != 0) {
      String item;
      if (Value[p] == quoteChar_) {
        // A quoted item; a doubled quote stands for one.
        ++p;
        // A missing closing quote is accepted: the item then runs to the end of the text. Blanks,
        // delimiters and zeros inside the quotes are kept.
        while (p < n) {
          if (Value[p] == quoteChar_) {
            if (p + 1 < n && Value[p + 1] == quoteChar_) {
              item += quoteChar_;
              p += 2;
              continue;
            }
            ++p;
            break;
          }
          item += Value[p++];
        }
      } else {
        while (p < n && Value[p] > u' ' && Value[p] != delimiter_) item += Value[p++];
      }
      Add(item);
      while (p < n && IsBlank(Value[p])) ++p;
      if (p < n && Value[p] == delimiter_) {
        // A delimiter as the very last character announces one more, empty item, which the outer
        // loop would no longer reach: "a," gives a and an empty string.
        if (p + 1 == n) Add(String());
        do {
          ++p;
        } while (p < n && IsBlank(Value[p]));
      }
    }
  });
}

String TStrings::CommaText() const {
  if (delimiter_ == u',' && quoteChar_ == u'"') return DelimitedText();
  // With other separators set, the items go through a temporary list, which counts on a new list
  // starting with the comma and the double quote. This list's own settings stay untouched.
  TStringList copy;
  copy.AddStrings(const_cast<TStrings*>(this));
  return copy.DelimitedText();
}

// Borrows the parser of SetDelimitedText by switching the separators for the call; they are put
// back on failure too, or later DelimitedText calls would use the wrong ones.
void TStrings::SetCommaText(const String& Value) {
  const Char delimiter = delimiter_, quote = quoteChar_;
  delimiter_ = u',';
  quoteChar_ = u'"';
  try {
    SetDelimitedText(Value);
  } catch (...) {
    delimiter_ = delimiter;
    quoteChar_ = quote;
    throw;
  }
  delimiter_ = delimiter;
  quoteChar_ = quote;
}

// The first "=" divides the line: a=b=c has the name a and the value b=c. A line without one has
// an empty name.
String TStrings::Names(int Index) const {
  const String s = Get(Index);
  const size_t eq = s.find(u'=');
  return eq == String::npos ? String() : s.substr(0, eq);
}

String TStrings::Values(const String& Name) const {
  const int i = IndexOfName(Name);
  return i >= 0 ? ValueFromIndex(i) : String();
}

// An empty value removes the line, so a name with an empty value cannot be stored this way. Only
// the first line with that name is changed.
void TStrings::SetValues(const String& Name, const String& Value) {
  int i = IndexOfName(Name);
  if (!Value.empty()) {
    if (i < 0) i = Add(String());
    Put(i, Name + u'=' + Value);
  } else if (i >= 0) {
    Delete(i);
  }
}

String TStrings::ValueFromIndex(int Index) const {
  const String s = Get(Index);
  const size_t eq = s.find(u'=');
  return eq == String::npos ? String() : s.substr(eq + 1);
}

void TStrings::SetValueFromIndex(int Index, const String& Value) {
  if (!Value.empty()) {
    // A negative index appends a line; its name is empty, so the result is "=" followed by the
    // value.
    if (Index < 0) Index = Add(String());
    Put(Index, Names(Index) + u'=' + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

// The index is the count before the insertion, which is right only for a list that appends;
// TStringList overrides this because sorting picks the place.
int TStrings::Add(const String& S) {
  const int index = GetCount();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
  const int index = Add(S);
  PutObject(index, AObject);
  return index;
}

void TStrings::AddStrings(TStrings* Strings) {
  WithUpdate(*this, [&] {
    // Reading the count once lets an unsorted list be added to itself: a, b becomes a, b, a, b
    // instead of growing without end.
    const int count = Strings->Count();
    DoSetCapacity(GetCount() + count);
    for (int i = 0; i < count; ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
  });
}

void TStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Without this test, Clear would empty the source before it is copied.
  if (source == this) return;
  WithUpdate(*this, [&] {
    Clear();
    delimiter_ = source->delimiter_;
    quoteChar_ = source->quoteChar_;
    AddStrings(source);
  });
}

// SetUpdating runs while the count is still 0, here and in EndUpdate after the decrement, so the
// notifications it triggers get through. Nested pairs only move the count.
void TStrings::BeginUpdate() {
  if (updateCount_ == 0) SetUpdating(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // A surplus call is ignored, so the count cannot go negative.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) SetUpdating(false);
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2) {
  WithUpdate(*this, [&] {
    const String s = Get(Index1);
    // Text and object of the first line are saved up front, because Put and PutObject overwrite
    // them before the second line is written.
    TObject* o = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s);
    PutObject(Index2, o);
  });
}

// NewIndex counts in the list as it is after the removal: moving 0 to 2 in a, b, c gives b, c, a.
void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  WithUpdate(*this, [&] {
    const String s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, o);
  });
}

// Texts must match exactly, case included, unlike in IndexOf, which goes through CompareStrings.
// Objects are not compared, and a null list is unequal.
bool TStrings::Equals(TStrings* Strings) const {
  const int count = GetCount();
  if (!Strings || count != Strings->GetCount()) return false;
  for (int i = 0; i < count; ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

int TStrings::IndexOf(const String& S) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const String& Name) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const String s = Get(i);
    const size_t eq = s.find(u'=');
    // Lines without "=" are passed over, so they do not match even an empty name.
    if (eq != String::npos && CompareStrings(s.substr(0, eq), Name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TStrings::LoadFromStream(TStream* Stream) {
  WithUpdate(*this, [&] {
    // Reads from the current position to the end, not the whole stream. The bytes are read and
    // decoded before SetTextStr clears the list, so a failed read leaves the old lines in place.
    const Int64 size = Stream->Size() - Stream->Position();
    std::string bytes(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
    if (!bytes.empty()) Stream->ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    SetTextStr(DecodeFileText(bytes));
  });
}

void TStrings::SaveToFile(const String& FileName) {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}

void TStrings::SaveToStream(TStream* Stream) {
  const std::string bytes = EncodeFileText(GetTextStr());
  if (!bytes.empty()) Stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

// The last line gets its line break too, which is how a trailing empty string survives being read
// back by SetTextStr.
String TStrings::GetTextStr() const {
  const int count = GetCount();
  String result;
  for (int i = 0; i < count; ++i) {
    result += Get(i);
    result += u"\r\n";
  }
  return result;
}

// Accepts CR LF, a lone CR or a lone LF as one break. A break at the end adds no empty line:
// "a\r\n" is one line, while "a\n\nb" is three.
void TStrings::SetTextStr(const String& Value) {
  WithUpdate(*this, [&] {
    Clear();
    const size_t n = Value.size();
    size_t p = 0;
    while (p < n) {
      const size_t start = p;
      while (p < n && Value[p] != u'\r' && Value[p] != u'\n') ++p;
      Add(Value.substr(start, p - start));
      if (p < n && Value[p] == u'\r') ++p;
      if (p < n && Value[p] == u'\n') ++p;
    }
  });
}

void TStrings::Put(int Index, const String& S) {
  // Fetched before Delete, which drops the object along with the line.
  TObject* o = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, o);
}

// Only the strings are streamed, not the objects. Reading goes through Add, so a sorted list puts
// the lines in its own order.
void TStrings::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      u"Strings",
      [this](TReader* reader) {
        reader->ReadListBegin();
        WithUpdate(*this, [&] {
          Clear();
          while (!reader->EndOfList()) Add(reader->ReadString());
        });
        reader->ReadListEnd();
      },
      [this](TWriter* writer) {
        writer->WriteListBegin();
        const int count = GetCount();
        for (int i = 0; i < count; ++i) writer->WriteString(Get(i));
        writer->WriteListEnd();
      },
      GetCount() > 0);
}

// The base class has no room for objects: it reports null and PutObject discards what it is given.
// Descendants that store objects override both.
TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

void TStrings::DoSetCapacity(int) {}

void TStrings::SetUpdating(bool) {}

int TStrings::CompareStrings(const String& S1, const String& S2) const { return AnsiCompareText(S1, S2); }

// TStringList

TStringList::~TStringList() = default;

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) Error(kListIndexError, Index);
}

int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* AObject) {
  int index = GetCount();
  // On a sorted list Find sets index to the insertion point even when it returns false; unsorted,
  // it is not called and index stays at the end. Duplicates are therefore checked only when
  // sorted.
  if (sorted_ && Find(S, index)) {
    switch (duplicates_) {
      case dupIgnore:
        // The item already there keeps its own object; AObject is not stored.
        return index;
      case dupError:
        // Error throws, so control does not run on into dupAccept.
        Error(kDuplicateString, 0);
      case dupAccept:
        break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Clear() {
  // Clearing an empty list raises no notifications.
  if (items_.empty()) return;
  Changing();
  items_.clear();
  items_.shrink_to_fit();
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  items_.erase(items_.begin() + Index);
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(items_[Index1], items_[Index2]);
  Changed();
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
  if (sorted_) Error(kSortedListError, 0);
  // An index equal to the count is valid here and appends, unlike in CheckIndex.
  if (Index < 0 || Index > GetCount()) Error(kListIndexError, Index);
  InsertItem(Index, S, AObject);
}

void TStringList::Move(int CurIndex, int NewIndex) {
  // Checked before anything moves: the base class would delete the item and then fail to insert it.
  if (CurIndex == NewIndex) return;
  if (sorted_) Error(kSortedListError, 0);
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Changing();
  TStringItem item = std::move(items_[CurIndex]);
  items_.erase(items_.begin() + CurIndex);
  // After the erase the list is one shorter, so the highest NewIndex, count - 1, is its end and
  // still a valid place to insert.
  items_.insert(items_.begin() + NewIndex, std::move(item));
  Changed();
}

// Does no checks: callers must pass an index from 0 to the count and, on a sorted list, the one
// from Find.
void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
  Changing();
  items_.insert(items_.begin() + Index, TStringItem{S, AObject});
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!sorted_) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (CompareStrings(items_[i].FString, S) == 0) return static_cast<int>(i);
    return -1;
  }
  int index = 0;
  return Find(S, index) ? index : -1;
}

// Binary search for the first item not below S; the list must be in CompareStrings order. A match
// does not stop it but moves hi left, so for b in a, b, b, c it returns true with Index 1. When S
// is absent, Index is where it belongs.
bool TStringList::Find(const String& S, int& Index) const {
  int lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = CompareStrings(items_[mid].FString, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  Index = lo;
  return found;
}

void TStringList::SortItems() {
  // The key sort below knows only this class's own comparison, so it is used for exactly this
  // class.
  if (typeid(*this) != typeid(TStringList)) {
    // A descendant may compare its own way.
    std::stable_sort(items_.begin(), items_.end(), [this](const TStringItem& a, const TStringItem& b) {
      return CompareStrings(a.FString, b.FString) < 0;
    });
    return;
  }
  // Collation keys, made once per item, order as the pairwise comparison does, many times faster.
  std::vector<std::pair<std::string, int>> keys(items_.size());
  for (size_t i = 0; i < items_.size(); ++i)
    keys[i] = {CollationSortKey(items_[i].FString, !caseSensitive_), static_cast<int>(i)};
  // Only the keys are compared, so equal strings keep their earlier order. The number in each pair
  // then tells where the item came from, and text and object move together.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TStringItem> sorted;
  sorted.reserve(items_.size());
  for (const auto& key : keys) sorted.push_back(std::move(items_[key.second]));
  items_ = std::move(sorted);
}

void TStringList::Sort() {
  if (items_.size() < 2) return;
  Changing();
  SortItems();
  Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (items_.size() < 2) return;
  Changing();
  // The comparison reads the list by index, so the items stay put until the order is known.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  // The values in order are original positions, which stay valid for Compare because nothing has
  // moved yet. A negative result puts the first before the second; ties keep their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
  std::vector<TStringItem> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[i]));
  items_ = std::move(sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  // Sorting comes before the flag is set, so Find never relies on unordered items. Duplicates
  // already in the list remain, and switching sorting off leaves the order as it is.
  if (Value) Sort();
  sorted_ = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (caseSensitive_ == Value) return;
  caseSensitive_ = Value;
  // The order changes with the comparison; a sorted list must stay searchable.
  if (sorted_) Sort();
}

String TStringList::Get(int Index) const {
  CheckIndex(Index);
  return items_[Index].FString;
}

void TStringList::Put(int Index, const String& S) {
  // New text could belong elsewhere in the order and break the binary search, so it is refused.
  // PutObject needs no such test, as objects play no part in the order.
  if (sorted_) Error(kSortedListError, 0);
  CheckIndex(Index);
  Changing();
  items_[Index].FString = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return items_[Index].FObject;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  items_[Index].FObject = AObject;
  Changed();
}

void TStringList::DoSetCapacity(int NewCapacity) {
  // The capacity may not cut off existing items; a negative value fails here as well. The reserve
  // never shrinks the storage.
  if (NewCapacity < GetCount()) Error(kListCapacityError, NewCapacity);
  items_.reserve(static_cast<size_t>(NewCapacity));
}

// Together with the count tests in Changing and Changed, this gives one OnChanging at the start of
// the outermost update and one OnChange at its end, however many edits lie between.
void TStringList::SetUpdating(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

// IndexOf, IndexOfName, Find and descendants' sorting all use this, so CaseSensitive affects
// searching, duplicates and order alike.
int TStringList::CompareStrings(const String& S1, const String& S2) const {
  return caseSensitive_ ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

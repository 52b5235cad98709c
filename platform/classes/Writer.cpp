// Writing the binary component stream.
#include <algorithm>
#include <limits>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/String.h"

TRENVIK_IMPLEMENT_CLASS(TWriter)

namespace {

bool IsAscii(const String& s) {
  return std::all_of(s.begin(), s.end(), [](Char c) { return c < 128; });
}

// Compares without regard to case, for ASCII letters only: each a to z is shifted down by 32 on
// both sides. Lengths must match first, so a prefix such as "Tru" is not "True".
bool SameAscii(const String& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    Char x = a[i] >= u'a' && a[i] <= u'z' ? a[i] - 32 : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i];
    if (x != static_cast<Char>(y)) return false;
  }
  return true;
}

}  // namespace

void TWriter::Write(const void* Buffer, Int64 Count) { stream_->WriteBuffer(Buffer, Count); }

void TWriter::WriteValue(TValueType Value) {
  Byte b = Value;
  Write(&b, 1);
}

void TWriter::WriteSignature() { Write(FilerSignature, 4); }

void TWriter::WriteListBegin() { WriteValue(vaList); }

// The end of a list has the same tag as a Null value, so a reader can tell the two apart only by
// where the tag stands.
void TWriter::WriteListEnd() { WriteValue(vaNull); }

// Writes a bare name: one length byte and the UTF-8 bytes, with no type tag. The limit counts
// bytes, not characters, so 128 two-byte letters make 256 and raise. The check comes before the
// first write, so a refused name leaves nothing in the stream.
void TWriter::WriteStr(const String& Value) {
  std::string bytes = StringToUtf8(Value);
  if (bytes.size() > 255) throw EWriteError("Name too long for the stream: " + bytes.substr(0, 40) + "...");
  Byte length = static_cast<Byte>(bytes.size());
  Write(&length, 1);
  Write(bytes.data(), length);
}

// The content picks the tag: text with any character from 128 up goes out as vaWString, ASCII up
// to 255 characters as vaString with a one-byte length, and longer ASCII as vaLString with a
// four-byte length. An empty string is a vaString of length 0.
void TWriter::WriteString(const String& Value) {
  if (!IsAscii(Value)) {
    WriteWideString(Value);
    return;
  }
  // Narrowing each Char to one byte loses nothing here, because IsAscii has already turned other
  // text away.
  std::string bytes(Value.begin(), Value.end());
  if (bytes.size() <= 255) {
    WriteValue(vaString);
    Byte length = static_cast<Byte>(bytes.size());
    Write(&length, 1);
  } else {
    WriteValue(vaLString);
    Integer length = static_cast<Integer>(bytes.size());
    Write(&length, 4);
  }
  Write(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TWriter::WriteWideString(const String& Value) {
  WriteValue(vaWString);
  Integer count = static_cast<Integer>(Value.size());
  Write(&count, 4);
  // The count written is in Chars, the data is two bytes for each: three Chars write a count of 3
  // and then 6 bytes. Widening before the multiplication keeps a large count from overflowing 32
  // bits.
  Write(Value.data(), Int64(count) * 2);
}

void TWriter::WriteUTF8Str(const String& Value) {
  std::string bytes = StringToUtf8(Value);
  WriteValue(vaUTF8String);
  Integer length = static_cast<Integer>(bytes.size());
  Write(&length, 4);
  Write(bytes.data(), length);
}

// Takes the narrowest tag that holds the value: 127 goes out as vaInt8, 128 as vaInt16, 32768 as
// vaInt32, and only what exceeds 32 bits as vaInt64.
void TWriter::WriteInteger(Int64 Value) {
  if (Value >= std::numeric_limits<ShortInt>::min() && Value <= std::numeric_limits<ShortInt>::max()) {
    WriteValue(vaInt8);
    ShortInt v = static_cast<ShortInt>(Value);
    Write(&v, 1);
  } else if (Value >= std::numeric_limits<SmallInt>::min() && Value <= std::numeric_limits<SmallInt>::max()) {
    WriteValue(vaInt16);
    SmallInt v = static_cast<SmallInt>(Value);
    Write(&v, 2);
  } else if (Value >= std::numeric_limits<Integer>::min() && Value <= std::numeric_limits<Integer>::max()) {
    WriteValue(vaInt32);
    Integer v = static_cast<Integer>(Value);
    Write(&v, 4);
  } else {
    WriteValue(vaInt64);
    Write(&Value, 8);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteChar(Char Value) { WriteString(String(1, Value)); }

void TWriter::WriteFloat(double Value) {
  WriteValue(vaExtended);
  TExtended80 bytes = DoubleToExtended(Value);
  Write(bytes.data(), 10);
}

void TWriter::WriteDate(TDateTime Value) {
  WriteValue(vaDate);
  Write(&Value, 8);
}

// Four names have tags of their own and are written without text, whatever their case: "TRUE"
// becomes the single byte vaTrue. Any other name is vaIdent followed by the name, under the
// 255-byte limit of WriteStr.
void TWriter::WriteIdent(const String& Ident) {
  if (SameAscii(Ident, "False"))
    WriteValue(vaFalse);
  else if (SameAscii(Ident, "True"))
    WriteValue(vaTrue);
  else if (SameAscii(Ident, "nil"))
    WriteValue(vaNil);
  else if (SameAscii(Ident, "Null"))
    WriteValue(vaNull);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

// An array becomes a list whose elements are written by recursion, so an array inside an array
// becomes a nested list. An error at a later element leaves the earlier ones already in the
// stream.
void TWriter::WriteVariant(const Variant& Value) {
  if (VarIsArray(Value)) {
    if (VarArrayDimCount(Value) != 1) throw EWriteError("Only one-dimensional variant arrays can be written");
    WriteListBegin();
    for (int i = VarArrayLowBound(Value, 1); i <= VarArrayHighBound(Value, 1); ++i) {
      Variant element = VarArrayGet(Value, {i});
      // Null's tag ends a list: written there it would cut the array short.
      if (VarIsNull(element)) throw EWriteError("A Null element of a variant array cannot be written");
      WriteVariant(element);
    }
    WriteListEnd();
    return;
  }
  switch (VarType(Value)) {
    case varEmpty:
      WriteValue(vaNil);
      break;
    case varNull:
      WriteValue(vaNull);
      break;
    case varOleStr:
    case varString:
      WriteString(Value.AsString());
      break;
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      // The size of the value decides the tag, not the variant's type: a varInt64 holding 5 is
      // written as vaInt8.
      WriteInteger(Value.AsInt64());
      break;
    case varSingle: {
      WriteValue(vaSingle);
      float v = static_cast<float>(Value.AsDouble());
      Write(&v, 4);
      break;
    }
    case varDouble:
      WriteFloat(Value.AsDouble());
      break;
    case varCurrency: {
      WriteValue(vaCurrency);
      Int64 scaled = Value.AsCurrency().Scaled();
      Write(&scaled, 8);
      break;
    }
    case varDate:
      WriteDate(Value.AsDateTime());
      break;
    case varBoolean:
      WriteBoolean(Value.AsBoolean());
      break;
    default:
      throw EWriteError("A " + StringToUtf8(VarTypeAsText(VarType(Value))) + " value cannot be written");
  }
}

// The prefix is the path of the enclosing object properties: with "Font." in propPath_, Size is
// written as "Font.Size". The 255-byte limit applies to the whole path.
void TWriter::WritePropName(const String& Name) { WriteStr(propPath_ + Name); }

void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  // WriteData writes the value straight to this writer, so it must produce a complete value to
  // follow the name.
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The data is gathered in memory first because its size has to precede it. The size is also
  // checked before the name is written, so an oversized property leaves no name without a value.
  TMemoryStream data;
  WriteData(&data);
  if (data.Size() > std::numeric_limits<Integer>::max()) throw EWriteError("Binary property too large");
  WritePropName(Name);
  WriteValue(vaBinary);
  Integer size = static_cast<Integer>(data.Size());
  Write(&size, 4);
  Write(data.Memory(), size);
}

// Writes no list end: an object property's entries go into the same list as those of its holder,
// so the caller that opened the list closes it.
void TWriter::WriteProperties(TPersistent* Instance) {
  for (const auto& prop : GetPropList(Instance->ClassType()).Properties())
    if (prop->IsStored(Instance)) WriteProperty(Instance, *prop);
  Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop) {
  // Objects branch off before the read-only test, since one without a setter can still have
  // properties of its own to write.
  if (Prop.Kind == tkClass) {
    WriteObjectProperty(Instance, Prop);
    return;
  }
  // A value nobody can set back is not streamed.
  if (Prop.ReadOnly() || Prop.IsDefaultValue(Instance)) return;
  WritePropertyValue(Instance, Prop);
}

// Writes the value even if it is the default; that filter sits in WriteProperty, and ValueText
// relies on getting past it. Each case writes the name itself, so a case that writes nothing
// leaves no stray name.
void TWriter::WritePropertyValue(TPersistent* Instance, const TPropInfo& Prop) {
  switch (Prop.Kind) {
    case tkInteger:
    case tkInt64: {
      WritePropName(Prop.Name);
      Int64 value = Prop.GetOrd(Instance);
      // An integer property is 32 bits in the stream, as the reader takes it: an unsigned one's
      // upper half is written as the negative number of the same bits and reads back as itself.
      if (Prop.Kind == tkInteger) value = static_cast<Integer>(value);
      String ident;
      // The lookup gets the narrowed value: 4294967295 is looked up as -1 and, if it has no name,
      // written as -1.
      if (Prop.Kind == tkInteger && Prop.IntToIdentProc &&
          Prop.IntToIdentProc(static_cast<Integer>(value), ident))
        WriteIdent(ident);
      else
        WriteInteger(value);
      break;
    }
    case tkChar:
      WritePropName(Prop.Name);
      WriteChar(static_cast<Char>(Prop.GetOrd(Instance)));
      break;
    case tkEnumeration:
      WritePropName(Prop.Name);
      WriteIdent(Prop.Enum->Name(static_cast<int>(Prop.GetOrd(Instance))));
      break;
    case tkSet: {
      WritePropName(Prop.Name);
      WriteValue(vaSet);
      UInt64 bits = static_cast<UInt64>(Prop.GetOrd(Instance));
      // Bit i stands for the enumeration's i-th name, so bits 5 (binary 101) write names 0 and 2.
      // The bound of 64 keeps the shift within the width of UInt64.
      for (int i = 0; i < Prop.Enum->Count() && i < 64; ++i)
        if (bits & (UInt64(1) << i)) WriteStr(Prop.Enum->Name(i));
      // No count precedes the names, so an empty one, a single zero length byte, ends the set.
      WriteStr(String());
      break;
    }
    case tkFloat:
      WritePropName(Prop.Name);
      if (Prop.IsCurrency) {
        WriteValue(vaCurrency);
        Int64 scaled = Currency(Prop.GetFloat(Instance)).Scaled();
        Write(&scaled, 8);
      } else {
        WriteFloat(Prop.GetFloat(Instance));
      }
      break;
    case tkString:
      WritePropName(Prop.Name);
      WriteString(Prop.GetStr(Instance));
      break;
    case tkVariant:
      WritePropName(Prop.Name);
      WriteVariant(Prop.GetVariant(Instance));
      break;
    case tkMethod: {
      // Only handlers of the form being written can be named.
      TMethodRef method = Prop.GetMethod(Instance);
      if (!lookupRoot_ || method.Data != lookupRoot_) break;
      WritePropName(Prop.Name);
      WriteIdent(method.Method->Name);
      break;
    }
    default:
      break;
  }
}

// Gives the name by which a reference is written: the plain name for the root and what it owns,
// "Data1.Table1" for a component of another named owner. An empty result means it cannot be named,
// and the caller then leaves the property out.
String TWriter::ComponentRefName(TComponent* Component) {
  if (Component->Name().empty()) return {};
  if (!lookupRoot_ || Component->Owner() == lookupRoot_ || Component == lookupRoot_) return Component->Name();
  if (Component->Owner() && !Component->Owner()->Name().empty())
    return Component->Owner()->Name() + u"." + Component->Name();
  return {};
}

void TWriter::WriteObjectProperty(TPersistent* Instance, const TPropInfo& Prop) {
  TObject* value = Prop.GetObject(Instance);
  if (!value) return;
  if (auto* component = dynamic_cast<TComponent*>(value)) {
    // A component is written as a reference by name, never by its contents, so without a setter
    // there is nothing to write.
    if (!Prop.SetObject) return;
    String name = ComponentRefName(component);
    if (name.empty()) return;
    WritePropName(Prop.Name);
    WriteIdent(name);
    return;
  }
  auto* persistent = dynamic_cast<TPersistent*>(value);
  if (!persistent) return;
  // An object that leads back to one being written would never end.
  if (value == Instance || std::find(objectPath_.begin(), objectPath_.end(), value) != objectPath_.end())
    return;
  if (auto* collection = dynamic_cast<TCollection*>(value)) {
    WritePropName(Prop.Name);
    WriteCollection(collection);
    // The collection's own properties follow its items, by path: a reader that reads the items
    // (clearing the collection first) then sets them on the collection as it is.
  }
  const String savedPath = propPath_;
  propPath_ += Prop.Name + u".";
  // Instance goes on the path, not value: one level down value is itself the Instance and is
  // compared directly. If A holds B and B leads back to A, A is found on the path and skipped.
  objectPath_.push_back(Instance);
  try {
    WriteProperties(persistent);
  } catch (...) {
    objectPath_.pop_back();
    propPath_ = savedPath;
    throw;
  }
  objectPath_.pop_back();
  propPath_ = savedPath;
}

void TWriter::WriteCollection(TCollection* Value) {
  WriteValue(vaCollection);
  const String savedPath = propPath_;
  // Property names inside an item start at the item, so the outer prefix must not reach them. It
  // comes back afterwards for the collection's own properties.
  propPath_.clear();
  objectPath_.push_back(Value);
  try {
    for (int i = 0; i < Value->Count(); ++i) {
      WriteListBegin();
      WriteProperties(Value->Items(i));
      WriteListEnd();
    }
  } catch (...) {
    objectPath_.pop_back();
    propPath_ = savedPath;
    throw;
  }
  objectPath_.pop_back();
  propPath_ = savedPath;
  // Closes the collection itself; each item has closed its own list above. An empty collection is
  // just vaCollection and this end tag.
  WriteListEnd();
}

// Layout of a component: class name, name, properties, end tag, children, end tag. Both end tags
// are written even when there are no properties or children.
void TWriter::WriteData(TComponent* Instance) {
  WriteStr(Instance->ClassName());
  WriteStr(Instance->Name());
  const String savedPath = propPath_;
  propPath_.clear();
  WriteProperties(Instance);
  propPath_ = savedPath;
  WriteListEnd();
  Instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
  WriteListEnd();
}

// The csWriting flag is held only while the component writes its state, and is cleared on an
// exception too.
void TWriter::WriteComponent(TComponent* Component) {
  Component->state_.Include(csWriting);
  try {
    Component->WriteState(this);
  } catch (...) {
    Component->state_.Exclude(csWriting);
    throw;
  }
  Component->state_.Exclude(csWriting);
}

void TWriter::WriteRootComponent(TComponent* Root) {
  // Both roots must be set before anything is written: handlers and component references are named
  // by comparing with lookupRoot_. The signature goes out once here, not for each child.
  root_ = Root;
  lookupRoot_ = Root;
  WriteSignature();
  WriteComponent(Root);
}

// Reading the binary component stream. Every length is checked against the bytes left before
// anything is allocated, so a truncated or corrupt stream ends in EReadError, never past the end.
#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

// Multi-byte values are read straight into variables, with no byte swapping.
static_assert(std::endian::native == std::endian::little, "the stream layout is little-endian");

TRENVIK_IMPLEMENT_CLASS(TFiler)
TRENVIK_IMPLEMENT_CLASS(TReader)

namespace {

// Deeper nesting than any form has: a corrupt stream must not exhaust the stack.
constexpr int kMaxDepth = 200;

[[noreturn]] void ReadError(const std::string& message) { throw EReadError(message); }

[[noreturn]] void StreamReadError() { ReadError("Stream read error"); }

std::string Utf8(const String& s) { return StringToUtf8(s); }

// The readers alive on this thread: a component freed while one of them still holds it.
thread_local std::vector<TReader*> liveReaders;

}  // namespace

// The list is per thread, so a reader has to be destroyed on the thread that made it for its entry
// to be removed.
TReader::TReader(TStream* Stream) : TFiler(Stream) { liveReaders.push_back(this); }

TReader::~TReader() { std::erase(liveReaders, this); }

// The set tells cheaply whether a reader holds the component. Its slot in loaded_ is nulled, not
// erased, so that the indexes CallLoaded and ReadComponent keep into the list stay right.
void TReader::ComponentFreed(TComponent* AComponent) {
  for (TReader* reader : liveReaders)
    if (reader->loadedSet_.erase(AComponent))
      std::replace(reader->loaded_.begin(), reader->loaded_.end(), AComponent, static_cast<TComponent*>(nullptr));
}

void TReader::AddLoaded(TComponent* AComponent) {
  loaded_.push_back(AComponent);
  loadedSet_.insert(AComponent);
}

void TReader::Read(void* Buffer, Int64 Count) {
  CheckRemaining(Count);
  stream_->ReadBuffer(Buffer, Count);
}

// Compares with the bytes left instead of adding to the position, which a huge count could
// overflow. With size 100 and position 96, a count of 4 passes and 5 raises. Negative lengths from
// the stream's signed fields are refused here too.
void TReader::CheckRemaining(Int64 count) {
  if (count < 0 || count > stream_->Size() - stream_->Position()) StreamReadError();
}

// Counts the nesting shared by lists, collections and components; level 200 is accepted, 201
// raises. A successful Enter is paired with Leave once the nested value has been read.
void TReader::Enter() {
  if (++depth_ > kMaxDepth) {
    depth_ = 0;
    ReadError("Invalid stream format");
  }
}

void TReader::ReadSignature() {
  Byte signature[4];
  Read(signature, 4);
  if (std::memcmp(signature, FilerSignature, 4) != 0) ReadError("Invalid stream format");
}

TValueType TReader::ReadValue() {
  Byte b;
  Read(&b, 1);
  if (b > vaDouble) ReadError("Invalid stream format");
  return static_cast<TValueType>(b);
}

// Peeks by reading the type byte and stepping back, so the stream must be seekable; at the end of
// the stream, or on an unknown type, it raises like ReadValue.
TValueType TReader::NextValue() {
  TValueType result = ReadValue();
  stream_->Seek(-1, soFromCurrent);
  return result;
}

// On a mismatch the whole value is skipped before raising, so the stream then stands behind that
// value and not in the middle of it.
void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) {
    stream_->Seek(-1, soFromCurrent);
    SkipValue();
    PropValueError();
  }
}

// Only the end marker is looked for: what follows may as well be a component, whose class name's
// length byte is no value type.
bool TReader::EndOfList() {
  Byte b;
  Read(&b, 1);
  // The marker stays in the stream; loops that stop on it take it with ReadListEnd.
  stream_->Seek(-1, soFromCurrent);
  return b == vaNull;
}

void TReader::ReadListBegin() { CheckValue(vaList); }

void TReader::ReadListEnd() { CheckValue(vaNull); }

void TReader::PropValueError() { ReadError("Invalid property value"); }

Integer TReader::ReadInt32Raw() {
  Integer v;
  Read(&v, 4);
  return v;
}

// A bare name without a type byte: one length byte, then UTF-8, so at most 255 bytes. Length 0
// gives the empty string, which also ends a set.
String TReader::ReadStr() {
  Byte length;
  Read(&length, 1);
  std::string bytes(length, '\0');
  Read(bytes.data(), length);
  return Utf8ToString(bytes);
}

String TReader::ReadString() {
  TValueType type = ReadValue();
  switch (type) {
    case vaString: {
      Byte length;
      Read(&length, 1);
      AnsiString bytes(length, '\0');
      Read(bytes.data(), length);
      return AnsiToString(bytes);
    }
    case vaLString:
    case vaUTF8String: {
      Integer length = ReadInt32Raw();
      // Must come before the allocation: a negative length cast to size_t would ask for an
      // enormous string.
      CheckRemaining(length);
      std::string bytes(static_cast<size_t>(length), '\0');
      Read(bytes.data(), length);
      return type == vaLString ? AnsiToString(bytes) : Utf8ToString(bytes);
    }
    case vaWString: {
      Integer count = ReadInt32Raw();
      if (count < 0) StreamReadError();
      // The count is in 16-bit units, so 3 means 6 bytes. It is widened before doubling because
      // 1,500,000,000 doubled no longer fits in 32 bits.
      CheckRemaining(Int64(count) * 2);
      String text(static_cast<size_t>(count), u'\0');
      Read(text.data(), Int64(count) * 2);
      return text;
    }
    default:
      stream_->Seek(-1, soFromCurrent);
      PropValueError();
  }
}

// Accepts each integer width and sign-extends the narrow ones. For another type it steps back to
// the type byte before raising.
Int64 TReader::ReadInt64() {
  switch (ReadValue()) {
    case vaInt8: {
      ShortInt v;
      Read(&v, 1);
      return v;
    }
    case vaInt16: {
      SmallInt v;
      Read(&v, 2);
      return v;
    }
    case vaInt32:
      return ReadInt32Raw();
    case vaInt64: {
      Int64 v;
      Read(&v, 8);
      return v;
    }
    default:
      stream_->Seek(-1, soFromCurrent);
      PropValueError();
  }
}

Integer TReader::ReadInteger() {
  // Refused by its type, even where the value would fit; what remains is at most 32 bits wide, so
  // the cast below loses nothing.
  if (NextValue() == vaInt64) PropValueError();
  return static_cast<Integer>(ReadInt64());
}

bool TReader::ReadBoolean() {
  TValueType type = ReadValue();
  if (type == vaTrue) return true;
  if (type == vaFalse) return false;
  stream_->Seek(-1, soFromCurrent);
  PropValueError();
}

Char TReader::ReadChar() {
  TValueType type = NextValue();
  if (type != vaString && type != vaWString && type != vaLString && type != vaUTF8String) PropValueError();
  String s = ReadString();
  // Exactly one UTF-16 unit is accepted: an empty string raises, and so does a character that
  // needs a surrogate pair.
  if (s.size() != 1) PropValueError();
  return s[0];
}

double TReader::ReadFloat() {
  switch (ReadValue()) {
    case vaExtended: {
      TExtended80 bytes;
      Read(bytes.data(), 10);
      return ExtendedToDouble(bytes);
    }
    case vaDouble:
    case vaDate: {
      double v;
      Read(&v, 8);
      return v;
    }
    case vaSingle: {
      float v;
      Read(&v, 4);
      return v;
    }
    case vaCurrency: {
      Int64 v;
      Read(&v, 8);
      // Stored as a count of ten-thousandths: 12345 gives 1.2345.
      return static_cast<double>(v) / 10000.0;
    }
    default:
      stream_->Seek(-1, soFromCurrent);
      // Integer types are accepted as floats too, so a vaInt8 holding 5 gives 5.0; ReadInt64
      // raises for the rest.
      return static_cast<double>(ReadInt64());
  }
}

// Some words have a type byte of their own and no text. They are turned back into names here so
// that an enumeration can look up "True" or "False" like its other values.
String TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent:
      return ReadStr();
    case vaFalse:
      return u"False";
    case vaTrue:
      return u"True";
    case vaNil:
      return u"nil";
    case vaNull:
      return u"Null";
    default:
      stream_->Seek(-1, soFromCurrent);
      PropValueError();
  }
}

// Only peeks at the type, since the readers it passes the value to expect to take the type byte
// themselves.
Variant TReader::ReadVariant() {
  switch (NextValue()) {
    case vaNil:
      ReadValue();
      return Variant();
    case vaNull:
      ReadValue();
      return Null();
    case vaInt8:
    case vaInt16:
    case vaInt32:
      return ReadInteger();
    case vaInt64:
      return ReadInt64();
    case vaExtended:
    case vaDouble:
      return ReadFloat();
    case vaSingle:
      return static_cast<float>(ReadFloat());
    // Taken as the scaled integer, not through ReadFloat, whose double cannot hold every large
    // amount exactly.
    case vaCurrency: {
      ReadValue();
      Int64 scaled;
      Read(&scaled, 8);
      return Currency::FromScaled(scaled);
    }
    case vaDate:
      return VarFromDateTime(ReadFloat());
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
      return ReadString();
    case vaFalse:
    case vaTrue:
      return ReadBoolean();
    case vaList: {
      Enter();
      ReadValue();
      std::vector<Variant> items;
      while (!EndOfList()) items.push_back(ReadVariant());
      ReadListEnd();
      Leave();
      return VarArrayOf(items);
    }
    default:
      SkipValue();
      PropValueError();
  }
}

// Moves past one value of whatever type, nested ones included. Fixed and counted lengths are
// checked before seeking, so that a false length raises here instead of moving the position past
// the end.
void TReader::SkipValue() {
  auto skip = [this](Int64 count) {
    CheckRemaining(count);
    stream_->Seek(count, soFromCurrent);
  };
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      break;
    case vaList:
      Enter();
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      Leave();
      break;
    case vaInt8:
      skip(1);
      break;
    case vaInt16:
      skip(2);
      break;
    case vaInt32:
    case vaSingle:
      skip(4);
      break;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency:
      skip(8);
      break;
    case vaExtended:
      skip(10);
      break;
    case vaString:
    case vaIdent:
      ReadStr();
      break;
    case vaLString:
    case vaUTF8String:
    case vaBinary:
      skip(ReadInt32Raw());
      break;
    case vaWString:
      skip(Int64(ReadInt32Raw()) * 2);
      break;
    // A set is a run of names closed by an empty one: [a, b] is stored as "a", "b", "".
    case vaSet:
      while (!ReadStr().empty()) {
      }
      break;
    case vaCollection:
      Enter();
      while (!EndOfList()) {
        // Each item is an optional integer followed by a list of name and value pairs, the same
        // layout ReadCollection reads.
        TValueType t = NextValue();
        if (t == vaInt8 || t == vaInt16 || t == vaInt32) ReadInteger();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      Leave();
      break;
  }
}

// A prefix byte has 0xF in its high half and the flags in its low half: 0xF2 gives flags 2.
// Another byte, such as 0x07, is already the length of the class name and is put back for ReadStr.
void TReader::ReadPrefix(Byte& Flags, Integer& ChildPos) {
  Flags = 0;
  ChildPos = 0;
  Byte b;
  Read(&b, 1);
  if ((b & 0xF0) != 0xF0) {
    stream_->Seek(-1, soFromCurrent);
    return;
  }
  Flags = b & 0x0F;
  if (Flags & ffChildPos) ChildPos = ReadInteger();
}

// Called back from the DefineProperties that ReadProperty starts, once for each property the
// object defines. Only the first whose name matches propName_ reads, with the stream standing at
// its value; the others return without touching it.
void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
  if (propHandled_ || !ReadData || !SameText(Name, propName_)) return;
  propHandled_ = true;
  ReadData(this);
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
  if (propHandled_ || !ReadData || !SameText(Name, propName_)) return;
  propHandled_ = true;
  CheckValue(vaBinary);
  Integer size = ReadInt32Raw();
  CheckRemaining(size);
  // The handler gets a copy holding just its own bytes, so however much of it it reads, this
  // reader's stream already stands behind the block.
  TMemoryStream data;
  data.SetSize(size);
  Read(data.Memory(), size);
  data.SetPosition(0);
  ReadData(&data);
}

// Reads one name and its value. A dotted name is walked object by object: for "Font.Size" the
// target becomes the object in Font, then Size is read into that. Published properties are tried
// first, defined ones after them; a name found in neither raises with the full path.
void TReader::ReadProperty(TPersistent* Instance) {
  const String fullName = ReadStr();
  auto noProperty = [&]() { ReadError("Property " + Utf8(fullName) + " does not exist"); };
  TPersistent* target = Instance;
  size_t start = 0;
  for (size_t dot = fullName.find(u'.'); dot != String::npos; dot = fullName.find(u'.', start)) {
    const TPropInfo* prop = GetPropInfo(target, fullName.substr(start, dot - start));
    if (!prop || prop->Kind != tkClass) noProperty();
    // A null object ends the walk with the same error as an unknown name, since there is nothing
    // to read the rest of the path into.
    target = dynamic_cast<TPersistent*>(prop->GetObject(target));
    if (!target) noProperty();
    start = dot + 1;
  }
  const String name = fullName.substr(start);
  if (const TPropInfo* prop = GetPropInfo(target, name)) {
    ReadPropValue(target, *prop);
    return;
  }
  // propName_ and propHandled_ carry the request to DefineProperty and the answer back. The answer
  // is copied and both are reset before the error is raised, so that the name does not match in a
  // later call.
  propName_ = name;
  propHandled_ = false;
  target->DefineProperties(this);
  const bool handled = propHandled_;
  propName_.clear();
  propHandled_ = false;
  if (!handled) noProperty();
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Prop) {
  // Comes before the read-only test because an object property without a setter can still have its
  // collection filled in place.
  if (Prop.Kind == tkClass) {
    ReadObjectValue(Instance, Prop);
    return;
  }
  if (Prop.ReadOnly()) ReadError("Property " + Utf8(Prop.Name) + " is read-only");
  switch (Prop.Kind) {
    case tkInteger: {
      Integer value;
      // An integer may be stored as a named constant, which the property's own IdentToIntProc
      // translates; without that function, or for a name it does not know, the value is refused.
      if (NextValue() != vaIdent) {
        value = ReadInteger();
      } else if (!Prop.IdentToIntProc || !Prop.IdentToIntProc(ReadIdent(), value)) {
        PropValueError();
      }
      Prop.SetOrd(Instance, value);
      break;
    }
    case tkInt64:
      Prop.SetOrd(Instance, ReadInt64());
      break;
    case tkChar:
      Prop.SetOrd(Instance, ReadChar());
      break;
    case tkEnumeration: {
      int value = Prop.Enum->Value(ReadIdent());
      if (value < 0) PropValueError();
      Prop.SetOrd(Instance, value);
      break;
    }
    case tkSet: {
      CheckValue(vaSet);
      UInt64 bits = 0;
      for (String element = ReadStr(); !element.empty(); element = ReadStr()) {
        int value = Prop.Enum->Value(element);
        if (value < 0) PropValueError();
        // An element's ordinal is its bit number: elements 0 and 2 give 1 | 4 = 5. The ordinal has
        // to be below 64 for the shift.
        bits |= UInt64(1) << value;
      }
      Prop.SetOrd(Instance, static_cast<Int64>(bits));
      break;
    }
    case tkFloat:
      Prop.SetFloat(Instance, ReadFloat());
      break;
    case tkString:
      Prop.SetStr(Instance, ReadString());
      break;
    case tkVariant:
      Prop.SetVariant(Instance, ReadVariant());
      break;
    case tkMethod: {
      if (NextValue() == vaNil) {
        ReadValue();
        Prop.SetMethod(Instance, {});
        break;
      }
      const String name = ReadIdent();
      // The handler is looked up in the class of the root and bound to the root, not to the
      // component that has the event.
      const TMethodInfo* method = lookupRoot_ ? FindMethod(lookupRoot_->ClassType(), name) : nullptr;
      if (!method) ReadError("Method " + Utf8(name) + " not found");
      Prop.SetMethod(Instance, {lookupRoot_, method});
      break;
    }
    default:
      PropValueError();
  }
}

void TReader::ReadObjectValue(TPersistent* Instance, const TPropInfo& Prop) {
  switch (NextValue()) {
    case vaNil:
      ReadValue();
      if (!Prop.SetObject) ReadError("Property " + Utf8(Prop.Name) + " is read-only");
      Prop.SetObject(Instance, nullptr);
      break;
    case vaCollection: {
      ReadValue();
      // The collection the instance already has is filled, so no setter is needed; having none is
      // an error.
      auto* collection = dynamic_cast<TCollection*>(Prop.GetObject(Instance));
      if (!collection) PropValueError();
      ReadCollection(collection);
      break;
    }
    case vaIdent: {
      const String name = ReadIdent();
      if (!Prop.SetObject || !Prop.PropClass->InheritsFrom(TComponent::StaticClass())) PropValueError();
      // The component named may come later in the stream, so only the name is kept. ResolveFixups
      // sets the property once the whole tree is read, and csFixups marks the root until then.
      fixups_.push_back({Instance, &Prop, name});
      if (root_) root_->state_.Include(csFixups);
      break;
    }
    default:
      SkipValue();
      PropValueError();
  }
}

void TReader::ReadCollection(TCollection* Collection) {
  Enter();
  // Balanced by EndUpdate on both ways out, or the collection would stay in its updating state
  // after a failed read.
  Collection->BeginUpdate();
  try {
    // Stored empty means emptied on purpose: the items a class makes its collections with do not
    // come back.
    for (const CollectionRead& r : collectionReads_)
      if (r.Collection == Collection)
        for (size_t i = r.Begin; i < r.End; ++i) fixups_[i].Prop = nullptr;
    // The fixups an earlier read recorded for these items were cancelled first, so that
    // ResolveFixups does not write to items that are gone.
    Collection->Clear();
    const size_t firstFixup = fixups_.size();
    while (!EndOfList()) {
      TValueType t = NextValue();
      if (t == vaInt8 || t == vaInt16 || t == vaInt32) ReadInteger();  // the item's order: unused
      TCollectionItem* item = Collection->Add();
      ReadListBegin();
      while (!EndOfList()) ReadProperty(item);
      ReadListEnd();
    }
    ReadListEnd();
    // Indexes can be kept because fixups_ only grows while the tree is read. The range also covers
    // collections nested in the items.
    collectionReads_.push_back({Collection, firstFixup, fixups_.size()});
  } catch (...) {
    Collection->EndUpdate();
    Leave();
    throw;
  }
  Collection->EndUpdate();
  Leave();
}

// Reads two lists in turn, the component's properties and then its children. parent_ and owner_
// are switched for the children and put back even on failure, so that the next sibling is read
// with the outer ones.
void TReader::ReadData(TComponent* Instance) {
  Enter();
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  TComponent* oldParent = parent_;
  TComponent* oldOwner = owner_;
  parent_ = Instance->GetChildParent();
  owner_ = Instance->GetChildOwner();
  // Children without an owner named by their parent belong to the root.
  if (!owner_) owner_ = root_;
  try {
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
  } catch (...) {
    parent_ = oldParent;
    owner_ = oldOwner;
    Leave();
    throw;
  }
  parent_ = oldParent;
  owner_ = oldOwner;
  Leave();
}

// Fills the component given, an inherited one found by name in owner_, or a new one of the class
// named. Only a new one is given the stream's name, and only a new one is deleted when reading
// fails.
TComponent* TReader::ReadComponent(TComponent* Component) {
  Byte flags;
  Integer childPos;
  ReadPrefix(flags, childPos);
  const String className = ReadStr();
  const String name = ReadStr();
  TComponent* result = Component;
  bool created = false;
  if (!result) {
    if (flags & ffInherited) {
      result = owner_ ? owner_->FindComponent(name) : nullptr;
      if (!result) ReadError("Ancestor for '" + Utf8(name) + "' not found");
    } else {
      TClass cls = GetClass(className);
      // A class the form's published fields name needs no registration.
      if (!cls && root_)
        for (const auto& field : GetPropList(root_->ClassType()).Fields())
          if (SameText(field->FieldClass->ClassName(), className)) cls = field->FieldClass;
      if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
        ReadError("Class " + Utf8(className) + " not found");
      result = CreateComponent(cls, owner_);
      created = true;
    }
  }
  // Marks where this component and its descendants begin in loaded_, so that a failure withdraws
  // them and leaves those read earlier in the list.
  const size_t mark = loaded_.size();
  try {
    result->state_ += {csLoading, csReading};
    if (created) result->SetName(name);
    AddLoaded(result);
    result->ReadState(this);
    result->state_.Exclude(csReading);
    if ((flags & ffChildPos) && parent_) parent_->SetChildOrder(result, childPos);
  } catch (...) {
    // Has to precede the delete, since it clears flags on components that the delete may take with
    // it.
    AbandonLoaded(mark);
    if (created) delete result;
    throw;
  }
  return result;
}

void TReader::AbandonLoaded(size_t from) {
  // Null slots belong to components freed in the meantime. The rest lose their loading flags, as
  // CallLoaded will no longer reach them.
  for (size_t i = from; i < loaded_.size(); ++i)
    if (TComponent* c = loaded_[i]) {
      c->state_ -= {csLoading, csReading};
      loadedSet_.erase(c);
    }
  loaded_.resize(from);
}

// Announces the pass to all components, then calls Loaded in the order they were read, then tells
// the remaining ones that the pass has ended.
void TReader::CallLoaded() {
  struct Done {
    TReader& reader;
    ~Done() {
      reader.loaded_.clear();
      reader.loadedSet_.clear();
    }
  } done{*this};
  for (TComponent* c : loaded_)
    if (c) c->LoadedPassBegins();
  TScopeExit passEnded([this] {
    // Each one is told, whatever another's end raises; the first failure reaches the caller.
    std::exception_ptr failure;
    for (size_t i = 0; i < loaded_.size(); ++i) {
      if (!loaded_[i]) continue;
      try {
        loaded_[i]->LoadedPassEnded();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  });
  // By index: the list stays the reader's so that ComponentFreed can strike out what a Loaded frees.
  for (size_t i = 0; i < loaded_.size(); ++i) {
    TComponent* c = loaded_[i];
    if (!c) continue;
    c->Loaded();
    // Tests the slot, not c: Loaded may have freed the component, and then ComponentFreed has
    // nulled the slot while c dangles. csLoading stays set during the call itself.
    if (loaded_[i]) c->state_.Exclude(csLoading);
  }
}

// Reads a whole tree: header, root and children, then the references between components, then
// Loaded. With a null Root the class comes from the registry and the new root has no owner, so it
// is left to the caller.
TComponent* TReader::ReadRootComponent(TComponent* Root) {
  ReadSignature();
  Byte flags;
  Integer childPos;
  ReadPrefix(flags, childPos);
  const String className = ReadStr();
  const String name = ReadStr();
  bool created = false;
  if (!Root) {
    TClass cls = GetClass(className);
    if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
      ReadError("Class " + Utf8(className) + " not found");
    Root = CreateComponent(cls, nullptr);
    created = true;
  }
  root_ = Root;
  lookupRoot_ = Root;
  owner_ = Root;
  parent_ = nullptr;
  // Clears what an earlier read with this reader may have left behind.
  loaded_.clear();
  loadedSet_.clear();
  fixups_.clear();
  collectionReads_.clear();
  depth_ = 0;
  try {
    Root->state_ += {csLoading, csReading};
    // A second instance of a form under one owner gets a name of its own: Form1_1, Form1_2, ...
    String unique = name;
    // With Form1 and Form1_1 taken, the name becomes Form1_2. A name Root itself already bears
    // counts as free.
    if (TComponent* owner = Root->Owner())
      for (int i = 1; owner->FindComponent(unique) && owner->FindComponent(unique) != Root; ++i)
        unique = name + u"_" + Utf8ToString(std::to_string(i));
    Root->SetName(unique);
    AddLoaded(Root);
    Root->ReadState(this);
    Root->state_.Exclude(csReading);
    // Waits until all components exist and comes before CallLoaded, so that Loaded finds the
    // references in place.
    ResolveFixups();
  } catch (...) {
    // The flags and the reader's pointers are cleared and RootReadEnded is called while Root still
    // exists; a root made here is deleted last, a given one stays with the caller.
    AbandonLoaded(0);
    fixups_.clear();
    Root->state_.Exclude(csFixups);
    root_ = lookupRoot_ = owner_ = nullptr;
    Root->RootReadEnded(false);
    if (created) delete Root;
    throw;
  }
  try {
    CallLoaded();
  } catch (...) {
    Root->RootReadEnded(false);
    throw;
  }
  Root->RootReadEnded(true);
  return Root;
}

void TReader::ResolveFixups() {
  std::vector<Fixup> fixups;
  // Swapped out first, so the reader's list is empty even when a fixup raises; the collection
  // ranges index that list and go with it.
  fixups.swap(fixups_);
  collectionReads_.clear();
  for (const Fixup& f : fixups) {
    // Cancelled by ReadCollection when its collection was read again.
    if (!f.Prop) continue;
    String name = f.Name;
    size_t dot = name.find(u'.');
    if (dot != String::npos) {
      if (!SameText(name.substr(0, dot), root_->Name())) continue;  // another form's: not ours
      // With a root named Form1, "Form1.Edit1" is looked up as "Edit1".
      name = name.substr(dot + 1);
    }
    TComponent* target = SameText(name, root_->Name()) ? root_ : root_->FindComponent(name);
    // A name not found is no error; the property keeps the value it has.
    if (!target) continue;
    // Checked before setting, because the name alone says nothing about the type; a component of
    // another class raises and ends the read.
    if (!target->InheritsFrom(f.Prop->PropClass)) PropValueError();
    f.Prop->SetObject(f.Instance, target);
  }
  root_->state_.Exclude(csFixups);
}

/*
 * Reads and writes settings kept as keys and values in the shared TRegistryStore. A TRegistry
 * holds one current key as a store handle plus its path, and a key name is resolved against that
 * handle or the root, depending on its leading backslash. Reads look a value up and check its
 * kind; writes build a TRegValue and pass it to PutData. TRegIniFile adds section names: InSection
 * makes the section's handle current, runs the work and puts the old handle back. Writes change
 * memory only, and Flush is what carries them to the file.
 */
#include "platform/classes/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/classes/Updating.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

TRENVIK_IMPLEMENT_CLASS(TRegistry)
TRENVIK_IMPLEMENT_CLASS(TRegIniFile)

namespace {

TRegistryStore& Store() { return TRegistryStore::Instance(); }

// An empty name counts as relative, so it stands for the open key itself, or for the root when no
// key is open.
bool IsRelative(const String& key) { return key.empty() || key[0] != u'\\'; }

String WithoutLeadingDelimiter(const String& key) { return IsRelative(key) ? key : key.substr(1); }

// The parts of base and of path joined by single backslashes, empty parts dropped.
String JoinPath(const String& base, const String& path) {
  String out;
  for (const String* part : {&base, &path}) {
    size_t p = 0;
    // With base "Software" and path "A\\B\" the parts found are Software, A and B, giving
    // "Software\A\B". The empty parts have q equal to p and are skipped; when no delimiter is
    // left, q is the size and p steps past it, which ends the loop.
    while (p <= part->size()) {
      const size_t q = std::min(part->find(u'\\', p), part->size());
      if (q > p) {
        if (!out.empty()) out.push_back(u'\\');
        out.append(*part, p, q - p);
      }
      p = q + 1;
    }
  }
  return out;
}

TRegDataType DataTypeOf(DWORD kind) {
  switch (kind) {
    case REG_SZ:
      return rdString;
    case REG_EXPAND_SZ:
      return rdExpandString;
    case REG_DWORD:
      return rdInteger;
    case REG_BINARY:
      return rdBinary;
    default:
      return rdUnknown;
  }
}

void FillStrings(TStrings* strings, const std::vector<String>& names) {
  WithUpdate(*strings, [&] {
    strings->Clear();
    for (const String& name : names) strings->Add(name);
  });
}

}  // namespace

// TRegistry

TRegistry::TRegistry() : rootKey_(HKEY_CURRENT_USER) {}

TRegistry::~TRegistry() {
  // The handle is released before the save, so it leaves the store's table even if Flush raises.
  CloseCurrent();
  try {
    Flush();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root again returns early and leaves the open key open.
  if (rootKey_ == Value) return;
  CloseCurrent();
  rootKey_ = Value;
}

HKEY TRegistry::BaseKey(bool Relative) const { return currentKey_ && Relative ? currentKey_ : rootKey_; }

void TRegistry::CloseHandle(HKEY Key) {
  if (Key) Store().CloseKey(Key);
}

void TRegistry::CloseCurrent() {
  CloseHandle(currentKey_);
  currentKey_ = nullptr;
  currentPath_.clear();
  readOnly_ = false;
}

void TRegistry::Flush() { Store().Flush(); }

void TRegistry::CloseKey() {
  // Closed first, so that the object has no open key even when Flush raises.
  CloseCurrent();
  Flush();
}

void TRegistry::ChangeKey(HKEY Value, const String& Path) {
  CloseCurrent();
  currentKey_ = Value;
  currentPath_ = Path;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
  const bool relative = IsRelative(Key);
  const String path = WithoutLeadingDelimiter(Key);
  // The new key is opened before the old one is closed, because a relative name needs the old
  // handle as its base. A failure therefore leaves the previous key current.
  HKEY key = Store().OpenKey(BaseKey(relative), path, CanCreate);
  if (!key) return false;
  // The full path is built before ChangeKey runs, since ChangeKey clears currentPath_. With
  // "Software\Trenvik" open, "Forms" gives "Software\Trenvik\Forms" and "\Forms" gives "Forms".
  ChangeKey(key, JoinPath(currentKey_ && relative ? currentPath_ : String(), path));
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& Key) {
  if (!OpenKey(Key, false)) return false;
  // Set after OpenKey, which resets the flag through CloseCurrent; set any earlier it would be
  // lost.
  readOnly_ = true;
  return true;
}

HKEY TRegistry::GetKey(const String& Key) {
  const bool relative = IsRelative(Key);
  return Store().OpenKey(BaseKey(relative), WithoutLeadingDelimiter(Key), false);
}

bool TRegistry::KeyExists(const String& Key) {
  const bool relative = IsRelative(Key);
  return Store().KeyExists(BaseKey(relative), WithoutLeadingDelimiter(Key));
}

bool TRegistry::CreateKey(const String& Key) {
  const bool relative = IsRelative(Key);
  HKEY key = Store().OpenKey(BaseKey(relative), WithoutLeadingDelimiter(Key), true);
  if (!key) throw ERegistryException(u"Failed to create key " + Key);
  // Only the key is wanted, so its handle is given back at once; otherwise its entry would stay in
  // the store's table.
  Store().CloseKey(key);
  return true;
}

bool TRegistry::DeleteKey(const String& Key) {
  const bool relative = IsRelative(Key);
  return Store().DeleteKey(BaseKey(relative), WithoutLeadingDelimiter(Key));
}

bool TRegistry::HasSubKeys() {
  std::vector<String> names;
  return currentKey_ && Store().GetKeyNames(currentKey_, names) && !names.empty();
}

void TRegistry::GetKeyNames(TStrings* Strings) {
  std::vector<String> names;
  // With no key open, names stays empty and FillStrings still clears the caller's list.
  if (currentKey_) Store().GetKeyNames(currentKey_, names);
  FillStrings(Strings, names);
}

void TRegistry::GetValueNames(TStrings* Strings) {
  std::vector<String> names;
  if (currentKey_) Store().GetValueNames(currentKey_, names);
  FillStrings(Strings, names);
}

bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
  // Reset first, so that a missing value leaves rdUnknown and size 0 rather than the caller's old
  // contents.
  Value = TRegDataInfo{};
  const TRegValue* value = currentKey_ ? Store().QueryValue(currentKey_, ValueName) : nullptr;
  if (!value) return false;
  Value.RegData = DataTypeOf(value->Kind);
  Value.DataSize = value->DataSize();
  return true;
}

bool TRegistry::ValueExists(const String& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

bool TRegistry::DeleteValue(const String& Name) {
  if (!currentKey_ || readOnly_) return false;
  return Store().DeleteValue(currentKey_, Name);
}

int TRegistry::GetDataSize(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

void TRegistry::ReadError(const String& Name) {
  throw ERegistryException(u"Invalid data type for '" + Name + u"'");
}

// The reference points into the store's own data. Use it before the next write or deletion, which
// may move or free the value.
const TRegValue& TRegistry::GetData(const String& Name) {
  const TRegValue* value = currentKey_ ? Store().QueryValue(currentKey_, Name) : nullptr;
  if (!value) throw ERegistryException(u"Failed to get data for '" + Name + u"'");
  return *value;
}

void TRegistry::PutData(const String& Name, TRegValue Value) {
  // The tests run left to right, so the store is reached only with a writable open key. It can
  // still refuse, for example when the key was deleted after it was opened.
  if (!currentKey_ || readOnly_ || !Store().SetValue(currentKey_, Name, std::move(Value)))
    throw ERegistryException(u"Failed to set data for '" + Name + u"'");
}

String TRegistry::ReadString(const String& Name) {
  // Tells a missing value (-1) from a stored empty text, whose size still counts the terminator
  // and so passes on to the kind check.
  if (GetDataSize(Name) <= 0) return String();
  const TRegValue& value = GetData(Name);
  if (value.Kind != REG_SZ && value.Kind != REG_EXPAND_SZ) ReadError(Name);
  return value.Text;
}

void TRegistry::WriteString(const String& Name, const String& Value) {
  TRegValue value;
  value.Kind = REG_SZ;
  value.Text = Value;
  PutData(Name, std::move(value));
}

void TRegistry::WriteExpandString(const String& Name, const String& Value) {
  TRegValue value;
  value.Kind = REG_EXPAND_SZ;
  value.Text = Value;
  PutData(Name, std::move(value));
}

Integer TRegistry::ReadInteger(const String& Name) {
  const TRegValue& value = GetData(Name);
  if (value.Kind != REG_DWORD) ReadError(Name);
  return static_cast<Integer>(value.Number);
}

void TRegistry::WriteInteger(const String& Name, Integer Value) {
  TRegValue value;
  value.Kind = REG_DWORD;
  // The cast keeps the bits, so -1 is held as ffffffff and ReadInteger casts it back to -1.
  value.Number = static_cast<DWORD>(Value);
  PutData(Name, std::move(value));
}

bool TRegistry::ReadBool(const String& Name) { return ReadInteger(Name) != 0; }

void TRegistry::WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

double TRegistry::ReadFloat(const String& Name) {
  const TRegValue& value = GetData(Name);
  // The size must match exactly, as the copy below takes the full width of a double from Data.
  if (value.Kind != REG_BINARY || value.Data.size() != sizeof(double)) ReadError(Name);
  double result = 0;
  std::memcpy(&result, value.Data.data(), sizeof result);
  return result;
}

void TRegistry::WriteFloat(const String& Name, double Value) { WriteBinaryData(Name, &Value, sizeof Value); }

int TRegistry::ReadBinaryData(const String& Name, void* Buffer, int BufSize) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info)) return 0;
  // A value that does not fit is refused, not cut short: 8 bytes with a BufSize of 4 raise the
  // error before anything is copied.
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > BufSize) ReadError(Name);
  const TRegValue& value = GetData(Name);
  if (!value.Data.empty()) std::memcpy(Buffer, value.Data.data(), value.Data.size());
  return info.DataSize;
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, int BufSize) {
  TRegValue value;
  value.Kind = REG_BINARY;
  // A zero or negative size stores an empty binary value without touching Buffer.
  if (BufSize > 0) {
    const Byte* bytes = static_cast<const Byte*>(Buffer);
    value.Data.assign(bytes, bytes + BufSize);
  }
  PutData(Name, std::move(value));
}

// TRegIniFile

TRegIniFile::TRegIniFile(const String& FileName) : fileName_(FileName) { OpenKey(FileName, true); }

// An empty Section runs the work on the current key itself. Otherwise only the current handle is
// swapped: CurrentPath and the read-only flag stay those of the outer key, so DeleteValue and
// PutData inside the work still obey that flag.
template <class Work>
bool TRegIniFile::InSection(const String& Section, bool Create, Work work) {
  if (Section.empty()) {
    work();
    return true;
  }
  if (Create) CreateKey(Section);
  HKEY key = GetKey(Section);
  if (!key) return false;
  const HKEY old = CurrentKey();
  SetCurrentKey(key);
  try {
    work();
  } catch (...) {
    // The old handle is restored on an exception too, or the object would go on using a handle
    // that has just been closed.
    SetCurrentKey(old);
    CloseHandle(key);
    throw;
  }
  SetCurrentKey(old);
  CloseHandle(key);
  return true;
}

String TRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  String result = Default;
  InSection(Section, false, [&] {
    // Tested first, because the inherited ReadString answers "" for a missing value and would hide
    // Default.
    if (ValueExists(Ident)) result = TRegistry::ReadString(Ident);
  });
  return result;
}

void TRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  InSection(Section, true, [&] { TRegistry::WriteString(Ident, Value); });
}

Integer TRegIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  Integer result = Default;
  InSection(Section, false, [&] {
    if (!ValueExists(Ident)) return;
    // Text such as "12" is converted. Other kinds go to the inherited ReadInteger, which raises
    // for all but REG_DWORD.
    if (GetDataType(Ident) == rdString)
      result = StrToIntDef(TRegistry::ReadString(Ident), Default);
    else
      result = TRegistry::ReadInteger(Ident);
  });
  return result;
}

void TRegIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  // Default travels as 1 or 0, so text that is no integer, such as "yes", gives Default back,
  // while "0" reads false.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegIniFile::ReadSection(const String& Section, TStrings* Strings) {
  // A missing section runs no work, so the list is cleared here to keep old names from passing as
  // its contents.
  if (!InSection(Section, false, [&] { GetValueNames(Strings); })) Strings->Clear();
}

void TRegIniFile::ReadSections(TStrings* Strings) { GetKeyNames(Strings); }

void TRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  TStringList names;
  // The names are collected first; each ReadString below then opens and closes the section again
  // by itself.
  ReadSection(Section, &names);
  WithUpdate(*Strings, [&] {
    Strings->Clear();
    for (int i = 0; i < names.Count(); ++i) {
      const String name = names.Strings(i);
      Strings->Add(name + u"=" + ReadString(Section, name, String()));
    }
  });
}

void TRegIniFile::EraseSection(const String& Section) {
  // An empty Section deletes nothing, since the store refuses a path without parts.
  if (TRegistry::DeleteKey(Section)) Flush();
}

void TRegIniFile::DeleteKey(const String& Section, const String& Ident) {
  bool deleted = false;
  InSection(Section, false, [&] { deleted = DeleteValue(Ident); });
  // Saved after InSection has put the old key back, so an error raised by Flush leaves the current
  // key as it was.
  if (deleted) Flush();
}

// The user's layout in the registry: keys below the current user's key the path names.
#include <memory>
#include <optional>
#include <variant>

#include "dx/bars/dxBarLayoutStore.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Maps each layout section to a registry key below one root and each value to a typed registry
// value. A load goes straight from the store into LoadBarLayout. A save lets SaveBarLayout fill a
// separate key, which CopyRegistryKey then copies to the real path. All of it shares one TRegistry
// with a single current key, and open_ remembers which section that key belongs to. The store must
// therefore not be used after other code has moved the current key, so the copy comes after the
// last write through it.
class TRegistryLayoutStore : public TBarLayoutStore {
 public:
  TRegistryLayoutStore(TRegistry& Registry, String Root) : registry_(Registry), root_(std::move(Root)) {}

  String Child(const String& Section, const String& Name) const override {
    return Section.empty() ? Name : Section + u"\\" + Name;
  }
  // Key names that LayoutChildNumber does not reproduce exactly are skipped: with the prefix
  // "Bar", "Bar12" gives 12 while "Bar012" gives nothing. A section without a key has no children.
  std::vector<int> ChildNumbers(const String& Section, const String& Prefix) override {
    std::vector<int> numbers;
    if (!OpenForReading(Section)) return numbers;
    auto names = std::make_unique<TStringList>();
    registry_.GetKeyNames(names.get());
    for (int i = 0; i < names->Count(); ++i)
      if (int n = LayoutChildNumber(names->Strings(i), Prefix); n >= 0) numbers.push_back(n);
    return numbers;
  }
  // Every bar key found is a bar; its values say whether it is whole.
  bool HoldsBar(const String&) override { return true; }
  void CheckBarValue(const String& Section, const String& Name, TValueType Type) override {
    bool exists = OpenForReading(Section) && registry_.ValueExists(Name);
    // A missing text reads as empty, as the registry reads it; a missing number is an error.
    if (!exists && Type == TValueType::String) return;
    if (!exists) throw ERegistryException(u"Failed to get data for '" + Name + u"'");
    // Reading alone would hide a wrong type behind the default: a Row stored as text would quietly
    // keep the current row. Throwing here makes ReadBar stop and show the bar.
    if (registry_.GetDataType(Name) != (Type == TValueType::String ? rdString : rdInteger))
      throw ERegistryException(u"Invalid data type for '" + Name + u"'");
  }
  // Opens runs first and leaves the section's key current, which the read by bare name depends on.
  String ReadString(const String& Section, const String& Name, const String& Default) override {
    return Opens(Section, Name, rdString) ? registry_.ReadString(Name) : Default;
  }
  int ReadInteger(const String& Section, const String& Name, int Default) override {
    return Opens(Section, Name, rdInteger) ? registry_.ReadInteger(Name) : Default;
  }
  bool ReadBool(const String& Section, const String& Name, bool Default) override {
    // Booleans are kept as integers, so the integer type is the one to ask for.
    return Opens(Section, Name, rdInteger) ? registry_.ReadBool(Name) : Default;
  }
  void WriteString(const String& Section, const String& Name, const String& Value) override {
    Create(Section);
    registry_.WriteString(Name, Value);
  }
  void WriteInteger(const String& Section, const String& Name, int Value) override {
    Create(Section);
    registry_.WriteInteger(Name, Value);
  }
  void WriteBool(const String& Section, const String& Name, bool Value) override {
    Create(Section);
    registry_.WriteBool(Name, Value);
  }
  int ReadFlags(const String& Section, const String& Name) override {
    // Anything but exactly one byte counts as no flags, so the link shows its item's own values.
    if (!Opens(Section, Name, rdBinary) || registry_.GetDataSize(Name) != 1) return 0;
    unsigned char flags = 0;
    registry_.ReadBinaryData(Name, &flags, 1);
    return flags;
  }
  void WriteFlags(const String& Section, const String& Name, int Value) override {
    Create(Section);
    // One byte is enough, as the layout accepts only the low four bits.
    auto flags = static_cast<unsigned char>(Value);
    registry_.WriteBinaryData(Name, &flags, 1);
  }
  bool KeepsGlyphs() const override { return true; }
  bool ReadGlyphBytes(const String& Section, const String& Name, std::string& Bytes) override {
    // The size is checked before the buffer is allocated, so a damaged value cannot claim much
    // memory. The limit works out at 154 + 256 * 256 * 4 = 262298 bytes.
    if (!Opens(Section, Name, rdBinary) || registry_.GetDataSize(Name) > kMostStoredGlyphBytes) return false;
    Bytes.assign(static_cast<size_t>(registry_.GetDataSize(Name)), '\0');
    registry_.ReadBinaryData(Name, Bytes.data(), static_cast<int>(Bytes.size()));
    return true;
  }
  void WriteGlyph(const String& Section, const String& Name, TBitmap* Glyph) override {
    TMemoryStream stream;
    Glyph->SaveToStream(&stream);
    Create(Section);
    registry_.WriteBinaryData(Name, stream.Memory(), static_cast<int>(stream.Size()));
  }

 private:
  // For example, section "Bar0\ItemLink3" becomes the root followed by "\Bar0\ItemLink3", and the
  // main section is the root itself.
  String KeyOf(const String& Section) const { return Section.empty() ? root_ : root_ + u"\\" + Section; }
  // Opens the section's key when it holds the value with that type. Values come section by
  // section: the key stays open while they do.
  bool Opens(const String& Section, const String& Name, TRegDataType Type) {
    return OpenForReading(Section) && registry_.ValueExists(Name) && registry_.GetDataType(Name) == Type;
  }
  bool OpenForReading(const String& Section) {
    if (IsOpen(Section, false)) return true;
    // Forgotten before the attempt, so that a failed open never leaves a section recorded as
    // current.
    open_.reset();
    if (!registry_.OpenKeyReadOnly(KeyOf(Section))) return false;
    open_ = TOpenSection{Section, false};
    return true;
  }
  // Makes the section's key current for writing, creating it if needed. A key open only for
  // reading is opened again.
  void Create(const String& Section) {
    if (IsOpen(Section, true)) return;
    open_.reset();
    if (!registry_.OpenKey(KeyOf(Section), true))
      throw ERegistryException(u"Failed to create key " + KeyOf(Section));
    open_ = TOpenSection{Section, true};
  }
  bool IsOpen(const String& Section, bool ForWriting) const {
    // A key opened for writing also serves reads, but not the reverse.
    return open_ && open_->name == Section && (open_->writable || !ForWriting);
  }

  struct TOpenSection {
    String name;
    bool writable;
  };
  // Borrowed: the registry object must outlive the store.
  TRegistry& registry_;
  String root_;
  std::optional<TOpenSection> open_;
};

// A leading "\" and no trailing one; empty when nothing is left.
String NormalizedRegistryPath(String Path) {
  // "Software\App\" becomes "\Software\App", while "\" and "\\" both come out empty, which callers
  // take as nothing to do.
  if (!Path.empty() && Path.back() == u'\\') Path.pop_back();
  if (Path.empty() || Path == u"\\") return String();
  return Path.front() == u'\\' ? Path : u"\\" + Path;
}

// Every value of a key is read with the key open once, then written with the copy open once.
void CopyRegistryKey(TRegistry& Registry, const String& From, const String& To) {
  // A source key that cannot be opened copies nothing and raises no error.
  if (!Registry.OpenKeyReadOnly(From)) return;
  auto names = std::make_unique<TStringList>();
  Registry.GetValueNames(names.get());
  struct TCopiedValue {
    String name;
    // The alternative held records the registry type: int for integers, std::string for raw bytes,
    // String for text.
    std::variant<int, std::string, String> value;
  };
  std::vector<TCopiedValue> values;
  values.reserve(static_cast<size_t>(names->Count()));
  for (int i = 0; i < names->Count(); ++i) {
    const String& name = names->Strings(i);
    switch (Registry.GetDataType(name)) {
      case rdInteger:
        values.push_back({name, Registry.ReadInteger(name)});
        break;
      case rdBinary: {
        std::string bytes(static_cast<size_t>(Registry.GetDataSize(name)), '\0');
        Registry.ReadBinaryData(name, bytes.data(), static_cast<int>(bytes.size()));
        values.push_back({name, std::move(bytes)});
        break;
      }
      default:
        values.push_back({name, Registry.ReadString(name)});
        break;
    }
  }
  // Subkey names are gathered while the source is still current, because opening the destination
  // moves the registry away from it.
  Registry.GetKeyNames(names.get());
  std::vector<String> keys;
  for (int i = 0; i < names->Count(); ++i) keys.push_back(names->Strings(i));
  if (!Registry.OpenKey(To, true)) throw ERegistryException(u"Failed to create key " + To);
  for (const TCopiedValue& copied : values) {
    if (const int* number = std::get_if<int>(&copied.value))
      Registry.WriteInteger(copied.name, *number);
    else if (const std::string* bytes = std::get_if<std::string>(&copied.value))
      Registry.WriteBinaryData(copied.name, bytes->data(), static_cast<int>(bytes->size()));
    else
      Registry.WriteString(copied.name, std::get<String>(copied.value));
  }
  // Recursion comes last, since each call changes the current key. Full paths make it independent
  // of where the previous call ended.
  for (const String& key : keys) CopyRegistryKey(Registry, From + u"\\" + key, To + u"\\" + key);
}

}  // namespace

void TdxBarManager::SaveToRegistry(const String& Path) {
  String root = NormalizedRegistryPath(Path);
  if (root.empty()) return;
  TRegistry registry;
  // Opening with creation finds out early whether the path can be used. If not, the save ends
  // quietly before anything is built.
  if (!registry.OpenKey(root, true)) return;
  // Built aside and put in place whole: a failure on the way leaves the old layout as it was. The
  // store's file is written once, when the layout is in place and the aside key gone.
  String building = root + u" (saving)";
  // Clears what an interrupted save may have left, as SaveBarLayout expects an empty store. The
  // key is a sibling of the root, not a child, so deleting the root does not take it along.
  registry.DeleteKey(building);
  {
    // Runs on an exception too, so a failed save does not leave the half-built key behind.
    TScopeExit dropBuilding([&registry, &building] { registry.DeleteKey(building); });
    TRegistryLayoutStore store(registry, building);
    SaveBarLayout(this, store);
    registry.DeleteKey(root);
    CopyRegistryKey(registry, building, root);
  }
  registry.CloseKey();
}

void TdxBarManager::LoadFromRegistry(const String& Path) {
  String root = NormalizedRegistryPath(Path);
  if (root.empty()) return;
  TRegistry registry;
  // With no key at the path, the load ends before the manager is locked or any of its values set.
  if (!registry.OpenKeyReadOnly(root)) return;
  TRegistryLayoutStore store(registry, root);
  LoadBarLayout(this, store);
}

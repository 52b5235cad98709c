// The bar manager's layout, the same in every store.
#include "dx/bars/dxBarLayoutStore.h"

#include <algorithm>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarStoredGlyphs.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ScopeExit.h"

namespace {

constexpr UInt64 kUserDefineBits = 0x0F;
constexpr size_t kMostStoredBars = 1000;
// The links of all the bars and menus of a layout together: menus and bars hold tens of commands each.
constexpr size_t kMostStoredLinks = 10000;
// The farthest a window's position or size may go, as the window system's messages carry them.
constexpr int kCoordinateLimit = 32767;

bool UsageStored(TdxBarManager* Manager, TdxBarItemLinks* Links) {
  return Manager->Style() != bmsStandard && Links->UseRecentItems();
}

// An enumeration value read as an integer; out of range is missing.
template <class E>
E ReadEnum(TBarLayoutStore& Store, const String& Section, const String& Name, E Current, int Last) {
  int value = Store.ReadInteger(Section, Name, static_cast<int>(Current));
  return value >= 0 && value <= Last ? static_cast<E>(value) : Current;
}

void WriteItemLinks(TBarLayoutStore& Store, const String& Section, TdxBarItemLinks* Links, bool BarLinks) {
  TdxBarManager* manager = Links->BarManager();
  Store.WriteInteger(Section, u"ItemLinkCount", Links->Count());
  bool usage = UsageStored(manager, Links);
  for (int j = 0; j < Links->Count(); ++j) {
    TdxBarItemLink* link = Links->Items(j);
    if (!link->Item() || link->Item()->Name().empty()) continue;
    String section = Store.Child(Section, u"ItemLink" + IntToStr(j));
    TdxBarUserDefines defines = link->UserDefine();
    Store.WriteString(section, u"ItemName", link->Item()->Name());
    Store.WriteBool(section, u"BeginGroup", link->BeginGroup());
    Store.WriteFlags(section, u"UserDefine", static_cast<int>(defines.Bits()));
    if (defines.Contains(udCaption)) Store.WriteString(section, u"UserCaption", link->UserCaption());
    if (defines.Contains(udGlyph)) Store.WriteGlyph(section, u"UserGlyph", link->UserGlyph());
    if (defines.Contains(udPaintStyle))
      Store.WriteInteger(section, u"UserPaintStyle", static_cast<int>(link->UserPaintStyle()));
    if (defines.Contains(udWidth)) Store.WriteInteger(section, u"UserWidth", link->UserWidth());
    if (BarLinks) Store.WriteBool(section, u"Visible", link->Visible());
    if (usage) {
      Store.WriteInteger(section, u"UseCount", link->UseCount());
      Store.WriteInteger(section, u"RecentIndex", link->RecentIndex());
    }
  }
}

// The link's own glyph when the store holds a picture a button can show and the layout's glyphs have
// room for it; a larger one is refused as a damaged one is, before the link sizes itself to it.
bool ReadStoredGlyph(TBarLayoutStore& Store, const String& Section, TdxBarItemLink* Link,
                     TStoredGlyphs& Glyphs) {
  std::string bytes;
  if (!Store.ReadGlyphBytes(Section, u"UserGlyph", bytes)) return false;
  TBitmap* glyph = Glyphs.ForLink(bytes);
  if (!glyph) return false;
  Link->SetUserGlyph(glyph);
  return true;
}

// What a layout being read has left: links, and room for glyphs.
struct TBarLayoutReading {
  size_t linksLeft = kMostStoredLinks;
  TStoredGlyphs glyphs;
};

void ReadItemLink(TBarLayoutStore& Store, const String& Section, TdxBarItemLink* Link, bool BarLink,
                  bool Usage, TStoredGlyphs& Glyphs) {
  Link->SetBeginGroup(Store.ReadBool(Section, u"BeginGroup", false));
  UInt64 bits = static_cast<UInt64>(Store.ReadFlags(Section, u"UserDefine"));
  if (bits & ~kUserDefineBits) bits = 0;
  TdxBarUserDefines defines = TdxBarUserDefines::FromBits(bits);
  if (defines.Contains(udCaption)) Link->SetUserCaption(Store.ReadString(Section, u"UserCaption", u""));
  // A store that keeps glyphs but holds no readable one for the link (a damaged value) leaves the
  // link showing its item's. A store that keeps none (an INI file) keeps the flag: the link's own
  // glyph is empty, as the user's choice of a glyph of its own stays.
  if (defines.Contains(udGlyph) && Store.KeepsGlyphs() && !ReadStoredGlyph(Store, Section, Link, Glyphs))
    defines.Exclude(udGlyph);
  if (defines.Contains(udPaintStyle))
    Link->SetUserPaintStyle(ReadEnum(Store, Section, u"UserPaintStyle", psStandard, psCaptionGlyph));
  if (defines.Contains(udWidth)) Link->SetUserWidth(Store.ReadInteger(Section, u"UserWidth", 100));
  Link->SetUserDefine(defines);
  if (BarLink) Link->SetLoadedVisible(Store.ReadBool(Section, u"Visible", true));
  if (Usage) {
    Link->SetLoadedUseCount(Store.ReadInteger(Section, u"UseCount", 0));
    Link->SetLoadedRecentIndex(Store.ReadInteger(Section, u"RecentIndex", -1));
  }
}

// Reading.linksLeft: how many more links the layout may make; a file claiming more than anyone works
// with is damaged or hostile, and the links past them are not read.
void ReadItemLinks(TBarLayoutStore& Store, const String& Section, TdxBarItemLinks* Links, bool BarLinks,
                   TBarLayoutReading& Reading) {
  size_t& linksLeft = Reading.linksLeft;
  // Past the bound the form's own links stay.
  if (linksLeft == 0) return;
  TdxBarManager* manager = Links->BarManager();
  TScopeExit settle([Links] { Links->SettleLoadedUsage(true); });
  // The derived lists are built once, after the last link, not again for each.
  Links->BeginListsUpdate();
  TScopeExit endUpdate([Links] { Links->EndListsUpdate(true); });
  Links->FreeAll();
  bool usage = UsageStored(manager, Links);
  // The link sections that are there, not the stored count: links without a named item leave gaps,
  // and a damaged count could claim any number.
  std::vector<int> stored = Store.ChildNumbers(Section, u"ItemLink");
  std::sort(stored.begin(), stored.end());
  for (int j : stored) {
    if (linksLeft == 0) break;
    String section = Store.Child(Section, u"ItemLink" + IntToStr(j));
    String name = Store.ReadString(section, u"ItemName", u"");
    if (name.empty()) continue;
    TdxBarItem* item = manager->ItemByName(name);
    // A renamed or removed item: its links are dropped.
    if (!item) continue;
    TdxBarItemLink* link = Links->Add();
    --linksLeft;
    try {
      link->SetItem(item);
      ReadItemLink(Store, section, link, BarLinks, usage, Reading.glyphs);
    } catch (const Exception&) {
      // A link keeps what was read before the failure.
    }
  }
}

template <class Visit>
void ForEachNamedSubItem(TdxBarManager* Manager, Visit visit) {
  for (int i = 0; i < Manager->ItemCount(); ++i) {
    auto* sub = dynamic_cast<TCustomdxBarSubItem*>(Manager->Items(i));
    if (sub && !sub->Name().empty()) visit(sub);
  }
}

// A placed dock control by its name after the names of its owners up the chain ("Form.Dock").
String DockControlPath(const TdxBarDockControl* Dock) {
  String path = Dock->Name();
  for (const TComponent* owner = Dock->Owner(); owner && !owner->Name().empty(); owner = owner->Owner())
    path = owner->Name() + u"." + path;
  return path;
}

// One of the manager's placed dock controls; none for an empty or unknown path. A path without a
// "." names a component of the owner form (a layout written while the form had no name).
TdxBarDockControl* DockControlByPath(TdxBarManager* Manager, const String& Path) {
  if (Path.empty()) return nullptr;
  if (Path.find(u'.') == String::npos) {
    TCustomForm* form = Manager->ParentForm();
    return form ? dynamic_cast<TdxBarDockControl*>(form->FindComponent(Path)) : nullptr;
  }
  for (TdxBarDockControl* dock : Manager->DockControls())
    if (SameText(DockControlPath(dock), Path)) return dock;
  return nullptr;
}

void WriteBar(TBarLayoutStore& Store, const String& Section, TdxBar* Bar) {
  Store.WriteString(Section, u"Caption", Bar->Caption());
  if (TdxBarDockControl* dock = Bar->DockedDockControl())
    Store.WriteString(Section, u"DockedDockControl", DockControlPath(dock));
  Store.WriteInteger(Section, u"DockedDockingStyle", static_cast<int>(Bar->DockedDockingStyle()));
  Store.WriteInteger(Section, u"DockedLeft", Bar->DockedLeft());
  Store.WriteInteger(Section, u"DockedTop", Bar->DockedTop());
  Store.WriteBool(Section, u"OneOnRow", Bar->OneOnRow());
  Store.WriteInteger(Section, u"Row", Bar->Row());
  Store.WriteInteger(Section, u"FloatLeft", Bar->FloatLeft());
  Store.WriteInteger(Section, u"FloatTop", Bar->FloatTop());
  Store.WriteInteger(Section, u"FloatClientWidth", Bar->FloatClientWidth());
  Store.WriteInteger(Section, u"FloatClientHeight", Bar->FloatClientHeight());
  if (TdxBarDockControl* dock = Bar->DockControl())
    Store.WriteString(Section, u"DockControl", DockControlPath(dock));
  Store.WriteInteger(Section, u"DockingStyle", static_cast<int>(Bar->DockingStyle()));
  Store.WriteBool(Section, u"Visible", Bar->Visible());
  WriteItemLinks(Store, Section, Bar->ItemLinks(), true);
}

// A bar's values, each checked first: a damaged one stops the reading of the bar.
class TBarValueReader {
 public:
  TBarValueReader(TBarLayoutStore& Store, const String& Section) : store_(Store), section_(Section) {}
  String Text(const String& Name, const String& Current) {
    store_.CheckBarValue(section_, Name, TBarLayoutStore::TValueType::String);
    return store_.ReadString(section_, Name, Current);
  }
  int Integer(const String& Name, int Current) {
    store_.CheckBarValue(section_, Name, TBarLayoutStore::TValueType::Integer);
    return store_.ReadInteger(section_, Name, Current);
  }
  bool Bool(const String& Name, bool Current) {
    store_.CheckBarValue(section_, Name, TBarLayoutStore::TValueType::Integer);
    return store_.ReadBool(section_, Name, Current);
  }
  int Coordinate(const String& Name, int Current) {
    return std::clamp(Integer(Name, Current), -kCoordinateLimit, kCoordinateLimit);
  }
  template <class E>
  E Enum(const String& Name, E Current, int Last) {
    store_.CheckBarValue(section_, Name, TBarLayoutStore::TValueType::Integer);
    return ReadEnum(store_, section_, Name, Current, Last);
  }

 private:
  TBarLayoutStore& store_;
  const String& section_;
};

void ReadBar(TBarLayoutStore& Store, const String& Section, TdxBar* Bar, TBarLayoutReading& Reading) {
  ReadItemLinks(Store, Section, Bar->ItemLinks(), true, Reading);
  TBarValueReader read(Store, Section);
  try {
    TdxBarManager* manager = Bar->BarManager();
    Bar->SetCaption(read.Text(u"Caption", Bar->Caption()));
    Bar->SetDockedDockControl(DockControlByPath(manager, read.Text(u"DockedDockControl", u"")));
    Bar->SetDockedDockingStyle(read.Enum(u"DockedDockingStyle", Bar->DockedDockingStyle(), dsBottom));
    Bar->SetDockedLeft(read.Coordinate(u"DockedLeft", Bar->DockedLeft()));
    Bar->SetDockedTop(read.Coordinate(u"DockedTop", Bar->DockedTop()));
    Bar->SetOneOnRow(read.Bool(u"OneOnRow", Bar->OneOnRow()));
    Bar->SetRow(read.Integer(u"Row", Bar->Row()));
    Bar->SetFloatLeft(read.Coordinate(u"FloatLeft", Bar->FloatLeft()));
    Bar->SetFloatTop(read.Coordinate(u"FloatTop", Bar->FloatTop()));
    Bar->SetFloatClientWidth(read.Coordinate(u"FloatClientWidth", Bar->FloatClientWidth()));
    Bar->SetFloatClientHeight(read.Coordinate(u"FloatClientHeight", Bar->FloatClientHeight()));
    Bar->SetDockControl(DockControlByPath(manager, read.Text(u"DockControl", u"")));
    Bar->SetDockingStyle(read.Enum(u"DockingStyle", Bar->DockingStyle(), dsBottom));
    bool visible = read.Bool(u"Visible", false);
    TdxBars* bars = Bar->Bars();
    bars->SetLoading(true);
    TScopeExit loaded([bars] { bars->SetLoading(false); });
    Bar->SetVisible(visible);
  } catch (const Exception&) {
    // A bar read in part is shown, so that it can be found and put right.
    Bar->SetVisible(true);
  }
}

}  // namespace

int LayoutChildNumber(const String& Name, const String& Prefix) {
  if (Name.size() <= Prefix.size() || !Name.starts_with(Prefix)) return -1;
  Integer n = 0;
  const String digits = Name.substr(Prefix.size());
  return TryStrToInt(digits, n) && n >= 0 && IntToStr(n) == digits ? n : -1;
}

void SaveBarLayout(TdxBarManager* Manager, TBarLayoutStore& Store) {
  const String main;
  if (Manager->Style() != bmsStandard) {
    Store.WriteBool(main, u"MenusShowRecentItemsFirst", Manager->MenusShowRecentItemsFirst());
    Store.WriteBool(main, u"ShowFullMenusAfterDelay", Manager->ShowFullMenusAfterDelay());
  }
  Store.WriteBool(main, u"LargeIcons", Manager->LargeIcons());
  Store.WriteInteger(main, u"MenuAnimations", static_cast<int>(Manager->MenuAnimations()));
  Store.WriteBool(main, u"ShowHint", Manager->ShowHint());
  Store.WriteBool(main, u"ShowShortCutInHint", Manager->ShowShortCutInHint());
  TdxBars* bars = Manager->Bars();
  Store.WriteInteger(main, u"BarCount", bars->Count());
  for (int n = 0; n < bars->Count(); ++n) WriteBar(Store, u"Bar" + IntToStr(n), bars->Items(n));
  ForEachNamedSubItem(Manager, [&](TCustomdxBarSubItem* sub) {
    WriteItemLinks(Store, u"SubItem_" + sub->Name(), sub->ItemLinks(), false);
  });
}

void LoadBarLayout(TdxBarManager* Manager, TBarLayoutStore& Store) {
  // The bars are shown again while locked; unlocking lays their docks out.
  const bool locked = Manager->LockUpdate();
  Manager->SetLockUpdate(true);
  TScopeExit unlock([Manager, locked] { Manager->SetLockUpdate(locked); });
  const String main;
  if (Manager->Style() != bmsStandard) {
    Manager->SetMenusShowRecentItemsFirst(
        Store.ReadBool(main, u"MenusShowRecentItemsFirst", Manager->MenusShowRecentItemsFirst()));
    Manager->SetShowFullMenusAfterDelay(
        Store.ReadBool(main, u"ShowFullMenusAfterDelay", Manager->ShowFullMenusAfterDelay()));
  }
  Manager->SetLargeIcons(Store.ReadBool(main, u"LargeIcons", Manager->LargeIcons()));
  Manager->SetMenuAnimations(ReadEnum(Store, main, u"MenuAnimations", Manager->MenuAnimations(), maSlide));
  Manager->SetShowHint(Store.ReadBool(main, u"ShowHint", Manager->ShowHint()));
  Manager->SetShowShortCutInHint(Store.ReadBool(main, u"ShowShortCutInHint", Manager->ShowShortCutInHint()));
  TdxBars* bars = Manager->Bars();
  TBarLayoutReading reading;
  int barCount = Store.ReadInteger(main, u"BarCount", -1);
  if (barCount >= 0) {
    // The bar sections that are there, not every number up to the count: a damaged count could
    // claim any number, and a section may be missing. A bar the form does not have is added after
    // the ones it has; a bar the layout says nothing of (added to the form since the layout was
    // saved) stays hidden, as the user never had it.
    std::vector<int> stored;
    for (int n : Store.ChildNumbers(main, u"Bar"))
      if (n < barCount && Store.HoldsBar(Store.Child(main, u"Bar" + IntToStr(n)))) stored.push_back(n);
    std::sort(stored.begin(), stored.end());
    // Each bar is a window: a file claiming more than anyone works with is damaged or hostile, and
    // only its first bars are read.
    if (stored.size() > kMostStoredBars) stored.resize(kMostStoredBars);
    for (int n = 0; n < bars->Count(); ++n) bars->Items(n)->SetVisible(false);
    for (int n : stored)
      ReadBar(Store, Store.Child(main, u"Bar" + IntToStr(n)),
              n < bars->Count() ? bars->Items(n) : bars->Add(), reading);
  }
  ForEachNamedSubItem(Manager, [&](TCustomdxBarSubItem* sub) {
    String section = u"SubItem_" + sub->Name();
    if (Store.ReadInteger(section, u"ItemLinkCount", -1) >= 0)
      ReadItemLinks(Store, section, sub->ItemLinks(), false, reading);
  });
}

/*
 * Supplies the test values, the showers that put them into controls and the environment settings
 * for checks that change the environment around a control. Showers are registered per class in one
 * table, and a lookup by class finds the showing whose function then receives the control, a kind
 * and a TShownValues to draw on. The settings come as named closures: building a list applies
 * nothing, and running a closure changes state shared well beyond one control. A
 * TSweptSettingsScope therefore has to be constructed before the first Apply, because it records
 * the locale formats and font metrics at that moment.
 */
#include "conformance/EnvironmentSweep.h"

#include <array>
#include <utility>

#include "conformance/NearestBase.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/gdi/SysColors.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/SysColors.h"
#include "platform/win/WindowTree.h"

namespace {

struct TShownKindInfo {
  const char16_t* Name;
  const char16_t* Field;
  TFieldType Type;
};

// In the order of TShownKind.
constexpr TShownKindInfo kShownKindInfo[] = {
    {u"date", u"D", ftDate}, {u"time", u"T", ftTime}, {u"float", u"F", ftFloat}, {u"currency", u"C", ftCurrency}};

// The enumerator is the row index: Float is 2 and picks the row named "float" with field F. A kind
// added without a row at the same position would read the wrong row or run past the table.
const TShownKindInfo& InfoOf(TShownKind kind) { return kShownKindInfo[static_cast<int>(kind)]; }

}  // namespace

const char16_t* ShownKindName(TShownKind kind) { return InfoOf(kind).Name; }

// ---- the values ----

namespace {

// An open dataset with an integer ID, the fields of `extra` and a field of each kind, its rows the
// leading values given, then the value of each kind.
TMemoryDataSet* MakeValueTable(TComponent* owner, const std::vector<const char16_t*>& extra,
                               const std::vector<std::vector<Variant>>& leads) {
  auto* data = new TMemoryDataSet(owner);
  data->AddFieldDef(u"ID", ftInteger);
  for (const char16_t* name : extra) data->AddFieldDef(name, ftInteger);
  for (TShownKind kind : kShownKinds) data->AddFieldDef(TShownValues::FieldName(kind), InfoOf(kind).Type);
  // Each row is copied so that values can be appended to it. A lead must hold one value for ID and
  // one for each name in extra, in that order, because the kinds follow by position: the lead {2,
  // 1} with PARENT becomes ID 2, PARENT 1, then D, T, F and C.
  for (std::vector<Variant> row : leads) {
    for (TShownKind kind : kShownKinds) row.push_back(TShownValues::Value(kind));
    data->AddRow(row);
  }
  data->Open();
  return data;
}

TDataSource* MakeSource(TComponent* owner, TDataSet* data) {
  auto* source = new TDataSource(owner);
  source->SetDataSet(data);
  return source;
}

}  // namespace

TShownValues::TShownValues(TComponent* owner) {
  data_ = MakeValueTable(owner, {}, {{Variant(1)}});
  source_ = MakeSource(owner, data_);
  // The tree's dataset is kept only through its source. The root has a null parent and the second
  // record names ID 1.
  treeSource_ = MakeSource(owner, MakeValueTable(owner, {kTreeParentField},
                                                 {{Variant(1), Null()}, {Variant(2), Variant(1)}}));
}

const char16_t* TShownValues::FieldName(TShownKind kind) { return InfoOf(kind).Field; }

// Values whose every part shows in every locale: a day above twelve, an afternoon hour, grouped
// thousands with decimals.
Variant TShownValues::Value(TShownKind kind) {
  switch (kind) {
    case TShownKind::Date:
      return VarFromDateTime(EncodeDate(2026, 12, 9));
    case TShownKind::Time:
      return VarFromDateTime(EncodeTime(14, 30, 15, 0));
    case TShownKind::Float:
      return Variant(12345.678);
    case TShownKind::Currency:
      return Variant(Currency(98765.43));
  }
  // Reached only by a number that is no enumerator; the result is an empty variant.
  return Variant();
}

// ---- the showers ----

namespace {

struct TShowerEntry {
  TClass Base;
  TValueShowing Showing;
};

// A local static exists from the first call on, so registration does not depend on the order in
// which translation units are initialised.
std::vector<TShowerEntry>& ShowerTable() {
  static std::vector<TShowerEntry> table;
  return table;
}

}  // namespace

void RegisterValueShower(TClass base, TValueShower shower, TValueReader reader) {
  PutBaseEntry(ShowerTable(), TShowerEntry{base, TValueShowing{std::move(shower), std::move(reader), false, {}}});
}

void RegisterContentShower(TClass base, TValueShower shower) {
  PutBaseEntry(ShowerTable(), TShowerEntry{base, TValueShowing{std::move(shower), {}, true, {}}});
}

// Looks for the class itself, not an ancestor, so its shower has to be registered first; with no
// entry for it, nothing is added.
void RegisterKeptTextsShower(TClass base, const String& state, TValueShower kept) {
  for (TShowerEntry& entry : ShowerTable())
    if (entry.Base == base) entry.Showing.Kept.push_back({state, std::move(kept)});
}

// The pointer leads into the table's vector, so a later registration that grows the table can
// invalidate it.
const TValueShowing* FindValueShowing(TClass cls) {
  const TShowerEntry* entry = FindNearestBaseEntry(ShowerTable(), cls);
  return entry ? &entry->Showing : nullptr;
}

bool ShowAnyValue(TControl* control, TShownValues& values) {
  const TValueShowing* showing = FindValueShowing(control->ClassType());
  if (!showing) return false;
  // Kinds are tried in the order date, time, float, currency. A class that refuses the first two
  // and takes floats ends up showing 12345.678, and currency is not tried.
  for (TShownKind kind : kShownKinds)
    if (showing->Show(control, kind, values)) return true;
  return false;
}

bool TakesValue(const std::function<void()>& set) {
  try {
    set();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void RegisterValueShowers() {
  // The initialiser of a local static runs once, so repeated calls register nothing twice. If a
  // registration throws, the static stays uninitialised and the next call starts over.
  static const bool registered = [] {
    RegisterPlatformValueShowers();
    RegisterCxValueShowers();
    RegisterDxValueShowers();
    return true;
  }();
  (void)registered;
}

// ---- texts ----

namespace {

BOOL CollectWindowText(HWND window, LPARAM texts) {
  reinterpret_cast<std::vector<String>*>(texts)->push_back(GetWindowTextString(window));
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}

}  // namespace

void AddInnerWindowTexts(HWND window, std::vector<String>& texts) {
  // EnumChildWindows also descends into children of children, so nested editors are included.
  // Texts are appended after what the vector already holds.
  EnumChildWindows(window, &CollectWindowText, reinterpret_cast<LPARAM>(&texts));
}

std::vector<String> ShownTexts(TControl* control) {
  std::vector<String> texts = {control->Text()};
  // The handle is asked for only when one is allocated, so a control without a window yet gives
  // just its own text.
  if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->HandleAllocated())
    AddInnerWindowTexts(windowed->Handle(), texts);
  return texts;
}

// ---- the settings ----

namespace {

// The colours the library's controls paint with, and the scheme the sweep switches to: each far from
// its classic value and from the others, so that a control still painting with an old one shows.
struct TSweptColour {
  int Index;
  COLORREF Changed;
};
// The size has to match the rows: with one row fewer, the last element would be zeroed and
// ApplyColours would also set colour index 0, to black when changed.
constexpr std::array<TSweptColour, 12> kSweptColours = {{
    {COLOR_WINDOW, RGB(250, 240, 200)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 140)},
    {COLOR_BTNFACE, RGB(200, 220, 200)},
    {COLOR_BTNTEXT, RGB(120, 0, 0)},
    {COLOR_BTNSHADOW, RGB(90, 110, 90)},
    {COLOR_BTNHIGHLIGHT, RGB(240, 255, 240)},
    {COLOR_3DDKSHADOW, RGB(30, 50, 30)},
    {COLOR_3DLIGHT, RGB(220, 235, 220)},
    {COLOR_HIGHLIGHT, RGB(150, 0, 150)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 160)},
    {COLOR_GRAYTEXT, RGB(150, 120, 90)},
    {COLOR_INFOBK, RGB(200, 255, 255)},
}};

void ApplyColours(bool changed) {
  std::array<int, kSweptColours.size()> indexes{};
  std::array<COLORREF, kSweptColours.size()> colours{};
  for (size_t i = 0; i < kSweptColours.size(); ++i) {
    indexes[i] = kSweptColours[i].Index;
    colours[i] = changed ? kSweptColours[i].Changed : ClassicSysColor(kSweptColours[i].Index);
  }
  // One call passes all the pairs, so windows hear of a single colour change with the whole scheme
  // in force, not of twelve partial ones.
  SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data());
}

NONCLIENTMETRICS CurrentMetrics() {
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics;
}

void ApplyMetrics(const NONCLIENTMETRICS& metrics) {
  // The call takes a non-const pointer, hence the copy.
  NONCLIENTMETRICS sent = metrics;
  // SPIF_SENDCHANGE broadcasts the change to top-level windows. Without SPIF_UPDATEINIFILE the
  // fonts are not written to the user profile.
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof sent, &sent, SPIF_SENDCHANGE);
}

// Larger and bold, so that a text still measured or drawn in an old font shows.
NONCLIENTMETRICS ChangedFonts(NONCLIENTMETRICS metrics) {
  for (LOGFONT* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont, &metrics.lfStatusFont,
                        &metrics.lfMessageFont}) {
    // A negative height asks for the character height without internal leading: 15 pixels, about
    // 11 points at 96 dpi.
    font->lfHeight = -15;
    font->lfWeight = FW_BOLD;
  }
  return metrics;
}

}  // namespace

std::vector<TSweptSetting> SweptLocaleSettings() {
  std::vector<TSweptSetting> settings;
  for (const char* locale : kSweptLocales) settings.push_back({locale, [locale] { SetLocale(locale); }});
  return settings;
}

std::vector<TSweptSetting> SweptColourSettings() {
  return {{"classic colours", [] { ApplyColours(false); }}, {"changed colours", [] { ApplyColours(true); }}};
}

std::vector<TSweptSetting> SweptDesktopFontSettings() {
  // Read when the list is built, so build it before any changed font is applied, or the starting
  // entry would hold the changed fonts. Each closure keeps its own copy of the metrics.
  const NONCLIENTMETRICS start = CurrentMetrics();
  return {{"starting desktop font", [start] { ApplyMetrics(start); }},
          {"changed desktop font", [changed = ChangedFonts(start)] { ApplyMetrics(changed); }}};
}

// The member initialisers take the snapshot as the object is made. The type is complete only in
// this file, which is why the scope's destructor is defined here too: unique_ptr needs the full
// type to delete it.
struct TSweptSettingsScope::TSaved {
  TFormatSettings Format = FormatSettings();
  NONCLIENTMETRICS Metrics = CurrentMetrics();
};

TSweptSettingsScope::TSweptSettingsScope() : saved_(std::make_unique<TSaved>()) {}

TSweptSettingsScope::~TSweptSettingsScope() {
  SetFormatSettings(saved_->Format);
  ApplyColours(false);
  ApplyMetrics(saved_->Metrics);
}

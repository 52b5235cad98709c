#include <algorithm>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"
#include "platform/win/Windows.h"

namespace {

bool MatchesClass(const char* name, TClass cls) {
  if (std::string_view(name) == "*") return true;
  for (TClass c = cls; c; c = c->ClassParent())
    if (StringToUtf8(c->ClassName()) == name) return true;
  return false;
}

// "*" any name, "Font.*" (or "ItemLinks*") any name it begins, else the name itself.
bool MatchesName(const char* pattern, const String& name) {
  const std::string_view text(pattern);
  if (text.ends_with("*")) return name.starts_with(Utf8ToString(text.substr(0, text.size() - 1)));
  return Utf8ToString(pattern) == name;
}

}  // namespace

const std::vector<TExcludedSweepClass>& ExcludedSweepClasses() {
  static const std::vector<TExcludedSweepClass> excluded = {
      {"TTabSheet", "lives in a page control, which decides which sheet shows"},
  };
  return excluded;
}

namespace {

// A descendant that only gives an inherited property another default publishes nothing new.
bool PublishesMoreThan(TClass descendant, TClass cls) {
  const auto& own = GetPropList(cls).Properties();
  for (const auto& prop : GetPropList(descendant).Properties())
    if (std::none_of(own.begin(), own.end(), [&](const auto& p) { return p->Name == prop->Name; })) return true;
  return false;
}

bool IsAbstractBase(TClass cls, const std::vector<TClass>& registered) {
  if (cls->Publisher()) return false;
  return std::any_of(registered.begin(), registered.end(), [&](TClass other) {
    return other != cls && other->InheritsFrom(cls) && other->CanCreate() && other->Publisher() &&
           PublishesMoreThan(other, cls);
  });
}

bool StandsAloneOnForm(TSweepForm& form, TClass cls) {
  TControl* control = nullptr;
  try {
    control = form.Make(cls);
  } catch (const EInvalidCast&) {
    return false;  // made by its own kind of owner, never by a form
  }
  form.Settle();
  if (!control->Visible()) return false;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  return !windowed || !windowed->HandleAllocated() || !(GetWindowLong(windowed->Handle(), GWL_STYLE) & WS_POPUP);
}

}  // namespace

std::vector<TClass> SweptClasses(TSweepForm& form) {
  const std::vector<TClass> registered = RegisteredClasses();
  const auto& excluded = ExcludedSweepClasses();
  std::vector<TClass> swept;
  for (TClass cls : registered) {
    if (!cls->InheritsFrom(TControl::StaticClass()) || cls->InheritsFrom(TCustomForm::StaticClass()))
      continue;
    if (!cls->CanCreate() || IsAbstractBase(cls, registered)) continue;
    if (std::any_of(excluded.begin(), excluded.end(),
                    [&](const TExcludedSweepClass& e) { return MatchesClass(e.ClassName, cls); }))
      continue;
    if (StandsAloneOnForm(form, cls)) swept.push_back(cls);
  }
  return swept;
}

std::vector<TClass> SweptClassShare(const std::vector<TClass>& classes, int share) {
  std::vector<TClass> taken;
  for (size_t i = static_cast<size_t>(share); i < classes.size(); i += kSweepShares) taken.push_back(classes[i]);
  return taken;
}

const std::vector<TAllowedDifference>& AllowedDifferences() {
  static const std::vector<TAllowedDifference> allowed = {
      {TSweepCheck::Order, "TcxContainer", "Style.Shadow", "(pixels)",
       "a shadow switched on a shown container grows the control by its 3 pixels, so the frame keeps "
       "its size; set before the window exists it is drawn inside the control's bounds"},
      {TSweepCheck::Order, "TdxInplaceEdit", "AutoSize", "(pixels)",
       "auto-size turned off keeps the height the editor has: a shown one already follows its font, one "
       "never shown keeps the height it was made with (its size follows the font only once its window "
       "exists); a form that turns it off stores the height as well"},
      {TSweepCheck::Stream, "TCustomLabel", "Width", "Width",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomLabel", "Height", "Height",
       "an auto-sized label takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Width", "Width",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCustomStaticText", "Height", "Height",
       "an auto-sized static text takes its size from its caption and font once read"},
      {TSweepCheck::Stream, "TCommonDialogAction", "*", "(not read back)",
       "written on its own the action is the stream's root, whose owned components are written as its "
       "children: its dialog (named by its constructor) then meets the new action's own dialog; on a form "
       "the action is a child and its dialog is written through its Dialog property only"},
      {TSweepCheck::Stream, "TCustomdxFilterEdit", "*", "(pixels)",
       "a filter dialog's editor publishes no text: the name its caption follows when it is named is not "
       "written, so the one read back shows no text"},
      {TSweepCheck::Stream, "TdxFilterDialogComboEdit", "*", "(pixels)",
       "a filter dialog's editor publishes no text: the name its caption follows when it is named is not "
       "written, so the one read back shows no text"},
      {TSweepCheck::Stream, "TMemoryDataSet", "*", "(not read back)",
       "the in-memory dataset's fields and rows are defined in code (AddFieldDef, AddRow), never in a form "
       "file: the one read back has no field definitions, so what was written open cannot open again"},
      {TSweepCheck::Stream, "TcxCustomTimeEdit", "Properties.HideSelection", "(pixels)",
       "the selection is not streamed: with HideSelection off the unfocused original shows the selection "
       "its text left, the edit read back none"},
  };
  return allowed;
}

bool AppliesToClass(const TAllowedDifference& entry, TClass cls) { return MatchesClass(entry.ClassName, cls); }

namespace {

const TAllowedDifference* FindIn(const std::vector<TAllowedDifference>& list, TSweepCheck check, TClass cls,
                                 const String& property, const String& differs) {
  for (const TAllowedDifference& entry : list)
    if (entry.Check == check && MatchesClass(entry.ClassName, cls) && MatchesName(entry.Property, property) &&
        MatchesName(entry.Differs, differs))
      return &entry;
  return nullptr;
}

}  // namespace

const TAllowedDifference* FindAllowedDifference(TSweepCheck check, TClass cls, const String& property,
                                                const String& differs) {
  return FindIn(AllowedDifferences(), check, cls, property, differs);
}

const std::vector<TAllowedDifference>& KnownFaults() {
  static const std::vector<TAllowedDifference> faults = {
      // The environment: a control shown while a setting changes (see EnvironmentSweepTest.cpp).
      {TSweepCheck::Environment, "TActionMainMenuBar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TActionToolBar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TAnimate", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TBoundLabel", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCheckBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCheckListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCoolBar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCustomdxCalculator", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCustomdxFilterDateEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCustomdxFilterEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TCustomdxFilterEdit", "*", "(pixels)",
       "the filter edit keeps the text of its value in the old form"},
      {TSweepCheck::Environment, "TCustomdxFilterEdit", "*", "(texts)",
       "the filter edit keeps the text of its value in the old form"},
      {TSweepCheck::Environment, "TDBGrid", "date", "(pixels)",
       "the data-aware grid's cells keep the old form until laid out again"},
      {TSweepCheck::Environment, "TDBLookupListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TDBText", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TDBText", "*", "(pixels)",
       "the data-aware label keeps the field's text formatted before the locale changed"},
      {TSweepCheck::Environment, "TDateTimePicker", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TDateTimePicker", "date", "(pixels)",
       "the picker keeps its text in the old form"},
      {TSweepCheck::Environment, "TDateTimePicker", "time", "(pixels)",
       "the picker keeps its text in the old form"},
      {TSweepCheck::Environment, "TEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TGroupBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TLabel", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TLabeledEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TListView", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TMemo", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TPageControl", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TRadioButton", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TSplitter", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TStaticText", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TToolBar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxBlobEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxButtonEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxCalcEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxComboBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxCurrencyEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxCustomCalendar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxCustomEditListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxCustomInnerListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxDateEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxDateEdit", "*", "(typed value)",
       "a text typed and not yet left when the locale changes is read in the new locale when left: misread or lost"},
      {TSweepCheck::Environment, "TcxExtLookupComboBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxHyperLinkEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxImageComboBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxInnerListBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxLookupComboBox", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxLookupComboBox", "currency", "(pixels)",
       "the list's text of a currency field keeps the old form"},
      {TSweepCheck::Environment, "TcxLookupComboBox", "currency", "(texts)",
       "the list's text of a currency field keeps the old form"},
      {TSweepCheck::Environment, "TcxMRUEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxMaskEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxMemo", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxPopupCalendar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxRadioGroup", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxPopupEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxScrollBar", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxSpinEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxTextEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TcxTimeEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TdxCheckEdit", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TdxDBInspector", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TdxDBLookupTreeView", "colours", "(pixels)",
       "keeps colours resolved before the system colours changed: shown, it paints in the old scheme"},
      {TSweepCheck::Environment, "TdxFilterDialogComboEdit", "*", "(pixels)",
       "the filter edit keeps the text of its value in the old form"},
      {TSweepCheck::Environment, "TdxFilterDialogComboEdit", "*", "(texts)",
       "the filter edit keeps the text of its value in the old form"},
      {TSweepCheck::Environment, "TdxInplaceButtonEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceCalcEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceCalcEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceCurrencyEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceCurrencyEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceDropDownEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceHyperLinkEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceImageEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceLookupEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceMRUEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceMaskEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceMemoEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplacePickEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplacePopupEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceSpinEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceSpinEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceTextEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceTreeListMaskEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInplaceTreeListTextEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorButtonEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorCalcEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorCalcEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorCurrencyEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorCurrencyEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorHyperLinkEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorImageEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorLookupEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorMRUEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorMaskEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorMemoEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorPickEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorPopupEdit", "*", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorSpinEdit", "date", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::Environment, "TdxInspectorSpinEdit", "time", "(texts)",
       "a dx in-place editor on its own keeps the text of a value that is no string in the old form"},
      {TSweepCheck::ReadOnly, "TcxMRUEdit", "click on a button", "stand-alone",
       "a click on the button of a read-only MRU edit, its list then closed by Esc, empties its text and value"},
      {TSweepCheck::ReadOnly, "TcxImageComboBox", "F4, Down, Enter", "stand-alone",
       "a read-only image combo box takes the item chosen in its list (items added to its lookup list)"},
  };
  return faults;
}

const TAllowedDifference* FindKnownFault(TSweepCheck check, TClass cls, const String& property,
                                         const String& differs) {
  return FindIn(KnownFaults(), check, cls, property, differs);
}

#include "conformance/tests/DesignedControl.h"

#include <string>

#include "conformance/ClassSweep.h"
#include "conformance/tests/PublishedLists.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace {

constexpr int kDesignedItems = 3;

// The texts an item shows, named as its class publishes them.
constexpr const char16_t* kItemTexts[] = {u"Caption", u"Text", u"Description"};

void CaptionItem(TCollectionItem* item, int number) {
  for (const auto& prop : GetPropList(item->ClassType()).Properties()) {
    if (prop->Kind != tkString || prop->ReadOnly()) continue;
    for (const char16_t* name : kItemTexts)
      if (prop->Name == name) prop->SetStr(item, u"Item " + IntToStr(number));
  }
}

void FillList(TPersistent* list) {
  if (auto* lines = dynamic_cast<TStrings*>(list)) {
    while (lines->Count() < kDesignedItems) lines->Add(u"Line " + IntToStr(lines->Count() + 1));
    return;
  }
  auto* items = dynamic_cast<TCollection*>(list);
  try {
    while (items && items->Count() < kDesignedItems) CaptionItem(items->Add(), items->Count());
  } catch (const Exception&) {
    // A collection whose items need more than a caption (a field, a column) keeps what it took.
  }
}

// Set last, in this order: each end of a range first, then what lies inside, so that the designer's
// values stand together although each lies outside what a new control allows.
struct TRangeValue {
  const char16_t* Name;
  double Value;
};
constexpr TRangeValue kRangeValues[] = {
    {u"Max", 500}, {u"MaxValue", 500}, {u"Min", 200},   {u"MinValue", 200},
    {u"Position", 300}, {u"Value", 300}, {u"ItemIndex", kDesignedItems - 1},
};

bool IsNumber(TTypeKind kind) { return kind == tkInteger || kind == tkInt64 || kind == tkFloat; }

}  // namespace

void DesignControl(TControl* control) {
  for (const TPublishedList& list : PublishedLists(control)) FillList(list.Find(control));
  const std::vector<TSweptProperty> properties = SweptProperties(control, 2);
  for (const TSweptProperty& property : properties)
    if (property.Streamed() && property.Path != u"Visible") property.Set(control, SampleValue(control, property));
  for (const TRangeValue& range : kRangeValues)
    for (const TSweptProperty& property : properties) {
      if (property.Info->Name != range.Name || !IsNumber(property.Info->Kind) || !property.Streamed()) continue;
      TSweepValue value;
      value.Ord = static_cast<Int64>(range.Value);
      value.Float = range.Value;
      // Picked afresh, after the text the first pass typed: the item shows as the text.
      if (property.Info->Name == u"ItemIndex") property.Set(control, TSweepValue{-1, -1, {}});
      property.Set(control, value);
    }
}

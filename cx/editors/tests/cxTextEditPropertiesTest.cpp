/*
 * Checks text-edit properties and the lookup data they create, without showing a form. The
 * properties tests set values on a bare properties object and read back the display text, the
 * limits or the verdict of a validation. Where an edit is needed, TTestTextEdit serves: the test
 * sets its text, and it turns display texts into numbers. The lookup tests first fill the items of
 * the edit's properties, then create the lookup data over them and follow its current key, which
 * is the item's index, or -1 for none.
 */
#include <functional>
#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"

namespace {

// An edit over text-edit properties whose text is set by the test.
class TTestTextEdit : public TcxCustomEdit {
  TRENVIK_CLASS(TTestTextEdit, TcxCustomEdit);

 public:
  // CreateProperties is called here and not left to a base constructor: only now does a virtual
  // call to GetPropertiesClass reach the override below.
  explicit TTestTextEdit(TComponent* AOwner) : TcxCustomEdit(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxTextEditProperties::StaticClass(); }
  // The cast holds because GetPropertiesClass names a text-edit properties class.
  TcxCustomTextEditProperties* Props() {
    return static_cast<TcxCustomTextEditProperties*>(GetActiveProperties());
  }
  void GetDisplayValue(Variant& Value) override { Value = Text; }
  // Gives a number so that bounds can be compared with it; the texts passed through here have to
  // be numeric.
  void DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) override {
    EditValue = StrToFloat(VarToStr(DisplayValue));
  }
  String Text;
};

class TBoundedTextProperties : public TcxTextEditProperties {
 public:
  explicit TBoundedTextProperties(TPersistent* AOwner) : TcxTextEditProperties(AOwner) {}
  bool SupportsValueBounds() override { return true; }
};

// Supplies defaults that differ from those of bare properties: a required value and a maximum
// length of 30 instead of 0. A test can thus tell a value taken from the provider from one
// assigned or left alone.
class TRequiredFieldProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  TRequiredFieldProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  bool DefaultRequired() override { return true; }
  int DefaultMaxLength() override { return 30; }
};

}  // namespace

// Belongs to TRENVIK_CLASS in the type above. The unnamed namespace is closed for it and opened
// again below; the class name still resolves here, as members of an unnamed namespace are visible
// in the scope around it.
TRENVIK_IMPLEMENT_CLASS(TTestTextEdit)

namespace {

TEST(CxTextEditProperties, DisplayTextConvertsLatinLettersOnlyAndMasksPasswords) {
  TcxTextEditProperties properties(nullptr);
  struct Case {
    TEditCharCase charCase;
    TcxEditEchoMode echo;
    const char16_t* value;
    const char16_t* expected;
  };
  // Upper case turns "Ivan" into "IVAN" and leaves the Cyrillic word beside it as it was. The
  // password row gives one asterisk for each of its six letters.
  const Case cases[] = {
      {ecNormal, eemNormal, u"Иванов Ivan", u"Иванов Ivan"},
      {ecUpperCase, eemNormal, u"Иванов Ivan", u"Иванов IVAN"},
      {ecLowerCase, eemNormal, u"ПЕТРОВ PETR", u"ПЕТРОВ petr"},
      {ecUpperCase, eemPassword, u"секрет", u"******"},
  };
  for (const Case& c : cases) {
    properties.SetCharCase(c.charCase);
    properties.SetEchoMode(c.echo);
    EXPECT_EQ(properties.GetDisplayText(Variant(String(c.value))), c.expected) << StringToUtf8(c.value);
  }
}

// The display text of each kind of text properties for values of every variant kind a field gives:
// wide texts are read in place, so a shared text, an 8-bit text and a number must all come out as
// they did when each was copied.
TEST(CxTextEditProperties, DisplayTextOfEveryKindForEveryValueKind) {
  using Make = std::function<std::unique_ptr<TcxCustomTextEditProperties>()>;
  const Make plain = [] { return std::make_unique<TcxTextEditProperties>(nullptr); };
  const Make upper = [] {
    auto p = std::make_unique<TcxTextEditProperties>(nullptr);
    p->SetCharCase(ecUpperCase);
    return p;
  };
  const Make password = [] {
    auto p = std::make_unique<TcxTextEditProperties>(nullptr);
    p->SetEchoMode(eemPassword);
    return p;
  };
  const Make masked = [] {
    auto p = std::make_unique<TcxMaskEditProperties>(nullptr);
    p->SetEditMask(u"(999)000");
    return p;
  };
  const Make unmaskedLower = [] {
    auto p = std::make_unique<TcxMaskEditProperties>(nullptr);
    p->SetCharCase(ecLowerCase);
    return p;
  };
  const Make spin = [] { return std::make_unique<TcxSpinEditProperties>(nullptr); };
  const Make memo = [] { return std::make_unique<TcxMemoProperties>(nullptr); };
  // The only item is "Petrov". A value outside the list is still displayed, with the letter case
  // applied, and not replaced by an empty text.
  const Make fixedList = [] {
    auto p = std::make_unique<TcxComboBoxProperties>(nullptr);
    p->Items()->Add(u"Petrov");
    p->SetDropDownListStyle(lsFixedList);
    p->SetCharCase(ecUpperCase);
    return p;
  };
  struct Case {
    const char* kind;
    const Make* make;
    Variant value;
    const char16_t* expected;
  };
  // The password rows mask the value's text form: -42 gives three asterisks, the minus sign
  // included, and Null gives none. A memo displays only its first line, and the mask puts its
  // brackets around the first three digits.
  const Case cases[] = {
      {"plain", &plain, Variant(String(u"Кузнецов ivan")), u"Кузнецов ivan"},
      {"plain", &plain, VarFromAnsiString("abc"), u"abc"},
      {"plain", &plain, Variant(42), u"42"},
      {"plain", &plain, Variant(true), u"True"},
      {"plain", &plain, Null(), u""},
      {"plain", &plain, Variant(), u""},
      {"upper", &upper, Variant(String(u"Кузнецов ivan")), u"Кузнецов IVAN"},
      {"upper", &upper, VarFromAnsiString("abc"), u"ABC"},
      {"upper", &upper, Variant(true), u"TRUE"},
      {"password", &password, Variant(String(u"Кузнецов")), u"********"},
      {"password", &password, Variant(-42), u"***"},
      {"password", &password, Null(), u""},
      {"masked", &masked, Variant(String(u"123456")), u"(123)456"},
      {"unmasked lower", &unmaskedLower, Variant(String(u"ABC Кузнецов")), u"abc Кузнецов"},
      {"spin", &spin, Variant(String(u"17")), u"17"},
      {"spin", &spin, Variant(-12), u"-12"},
      {"spin", &spin, Null(), u""},
      {"memo", &memo, Variant(String(u"first line\r\nsecond")), u"first line"},
      {"fixed list", &fixedList, Variant(String(u"petrov")), u"PETROV"},
      {"fixed list", &fixedList, Variant(String(u"not listed")), u"NOT LISTED"},
  };
  for (const Case& c : cases) {
    // Both are noted before the call. The text alone would not show a number turned into a string
    // in place, since 42 and "42" read the same.
    const TVarType kindBefore = VarType(c.value);
    const String textBefore = VarToStr(c.value);
    auto properties = (*c.make)();
    EXPECT_EQ(properties->GetDisplayText(c.value), c.expected) << c.kind << " " << StringToUtf8(VarToStr(c.value));
    // A text shared with the caller's value is not changed through the sharing.
    EXPECT_EQ(VarType(c.value), kindBefore);
    EXPECT_EQ(VarToStr(c.value), textBefore);
  }
}

TEST(CxTextEditProperties, BoundsClampAgainstEachOtherAndEqualBoundsSwitchTheCheckOff) {
  TcxTextEditProperties properties(nullptr);
  // Each setter stops at the other bound once that is assigned: a maximum of 5 under the minimum
  // 10 becomes 10, and a minimum of 20 is then held at that 10.
  properties.SetMinValue(10);
  properties.SetMaxValue(5);
  EXPECT_EQ(properties.MaxValue(), 10);
  properties.SetMinValue(20);
  EXPECT_EQ(properties.MinValue(), 10);

  TTestTextEdit edit(nullptr);
  TBoundedTextProperties bounded(nullptr);
  struct Case {
    double min, max;
    const char16_t* text;
    bool error;
  };
  // The bounds themselves are allowed: 18 and 65 pass, 17 and 66 fail. With 0 and 0 even 500
  // passes.
  const Case cases[] = {
      {18, 65, u"17", true}, {18, 65, u"18", false}, {18, 65, u"65", false},
      {18, 65, u"66", true}, {0, 0, u"500", false},  // equal bounds: no check
  };
  for (const Case& c : cases) {
    // Clears the bounds of the row before; otherwise a new minimum would be clamped against the
    // old maximum, so that 70 after 18 to 65 would end as 65.
    bounded.AssignedValues()->RestoreDefaults();
    bounded.SetMinValue(c.min);
    bounded.SetMaxValue(c.max);
    Variant value = String(c.text);
    String errorText;
    bool error = false;
    bounded.ValidateDisplayValue(value, errorText, error, &edit);
    EXPECT_EQ(error, c.error) << StringToUtf8(c.text);
    if (c.error) {
      EXPECT_EQ(errorText, u"Value out of bounds");
    }
  }
}

TEST(CxTextEditProperties, MaxLengthComesFromTheProviderUntilAssigned) {
  TcxTextEditProperties properties(nullptr);
  EXPECT_EQ(properties.MaxLength(), 0);
  properties.SetDefaultValuesProvider(std::make_shared<TRequiredFieldProvider>());
  EXPECT_EQ(properties.MaxLength(), 30);
  // An assigned value wins over the provider's 30 even when it is out of range.
  properties.SetMaxLength(-4);
  EXPECT_EQ(properties.MaxLength(), 0) << "assigned: negative becomes 0 and no limit";
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 110);
  // One button adds exactly one operation: 126 - 110 is 16, a single bit.
  properties.Buttons()->Add();
  EXPECT_EQ(cxSupportedOperationsMask(properties.GetSupportedOperations()), 126);
}

TEST(CxTextEditProperties, RequiredEmptyTextIsValidOnlyWithAnEmptyLookupItem) {
  TcxTextEditProperties properties(nullptr);
  properties.SetDefaultValuesProvider(std::make_shared<TRequiredFieldProvider>());
  Variant empty = String();
  EXPECT_FALSE(properties.IsDisplayValueValid(empty, true));
  Variant null = Null();
  EXPECT_FALSE(properties.IsEditValueValid(null, true));
  // An empty item makes the empty text one of the choices, so the same required value that failed
  // above now passes.
  properties.LookupItems()->Add(u"");
  EXPECT_TRUE(properties.IsDisplayValueValid(empty, true));
}

TEST(CxTextEditProperties, AssignCopiesTheEffectiveMaxLengthAndOnlyAssignedBounds) {
  TcxTextEditProperties source(nullptr), target(nullptr);
  // The source never assigns a maximum length; it only sees the provider's 30. The target has no
  // provider, so the copy has to store 30 as its own assigned value.
  source.SetDefaultValuesProvider(std::make_shared<TRequiredFieldProvider>());
  source.SetMinValue(3);
  source.LookupItems()->Add(u"б");
  source.LookupItems()->Add(u"а");
  source.SetLookupItemsSorted(true);
  // The source assigns no maximum, so after Assign this 99 must be gone and the target's maximum
  // unassigned again.
  target.SetMaxValue(99);
  target.Assign(&source);
  EXPECT_EQ(target.MaxLength(), 30);
  EXPECT_TRUE(target.AssignedValues()->MaxLength);
  EXPECT_FALSE(target.AssignedValues()->MaxValue);
  EXPECT_EQ(target.MinValue(), 3);
  EXPECT_TRUE(target.LookupItemsSorted());
  EXPECT_EQ(target.LookupItems()->Count(), 2);
}

// --- Lookup data ---

struct LookupFixture {
  // Declared before the lookup data, so it is destroyed after it: the data never outlives the edit
  // and properties it was created over.
  TTestTextEdit edit{nullptr};
  std::unique_ptr<TcxCustomTextEditLookupData> data;
  explicit LookupFixture(std::initializer_list<const char16_t*> AItems) {
    for (const char16_t* item : AItems) edit.Props()->LookupItems()->Add(item);
    data = edit.Props()->CreateLookupData(&edit);
  }
};

TEST(CxTextEditLookupData, LocateMatchesPrefixesCaseInsensitivelyAndReturnsTheItemsCase) {
  LookupFixture f({u"a", u"ab", u"Москва", u"Мурманск"});
  struct Case {
    const char16_t* typed;
    bool found;
    const char16_t* text;
    const char16_t* tail;
    int key;
  };
  // Locate rewrites the typed part in the item's letter case and returns the rest as the tail:
  // "му" becomes "Му" with "рманск". The first item that matches wins, so "a" finds item 0
  // although "ab" begins with it too. The rows share one lookup data, so "x" also shows that a
  // miss clears the key 2 left by the row before.
  const Case cases[] = {
      {u"a", true, u"a", u"", 0},        {u"A", true, u"a", u"", 0},
      {u"AB", true, u"ab", u"", 1},      {u"му", true, u"Му", u"рманск", 3},
      {u"мос", true, u"Мос", u"ква", 2}, {u"x", false, u"x", u"", -1},  // free text: no current item
  };
  for (const Case& c : cases) {
    String text = c.typed, tail;
    EXPECT_EQ(f.data->Locate(text, tail, false, false), c.found) << StringToUtf8(c.typed);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(f.data->CurrentKey(), c.key);
  }
}

TEST(CxTextEditLookupData, NavigationTable) {
  struct Case {
    int items, start;
    TcxLookupNavigation direction;
    bool circular;
    int expected;
  };
  // A page is seven items: 3 goes down to 10, and 9 goes up to 2. A step past the end stops at the
  // last item, even when circular, so 9 gives 11; only a start on the last item wraps to 0, and
  // upwards only a start on item 0 wraps to 11. With no current item, page down counts from item 0
  // and gives 7, while page up stays at -1.
  const Case cases[] = {
      {5, 4, lnNext, false, 4},       {5, 4, lnNext, true, 0},        {5, 0, lnPrior, false, 0},
      {5, 0, lnPrior, true, 4},       {12, -1, lnPageDown, false, 7}, {5, -1, lnPageDown, false, 4},
      {12, 3, lnPageDown, false, 10}, {12, 11, lnPageDown, true, 0},  {12, 9, lnPageDown, true, 11},
      {12, 9, lnPageUp, false, 2},    {12, 3, lnPageUp, false, 0},    {12, 0, lnPageUp, true, 11},
      {12, -1, lnPageUp, false, -1},  {5, 2, lnFirst, false, 0},      {5, 2, lnLast, false, 4},
  };
  for (const Case& c : cases) {
    TTestTextEdit edit(nullptr);
    for (int i = 0; i < c.items; ++i) edit.Props()->LookupItems()->Add(IntToStr(i));
    auto data = edit.Props()->CreateLookupData(&edit);
    data->SetCurrentKey(c.start);
    data->Navigate(c.direction, c.circular);
    EXPECT_EQ(data->CurrentKey(), c.expected)
        << c.items << " items from " << c.start << " dir " << c.direction;
  }
}

TEST(CxTextEditLookupData, AcceptingTheFocusedItemReportsExactlyOneChange) {
  LookupFixture f({u"один", u"два"});
  int selected = 0;
  f.data->SetOnItemSelected([&](TObject*) { ++selected; });
  // The counter is already connected here, so the single report expected below covers this call
  // and the accept together.
  f.data->SetItemIndex(1);
  f.data->AcceptFocusedItem();
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(f.data->CurrentKey(), 1);
  f.data->AcceptFocusedItem();
  EXPECT_EQ(selected, 2) << "already current: still reported once";
  String text;
  // Key 7 lies beyond the two items, and its display text is empty.
  f.data->GetDisplayText(Variant(7), text);
  EXPECT_TRUE(text.empty());
}

TEST(CxTextEditLookupData, EveryLookupDataOfSharedPropertiesHearsItemChangesAndAFreedOneDoesNot) {
  // Edits that share one properties object each have a lookup data over it.
  TTestTextEdit edit(nullptr);
  // The handlers capture these counters by reference, so they are declared outside the block and
  // before both lookup data.
  int firstChanges = 0, secondChanges = 0;
  auto first = edit.Props()->CreateLookupData(&edit);
  first->SetOnItemsChanged([&](TObject*) { ++firstChanges; });
  {
    // Lives only to the end of this block, so the second Add runs after it has been destroyed and
    // must not reach its handler.
    auto second = edit.Props()->CreateLookupData(&edit);
    second->SetOnItemsChanged([&](TObject*) { ++secondChanges; });
    edit.Props()->LookupItems()->Add(u"x");
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 1) << "the later one does not take the notification away";
  }
  edit.Props()->LookupItems()->Add(u"y");
  EXPECT_EQ(firstChanges, 2);
  EXPECT_EQ(secondChanges, 1) << "a freed lookup data is told nothing";
}

}  // namespace

// The lists of the pick, MRU, image and lookup editors ended by something other than a choice: the
// editor freed while its list is shown takes the list off the screen and leaves nothing holding the
// mouse, and a close-up handler hears Escape as refused and may take the highlighted row after all.
#include <functional>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

// Declared ahead because the table's function types name the fixture, while the table's entries
// call its methods and so must come after the full class.
class DropDownListEndingsTest;

namespace {

// One editor kind under test: how to show it over a cell of its host, and its list window.
struct TListEditorKind {
  const char* Name;
  // Shows the editor through the fixture and returns it as the common base, the form in which List
  // takes it back.
  std::function<TdxInplaceDropDownEdit*(DropDownListEndingsTest&)> Show;
  std::function<TWinControl*(TdxInplaceDropDownEdit*)> List;
};

template <class TEdit>
TWinControl* ListOf(TdxInplaceDropDownEdit* e) {
  // An unchecked downcast: TEdit must be the editor's real class or a base of it, so each table
  // entry has to pair Show with a matching List.
  return static_cast<TEdit*>(e)->PopupList();
}

}  // namespace

// The test parameter is an index into kListEditorKinds. The Show methods are public because the
// table's lambdas call them from outside the class.
class DropDownListEndingsTest : public DxEditorsTest, public ::testing::WithParamInterface<int> {
 public:
  // Serves both the pick and the MRU editor. Starting on the second of four items leaves a row
  // after it for Down to move to.
  template <class TEdit>
  TdxInplaceDropDownEdit* ShowPick() {
    return ShowOnNewHost<TEdit>([](TEdit* e) {
      for (const char16_t* s : {u"apple", u"banana", u"cherry", u"damson"}) e->Items()->Add(s);
      e->SetEditValue(String(u"banana"));
    });
  }
  TdxInplaceDropDownEdit* ShowImage() {
    return ShowOnNewHost<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
      // Values and descriptions are separate lists matched by position, so "2" and "two" both
      // stand at index 1.
      for (const char16_t* s : {u"1", u"2", u"3", u"4"}) e->Values()->Add(s);
      for (const char16_t* s : {u"one", u"two", u"three", u"four"}) e->Descriptions()->Add(s);
      e->SetEditValue(String(u"2"));
    });
  }
  // Builds a lookup from people to kats: the single person has KATID 2, which matches the row
  // whose NAME is "kat2". The four rows are kat1 to kat4, the digit being made from '0' + i.
  TdxInplaceDropDownEdit* ShowLookup() {
    kats->AddFieldDef(u"KATID", ftInteger);
    kats->AddFieldDef(u"NAME", ftWideString, 50);
    for (int i = 1; i <= 4; ++i) kats->AddRow({i, String(u"kat") + String(1, static_cast<Char>(u'0' + i))});
    kats->Open();
    people->AddFieldDef(u"ID", ftInteger);
    people->AddFieldDef(u"KATID", ftInteger);
    people->AddRow({10, 2});
    // The stored fields are created by hand before Open so that the lookup field can join them;
    // KATID has to be among them, since KATNAME looks up by it.
    for (int i = 0; i < people->FieldDefs()->Count(); ++i)
      people->FieldDefs()->Items(i)->CreateField(people.get(), people.get());
    auto* name = new TWideStringField(people.get());
    name->SetFieldName(u"KATNAME");
    name->SetFieldKind(fkLookup);
    name->SetSize(50);
    name->SetKeyFields(u"KATID");
    name->SetLookupDataSet(kats.get());
    name->SetLookupKeyFields(u"KATID");
    name->SetLookupResultField(u"NAME");
    name->SetDataSet(people.get());
    people->Open();
    // Puts the row into edit state before the editor is bound to its field.
    people->Edit();
    return ShowOnNewHost<TdxInplaceLookupEdit>([name](TdxInplaceLookupEdit* e) {
      e->SetField(name);
      e->SetEditValue(name->Value());
    });
  }

  const TListEditorKind& Kind() const;
  // Freed after the forms (the lookup editor's field is on them).
  std::unique_ptr<TMemoryDataSet> kats = std::make_unique<TMemoryDataSet>(nullptr);
  std::unique_ptr<TMemoryDataSet> people = std::make_unique<TMemoryDataSet>(nullptr);

 protected:
  // The base runs first so that the forms, and with them the editor using the field, go before the
  // data. Then people goes before kats, because its lookup field points at kats.
  void TearDown() override {
    DxEditorsTest::TearDown();
    people.reset();
    kats.reset();
  }
};

namespace {

// The MRU entry uses the pick editor's ListOf, which relies on the MRU editor deriving from it.
// The names become part of the test names, so they must be unique and plain letters or digits.
const TListEditorKind kListEditorKinds[] = {
    {"pick", [](DropDownListEndingsTest& t) { return t.ShowPick<TdxInplacePickEdit>(); }, ListOf<TdxInplacePickEdit>},
    {"MRU", [](DropDownListEndingsTest& t) { return t.ShowPick<TdxInplaceMRUEdit>(); }, ListOf<TdxInplacePickEdit>},
    {"image", [](DropDownListEndingsTest& t) { return t.ShowImage(); }, ListOf<TdxInplaceImageEdit>},
    {"lookup", [](DropDownListEndingsTest& t) { return t.ShowLookup(); }, ListOf<TdxInplaceLookupEdit>},
};

}  // namespace

const TListEditorKind& DropDownListEndingsTest::Kind() const { return kListEditorKinds[GetParam()]; }

TEST_P(DropDownListEndingsTest, FreeingTheEditorWhileItsListIsShownTakesTheListAway) {
  TdxInplaceDropDownEdit* e = Kind().Show(*this);
  Key(VK_F4);
  TWinControl* list = Kind().List(e);
  ASSERT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle())) << Kind().Name;
  // Saved before the delete, after which neither e nor list may be used.
  const HWND listWindow = list->Handle();
  RECT listRect{};
  GetWindowRect(listWindow, &listRect);
  // Eight pixels below the list's top edge, so that the click lands near its first row if the
  // window were still there.
  const POINT row{(listRect.left + listRect.right) / 2, listRect.top + 8};
  delete e;
  Pump();
  EXPECT_FALSE(IsWindow(listWindow) && IsWindowVisible(listWindow)) << Kind().Name;
  // Input that would have reached the list goes on without it.
  SimulateMouseMove(row);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, row);
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(GetCapture(), nullptr) << Kind().Name;
}

TEST_P(DropDownListEndingsTest, TheCloseUpEventHearsEscapeAsRefusedAndMayTakeTheRowAfterAll) {
  TdxInplaceDropDownEdit* e = Kind().Show(*this);
  const String before = e->Text();
  std::vector<bool> accepts;
  // Accept comes by reference: the handler records the value it was given, then overrules it.
  TdxCloseUpEvent acceptAnyway = [&](TObject*, Variant&, bool& Accept) {
    accepts.push_back(Accept);
    Accept = true;
  };
  // The lookup editor reports its close-up through an event of its own, so the handler goes there
  // instead.
  if (auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(e))
    lookup->OnLookupCloseUp = acceptAnyway;
  else
    e->OnCloseUp = acceptAnyway;
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(Kind().List(e)->Handle())) << Kind().Name;
  // Exactly one entry: Escape raises the event once, with false.
  EXPECT_EQ(accepts, std::vector<bool>{false}) << Kind().Name;
  // For the pick editor, Down highlights the row after "banana" and Escape refuses it, but the
  // handler's true makes the editor take it. The check asks only that the text changed, as each
  // kind has its own rows.
  EXPECT_NE(StringToUtf8(e->Text()), StringToUtf8(before)) << Kind().Name;
}

// Range excludes its end, so this gives indices 0 to 3. The 4 must follow the table's length, or
// an added kind is left out.
INSTANTIATE_TEST_SUITE_P(Editors, DropDownListEndingsTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& Info) {
                           return std::string(kListEditorKinds[Info.param].Name);
                         });

// The lookup editor on a shown host: characters typed through the input queue (Cyrillic in another
// case, emoji, a letter with a combining mark) locate the lookup row, Backspace takes back whole
// characters, and the drop-down list survives a click elsewhere and its data set going away.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/tests/dxEditorHostOnForm.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/StdCtrls.h"

namespace {

const String kSmile = u"\U0001F600";
const String kEAcute = u"e\u0301";

struct TLookupOnForm : TEditorHostOnForm {
  TLookupOnForm() {
    depts->AddFieldDef(u"id", ftInteger);
    depts->AddFieldDef(u"name", ftString, 40);
    depts->AddRow({1, String(u"Иванов")});
    depts->AddRow({2, String(u"Иващенко")});
    depts->AddRow({3, String(u"Пётр")});
    depts->AddRow({4, kSmile + u"Смайл"});
    depts->AddRow({5, kEAcute + u"cole"});
    depts->AddRow({6, String(u"Петров")});
    depts->Open();

    auto* id = new TIntegerField(people.get());
    id->SetFieldName(u"id");
    id->SetDataSet(people.get());
    deptId = new TIntegerField(people.get());
    deptId->SetFieldName(u"dept_id");
    deptId->SetDataSet(people.get());
    dept = new TStringField(people.get());
    dept->SetFieldName(u"dept");
    dept->SetFieldKind(fkLookup);
    dept->SetKeyFields(u"dept_id");
    dept->SetLookupDataSet(depts.get());
    dept->SetLookupKeyFields(u"id");
    dept->SetLookupResultField(u"name");
    dept->SetDataSet(people.get());
    people->AddFieldDef(u"id", ftInteger);
    people->AddFieldDef(u"dept_id", ftInteger);
    people->AddRow({10, 3});
    people->Open();
    people->Edit();

    editor = new TdxInplaceLookupEdit(host);
    editor->SetParent(host);
    editor->SetField(dept);
    editor->SetEditValue(dept->Value());
    editor->ShowAt(RECT{20, 20, 220, 40});
    RunUntilIdle();
  }
  ~TLookupOnForm() { delete editor; }

  String Shown() { return editor->Text(); }
  String Selected() {
    String s;
    editor->GetSelectedText(s);
    return s;
  }
  Variant Key() { return deptId->Value(); }

  std::unique_ptr<TMemoryDataSet> depts = std::make_unique<TMemoryDataSet>(nullptr);
  std::unique_ptr<TMemoryDataSet> people = std::make_unique<TMemoryDataSet>(nullptr);
  TIntegerField* deptId = nullptr;
  TStringField* dept = nullptr;
  TdxInplaceLookupEdit* editor = nullptr;
};

struct TypedSearchCase {
  const char* name;
  String typed;
  int key;
  String shown;
  String selectedRest;
};

class LookupEditTypedSearch : public ::testing::TestWithParam<TypedSearchCase> {};

TEST_P(LookupEditTypedSearch, TypedPrefixSelectsTheRowAndLeavesTheUntypedRestSelected) {
  TLookupOnForm f;
  const auto& c = GetParam();
  f.Type(c.typed);
  EXPECT_EQ(f.Key(), Variant(c.key));
  EXPECT_EQ(f.Shown(), c.shown);
  EXPECT_EQ(f.Selected(), c.selectedRest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LookupEditTypedSearch,
    ::testing::Values(TypedSearchCase{"CyrillicLowerCase", u"ив", 1, u"Иванов", u"анов"},
                      TypedSearchCase{"LongerPrefix", u"иващ", 2, u"Иващенко", u"енко"},
                      TypedSearchCase{"FailingCharacterDropped", u"ивz", 1, u"Иванов", u"анов"},
                      TypedSearchCase{"Emoji", kSmile, 4, kSmile + u"Смайл", u"Смайл"},
                      TypedSearchCase{"EmojiThenLetter", kSmile + u"с", 4, kSmile + u"Смайл", u"майл"},
                      TypedSearchCase{"CombiningMark", kEAcute, 5, kEAcute + u"cole", u"cole"},
                      // The same letter spelt the other way from the stored name: "пе" finds Петров,
                      // the mark then makes it "пё" of Пётр; a precomposed é finds e + U+0301.
                      TypedSearchCase{"MarkAfterTypedLetterMeetsPrecomposed", u"пе\u0308", 3, u"Пётр", u"тр"},
                      TypedSearchCase{"PrecomposedMeetsStoredMark", u"\u00e9", 5, kEAcute + u"cole", u"cole"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookupEditTypedSearchBackspace, BackspaceTakesBackAWholeEmojiOrMarkedLetter) {
  struct Row {
    String first;
    String next;  // the letter that follows it in the row's text
    int key;
  };
  for (const Row& row : {Row{kSmile, u"с", 4}, Row{kEAcute, u"c", 5}}) {
    TLookupOnForm f;
    const String& first = row.first;
    const int key = row.key;
    f.Type(first + u"x");  // x matches nothing: dropped, the search stays at the first character
    f.Type(row.next);
    f.Press(VK_BACK);
    EXPECT_EQ(f.Key(), Variant(key));
    EXPECT_EQ(f.editor->SearchText().size(), first.size()) << "the search lost part of a character";
    EXPECT_EQ(f.Selected(), f.Shown().substr(first.size()));
    // Backspace past the whole character: CanDeleteText is off, so the empty prefix takes the first row.
    f.Press(VK_BACK);
    EXPECT_EQ(f.Key(), Variant(1));
    EXPECT_EQ(f.Shown(), u"Иванов");
  }
}

TEST(LookupEditTypedSearchBackspace, BackspacePastTheSearchClearsTheKeyWhenTextMayBeDeleted) {
  TLookupOnForm f;
  f.editor->CanDeleteText = true;
  f.Type(kSmile);
  ASSERT_EQ(f.Key(), Variant(4));
  f.Press(VK_BACK);
  EXPECT_TRUE(VarIsNull(f.Key()));
  EXPECT_EQ(f.Shown(), u"");
}

RECT ScreenRectOf(TWinControl* Control) {
  RECT r{};
  GetWindowRect(Control->Handle(), &r);
  return r;
}

TEST(LookupEditDropDownList, DrawnThenClosedByAClickElsewhereWithoutTakingTheHoveredRow) {
  TLookupOnForm f;
  auto* elsewhere = new TEdit(f.form.get());
  elsewhere->SetParent(f.form.get());
  elsewhere->SetBounds(10, 255, 150, 22);
  RunUntilIdle();
  f.Press(VK_DOWN, 4);  // Alt+Down opens the list
  auto* list = f.editor->PopupList();
  ASSERT_TRUE(f.editor->DropDownShown);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  const RECT r = ScreenRectOf(list);
  ASSERT_GT(r.bottom - r.top, 20);
  // The rows are drawn: the list is not one plain colour.
  const auto pixels = ReadClientPixels(list->Handle());
  ASSERT_FALSE(pixels.empty());
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != pixels.front(); }));

  SimulateMouseMove(POINT{r.left + 10, r.bottom - 8});
  RunUntilIdle();
  const RECT other = ScreenRectOf(elsewhere);
  SimulateClick(TSimButton::Left, POINT{other.left + 5, other.top + 5});
  RunUntilIdle();
  EXPECT_FALSE(f.editor->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(f.Key(), Variant(3));
  EXPECT_EQ(f.Shown(), u"Пётр");
}

TEST(LookupEditDropDownList, LookupDataSetClosedOrFreedWhileTheListIsOpen) {
  for (bool freeIt : {false, true}) {
    TLookupOnForm f;
    f.Press(VK_DOWN, 4);
    ASSERT_TRUE(f.editor->DropDownShown);
    if (freeIt)
      f.depts.reset();
    else
      f.depts->Close();
    RunUntilIdle();
    f.Type(u"и");  // typed search with no lookup rows: dropped, nothing raised
    f.Press(VK_RETURN);
    f.Press(VK_ESCAPE);
    EXPECT_FALSE(f.editor->DropDownShown);
    EXPECT_EQ(f.Key(), Variant(3));
  }
}

TEST(LookupEditFreedFromItsOwnEvent, ChangeHandlerFreesTheEditorDuringTypedSearch) {
  TLookupOnForm f;
  TdxInplaceLookupEdit* victim = f.editor;
  victim->OnChange = [&f](TObject*) {
    TdxInplaceLookupEdit* e = f.editor;
    f.editor = nullptr;
    delete e;
  };
  f.Type(u"ив");
  EXPECT_EQ(f.editor, nullptr);
  EXPECT_EQ(f.Key(), Variant(1));
}

TEST(LookupEditFreedFromItsOwnEvent, CloseUpHandlerFreesTheEditorWhileTheListTakesARow) {
  for (bool accept : {true, false}) {
    TLookupOnForm f;
    f.Press(VK_DOWN, 4);
    ASSERT_TRUE(f.editor->DropDownShown);
    f.editor->OnLookupCloseUp = [&f, accept](TObject*, Variant&, bool& Accept) {
      Accept = accept;
      TdxInplaceLookupEdit* e = f.editor;
      f.editor = nullptr;
      delete e;
    };
    f.Press(VK_DOWN);
    f.Press(VK_RETURN);
    EXPECT_EQ(f.editor, nullptr);
    f.Type(u"и");  // keys after the editor went land elsewhere, harmlessly
    EXPECT_EQ(f.Key(), Variant(3)) << "a row was written by a freed editor";
  }
}

}  // namespace

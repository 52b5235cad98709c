// The lookup editor over a real SQLite database: people whose category is a lookup into KAT.
#include "dx/editors/dxLookupEdit.h"

#include "dx/editors/tests/dxLookupEditTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/data/testing/ListDataChanges.h"

namespace {

// The lookup editor placed on a dialog rather than over a cell, as the filter dialog places it.
class TStandAloneLookupMeta : public TdxDropDownEditMetaClass {
 public:
  bool IsInplace() const override { return false; }
  TdxInplaceEdit* Create(TComponent* AOwner) const override;
  const char* Name() const override { return "TStandAloneLookupEdit"; }
};
const TStandAloneLookupMeta kStandAloneLookup;
class TStandAloneLookupEdit : public TdxInplaceLookupEdit {
 public:
  explicit TStandAloneLookupEdit(TComponent* AOwner) : TdxInplaceLookupEdit(AOwner, &kStandAloneLookup) {}
};
TdxInplaceEdit* TStandAloneLookupMeta::Create(TComponent* AOwner) const { return new TStandAloneLookupEdit(AOwner); }

}  // namespace

TEST_F(DxLookupEditTest, TypedCharactersSearchTheLookupRows) {
  edit->ImmediateDropDown = false;
  EXPECT_EQ(Shown(), "Руководители");
  TypeSearchSteps({
      {"с", "Специалисты", 2, "с"},    // case-insensitive, the rest selected
      {"пz", "Специалисты", 2, "сп"},  // a failing character is dropped
      {"\b", "Специалисты", 2, "с"},   // one character back
  });
  Key(VK_ESCAPE);  // ends the search: the next character starts a new one
  EXPECT_FALSE(edit->Searching());
  Type("о");
  EXPECT_EQ(Shown(), "Обеспечивающие");
  EXPECT_EQ(KeyOfPerson(), Variant(3));
  int start = 0, end = 0;
  edit->GetSelectionRange(start, end);
  EXPECT_EQ(start, 1) << "the part not typed is selected";
  EXPECT_EQ(end, static_cast<int>(edit->Text().size()));
}

// An emoji comes as two units and searches once, as one character; Backspace and a failing
// character take it or leave it whole.
TEST_F(DxLookupEditTest, TheSearchStepsByWholeCharacters) {
  connection->DbConnection().ExecuteScript(u"INSERT INTO KAT VALUES (4, '😀 Смайлы');");
  kats->Requery();
  edit->ImmediateDropDown = false;
  TypeSearchSteps({
      {"😀", "😀 Смайлы", 4, "😀"},
      {"x", "😀 Смайлы", 4, "😀"},   // a failing character is dropped, the emoji kept
      {"😀", "😀 Смайлы", 4, "😀"},  // and so is a failing emoji, whole
      {" с", "😀 Смайлы", 4, "😀 с"},
      {"\b", "😀 Смайлы", 4, "😀 "},
      {"\b", "😀 Смайлы", 4, "😀"},
      {"\b", "Обеспечивающие", 3, ""},  // the emoji goes whole: the empty search takes the first row
  });
}

TEST_F(DxLookupEditTest, TheListOpensOnTypingAndEnterChoosesItsRow) {
  Type("с");
  TPopupDBLookupListBox* list = edit->PopupList();
  ASSERT_TRUE(list->HandleAllocated());
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->KeyValue(), Variant(2));
  EXPECT_EQ(list->RowCount(), 3) << "no more rows than the lookup dataset has";
  EXPECT_EQ(GetFocus(), edit->Handle()) << "the list never takes the focus";
  KeepCheckedScreen("lookup list");
  Key(VK_UP);  // the list moves to the row before by name
  EXPECT_EQ(list->KeyValue(), Variant(1));
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");

  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(KeyOfPerson(), Variant(1)) << "Esc chooses nothing";
}

TEST_F(DxLookupEditTest, ClearingTheKeyAndSteppingWithTheWheel) {
  edit->CanDeleteText = true;
  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_TRUE(VarIsNull(KeyOfPerson()));
  EXPECT_EQ(Shown(), "");
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(KeyOfPerson(), Variant(3)) << "from no key, the first row by name";
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
}

TEST_F(DxLookupEditTest, ARefusedCloseUpKeepsTheKey) {
  edit->OnLookupCloseUp = [](TObject*, Variant&, bool& Accept) { Accept = false; };
  Key(VK_F4);
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
}

TEST_F(DxLookupEditTest, AChoiceByMouseLeavesTheEditorFocusedForTheNextKeys) {
  Key(VK_F4);
  TPopupDBLookupListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  // Rows by name: Обеспечивающие, Руководители, Специалисты.
  const int row = list->ItemHeight();
  Click(list, 10, 2 * row + row / 2);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(KeyOfPerson(), Variant(2));
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_TRUE(GetParentForm(edit)->Active());
  edit->ImmediateDropDown = false;
  Type("о");
  EXPECT_EQ(KeyOfPerson(), Variant(3)) << "the next letter reaches the editor";
}

// In a grid cell Up and Down belong to the grid, never to the lookup values; choosing in the list
// the row that is already the key still writes it.
TEST_F(DxLookupEditTest, UpAndDownAreTheGridsAndChoosingTheSameRowStillWrites) {
  edit->ImmediateDropDown = false;
  Key(VK_DOWN);  // stepping would give the next row by name, Специалисты
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
  EXPECT_FALSE(edit->GetModified());

  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(edit->PopupList()->Handle()));
  EXPECT_EQ(edit->PopupList()->KeyValue(), Variant(1));
  Key(VK_RETURN);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_TRUE(edit->GetModified()) << "the list's choice is accepted as chosen";
  EXPECT_EQ(changes, 1);
}

// A search the user has begun goes on from what was typed however the lookup rows change meanwhile,
// with the list closed or open.
TEST_F(DxLookupEditTest, ListChangesKeepTheSearchTypedSoFar) {
  for (bool listOpen : {false, true}) {
    edit->ImmediateDropDown = listOpen;
    for (const TListDataChange& c : ListDataChanges(kats, u"M_KATID", u"NAME", 9, u"M_KATID < 3")) {
      SCOPED_TRACE(std::string(c.Name) + (listOpen ? ", the list open" : ""));
      Type("с");
      ASSERT_EQ(Shown(), "Специалисты");
      ASSERT_EQ(edit->PopupList()->HandleAllocated() && IsWindowVisible(edit->PopupList()->Handle()), listOpen);
      c.Change();
      Pump();
      EXPECT_EQ(Shown(), "Специалисты");
      EXPECT_EQ(StringToUtf8(edit->SearchText()), "с");
      int start = 0, end = 0;
      edit->GetSelectionRange(start, end);
      EXPECT_EQ(start, 1) << "the part not typed stays selected";
      EXPECT_EQ(end, static_cast<int>(edit->Text().size()));
      Type("п");
      EXPECT_EQ(StringToUtf8(edit->SearchText()), "сп") << "the next letter goes on with the search";
      EXPECT_EQ(Shown(), "Специалисты");
      EXPECT_EQ(KeyOfPerson(), Variant(2));
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
      edit->SetKeyValue(Variant(1));
    }
  }
}

// Each key of a search tells of the change it makes once, with the text the editor ends up showing;
// a key that finds nothing leaves the text and tells of nothing.
TEST_F(DxLookupEditTest, EachSearchKeyTellsOfItsChangeOnce) {
  edit->ImmediateDropDown = false;
  struct Step {
    const char* name;
    const char* typed;  // or, when null, the key below
    UINT key, modifiers;
    const char* shown;
    int changes;
  } const steps[] = {
      {"a letter that finds a row", "с", 0, 0, "Специалисты", 1},
      {"a letter that finds nothing more", "z", 0, 0, "Специалисты", 0},
      {"Space, found by no row", nullptr, VK_SPACE, 0, "Специалисты", 0},
      {"Ctrl+Backspace", nullptr, VK_BACK, 2, "Специалисты", 0},
      {"a letter that keeps the row found", "п", 0, 0, "Специалисты", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> toldTexts;
    edit->OnChange = [&](TObject*) { toldTexts.push_back(Shown()); };
    if (s.typed)
      Type(s.typed);
    else
      Key(s.key, s.modifiers);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(static_cast<int>(toldTexts.size()), s.changes);
    for (const std::string& told : toldTexts) EXPECT_EQ(told, Shown()) << "the change is told with the text shown";
  }
}

// A host gives a lookup field's editor the key it holds; the editor shows the field's text for it.
TEST_F(DxLookupEditTest, AKeyGivenAsTheEditValueShowsTheFieldsText) {
  people->FieldByName(u"M_KATID")->SetValue(Variant(2));
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetEditValue(KeyOfPerson());
  EXPECT_EQ(Shown(), "Специалисты");
  EXPECT_EQ(changes, 0) << "a value given by the host is no user edit";
}

// The close-up handler may free the editor, alone or with its form, whichever way the list closes:
// nothing of the editor is read afterwards (the sanitizers watch).
TEST_F(DxLookupEditTest, TheCloseUpHandlerMayFreeTheEditorOrItsForm) {
  struct Way {
    const char* name;
    bool accepts;
    UINT key, modifiers;  // a click outside without a key
  } ways[] = {{"Esc", false, VK_ESCAPE, 0}, {"Enter", true, VK_RETURN, 0}, {"Alt+Up", true, VK_UP, 4},
              {"a click outside", false, 0, 0}};
  for (const Way& way : ways) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(way.name) + (wholeForm ? ", freeing the form" : ", freeing the editor"));
      TCustomForm* form = GetParentForm(edit);
      TWeakComponent<TdxInplaceLookupEdit> alive(edit);
      TWeakComponent<TCustomForm> hostForm(form);
      std::vector<bool> closeUps;
      edit->OnLookupCloseUp = [&](TObject*, Variant&, bool& Accept) {
        closeUps.push_back(Accept);
        FreeEditorOrItsForm(alive.Get(), wholeForm);
      };
      Key(VK_DOWN, 4);
      ASSERT_TRUE(edit->DropDownShown);
      clock_->Advance(1000);
      if (way.key)
        SimulateKeyPress(way.key, way.modifiers);
      else
        SimulateClick(TSimButton::Left, form->ClientToScreen(POINT{390, 250}));
      Pump();
      EXPECT_EQ(closeUps, std::vector<bool>{way.accepts});
      EXPECT_EQ(alive.Get(), nullptr);
      EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
      if (hostForm) FreeForm(hostForm);
      ShowEditor();
    }
  }
}

// The list closing itself on a row, clicked or taken by Enter, hands the row's key to the editor:
// the handler of the close-up or of the change it makes may free the editor, alone or with its form.
TEST_F(DxLookupEditTest, AHandlerOfTheRowTheListClosesOnMayFreeTheEditorOrItsForm) {
  enum class Handler { kCloseUp, kChange };
  struct Way {
    const char* name;
    bool click;  // on the first row; otherwise Down and Enter
    std::vector<Handler> heard;
  } ways[] = {{"a click on a row", true, {Handler::kCloseUp, Handler::kChange}},
              {"Enter on a row", false, {Handler::kChange}}};
  for (const Way& way : ways) {
    for (Handler handler : way.heard) {
      for (bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(way.name) + (handler == Handler::kChange ? ", change" : ", close-up") +
                     (wholeForm ? ", freeing the form" : ", freeing the editor"));
        ResetInputState();  // a key whose window went with a freed form leaves its state behind
        TCustomForm* form = GetParentForm(edit);
        TWeakComponent<TdxInplaceLookupEdit> alive(edit);
        TWeakComponent<TCustomForm> hostForm(form);
        int heard = 0;
        auto freeIt = [&] {
          ++heard;
          FreeEditorOrItsForm(alive.Get(), wholeForm);
        };
        if (handler == Handler::kChange)
          edit->OnChange = [&](TObject*) { freeIt(); };
        else
          edit->OnLookupCloseUp = [&](TObject*, Variant&, bool&) { freeIt(); };
        Key(VK_DOWN, 4);
        ASSERT_TRUE(edit->DropDownShown);
        TPopupDBLookupListBox* list = edit->PopupList();
        clock_->Advance(1000);
        if (way.click) {
          SimulateClick(TSimButton::Left, list->ClientToScreen(POINT{20, list->ItemHeight() / 2}));
        } else {
          Key(VK_DOWN);
          SimulateKeyPress(VK_RETURN);
        }
        Pump();
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
        if (hostForm) FreeForm(hostForm);
        ShowEditor();
      }
    }
  }
}

namespace {

// The filter dialog's editor: detached, it keeps its own key and writes no field; Up, Down, Page Up
// and Page Down step through the lookup rows by name without cycling; Delete over the whole text
// clears the key.
TEST_F(DxLookupEditTest, AStandAloneEditorStepsThroughTheLookupRowsAndWritesNoField) {
  auto* filter = new TStandAloneLookupEdit(host);
  filter->SetParent(host);
  filter->SetField(kat);
  filter->Detached = true;
  filter->CanDeleteText = true;
  filter->ImmediateDropDown = false;
  filter->SetKeyValue(Null());
  filter->ShowAt(RECT{10, 40, 200, 60});
  filter->SetFocus();
  Pump();
  // Rows by name: Обеспечивающие 3, Руководители 1, Специалисты 2.
  struct Step {
    UINT key;
    int keyValue;
    const char* shown;
  } const steps[] = {
      {VK_DOWN, 3, "Обеспечивающие"},  // from no key, the first row
      {VK_DOWN, 1, "Руководители"},   {VK_DOWN, 2, "Специалисты"},
      {VK_DOWN, 2, "Специалисты"},    // the last row: no cycling
      {VK_PRIOR, 3, "Обеспечивающие"}, {VK_UP, 3, "Обеспечивающие"}, {VK_NEXT, 2, "Специалисты"},
      {VK_UP, 1, "Руководители"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    Key(s.key);
    EXPECT_EQ(filter->KeyValue(), Variant(s.keyValue));
    EXPECT_EQ(StringToUtf8(filter->Text()), s.shown);
  }
  EXPECT_EQ(KeyOfPerson(), Variant(1)) << "the record is not written";
  Type("с");
  EXPECT_EQ(filter->KeyValue(), Variant(2));
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  filter->SelectAll();
  Key(VK_DELETE);
  EXPECT_TRUE(VarIsNull(filter->KeyValue()));
  EXPECT_EQ(StringToUtf8(filter->Text()), "");
}

// The clear-key shortcut clears the key; a read-only editor keeps its key against the shortcut,
// Delete, typed letters and F4.
TEST_F(DxLookupEditTest, TheClearKeyClearsTheKeyUnlessTheEditorIsReadOnly) {
  edit->ImmediateDropDown = false;
  edit->CanDeleteText = true;
  edit->ClearKey = scCtrl | VK_DELETE;
  edit->SetReadOnly(true);
  edit->SelectAll();
  Key(VK_DELETE, 2);
  Key(VK_DELETE);
  Type("с");
  Key(VK_F4);
  EXPECT_FALSE(edit->PopupList()->HandleAllocated() && IsWindowVisible(edit->PopupList()->Handle()));
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
  EXPECT_FALSE(edit->Searching());

  edit->SetReadOnly(false);
  edit->CanDeleteText = false;
  Key(VK_DELETE, 2);
  EXPECT_TRUE(VarIsNull(KeyOfPerson()));
  EXPECT_EQ(Shown(), "");
}

// A letter written with a combining mark searches, is kept and goes back as one character.
TEST_F(DxLookupEditTest, ALetterWithACombiningMarkSearchesAsOneCharacter) {
  connection->DbConnection().ExecuteScript(u"INSERT INTO KAT VALUES (5, 'Ще\u0308ткины');");
  kats->Requery();
  edit->ImmediateDropDown = false;
  const std::string shchyo = std::string("щ") + kUserCombined;
  const std::string name = "Ще\xCC\x88ткины";
  TypeSearchSteps({
      {"щ", name.c_str(), 5, "щ"},
      {kUserCombined, name.c_str(), 5, shchyo.c_str()},
      {"z", name.c_str(), 5, shchyo.c_str()},  // a failing letter is dropped, the mark kept
      {"\b", name.c_str(), 5, "щ"},             // letter and mark go back together
  });
}

}  // namespace

namespace {

// The list shows the field ListFieldName names instead of the result field; a name the lookup rows
// lack fails the opening with the framework's error and leaves the list closed and the editor usable.
TEST_F(DxLookupEditTest, TheListShowsTheNamedFieldAndANameTheRowsLackOpensNothing) {
  edit->ImmediateDropDown = false;
  edit->SetListFieldName(u"M_KATID");
  Key(VK_F4);
  TPopupDBLookupListBox* list = edit->PopupList();
  ASSERT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->ListField(), u"M_KATID");
  EXPECT_EQ(StringToUtf8(list->SelectedText()), "1") << "the key column's text for the person's row";
  Key(VK_ESCAPE);

  edit->SetListFieldName(u"NOPE");
  exceptions_.clear();
  Key(VK_F4);
  EXPECT_EQ(exceptions_.size(), 1u);
  EXPECT_FALSE(list->HandleAllocated() && IsWindowVisible(list->Handle()));
  EXPECT_FALSE(edit->DropDownShown);
  Type("с");
  EXPECT_EQ(KeyOfPerson(), Variant(2)) << "typing still searches";

  edit->SetListFieldName(u"");
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->ListField(), u"NAME");
  EXPECT_EQ(StringToUtf8(list->SelectedText()), "Специалисты");
  Key(VK_ESCAPE);
}

}  // namespace

// Columns added, moved, hidden and freed on a shown list: the screen shows what the same change
// made before Show gives, the cells keep following their columns, and an open editor never writes
// its text into another column.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

// Applies small column edits to a live list and checks the outcome against a reference that does
// not depend on the list's own bookkeeping. Tables of named lambdas feed parameterized fixtures;
// an entry's name becomes the test's suffix and its apply or hook acts on the list MakeList left
// in list_. One suite compares pixels of two lists, the others drive a single list with keys or a
// click and let the lambda move, hide or free a column at an awkward moment. What they check
// afterwards is mostly cell strings read by column index, with the focused node and the pixels
// where these matter.
struct ColumnChange {
  const char* name;
  std::function<void(TOnScreenTreeList*)> apply;
};

// The test runs each entry twice, on a shown list and inside the setup callback of a second one,
// so an entry may rely only on the list passed in. The indexes assume the three columns that the
// test asks MakeList for.
const ColumnChange kColumnChanges[] = {
    {"Added", [](TOnScreenTreeList* tl) { tl->CreateColumnOf<TdxTreeListColumn>(tl->Owner())->SetCaption(u"New"); }},
    {"Hidden", [](TOnScreenTreeList* tl) { tl->GetColumn(1)->SetVisible(false); }},
    {"HiddenAndShownAgain",
     [](TOnScreenTreeList* tl) {
       tl->GetColumn(0)->SetVisible(false);
       tl->GetColumn(0)->SetVisible(true);
     }},
    {"MovedFirst", [](TOnScreenTreeList* tl) { tl->GetColumn(2)->SetIndex(0); }},
    {"MovedLastByColIndex", [](TOnScreenTreeList* tl) { tl->GetColumn(0)->SetColIndex(2); }},
    {"FreedInTheMiddle", [](TOnScreenTreeList* tl) { delete tl->GetColumn(1); }},
    {"AllFreed", [](TOnScreenTreeList* tl) { tl->DestroyColumns(); }},
    {"Widened", [](TOnScreenTreeList* tl) { tl->GetColumn(0)->SetWidth(150); }},
};

class TreeListColumnChangedWhileShown : public TreeListOnScreen,
                                        public ::testing::WithParamInterface<ColumnChange> {
 protected:
  // Captions follow the column index at the time of the call, so this has to run before the
  // change. With MovedFirst both lists then read Head2 Head0 Head1; captioning afterwards would
  // give Head0 Head1 Head2 and hide a wrong order.
  void Caption(TOnScreenTreeList* tl) {
    for (int c = 0; c < tl->GetColumnCount(); ++c)
      tl->GetColumn(c)->SetCaption(Utf8ToString("Head" + std::to_string(c)));
  }
};

TEST_P(TreeListColumnChangedWhileShown, ShowsWhatTheSameChangeBeforeShowGives) {
  MakeList(3, 5, 80, [&](TOnScreenTreeList* tl) { Caption(tl); });
  GetParam().apply(list_);
  Pump();
  const std::vector<COLORREF> changedWhileShown = ClientPixels();
  // The pixels were copied out above because the first form goes away here; list_ is set anew by
  // the next MakeList.
  FreeForm();
  MakeList(3, 5, 80, [&](TOnScreenTreeList* tl) {
    Caption(tl);
    GetParam().apply(tl);
  });
  // Comparing inside EXPECT_TRUE keeps the pixel values out of the failure message.
  EXPECT_TRUE(changedWhileShown == ClientPixels());
}

// The generator returns the entry's name as the test suffix, so names have to be unique and made
// of letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(, TreeListColumnChangedWhileShown, ::testing::ValuesIn(kColumnChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeListOnScreen, MovedColumnsTakeTheirCellsAlong) {
  MakeList(3, 2);
  TdxTreeListColumn* last = list_->GetColumn(2);
  // Strings are read by column index, so the move must reorder the cell data of every node too: c0
  // c1 c2 becomes c2 c0 c1.
  last->SetIndex(0);
  EXPECT_EQ(0, last->Index());
  EXPECT_EQ(String(u"r1c2 r1c0 r1c1"), list_->GetItem(1)->GetString(0) + u" " + list_->GetItem(1)->GetString(1) +
                                          u" " + list_->GetItem(1)->GetString(2));
  // Index 0 now holds the column moved above, so this sends it back to the end and must restore
  // the first order.
  list_->GetColumn(0)->SetIndex(2);
  EXPECT_EQ(String(u"r0c0 r0c1 r0c2"), list_->GetItem(0)->GetString(0) + u" " + list_->GetItem(0)->GetString(1) +
                                          u" " + list_->GetItem(0)->GetString(2));
}

// The editor is open on the middle column of the first row with "typed" entered; then the columns
// change, and Enter closes whatever is open.
struct ChangeUnderEditor {
  const char* name;
  std::function<void(TOnScreenTreeList*)> apply;
  // The column (by its name) whose cell of the first row should hold the typed text; empty when the
  // edited column is gone.
  const char16_t* typedInto;
};

// Each lambda runs while Col1, the edited column, still stands at index 1; indexes 0 and 2 are its
// neighbours.
const ChangeUnderEditor kChangesUnderEditor[] = {
    {"ColumnBeforeFreed", [](TOnScreenTreeList* tl) { delete tl->GetColumn(0); }, u"Col1"},
    {"EditedColumnFreed", [](TOnScreenTreeList* tl) { delete tl->GetColumn(1); }, u""},
    {"EditedColumnMovedLast", [](TOnScreenTreeList* tl) { tl->GetColumn(1)->SetIndex(2); }, u"Col1"},
    {"ColumnMovedBeforeIt", [](TOnScreenTreeList* tl) { tl->GetColumn(2)->SetIndex(0); }, u"Col1"},
    {"ColumnAddedFirst",
     [](TOnScreenTreeList* tl) { tl->CreateColumnOf<TdxTreeListColumn>(tl->Owner())->SetIndex(0); }, u"Col1"},
    {"EditedColumnHidden", [](TOnScreenTreeList* tl) { tl->GetColumn(1)->SetVisible(false); }, u"Col1"},
    {"ColumnBeforeHidden", [](TOnScreenTreeList* tl) { tl->GetColumn(0)->SetVisible(false); }, u"Col1"},
};

class TreeListColumnChangedUnderEditor : public TreeListOnScreen,
                                         public ::testing::WithParamInterface<ChangeUnderEditor> {};

TEST_P(TreeListColumnChangedUnderEditor, TypedTextStaysWithItsColumn) {
  MakeList(3, 2);
  // Moves the focus from the first column to the middle one, so the editor opens on Col1.
  Key(VK_RIGHT);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"typed");
  GetParam().apply(list_);
  Pump();
  // A change may either close the editor or leave it open. Both are accepted, but an open one has
  // to have moved along with its column.
  if (EditorShown()) {
    // Still open: it stands over its own column's cell.
    RECT editor{};
    GetWindowRect(list_->InplaceEditor()->Handle(), &editor);
    // Looked up by name, because the change may have given the column another index.
    TdxTreeListColumn* edited = static_cast<TdxTreeListColumn*>(list_->Owner()->FindComponent(u"Col1"));
    ASSERT_NE(nullptr, edited);
    // The search below ends only when it meets this column among the visible ones, so a hidden
    // column must stop the test here.
    ASSERT_TRUE(edited->Visible());
    int visible = 0;
    while (list_->GetAbsoluteColumnIndex(visible) != edited->Index()) ++visible;
    const POINT cell = CellCentre(list_->GetItem(0), visible);
    // The window rectangle is in screen coordinates, so the cell's centre is converted before the
    // two are compared.
    const POINT centre = At(cell.x, cell.y);
    EXPECT_TRUE(PtInRect(&editor, centre));
  }
  Key(VK_RETURN);
  Pump();
  for (int c = 0; c < list_->GetColumnCount(); ++c) {
    TdxTreeListColumn* column = list_->GetColumn(c);
    const String cell = list_->GetItem(0)->GetString(column->Index());
    // Goes through all remaining columns, so text that landed in a neighbour fails as surely as
    // text that was lost.
    if (column->Name() == GetParam().typedInto) {
      EXPECT_EQ(String(u"typed"), cell) << StringToUtf8(column->Name());
    } else {
      EXPECT_NE(String(u"typed"), cell) << StringToUtf8(column->Name());
    }
  }
  // The second row's cells still follow their columns.
  for (int c = 0; c < list_->GetColumnCount(); ++c) {
    const std::string name = StringToUtf8(list_->GetColumn(c)->Name());
    // A column added by the change has no original cell to compare with; only the named ones do.
    // Col2 must show r1c2 at whatever index it has now.
    if (name.starts_with("Col")) {
      EXPECT_EQ(Utf8ToString("r1c" + name.substr(3)), list_->GetItem(1)->GetString(c)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, TreeListColumnChangedUnderEditor, ::testing::ValuesIn(kChangesUnderEditor),
                         [](const auto& info) { return std::string(info.param.name); });

// The edited column freed by one of its own editing events; the list goes on taking keys.
struct OwnColumnEvent {
  const char* name;
  // Hooks the handler that frees Column when it fires; Fired counts the calls.
  std::function<void(TdxTreeListColumn* Column, int& Fired)> hook;
};

const OwnColumnEvent kOwnColumnEvents[] = {
    {"Change",
     [](TdxTreeListColumn* Column, int& Fired) {
       Column->OnChange = [Column, &Fired](TObject*) {
         // Counted before the delete: the closure that holds the reference to Fired is stored in
         // the column's own event and can be destroyed together with it.
         ++Fired;
         delete Column;
       };
     }},
    {"Validate",
     [](TdxTreeListColumn* Column, int& Fired) {
       Column->OnValidate = [Column, &Fired](TObject*, String&, bool&) {
         ++Fired;
         delete Column;
       };
     }},
};

class TreeListColumnFreedFromItsOwnEvent : public TreeListOnScreen,
                                           public ::testing::WithParamInterface<OwnColumnEvent> {};

// The first call frees the column, so fired must stay at 1 through the second edit. The columns
// left are Col0 and Col2, and row 0 must still read r0c0 r0c2: nothing of "xyz" may slip into the
// column that takes over index 1. Down, Right and "w" then show that focus, editor and storage
// still agree, with the text ending at index 1 of the second row.
TEST_P(TreeListColumnFreedFromItsOwnEvent, TheListGoesOnTakingKeys) {
  MakeList(3, 2);
  Key(VK_RIGHT);
  int fired = 0;
  GetParam().hook(list_->GetColumn(1), fired);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"xyz");
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_RIGHT);
  OpenEditor();
  Type(u"w");
  Key(VK_RETURN);
  EXPECT_EQ(1, fired);
  ASSERT_EQ(2, list_->GetColumnCount());
  EXPECT_EQ(String(u"r0c0 r0c2"), list_->GetItem(0)->GetString(0) + u" " + list_->GetItem(0)->GetString(1));
  EXPECT_EQ(list_->GetItem(1), list_->FocusedNode());
  EXPECT_EQ(String(u"w"), list_->GetItem(1)->GetString(1));
}

INSTANTIATE_TEST_SUITE_P(, TreeListColumnFreedFromItsOwnEvent, ::testing::ValuesIn(kOwnColumnEvents),
                         [](const auto& info) { return std::string(info.param.name); });

// A column freed by the list's click or sorting handler for the header the user clicked.
struct HeaderClickHandler {
  const char* name;
  std::function<void(TOnScreenTreeList*, int& Fired)> hook;
};

const HeaderClickHandler kHeaderClickHandlers[] = {
    {"ColumnClick",
     [](TOnScreenTreeList* tl, int& Fired) {
       // This handler belongs to the list and not to the column, so it survives the delete and
       // would count a second call.
       tl->OnColumnClick = [&Fired](TObject*, TdxTreeListColumn* Column) {
         ++Fired;
         delete Column;
       };
     }},
};

class TreeListColumnFreedByHeaderClickHandler : public TreeListOnScreen,
                                                public ::testing::WithParamInterface<HeaderClickHandler> {};

TEST_P(TreeListColumnFreedByHeaderClickHandler, TheClickEndsWithTheOtherColumnsShown) {
  MakeList(3, 2);
  int fired = 0;
  GetParam().hook(list_, fired);
  const POINT cell = CellCentre(list_->GetItem(0), 1);
  RECT header{};
  list_->GetCellRect(list_->GetItem(0), 1, header);
  // The rectangle filled above is that of a first-row cell, so its top is where the headers end.
  // Half of that height is a point in the header area, and the cell's centre gives the x inside
  // the middle column.
  Click(POINT{cell.x, header.top / 2});
  Key(VK_RIGHT);
  EXPECT_EQ(1, fired);
  ASSERT_EQ(2, list_->GetColumnCount());
  EXPECT_EQ(String(u"r1c0 r1c2"), list_->GetItem(1)->GetString(0) + u" " + list_->GetItem(1)->GetString(1));
  Pump();
  // Taken before a full repaint and compared with the pixels after it, so a header or cell of the
  // freed column left on the screen shows up as a difference.
  const std::vector<COLORREF> shown = ClientPixels();
  list_->Invalidate();
  Pump();
  EXPECT_TRUE(shown == ClientPixels());
}

INSTANTIATE_TEST_SUITE_P(, TreeListColumnFreedByHeaderClickHandler, ::testing::ValuesIn(kHeaderClickHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

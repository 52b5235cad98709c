// The extended lookup combo box over a DB table view of an SQLite reference table, set up as the
// program's filter window sets up its boxes: a hidden grid's view, a repository item naming the view,
// the key field and the shown column, Ctrl+D as the clear key.
#include "cx/grid/cxExtLookupComboBox.h"

#include <climits>

#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/display/Display.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/display/testing/DesktopPixels.h"
#include "platform/display/testing/VirtualDesktop.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"

namespace {

// Tests the lookup against four rows small enough that every text, filter count and row index can
// be worked out by hand. The fixture binds a query to a view and the view to a repository item,
// whose properties the combo box then shares, so a setting changed on properties_ reaches the box.
// Some tests press keys in the box; others hold the list open with TOpenList and call the handlers
// installed on the view directly, reading the recorded closes. TLookupTestView replaces the layout
// by fixed heights, so hit tests, RowY and popup heights all follow from the same two constants.
const char* const kCategories = R"(
CREATE TABLE M_KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(40), KIND INTEGER);
INSERT INTO M_KAT VALUES (1, 'Руководители', 1), (2, 'Специалисты', 1), (3, 'Служащие', 2), (4, 'Рабочие', 2);
)";

constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 18;

// Stands in for the table view's layout: a header, then one fixed-height row per view record.
class TLookupTestViewInfo : public TcxCustomGridViewInfo {
 public:
  explicit TLookupTestViewInfo(TcxCustomGridView* AGridView) : TcxCustomGridViewInfo(AGridView) {}

  // With a header of 20 and rows of 18, y = 47 gives (47 - 20) / 18 = 1, the second row. The
  // header needs its own test because integer division rounds towards zero: y = 10 would give row
  // 0 instead of a negative one. Both -1 and a row past the last fail IsRecordIndexValid and end
  // as a hit on nothing.
  TcxCustomGridHitTest* GetHitTest(POINT P) override {
    auto* viewData = static_cast<TcxCustomGridTableView*>(GridView())->ViewData();
    const int row = P.y < kHeaderHeight ? -1 : (P.y - kHeaderHeight) / kRowHeight;
    if (!viewData->IsRecordIndexValid(row)) return GetGridHitTest<TcxGridNoneHitTest>(P);
    auto* hitTest = GetGridHitTest<TcxGridRecordHitTest>(P);
    hitTest->SetGridRecord(viewData->Records(row));
    return hitTest;
  }
  int GetPopupHeightForRows(int ARowCount) override { return kHeaderHeight + ARowCount * kRowHeight; }
  // Rounds down to whole rows: 63 gives (63 - 20) / 18 = 2 rows and so 56. Heights too small for a
  // row are raised to one row, and large ones stop at the record count, or one above it when
  // AAdditionalRecord is set.
  int GetNearestPopupHeight(int AHeight, bool AAdditionalRecord) override {
    const int rowCount = static_cast<TcxCustomGridTableView*>(GridView())->ViewData()->RecordCount();
    const int rows = std::clamp((AHeight - kHeaderHeight) / kRowHeight, 1, rowCount + (AAdditionalRecord ? 1 : 0));
    return kHeaderHeight + rows * kRowHeight;
  }
};

class TLookupTestView : public TcxGridDBTableView {
  TRENVIK_CLASS(TLookupTestView, TcxGridDBTableView);

 public:
  explicit TLookupTestView(TComponent* AOwner) : TcxGridDBTableView(AOwner) {}

 protected:
  std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo() override {
    return std::make_unique<TLookupTestViewInfo>(this);
  }
};
TRENVIK_IMPLEMENT_CLASS(TLookupTestView)

// The y of a view record's row in the view's site.
int RowY(int ARow) { return kHeaderHeight + ARow * kRowHeight + kRowHeight / 2; }

// The value is 16384, the Ctrl flag of a shortcut, plus 68, the key code of D.
constexpr TcxShortCut kCtrlD = 16452;

}  // namespace

class CxExtLookupComboBoxTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    grid_->SetVisible(false);
    connection_ = new TADOConnection(form_);
    connection_->SetLoginPrompt(false);
    connection_->SetConnectionString(u"Provider=SQLite;Data Source=" + folder_.NewDatabase("kat.db"));
    connection_->Open();
    connection_->DbConnection().ExecuteScript(Utf8ToString(kCategories));
    categories_ = new TADOQuery(form_);
    categories_->SetConnection(connection_);
    categories_->SQL()->SetText(u"SELECT M_KATID, NAME, KIND FROM M_KAT ORDER BY M_KATID");
    auto* source = new TDataSource(form_);
    source->SetDataSet(categories_);

    view_ = new TLookupTestView(form_);
    view_->SetName(S("KatView"));
    level_ = grid_->RootLevel()->AddLevel();
    level_->SetGridView(view_);
    for (const char16_t* field : {u"M_KATID", u"NAME", u"KIND"}) view_->CreateColumn()->DataBinding()->SetFieldName(field);
    view_->DataController()->SetDataSource(source);
    categories_->Open();

    auto* repository = new TcxEditRepository(form_);
    item_ = static_cast<TcxEditRepositoryExtLookupComboBoxItem*>(
        repository->CreateItem(TcxEditRepositoryExtLookupComboBoxItem::StaticClass()));
    properties_ = item_->Properties();
    // The view comes first because key field names given without a view are dropped, as the first
    // test below shows.
    properties_->SetView(view_);
    properties_->SetKeyFieldNames(u"M_KATID");
    properties_->SetListFieldItem(NameColumn());
    properties_->SetClearKey(kCtrlD);

    combo_ = Add<TcxExtLookupComboBox>(form_, 10, 220, 200, 21);
    combo_->SetRepositoryItem(item_);
    form_->Show();
    Pump();
  }

  TcxGridDBColumn* NameColumn() { return view_->GetColumnByFieldName(u"NAME"); }
  TcxExtLookupGrid* LookupGrid() { return properties_->Grid(); }
  TcxCustomDataController* ListController() { return view_->DataController(); }
  void Focus() {
    combo_->SetFocus();
    Pump();
  }
  // Opens the list as the edit does, without a window in the way of the handlers under test.
  struct TOpenList {
    // The handler captures this object, so it must stay where it was built for as long as the list
    // is open.
    explicit TOpenList(TcxExtLookupComboBoxProperties* AProperties) : properties(AProperties) {
      properties->InitializePopup();
      properties->SetListEvents(nullptr, nullptr, [this](TObject*, bool AAccept) { closes.push_back(AAccept); });
    }
    // The events are taken off before the popup is shut down, so nothing that happens while
    // closing can call back into an object that is being destroyed.
    ~TOpenList() {
      properties->SetListEvents(nullptr, nullptr, nullptr);
      properties->DeinitializePopup();
    }
    TcxExtLookupComboBoxProperties* properties;
    // One entry for each request to close, true for accept and false for cancel; an empty list
    // means that the handlers left the list open.
    std::vector<bool> closes;
  };

  TTempFolder folder_;
  // These objects are created with form_ as their owner, directly or through the repository, so
  // the fixture does not delete them. A test that frees view_ itself sets the pointer to null.
  TADOConnection* connection_ = nullptr;
  TADOQuery* categories_ = nullptr;
  TLookupTestView* view_ = nullptr;
  TcxGridLevel* level_ = nullptr;
  TcxEditRepositoryExtLookupComboBoxItem* item_ = nullptr;
  TcxExtLookupComboBoxProperties* properties_ = nullptr;
  TcxExtLookupComboBox* combo_ = nullptr;
};

TEST_F(CxExtLookupComboBoxTest, KeyFieldNamesAndTheListItemNeedTheViewFirst) {
  TcxExtLookupComboBoxProperties fresh(nullptr);
  fresh.SetKeyFieldNames(u"M_KATID");
  fresh.SetListFieldItem(NameColumn());
  EXPECT_EQ(fresh.KeyFieldNames(), u"") << "no view keeps no key field names";
  EXPECT_EQ(fresh.ListFieldItem(), NameColumn()) << "without a view any item is kept";
  // SetUp already gave this view its key field through properties_. The name is kept in the view's
  // data controller, so a second set of properties over the same view sees it without having set
  // it.
  fresh.SetView(view_);
  EXPECT_EQ(fresh.KeyFieldNames(), u"M_KATID") << "read back from the view's data controller";
  EXPECT_EQ(fresh.ListFieldItem(), NameColumn());

  auto* other = new TcxGridDBTableView(form_);
  TcxGridDBColumn* foreign = other->CreateColumn();
  fresh.SetListFieldItem(foreign);
  EXPECT_EQ(fresh.ListFieldItem(), nullptr) << "an item of another view";

  // Only table views over a dataset controller can be lists; a refused view leaves the old one.
  auto* unbound = new TcxGridTableView(form_);
  fresh.SetView(unbound);
  EXPECT_EQ(fresh.View(), view_);
  fresh.SetView(other);
  EXPECT_EQ(fresh.View(), other);
  // The local properties let go of the view before they are destroyed at the end of the test.
  fresh.SetView(nullptr);
}

TEST_F(CxExtLookupComboBoxTest, AssignCopiesTheBindingInItsOrder) {
  TcxExtLookupComboBoxProperties copy(nullptr);
  // Both flags are turned away from the values they start with, so a copy that left them out would
  // show. The target starts without a view, so the key field names survive only if Assign hands
  // over the view before them.
  properties_->SetFocusPopup(true);
  properties_->SetAutoSearchOnPopup(false);
  copy.Assign(properties_);
  EXPECT_EQ(copy.View(), view_);
  EXPECT_EQ(copy.KeyFieldNames(), u"M_KATID");
  EXPECT_EQ(copy.ListFieldItem(), NameColumn());
  EXPECT_TRUE(copy.FocusPopup());
  EXPECT_FALSE(copy.AutoSearchOnPopup());
  EXPECT_EQ(copy.ClearKey(), kCtrlD);
  copy.SetView(nullptr);
}

TEST_F(CxExtLookupComboBoxTest, TheEditShowsTheTextOfItsKeyAndCtrlDClearsIt) {
  // The last three keys find nothing, each for another reason: 99 has no record, Null is no key at
  // all, and "x" is text against an integer field. All of them have to give an empty text and not
  // an error.
  const std::pair<Variant, const char*> cases[] = {
      {Variant(2), "Специалисты"}, {Variant(4), "Рабочие"}, {Variant(99), ""}, {Null(), ""}, {Variant(S("x")), ""}};
  for (const auto& [key, text] : cases) {
    combo_->SetEditValue(key);
    EXPECT_EQ(StringToUtf8(combo_->Text()), text) << StringToUtf8(VarToStr(key));
  }
  combo_->SetEditValue(3);
  Focus();
  int changes = 0;
  properties_->OnEditValueChanged = [&changes](TObject*) { ++changes; };
  // The 2 is the Ctrl modifier. The box must have the focus for the key to reach it, and the whole
  // clearing may raise only one change event.
  Key('D', 2);
  EXPECT_TRUE(VarIsNull(combo_->EditValue()));
  EXPECT_EQ(combo_->Text(), u"");
  EXPECT_EQ(changes, 1);
  combo_->SetEditValue(4);
  changes = 0;
  combo_->Clear();
  EXPECT_TRUE(VarIsNull(combo_->EditValue())) << "Clear empties the box as Ctrl+D does";
  EXPECT_EQ(combo_->Text(), u"");
  EXPECT_EQ(changes, 1);
}

TEST_F(CxExtLookupComboBoxTest, TypingFindsARecordByTheListColumnAndEnterAcceptsIt) {
  Focus();
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  EXPECT_EQ(LookupGrid()->View(), view_) << "the view moved into the drop-down grid";
  // Two names begin with the first letter, those of keys 2 and 3, so it takes both letters to
  // leave one row. They are typed in lower case while the stored name starts with a capital, so
  // the match has to ignore case.
  SimulateText(u"сл");
  Pump();
  EXPECT_EQ(combo_->Text(), S("Служащие")) << "completed from the list column";
  EXPECT_EQ(ListController()->GetFilteredRecordCount(), 1) << "the typed text filters the open list";
  Key(VK_RETURN);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->EditValue(), Variant(3));
  EXPECT_EQ(ListController()->GetFilteredRecordCount(), 4) << "closing drops the incremental filter";
}

TEST_F(CxExtLookupComboBoxTest, FreeingTheListColumnOrTheViewClearsTheBinding) {
  combo_->SetEditValue(1);
  ASSERT_EQ(combo_->Text(), S("Руководители"));
  delete NameColumn();
  EXPECT_EQ(properties_->ListFieldItem(), nullptr);
  EXPECT_EQ(combo_->Text(), u"");
  // The list item was cleared when its column was freed, so another column is set here; otherwise
  // the null check after the view is deleted would prove nothing.
  properties_->SetListFieldItem(view_->GetColumnByFieldName(u"KIND"));
  delete view_;
  view_ = nullptr;
  EXPECT_EQ(properties_->View(), nullptr);
  EXPECT_EQ(properties_->ListFieldItem(), nullptr);
  EXPECT_EQ(properties_->GetListDataController(), nullptr);
  EXPECT_EQ(combo_->Text(), u"");
  EXPECT_EQ(properties_->KeyFieldNames(), u"");
}

TEST_F(CxExtLookupComboBoxTest, ClosingGivesTheViewBackItsOptionsHandlersAndLevel) {
  int ownKeyDowns = 0;
  int ownMouseMoves = 0;
  view_->OnKeyDown = [&ownKeyDowns](TObject*, WORD&, TShiftState) { ++ownKeyDowns; };
  view_->OnMouseMove = [&ownMouseMoves](TObject*, TShiftState, int, int) { ++ownMouseMoves; };
  // Each of these three options is set to the opposite of what the open list uses, at least in one
  // of the two rounds, so a value not given back on closing cannot go unnoticed.
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->OptionsBehavior()->SetIncSearch(false);
  view_->OptionsBehavior()->SetPullFocusing(false);
  // The second round also shows that the first close restored everything, since the list saves the
  // view's settings anew each time it opens.
  for (bool focusPopup : {false, true}) {
    SCOPED_TRACE(focusPopup ? "focus in the list" : "focus in the edit");
    properties_->SetFocusPopup(focusPopup);
    {
      TOpenList open(properties_);
      EXPECT_EQ(view_->Level(), LookupGrid()->RootLevel()->Items(0));
      EXPECT_FALSE(view_->OptionsSelection()->MultiSelect());
      EXPECT_TRUE(view_->OptionsBehavior()->PullFocusing());
      EXPECT_FALSE(view_->OptionsBehavior()->ImmediateEditor());
      EXPECT_EQ(view_->OptionsCustomize()->ColumnFiltering(), focusPopup);
      EXPECT_EQ(view_->OptionsBehavior()->IncSearch(), focusPopup) << "searching needs the focus in the list";
      WORD key = VK_DOWN;
      view_->OnKeyDown(view_, key, {});
      EXPECT_EQ(ownKeyDowns, 0) << "the drop-down's handler is installed";
    }
    EXPECT_EQ(view_->Level(), level_) << "back on the form's grid";
    EXPECT_TRUE(view_->OptionsSelection()->MultiSelect());
    EXPECT_FALSE(view_->OptionsBehavior()->PullFocusing());
    EXPECT_TRUE(view_->OptionsBehavior()->ImmediateEditor());
    EXPECT_TRUE(view_->OptionsCustomize()->ColumnFiltering());
    EXPECT_FALSE(view_->OptionsBehavior()->IncSearch());
    WORD key = VK_DOWN;
    view_->OnKeyDown(view_, key, {});
    view_->OnMouseMove(view_, {}, 1, 1);
    EXPECT_EQ(ownKeyDowns, 1);
    EXPECT_EQ(ownMouseMoves, 1);
    // The view had no handlers of its own for these two events, so giving back its state means
    // leaving them empty.
    EXPECT_FALSE(view_->OnMouseDown);
    EXPECT_FALSE(view_->OnMouseUp);
    // The counters start again from zero, because the next round expects exactly one call of each
    // own handler.
    ownKeyDowns = ownMouseMoves = 0;
  }
}

TEST_F(CxExtLookupComboBoxTest, KeysInTheOpenListAcceptOrCancelByFocusPopup) {
  struct TCase {
    bool focusPopup;
    WORD key;
    TShiftState shift;
    bool editing;
    std::vector<bool> closes;
  };
  // With the focus in the edit, Enter accepts with or without Ctrl, and Escape asks for nothing
  // here. With the focus in the list, plain Enter stays in the list, Ctrl+Enter accepts, and
  // Escape cancels unless a record is being edited, when it does not close the list.
  const TCase cases[] = {
      {false, VK_RETURN, {}, false, {true}},      {false, VK_RETURN, {ssCtrl}, false, {true}},
      {false, VK_ESCAPE, {}, false, {}},          {true, VK_RETURN, {}, false, {}},
      {true, VK_RETURN, {ssCtrl}, false, {true}}, {true, VK_ESCAPE, {}, false, {false}},
      {true, VK_ESCAPE, {}, true, {}},            {true, VK_RETURN, {ssCtrl}, true, {true}},
      {false, VK_DOWN, {}, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "focusPopup " << c.focusPopup << " key " << c.key << " editing " << c.editing);
    properties_->SetFocusPopup(c.focusPopup);
    TOpenList open(properties_);
    // A data row has to be focused, both for there to be something to accept and for Edit to have
    // a record to work on.
    ListController()->ChangeFocusedRowIndex(1);
    if (c.editing) ListController()->Edit();
    WORD key = c.key;
    view_->OnKeyDown(view_, key, c.shift);
    EXPECT_EQ(open.closes, c.closes);
    if (c.editing && c.key == VK_RETURN) {
      EXPECT_FALSE(ListController()->GetEditState() & dceEdit) << "posted first";
    }
    // The Escape case leaves the record in edit state because only the handler is called;
    // cancelling keeps that state out of the next case.
    if (ListController()->GetEditState() & dceEdit) ListController()->Cancel();
  }
}

TEST_F(CxExtLookupComboBoxTest, ClicksAcceptOnlyADataRowPressedAndReleasedOnARow) {
  NameColumn()->SetVisible(true);
  view_->GetColumnByFieldName(u"KIND")->SetGroupIndex(0);  // rows: group, data, data, group, data, data
  view_->ViewData()->Expand(true);
  struct TCase {
    bool focusPopup;
    int downRow;
    int upRow;  // -1: below the rows
    bool doubleClick;
    std::vector<bool> closes;
  };
  // With the focus in the edit, a press on a data row followed by a release on any data row
  // accepts, and a release outside the rows cancels. A press on the group row 0 or below the rows
  // starts no click. With the focus in the list only a double click on a data row accepts.
  const TCase cases[] = {
      {false, 1, 1, false, {true}},  {false, 1, 2, false, {true}}, {false, 1, -1, false, {false}},
      {false, 0, 1, false, {}},      {false, -1, 1, false, {}},    {true, 1, 1, false, {}},
      {true, 1, 1, true, {true}},    {true, 0, 0, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "focusPopup " << c.focusPopup << " rows " << c.downRow << "->" << c.upRow);
    properties_->SetFocusPopup(c.focusPopup);
    TOpenList open(properties_);
    // Six rows end at 20 + 6 * 18 = 128, so y = 1000 lies well below them and hits nothing.
    const int downY = c.downRow == -1 ? 1000 : RowY(c.downRow);
    const int upY = c.upRow == -1 ? 1000 : RowY(c.upRow);
    TShiftState shift = c.doubleClick ? TShiftState{ssLeft, ssDouble} : TShiftState{ssLeft};
    view_->OnMouseDown(view_, mbLeft, shift, 5, downY);
    view_->OnMouseUp(view_, mbLeft, {}, 5, upY);
    EXPECT_EQ(open.closes, c.closes);
    // Whatever the outcome, the release has to end the click, or a later release could complete
    // it.
    EXPECT_FALSE(LookupGrid()->ClickPending());
  }
  // A right button does not start a click.
  TOpenList open(properties_);
  properties_->SetFocusPopup(false);
  // The list was opened before the flag changed, so its grid is given the flag as well. With it
  // off, a left click on row 1 accepts, as the first case shows, so the empty result comes from
  // the button alone.
  LookupGrid()->SetFocusPopup(false);
  view_->OnMouseDown(view_, mbRight, {ssRight}, 5, RowY(1));
  view_->OnMouseUp(view_, mbRight, {}, 5, RowY(1));
  EXPECT_TRUE(open.closes.empty());
}

TEST_F(CxExtLookupComboBoxTest, TheFirstMoveIsIgnoredThenDataRowsTrackTheMouse) {
  view_->GetColumnByFieldName(u"KIND")->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  TOpenList open(properties_);
  properties_->BeginPopupMode();
  ListController()->ChangeFocusedRowIndex(1);
  // Both moves go to the same point, so the first is passed over for being first after
  // BeginPopupMode and not for its distance. Row 3 further down is the second group's header.
  view_->OnMouseMove(view_, {}, 5, RowY(2));
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 1) << "the move that only shows where the pointer was";
  view_->OnMouseMove(view_, {}, 5, RowY(2));
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 2);
  view_->OnMouseMove(view_, {}, 5, RowY(3));
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 2) << "a group row is not tracked";
  properties_->EndPopupMode();
}

TEST_F(CxExtLookupComboBoxTest, PopupHeightsComeInWholeRowsOfTheView) {
  const int rows2 = kHeaderHeight + 2 * kRowHeight;
  EXPECT_EQ(properties_->GetPopupHeightForRows(1), kHeaderHeight + kRowHeight);
  // With the focus in the list, one row is raised to two, so the height becomes 20 + 2 * 18 = 56
  // instead of 38.
  properties_->SetFocusPopup(true);
  EXPECT_EQ(properties_->GetPopupHeightForRows(1), rows2) << "room to move between two rows";
  EXPECT_EQ(properties_->GetPopupHeightForRows(3), kHeaderHeight + 3 * kRowHeight);
  // Nearest: whole rows, at least one, at most the rows shown (one more with the focus inside).
  EXPECT_EQ(properties_->GetNearestPopupHeight(5), kHeaderHeight + kRowHeight);
  EXPECT_EQ(properties_->GetNearestPopupHeight(rows2 + 7), rows2);
  // There are four records, and the focus in the list allows one row more: 20 + 5 * 18 = 110.
  // Without it the limit below is 20 + 4 * 18 = 92.
  EXPECT_EQ(properties_->GetNearestPopupHeight(INT_MAX / 2), kHeaderHeight + 5 * kRowHeight);
  properties_->SetFocusPopup(false);
  EXPECT_EQ(properties_->GetNearestPopupHeight(INT_MAX / 2), kHeaderHeight + 4 * kRowHeight);
  EXPECT_TRUE(properties_->AdjustsPopupHeight());
  view_->OptionsView()->SetCellAutoHeight(true);
  EXPECT_FALSE(properties_->AdjustsPopupHeight());

  // Without a view there are no rows to measure: the height for rows is 0 and a proposed height
  // comes back unchanged.
  properties_->SetView(nullptr);
  EXPECT_EQ(properties_->GetPopupHeightForRows(3), 0);
  EXPECT_EQ(properties_->GetNearestPopupHeight(77), 77);
  EXPECT_FALSE(properties_->AdjustsPopupHeight());
}

TEST_F(CxExtLookupComboBoxTest, IncrementalFilteringOnlyWithoutFocusPopupAndGridMode) {
  EXPECT_TRUE(properties_->IsIncrementalFilteringActive());
  properties_->SetGridMode(true);
  EXPECT_FALSE(properties_->IsIncrementalFilteringActive());
  // Grid mode suspends the filtering but leaves the setting itself alone. It is turned off again
  // below so that FocusPopup is tested as the only cause.
  EXPECT_TRUE(properties_->IncrementalFiltering());
  properties_->SetGridMode(false);
  properties_->SetFocusPopup(true);
  EXPECT_FALSE(properties_->IsIncrementalFilteringActive());
}

TEST_F(CxExtLookupComboBoxTest, GridModeFindsTextsThroughTheDataset) {
  properties_->SetGridMode(true);
  combo_->SetEditValue(4);
  EXPECT_EQ(combo_->Text(), S("Рабочие"));
  combo_->SetEditValue(99);
  EXPECT_EQ(combo_->Text(), u"");
}

TEST_F(CxExtLookupComboBoxTest, InGridModeAKeyOfTheWrongKindIsNotFound) {
  properties_->SetGridMode(true);
  combo_->SetEditValue(4);
  // The key field is an integer, so the search for "abc" cannot succeed; the failure has to end as
  // an empty text and not reach the caller.
  EXPECT_NO_THROW(combo_->SetEditValue(Variant(String(u"abc"))));
  EXPECT_EQ(combo_->Text(), u"");
  combo_->SetEditValue(2);
  EXPECT_EQ(combo_->Text(), S("Специалисты")) << "the refused key left the texts of the others alone";

  // The box keeps the unusable key while the mode goes off and on again, so the switch itself has
  // to look that key up and cope with it.
  combo_->SetEditValue(Variant(String(u"abc")));
  properties_->SetGridMode(false);
  EXPECT_EQ(combo_->Text(), u"");
  EXPECT_NO_THROW(properties_->SetGridMode(true)) << "turned on while such a key is shown";
  EXPECT_EQ(combo_->Text(), u"");
}

TEST_F(CxExtLookupComboBoxTest, SearchInTheFocusedListLocatesInTheListColumn) {
  properties_->SetFocusPopup(true);
  TOpenList open(properties_);
  TcxCustomGridTableController* viewController = properties_->View()->Controller();
  // The focus is first put on a column other than the list column; otherwise the later check could
  // pass without the search having moved it.
  viewController->SetFocusedItem(properties_->View()->Items(0) == properties_->ListFieldItem()
                                     ? properties_->View()->Items(1)
                                     : properties_->View()->Items(0));
  properties_->SearchInPopup(S("Сл"));
  EXPECT_EQ(ListController()->GetFocusedRecordIndex(), 2);
  EXPECT_EQ(viewController->FocusedItem(), properties_->ListFieldItem()) << "the list column becomes the focused item";
  properties_->SetAutoSearchOnPopup(false);
  // This text would find record 3, so staying on record 2 shows that no search took place.
  properties_->SearchInPopup(S("Ра"));
  EXPECT_EQ(ListController()->GetFocusedRecordIndex(), 2) << "no search without AutoSearchOnPopup";
}

TEST_F(CxExtLookupComboBoxTest, ListColumnsAreTheViewsItemsByFieldName) {
  EXPECT_EQ(properties_->GetListColumnCount(), 3);
  EXPECT_EQ(properties_->FindListColumnByFieldName(u"name"), 1);
  EXPECT_EQ(properties_->FindListColumnByFieldName(u"NOSUCH"), -1);
  EXPECT_EQ(properties_->GetListColumnField(0), categories_->FieldByName(u"M_KATID"));
  properties_->EnsureListColumn(u"name");
  EXPECT_EQ(view_->ItemCount(), 3) << "a field already shown";
  // The columns are replaced as a whole: M_KATID disappears, and NAME is a new object although its
  // field is the same, which is why the list item is lost.
  properties_->SetListColumnsByFieldNames(u"NAME;KIND");
  EXPECT_EQ(view_->ItemCount(), 2);
  EXPECT_EQ(properties_->ListFieldItem(), nullptr) << "the old list column was freed";
  properties_->EnsureListColumn(u"M_KATID");
  EXPECT_EQ(properties_->FindListColumnByFieldName(u"M_KATID"), 0) << "a new column goes first";
}

TEST_F(CxExtLookupComboBoxTest, TheRepositoryItemAndTheRegisteredProperties) {
  EXPECT_EQ(item_->GetPropertiesClass(), TcxExtLookupComboBoxProperties::StaticClass());
  EXPECT_EQ(combo_->ActiveProperties(), properties_) << "the edit takes the item's properties";
  EXPECT_EQ(properties_->GetContainerClass(), TcxExtLookupComboBox::StaticClass());
  EXPECT_EQ(GetClass(u"TcxEditRepositoryExtLookupComboBoxItem"), TcxEditRepositoryExtLookupComboBoxItem::StaticClass());
  TcxRegisteredClasses* registered = GetRegisteredEditProperties();
  const int index = registered->GetIndexByClass(TcxExtLookupComboBoxProperties::StaticClass());
  // The index is used to read the description next, so a class that is not registered has to stop
  // the test here.
  ASSERT_NE(index, -1);
  // Only the first 18 characters are compared, the name with its closing bar; the description
  // after the bar is left open.
  EXPECT_EQ(registered->Descriptions(index).substr(0, 18), u"ExtLookupComboBox|");
}

namespace {

// Dark pixels of the edit's text area (the drop-down button left out), as the screen shows them.
int DarkTextPixels(const TSurface& AScreen, TControl* AEdit) {
  const POINT origin = AEdit->ClientToScreen(POINT{0, 0});
  int dark = 0;
  // Three pixels are skipped at the edges to keep the border out of the count, and 24 on the right
  // for the button.
  for (int y = origin.y + 3; y < origin.y + AEdit->ClientHeight() - 3; ++y)
    for (int x = origin.x + 3; x < origin.x + AEdit->ClientWidth() - 24; ++x) {
      const auto p = AScreen.At(x, y);
      // A pixel counts when red, green and blue are each below 100, the comparison adding 1 or 0:
      // 0x505050 has 80 in each and counts, while pure blue does not.
      dark += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
    }
  return dark;
}

}  // namespace

TEST_F(CxExtLookupComboBoxTest, TheKeysTextIsDrawnAndCtrlDLeavesTheBoxEmpty) {
  combo_->Style()->Font()->SetName(kFixedTestFontName);
  combo_->SetEditValue(2);
  Pump();
  TSurface screen(1, 1);
  ComposeScreen(screen);
  EXPECT_GT(DarkTextPixels(screen, combo_), 20) << "the text of key 2";
  KeepCheckedScreen("shown");
  Focus();
  Key('D', 2);
  Pump();
  ComposeScreen(screen);
  EXPECT_LT(DarkTextPixels(screen, combo_), 20) << "at most the caret is left";
  KeepCheckedScreen("cleared");
}

TEST_F(CxExtLookupComboBoxTest, OnTheDesktopTheBoxDropsDownFiltersAndAccepts) {
  // Outside a virtual desktop the test only starts itself again inside one and returns, so
  // everything below runs in that second run.
  if (!OnVirtualDesktop()) {
    if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    RunTestOnVirtualDesktop();
    return;
  }
  SetScreenSize(640, 480);
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl)) << LastDisplayError();
  void* window = DisplaySdlWindow();
  ASSERT_NE(window, nullptr);
  combo_->Style()->Font()->SetName(kFixedTestFontName);
  Focus();
  Click(combo_, combo_->ClientWidth() - 8, combo_->ClientHeight() / 2);
  EXPECT_TRUE(combo_->DroppedDown()) << "the drop-down button";
  SimulateText(u"сл");
  Pump();
  EXPECT_EQ(ListController()->GetFilteredRecordCount(), 1);
  Key(VK_RETURN);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->EditValue(), Variant(3));
  // The desktop shows a change later than the framework draws it, so the picture is read only
  // after the pending messages are handled and the screen has settled on both sides of that.
  LetDesktopSettle();
  Pump();
  LetDesktopSettle();
  const auto shot = ReadDesktopImage(window);
  ASSERT_TRUE(shot);
  KeepCheckedScreen();
  // The chosen text stands selected in the focused edit: the desktop shows what the framework drew.
  RECT wr;
  GetWindowRect(form_->Handle(), &wr);
  EXPECT_EQ(CountPixelsDifferingFromScreen(*shot, wr), 0)
      << "pixels of the form differ from the framework's screen";
  const POINT text = combo_->ClientToScreen(POINT{4, combo_->ClientHeight() / 2});
  int inked = 0;
  // Reads one line of 60 pixels at half the height of the box and counts those that differ from a
  // reference pixel just left of and above its start, so no particular text or background colour
  // is assumed.
  for (int x = text.x; x < text.x + 60; ++x) inked += shot->At(x, text.y) != shot->At(text.x - 2, text.y - 6);
  EXPECT_GT(inked, 5) << "the chosen text on the desktop";
  Key('D', 2);
  EXPECT_TRUE(VarIsNull(combo_->EditValue()));
  StopDisplay();
}

TEST_F(CxExtLookupComboBoxTest, AViewBoundWhileTheListIsOpenKeepsItsOwnSettings) {
  properties_->SetView(nullptr);
  // The list opens while there is no view, so no settings have been saved. Closing must therefore
  // write nothing back to the view bound in between, nor move it from its level.
  properties_->InitializePopup();
  properties_->SetView(view_);
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->OptionsBehavior()->SetPullFocusing(true);
  properties_->DeinitializePopup();
  EXPECT_TRUE(view_->OptionsSelection()->MultiSelect());
  EXPECT_TRUE(view_->OptionsBehavior()->PullFocusing());
  EXPECT_EQ(view_->Level(), level_);
}

// Measured before dropping down: a view no grid ever laid out has neither an indicator nor rows yet.
TEST(CxExtLookupMeasuringTest, AViewOfNoGridIsLaidOutBeforeItIsMeasured) {
  // Locals are destroyed in reverse order, so the properties go first and the owner frees the view
  // after them.
  TComponent owner{nullptr};
  auto* view = new TcxGridTableView(&owner);
  view->CreateColumn()->SetWidth(70);
  auto properties = std::make_unique<TcxExtLookupComboBoxProperties>(nullptr);
  properties->SetView(view);
  const int before = properties->GetPopupHeightForRows(3);
  const int width = properties->GetListAutoWidth();
  properties->InitializePopup();
  EXPECT_EQ(properties->GetPopupHeightForRows(3), before) << "the same layout as in the open list";
  EXPECT_EQ(properties->GetListAutoWidth(), width);
  properties->DeinitializePopup();
}

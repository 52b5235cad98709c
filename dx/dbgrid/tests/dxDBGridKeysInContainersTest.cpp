// The grid's keys where the grid sits inside other controls: on a form with a default and a cancel
// button, in a panel, on a page of a page control and in an MDI child. Enter and Esc belong to the
// open editor, never to the form's buttons; Down and Tab move inside the grid.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridKeysInContainersTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), CITY NVARCHAR(20));
      INSERT INTO T VALUES (1, 'Anna', 'Omsk'), (2, 'Boris', 'Tomsk'), (3, 'Vera', 'Kursk');)");
  }
  void TearDown() override {
    DbGridTest::TearDown();
    delete frame_;
    frame_ = nullptr;
    Pump();
  }
  enum class THost { Form, Panel, Page, MDIChild };

  // The form the grid's buttons are on, and the control the grid goes into.
  TWinControl* MakeHost(THost Host, TForm*& Form) {
    if (Host == THost::MDIChild) {
      Application->CreateForm(frame_);
      frame_->SetBounds(0, 0, 700, 560);
      frame_->SetFormStyle(fsMDIForm);
      frame_->Show();
      Pump();
      Form = NewForm<TForm>(nullptr);
      Form->SetFormStyle(fsMDIChild);
      forms_.push_back(Form);
      Form->SetBounds(10, 10, 460, 400);
      Form->Show();
      Pump();
      return Form;
    }
    Form = NewShownForm();
    if (Host == THost::Form) return Form;
    if (Host == THost::Panel) {
      auto* panel = new TPanel(Form);
      panel->SetParent(Form);
      panel->SetAlign(alClient);
      return panel;
    }
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    pages->SetAlign(alClient);
    auto* other = new TTabSheet(Form);
    other->SetPageControl(pages);
    auto* sheet = new TTabSheet(Form);
    sheet->SetPageControl(pages);
    pages->SetActivePage(sheet);
    return sheet;
  }

  TdxDBGrid* MakeGrid(THost Host) {
    TForm* form = nullptr;
    TWinControl* parent = MakeHost(Host, form);
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetBounds(300, 5, 60, 24);
    ok->SetDefault(true);
    ok->OnClick = [this](TObject*) { ++okClicks; };
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(370, 5, 60, 24);
    cancel->SetCancel(true);
    cancel->OnClick = [this](TObject*) { ++cancelClicks; };
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = new TdxDBGrid(form);
    grid->SetParent(parent);
    grid->SetBounds(0, 40, 280, 200);
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"NAME");
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"CITY");
    grid->SetKeyField(u"ID");
    grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    // A click selects the row without opening the editor.
    grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoTabs} -
                             TdxDBGridOptionsBehavior{edgoImmediateEditor});
    grid->SetDataSource(SourceOf(q));
    Pump();
    // The user clicks the last row.
    RECT cell;
    grid->GetCellRect(grid->GetAbsoluteNode(2), 0, cell);
    SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{cell.left + 10, (cell.top + cell.bottom) / 2}));
    Pump();
    return grid;
  }
  static void Key(UINT Vk) {
    SimulateKeyPress(Vk);
    Pump();
  }
  bool Editing() const { return grid->State() == tsEditing; }
  std::string Stored(int Id) {
    TADOQuery* r = Query(("SELECT NAME FROM T WHERE ID = " + std::to_string(Id)).c_str());
    r->Open();
    return StringToUtf8(r->FieldByName(u"NAME")->AsString());
  }

  TForm* frame_ = nullptr;
  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  int okClicks = 0, cancelClicks = 0;
};

TEST_F(DxDBGridKeysInContainersTest, EnterEscDownAndTabStayWithTheGrid) {
  const struct {
    const char* Name;
    THost Host;
  } hosts[] = {{"form", THost::Form}, {"panel", THost::Panel}, {"page", THost::Page}, {"MDI child", THost::MDIChild}};
  for (const auto& h : hosts) {
    SCOPED_TRACE(h.Name);
    okClicks = cancelClicks = 0;
    MakeGrid(h.Host);
    ASSERT_TRUE(grid->Focused()) << "a click on a row focuses the grid";
    ASSERT_EQ(FocusedNodeKey(grid), 3);
    Key(VK_UP);
    EXPECT_EQ(FocusedNodeKey(grid), 2);
    SimulateText(u"Zoe");
    Pump();
    ASSERT_TRUE(Editing()) << "typing opens the editor";
    Key(VK_RETURN);
    EXPECT_FALSE(Editing()) << "Enter saves and closes the editor";
    EXPECT_EQ(StringToUtf8(grid->GetCellText(grid->FocusedNode(), 0)), "Zoe");
    SimulateText(u"Quit");
    Pump();
    ASSERT_TRUE(Editing());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()) << "Esc closes the editor";
    EXPECT_EQ(StringToUtf8(grid->GetCellText(grid->FocusedNode(), 0)), "Zoe");
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(cancelClicks, 0);
    Key(VK_TAB);
    EXPECT_TRUE(grid->Focused()) << "Tab moves inside the grid";
    EXPECT_EQ(grid->GetFocusedColumnAbsoluteIndex(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(FocusedNodeKey(grid), 3);
    EXPECT_EQ(Stored(2), "Zoe");
    // Without an editor the grid does not claim Enter: the form's default button takes it.
    Key(VK_RETURN);
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(Editing());
    TearDown();
  }
}

}  // namespace

// What the user reads in the import's staging grid, the reference tables' inspector, the synonym
// window's tool bar and the filter window's condition rows, checked on the screen's pixels: each
// text the window shows is drawn whole, in the widths its form layout gives.
#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/tests/TransferTestSupport.h"
#include "dx/editors/dxLookupEdit.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

// The three channels together must stay under 330, an average below 110 each. Black sums to 0 and
// counts, a grey of 120 sums to 360 and does not, so the pale smoothed edges of letters are left
// out both on the screen and in the reference drawing.
bool ReadableDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110; }

// The dark (text) pixels of a rectangle of the screen.
int ReadableInk(const RECT& Screen) {
  // The null window gives the device context of the whole screen, so the pixels are those really
  // shown there and Screen must be in screen coordinates. Right and bottom are exclusive, and an
  // empty rectangle gives 0.
  HDC dc = GetDC(nullptr);
  int n = 0;
  for (int y = Screen.top; y < Screen.bottom; ++y)
    for (int x = Screen.left; x < Screen.right; ++x) n += ReadableDark(GetPixel(dc, x, y));
  // The context is borrowed from the system and has to be given back on the way out.
  ReleaseDC(nullptr, dc);
  return n;
}

// Turns a rectangle in Control's client coordinates into the screen coordinates ReadableInk needs,
// by converting its two corners.
RECT ReadableOnScreen(TControl* Control, RECT Client) {
  const POINT a = Control->ClientToScreen(POINT{Client.left, Client.top});
  const POINT b = Control->ClientToScreen(POINT{Client.right, Client.bottom});
  return RECT{a.x, a.y, b.x, b.y};
}

// The dark pixels of Text drawn whole, black on white, in Font.
int ReadableTextInk(TFont* Font, const String& Text) {
  TBitmap bitmap;
  // Assign comes before the colour, as it copies the font's own colour too; it also comes before
  // the measuring, which has to use this font.
  bitmap.Canvas()->Font()->Assign(Font);
  bitmap.Canvas()->Font()->SetColor(clBlack);
  // The extra 8 pixels leave a margin of 4 on each side of the text drawn at (4, 4), so no stroke
  // is cut off in the reference.
  const int width = bitmap.Canvas()->TextWidth(Text) + 8, height = bitmap.Canvas()->TextHeight(Text) + 8;
  bitmap.SetSize(width, height);
  // The background is filled before the text is drawn, so that only the letters can count as dark.
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(RECT{0, 0, width, height});
  bitmap.Canvas()->TextOut(4, 4, Text);
  int n = 0;
  // The canvas gives its pixels as TColor; they are converted so that the same threshold judges
  // the reference and the screen.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) n += ReadableDark(ColorToColorRef(bitmap.Canvas()->Pixels(x, y)));
  return n;
}

// Adds one check to the import's fixture: the ink found on the screen is compared with the ink of
// the same text drawn uncut in a bitmap. The comparison only sets a lower bound, so the place
// checked should have a light background; a dark one would count as ink itself.
class ReadableWindowsTest : public TransferTest {
 protected:
  // Text, as Font draws it, shows whole in the screen rectangle Where: at least nine tenths of its
  // ink (a cut "Нови" of "Новиков" has about half).
  void ExpectWhole(const RECT& Where, TFont* Font, const String& Text) {
    const int whole = ReadableTextInk(Font, Text);
    // Without ink in the reference the comparison below would hold for anything, 0 >= 0.
    ASSERT_GT(whole, 0);
    // Nine tenths in whole numbers: a text of 200 dark pixels needs at least 180 in Where.
    EXPECT_GE(ReadableInk(Where) * 10, whole * 9)
        << "\"" << StringToUtf8(Text) << "\" in " << Where.right - Where.left << " px";
  }
};

TEST_F(ReadableWindowsTest, TheStagingGridShowsTheNamesWhole) {
  TransferBook book;
  const std::vector<std::string> person = {"Новиков", "Тимур", "Сергеевич", "м", "12.03.1975",
                                           "главный специалист отдела кадров",
                                           "Администрация Центрального района", "повышение квалификации",
                                           "Управление персоналом в органах власти", "20.11.2026"};
  // The same person fills two rows, so the second, unfocused row shows the names that are looked
  // for.
  book.Sheet("Лист1", true).Text(0, 5, "Академия").Row(4, person).Row(5, person);
  Read(Save(book));
  TTransferForm* w = Window();
  w->Show();
  RunUntilIdle();
  TdxDBGrid* grid = w->BufferListDBGrid;
  ASSERT_TRUE(grid->Visible());
  ASSERT_EQ(grid->GetAbsoluteCount(), 2);
  TdxTreeListNode* row = grid->GetAbsoluteNode(1);  // not the focused one: black on white
  const std::pair<const char16_t*, const char*> names[] = {
      {u"FSTNAME", "Новиков"}, {u"SECNAME", "Тимур"}, {u"LASTNAME", "Сергеевич"}};
  for (auto [field, text] : names) {
    SCOPED_TRACE(text);
    TdxTreeListColumn* column = grid->FindColumnByFieldName(field);
    ASSERT_NE(column, nullptr);
    RECT cell{};
    // GetCellRect wants the column's place among the visible ones, so that place is searched for.
    // If the column is hidden, the cell stays empty, its ink is 0 and ExpectWhole fails.
    for (int v = 0; v < grid->GetVisibleColumnCount(); ++v)
      if (grid->GetVisibleColumn(v) == column) grid->GetCellRect(row, v, cell);
    ExpectWhole(ReadableOnScreen(grid, cell), grid->Font(), Utf8ToString(text));
  }
  KeepCheckedScreen("staging-grid");
  w->Hide();
}

// A workbook of tens of thousands of rows numbers them in five digits.
TEST_F(ReadableWindowsTest, TheStagingGridShowsAFiveDigitRowNumberWhole) {
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "Академия").Row(4, {"Новиков", "Тимур"}).Row(5, {"Новикова", "Анна"});
  Read(Save(book));
  // Rows 1 and 2 become 20001 and 20002. The update goes straight to the table, so the data set is
  // closed to have the new numbers read when it is next opened.
  Exec("update BUFFER set N = N + 20000");
  DataModule2->BUFFER->Close();
  TTransferForm* w = Window();
  w->AContinueExecute(w);
  w->Show();
  RunUntilIdle();
  TdxDBGrid* grid = w->BufferListDBGrid;
  ASSERT_EQ(grid->GetAbsoluteCount(), 2);
  TdxTreeListNode* row = grid->GetAbsoluteNode(1);  // not the focused one: black on white
  RECT cell{};
  grid->GetCellRect(row, 0, cell);
  // Makes sure that the 0 used for the cell's rectangle and text means the row number's column.
  ASSERT_EQ(grid->GetVisibleColumn(0), grid->FindColumnByFieldName(u"N"));
  ASSERT_EQ(Text(grid->GetCellText(row, 0)), "20002");
  ExpectWhole(ReadableOnScreen(grid, cell), grid->Font(), u"20002");
  w->Hide();
}

TEST_F(ReadableWindowsTest, TheTreePagesInspectorShowsTheValuesWhole) {
  SpravForm = NewForm<TSpravForm>(nullptr);
  // Frees the window and clears the global pointer however the test is left, a failed ASSERT
  // included.
  TScopeExit spravGone([] { FreeAndNil(SpravForm); });
  Exec("insert into M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME, LONGNAME) "
       "values (1, 1, 'Отдел образования', 'Отдел образования администрации')");
  int divider = -1, width = -1;
  // The step is set up before the action runs, because the modal window holds Execute until the
  // step closes it. The divider and width are copied out, to be compared after that.
  WhenModal<TSpravForm>([&](TSpravForm* s) {
    RunUntilIdle();
    s->PageControl1->SetActivePage(s->TabSheet2);
    ASSERT_TRUE(DataModule2->M_DEP->Locate(u"SHORTNAME", Variant(String(u"Отдел образования")), {}));
    RunUntilIdle();
    TdxDBInspector* inspector = s->dxDBInspector1;
    divider = inspector->DividerPos();
    width = inspector->ClientWidth();
    TdxInspectorNode* shortName = inspector->GetNodeByAbsoluteIndex(2);
    ASSERT_NE(shortName, nullptr);
    // Only the value's part of the row is measured; the row's caption left of the divider would
    // add ink of its own.
    const RECT value = inspector->CalcRowLayout(shortName, inspector->GetNodeRect(shortName)).Value;
    ExpectWhole(ReadableOnScreen(inspector, value), inspector->Font(), u"Отдел образования");
    KeepCheckedScreen("reference-tree-inspector");
    s->Close();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  // With a width of 320 the limit is 160, so the form's own divider position just passes.
  EXPECT_LE(divider, width / 2) << "the divider near where the form puts it (160), of " << width;
}

// The inspector's "вид узла" row shows the kind of each node and its drop-down lists the four kinds.
TEST_F(ReadableWindowsTest, TheTreePagesKindRowShowsTheNodesKindAndListsTheKinds) {
  SpravForm = NewForm<TSpravForm>(nullptr);
  TScopeExit spravGone([] { FreeAndNil(SpravForm); });
  const std::string kinds = Scalar("select count(*) from M_VIDDEP");
  ASSERT_EQ(kinds, "4");
  WhenModal<TSpravForm>([&](TSpravForm* s) {
    RunUntilIdle();
    s->PageControl1->SetActivePage(s->TabSheet2);
    TdxDBInspector* inspector = s->dxDBInspector1;
    TdxInspectorNode* kindRow = inspector->GetNodeByAbsoluteIndex(1);
    ASSERT_NE(kindRow, nullptr);
    for (const char* node : {"г. Северск", "Правительство области"}) {
      SCOPED_TRACE(node);
      ASSERT_TRUE(DataModule2->M_DEP->Locate(u"SHORTNAME", Variant(Utf8ToString(node)), {}));
      RunUntilIdle();
      // The expected kind is read from the database by the node's name, so the inspector is
      // compared with the stored data and not with a text fixed here.
      const String kind = Utf8ToString(Scalar(
          (std::string("select k.NAME from M_VIDDEP k join M_RAYON_DEP d on d.M_VIDDEPID = k.M_VIDDEPID "
                       "where d.SHORTNAME = '") + node + "'").c_str()));
      const RECT value = inspector->CalcRowLayout(kindRow, inspector->GetNodeRect(kindRow)).Value;
      ExpectWhole(ReadableOnScreen(inspector, value), inspector->Font(), kind);
    }
    KeepCheckedScreen("reference-tree-kind");
    // The simulated key goes to whatever has the focus, so the inspector, its row and the in-place
    // editor are made ready before F4 drops the list.
    inspector->SetFocus();
    kindRow->SetFocused(true);
    inspector->ShowEditor();
    RunUntilIdle();
    auto* editor = dynamic_cast<TdxInplaceLookupEdit*>(inspector->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    SimulateKeyPress(VK_F4);
    RunUntilIdle();
    ASSERT_TRUE(editor->IsDroppedDown());
    TDataSet* listed = editor->PopupList()->ListSource()->DataSet();
    EXPECT_TRUE(listed->Active());
    EXPECT_EQ(std::to_string(listed->RecordCount()), kinds);
    SimulateKeyPress(VK_ESCAPE);
    inspector->HideEditor();
    s->Close();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
}

// Every column of the print list ticked: sex and birth date stay as wide as their values need.
TEST_F(ReadableWindowsTest, ThePrintListShowsSexAndBirthDateWholeWithEveryColumnTicked) {
  std::vector<std::pair<std::string, std::string>> shown;
  WhenModal<TPrintForm>([&](TPrintForm* p) {
    for (int i = 0; i < p->CheckListBox1->Items()->Count(); ++i) p->CheckListBox1->SetChecked(i, true);
    // The handler is called once, after all the ticks are set, so the grid is judged with the full
    // set of columns.
    p->CheckListBox1ClickCheck(p->CheckListBox1);
    p->ToolButton3->Click();
    RunUntilIdle();
    TdxDBGrid* grid = p->dxDBGridPrintList;
    ASSERT_GT(grid->GetAbsoluteCount(), 1);
    TdxTreeListNode* row = grid->GetAbsoluteNode(1);  // not the focused one: black on white
    for (const char16_t* field : {u"SEXNAME", u"BIRTHDATE"}) {
      SCOPED_TRACE(StringToUtf8(field));
      TdxTreeListColumn* column = grid->FindColumnByFieldName(field);
      ASSERT_NE(column, nullptr);
      RECT cell{};
      for (int v = 0; v < grid->GetVisibleColumnCount(); ++v)
        if (grid->GetVisibleColumn(v) == column) grid->GetCellRect(row, v, cell);
      // The text is asked for by the column's own index, the rectangle above by its place among
      // the visible columns; the two can differ.
      const String text = grid->GetCellText(row, column->Index());
      ASSERT_FALSE(text.empty());
      ExpectWhole(ReadableOnScreen(grid, cell), grid->Font(), text);
    }
    KeepCheckedScreen("print-list-columns");
    p->ToolButton1->Click();
  });
  MainForm->APrintList->Execute();
  RunUntilIdle();
}

TEST_F(ReadableWindowsTest, TheSynonymWindowsCloseButtonShowsItsCaption) {
  TShowSynonymForm* w = NewForm<TShowSynonymForm>(nullptr);
  TScopeExit synonymGone([w] { delete w; });
  w->Show();
  RunUntilIdle();
  TToolButton* close = w->ToolButton1;
  ExpectWhole(ReadableOnScreen(close, RECT{0, 0, close->Width(), close->Height()}), w->ToolBar1->Font(),
              u"Закрыть");
  KeepCheckedScreen("synonym-window");
}

TEST_F(ReadableWindowsTest, TheFilterWindowsAgeAndCategoryRowsAreLabelled) {
  FilterForm = NewForm<TFilterForm>(nullptr);
  TScopeExit filterGone([] { FreeAndNil(FilterForm); });
  FilterForm->Show();
  // The age and category rows lie on Panel3, which has to be visible before its labels can be
  // measured on the screen.
  FilterForm->dxCheckEdit2->SetChecked(true);
  RunUntilIdle();
  ASSERT_TRUE(FilterForm->Panel3->Visible());
  for (const char16_t* caption : {u"возраст", u"категория"}) {
    SCOPED_TRACE(StringToUtf8(caption));
    TLabel* label = nullptr;
    // The labels are found by caption among the panel's direct children, so a missing or
    // differently worded one leaves the pointer null and fails the check below.
    for (int i = 0; i < FilterForm->Panel3->ControlCount(); ++i)
      if (auto* l = dynamic_cast<TLabel*>(FilterForm->Panel3->Controls(i)); l && l->Caption() == caption) label = l;
    ASSERT_NE(label, nullptr) << "no label of the row";
    EXPECT_TRUE(label->Visible());
    ExpectWhole(ReadableOnScreen(label, RECT{0, 0, label->Width(), label->Height()}), label->Font(), caption);
  }
  KeepCheckedScreen("filter-rows");
  FilterForm->Hide();
}

}  // namespace

// What the data-aware grid, tree list and their columns publish comes back from a form file: values
// of every kind, the bands and header rows, the handlers bound by name; copies of columns take
// their settings and handlers along; the appearance read from a form shows on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/Published.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/Streams.h"

namespace {

// A form whose handlers do nothing but note in Calls that they ran. The tests name these handlers
// in form text, read the text into a new form, fire the control's event and look at the last entry
// of Calls. An entry there proves that the name led to the method of that very form object, which
// a mere check for a bound handler would not show.
class TPublishedGridForm : public TForm {
  TRENVIK_CLASS(TPublishedGridForm, TForm);

 public:
  explicit TPublishedGridForm(TComponent* AOwner) : TForm(AOwner) {}
  // The band is dereferenced, so this handler needs a real one. GridChangeNode below ignores its
  // arguments, which is why a test can fire it with null nodes.
  void GridBandClick(TObject*, TdxTreeListBand* Band) { Calls.push_back(u"band " + Band->Caption()); }
  void GridChangeNode(TObject*, TdxTreeListNode*, TdxTreeListNode*) { Calls.push_back(u"node"); }
  void ColumnChange(TObject* Sender) { Calls.push_back(u"change " + static_cast<TComponent*>(Sender)->Name()); }
  std::vector<String> Calls;
};

// The strings here are the names that form text uses, as in "OnBandClick = GridBandClick". They
// must stay equal to the names in the texts below, or those texts no longer find their handlers.
TRENVIK_PUBLISHED(TPublishedGridForm) {
  P.Method("GridBandClick", &TPublishedGridForm::GridBandClick);
  P.Method("GridChangeNode", &TPublishedGridForm::GridChangeNode);
  P.Method("ColumnChange", &TPublishedGridForm::ColumnChange);
}

// Ends the last line with a newline too, so the result is a complete form text that can be passed
// to the reader as it stands.
String Lines(std::initializer_list<const char16_t*> Body) {
  String text;
  for (const char16_t* line : Body) text += String(line) + u"\n";
  return text;
}

// Each line is read and written back unchanged: numbers, enumerations, sets, colours, fonts,
// Cyrillic text, nested objects, handlers.
TEST(DxDBPublishedFormTest, EachNewlyPublishedNameIsReadAndWrittenBackUnchanged) {
  struct TCase {
    const char16_t* Owner;
    std::vector<const char16_t*> Lines;
  };
  // The lines serve both as input and as the expected output, so they must be spelled exactly as
  // the writer spells them. A value equal to the property's default would not do here, since the
  // writer may leave defaults out and the search would then fail. Both lists need the OnChangeNode
  // line, because the loop fires that event whichever control it has read.
  const std::vector<TCase> cases = {
      {u"TdxDBGrid",
       {u"ParentFont = False", u"ArrowsColor = clRed", u"AutoSearchColor = clYellow", u"BandColor = clNavy", u"HeaderColor = clTeal",
        u"HighlightColor = clMaroon", u"HideSelectionTextColor = clWhite", u"GroupPanelColor = clGreen",
        u"BandFont.Name = 'Arial'", u"HeaderFont.Height = -15", u"HeaderFont.Style = [fsBold, fsItalic]",
        u"PreviewFont.Color = clRed", u"DefaultRowHeight = 30", u"IndentDesc = 0", u"PreviewLines = -1",
        u"MaxRowLineCount = 0", u"CustomizingRowCount = 3", u"LookAndFeel = lfUltraFlat",
        u"ScrollBars = ssVertical", u"BorderStyle = bsNone", u"ShowHeader = False", u"ShowBands = True",
        u"ShowGrid = False", u"ShowGroupPanel = True", u"HideFocusRect = True",
        u"IniSectionName = '\u0420\u0430\u0437\u0434\u0435\u043b'", u"PreviewMaxLength = 2147483647",
        u"GrIndicatorWidth = 40", u"WaitForExpandNodeTime = 0", u"OnBandClick = GridBandClick",
        u"OnChangeNode = GridChangeNode"}},
      {u"TdxDBTreeList",
       {u"TreeLineColor = clRed", u"TreeLineStyle = tlSolid", u"ShowLines = False", u"ShowRoot = False",
        u"SelectedIndex = 3", u"StateIndexFieldName = 'STATE'",
        u"RootValue = '\u043a\u043e\u0440\u0435\u043d\u044c'", u"ShowFooter = True", u"ShowGrid = True",
        u"OnChangeNode = GridChangeNode"}},
  };
  for (const TCase& c : cases) {
    String text = u"object Form1: TPublishedGridForm\n  object Grid1: " + String(c.Owner) + u"\n";
    // Four spaces are the indent of a property of an object nested one level deep. The search
    // below repeats the indent and adds the newline, so a value cannot match as the start of a
    // longer one: "CustomizingRowCount = 3" is not found in a line that ends in 30.
    for (const char16_t* line : c.Lines) text += String(u"    ") + line + u"\n";
    text += u"  end\nend\n";
    SCOPED_TRACE(StringToUtf8(c.Owner));
    std::unique_ptr<TPublishedGridForm> form;
    ASSERT_NO_THROW(form = ReadNewFromFormText<TPublishedGridForm>(text)) << StringToUtf8(text);
    const String back = FormText(form.get());
    for (const char16_t* line : c.Lines)
      EXPECT_NE(back.find(String(u"    ") + line + u"\n"), String::npos) << StringToUtf8(line) << "\n"
                                                                       << StringToUtf8(back);
    // The common base of the grid and the tree list is enough here, since OnChangeNode can be
    // reached through it for both.
    auto* control = static_cast<TCustomdxTreeList*>(form->FindComponent(u"Grid1"));
    ASSERT_TRUE(control->OnChangeNode);
    control->OnChangeNode(control, nullptr, nullptr);
    EXPECT_EQ(form->Calls.back(), u"node");
  }
}

// With the desktop font the control's own font is not written, but the band, header and preview
// fonts changed on it are its own and come back.
TEST(DxDBPublishedFormTest, PartFontsChangedUnderTheDesktopFontComeBack) {
  // A generic lambda, so that the control read back can be cast to the same class as the one
  // passed in. The assertions inside it return from the lambda and not from the test, so a fatal
  // failure for the grid still lets the tree list run.
  const auto roundTrip = [](auto* control) {
    using TControlClass = std::remove_pointer_t<decltype(control)>;
    auto form = std::make_unique<TPublishedGridForm>(nullptr);
    form->SetName(u"Form1");
    control->SetName(u"Grid1");
    // The control was made without an owner. Putting it into the form's components is what lets
    // the form be written with it and lets FindComponent look it up by name after reading.
    form->InsertComponent(control);
    control->SetParent(form.get());
    // Set before the three part fonts, so that they are changed while the desktop font is already
    // in force, which is the case under test.
    control->SetDesktopFont(true);
    // A different property is changed on each of the three fonts: a name, a height and a colour.
    // If one font were written or read in place of another, at least one of the checks would fail.
    control->BandFont()->SetName(u"Arial");
    control->HeaderFont()->SetHeight(-15);
    control->PreviewFont()->SetColor(clRed);
    const String text = FormText(form.get());
    std::unique_ptr<TPublishedGridForm> read;
    ASSERT_NO_THROW(read = ReadNewFromFormText<TPublishedGridForm>(text)) << StringToUtf8(text);
    auto* back = static_cast<TControlClass*>(read->FindComponent(u"Grid1"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->DesktopFont());
    EXPECT_EQ(back->BandFont()->Name(), u"Arial") << StringToUtf8(text);
    EXPECT_EQ(back->HeaderFont()->Height(), -15) << StringToUtf8(text);
    EXPECT_EQ(back->PreviewFont()->Color(), clRed) << StringToUtf8(text);
  };
  {
    SCOPED_TRACE("TdxDBGrid");
    roundTrip(new TdxDBGrid(nullptr));
  }
  {
    SCOPED_TRACE("TdxDBTreeList");
    roundTrip(new TdxDBTreeList(nullptr));
  }
}

TEST(DxDBPublishedFormTest, ColumnsKeepTheirLookEditingAndGroupingSettings) {
  const std::vector<const char16_t*> lines = {
      u"CharCase = ecUpperCase", u"Color = clInfoBk",   u"Font.Name = 'Courier New'",
      u"MaxLength = 12",         u"PasswordChar = '*'", u"VertAlignment = tlCenter",
      u"OEMConvert = True",      u"DisableDragging = True", u"DisableCustomizing = True",
      u"GroupIndex = 0",         u"SummaryType = cstSum", u"SummaryField = 'SAL'",
      u"SummaryFormat = '\u0441\u0443\u043c\u043c\u0430 0'", u"SummaryGroupName = 'G1'",
      u"SummaryFooterType = cstCount", u"OnChange = ColumnChange"};
  // The column is nested in the grid's text, yet the test looks it up through the form: a nested
  // object still belongs to the form being read. At this depth its properties are indented by six
  // spaces, both here and in the search further down.
  String text = u"object Form1: TPublishedGridForm\n  object Grid1: TdxDBGrid\n    object Grid1Col: TdxDBGridMaskColumn\n";
  for (const char16_t* line : lines) text += String(u"      ") + line + u"\n";
  // The two mask properties stay out of the list above, so they are checked through their getters
  // after reading and are not looked for in the written text.
  text += u"      EditMask = '000'\n      IgnoreMaskBlank = True\n    end\n  end\nend\n";
  std::unique_ptr<TPublishedGridForm> form;
  ASSERT_NO_THROW(form = ReadNewFromFormText<TPublishedGridForm>(text)) << StringToUtf8(text);
  auto* column = static_cast<TdxDBGridMaskColumn*>(form->FindComponent(u"Grid1Col"));
  ASSERT_NE(column, nullptr);
  // The getters are checked as well as the text because the two catch different faults: the text
  // shows that a value survives the round trip, the getters that it reached the property it was
  // meant for.
  EXPECT_EQ(column->CharCase(), ecUpperCase);
  EXPECT_EQ(column->Font()->Name(), u"Courier New");
  EXPECT_EQ(column->PasswordChar(), u'*');
  EXPECT_EQ(column->GroupIndex(), 0);
  EXPECT_EQ(column->EditMask(), u"000");
  EXPECT_TRUE(column->IgnoreMaskBlank());
  const String back = FormText(form.get());
  for (const char16_t* line : lines)
    EXPECT_NE(back.find(String(u"      ") + line + u"\n"), String::npos) << StringToUtf8(line) << "\n"
                                                                       << StringToUtf8(back);
  ASSERT_TRUE(column->OnChange);
  // The column passes itself as the sender, and the handler adds the sender's name, which gives
  // "change Grid1Col".
  column->OnChange(column);
  EXPECT_EQ(form->Calls.back(), u"change Grid1Col");
}

TEST(DxDBPublishedFormTest, ATwoRowHeaderKeepsItsRowsAndEachColumnItsRow) {
  auto form = std::make_unique<TPublishedGridForm>(nullptr);
  form->SetName(u"Form1");
  auto* grid = new TdxDBGrid(form.get());
  grid->SetName(u"Grid1");
  grid->SetParent(form.get());
  // The second row is made before a column is moved into it by SetRowIndex(1) below. Rows count
  // from 0, so a panel of two rows has rows 0 and 1.
  grid->SetHeaderPanelRowCount(2);
  // This column is never given a row, so the 0 expected of it after reading is the row a column
  // has by default. Both columns belong to the form and are tied to the grid by SetTreeList.
  auto* top = new TdxDBGridColumn(form.get());
  top->SetName(u"Top");
  top->SetTreeList(grid);
  auto* bottom = new TdxDBGridColumn(form.get());
  bottom->SetName(u"Bottom");
  bottom->SetTreeList(grid);
  bottom->SetRowIndex(1);
  const String text = FormText(form.get());
  EXPECT_NE(text.find(u"HeaderPanelRowCount = 2"), String::npos) << StringToUtf8(text);

  std::unique_ptr<TPublishedGridForm> read;
  ASSERT_NO_THROW(read = ReadNewFromFormText<TPublishedGridForm>(text)) << StringToUtf8(text);
  auto* readGrid = static_cast<TdxDBGrid*>(read->FindComponent(u"Grid1"));
  EXPECT_EQ(readGrid->HeaderPanelRowCount(), 2);
  EXPECT_EQ(static_cast<TdxDBGridColumn*>(read->FindComponent(u"Top"))->RowIndex(), 0);
  EXPECT_EQ(static_cast<TdxDBGridColumn*>(read->FindComponent(u"Bottom"))->RowIndex(), 1);
  // A row beyond a header panel lowered later is kept for when the rows come back.
  readGrid->SetHeaderPanelRowCount(1);
  // At this point the panel has one row while Bottom was last put in row 1. The form is written in
  // that state and read into a new one, so row 1 can come back below only if the text itself
  // carries it; a value kept in memory would be lost here.
  const String lowered = FormText(read.get());
  std::unique_ptr<TPublishedGridForm> again = ReadNewFromFormText<TPublishedGridForm>(lowered);
  auto* againGrid = static_cast<TdxDBGrid*>(again->FindComponent(u"Grid1"));
  againGrid->SetHeaderPanelRowCount(2);
  EXPECT_EQ(static_cast<TdxDBGridColumn*>(again->FindComponent(u"Bottom"))->RowIndex(), 1)
      << StringToUtf8(lowered);
}

TEST(DxDBPublishedFormTest, BandsComeBackWithTheirSettingsAndTheirColumns) {
  // A column refers to a band by its position in the Bands list, counted from 0: Tree1Name goes to
  // the first item and Tree1Born to the second, 'Dates'. Reordering the items would move the
  // columns to other bands.
  const String text = Lines({u"object Form1: TPublishedGridForm",
                             u"  object Tree1: TdxDBTreeList",
                             u"    ShowBands = True",
                             u"    DefaultLayout = False",
                             u"    Bands = <",
                             u"      item",
                             u"        Caption = '\u0424\u0418\u041e'",
                             u"        Fixed = bfLeft",
                             u"        Width = 180",
                             u"      end",
                             u"      item",
                             u"        Alignment = taLeftJustify",
                             u"        Caption = 'Dates'",
                             u"        MinWidth = 50",
                             u"        OnlyOwnColumns = True",
                             u"      end>",
                             u"    OnBandClick = GridBandClick",
                             u"    object Tree1Name: TdxDBTreeListColumn",
                             u"      BandIndex = 0",
                             u"      RowIndex = 0",
                             u"    end",
                             u"    object Tree1Born: TdxDBTreeListColumn",
                             u"      BandIndex = 1",
                             u"      RowIndex = 0",
                             u"    end",
                             u"  end",
                             u"end"});
  std::unique_ptr<TPublishedGridForm> form;
  ASSERT_NO_THROW(form = ReadNewFromFormText<TPublishedGridForm>(text)) << StringToUtf8(text);
  auto* tree = static_cast<TdxDBTreeList*>(form->FindComponent(u"Tree1"));
  // The count must be exactly two. A band the control may have had before reading must not remain
  // beside the two from the text, as it would also shift the indexes that the columns use. The
  // assertion is fatal because the lines below index the bands.
  ASSERT_EQ(tree->Bands()->Count(), 2);
  EXPECT_EQ(tree->Bands()->Items(0)->Caption(), u"\u0424\u0418\u041e");
  EXPECT_EQ(tree->Bands()->Items(0)->Fixed(), bfLeft);
  EXPECT_EQ(tree->Bands()->Items(0)->Width(), 180);
  EXPECT_EQ(tree->Bands()->Items(1)->MinWidth(), 50);
  EXPECT_TRUE(tree->Bands()->Items(1)->OnlyOwnColumns());
  EXPECT_EQ(static_cast<TdxDBTreeListColumn*>(form->FindComponent(u"Tree1Born"))->BandIndex(), 1);
  // The tree that was read is written and read once more, which tests the writing of bands as
  // well; the first pass started from text typed by hand and tested reading alone.
  const String back = FormText(form.get());
  std::unique_ptr<TPublishedGridForm> again = ReadNewFromFormText<TPublishedGridForm>(back);
  auto* againTree = static_cast<TdxDBTreeList*>(again->FindComponent(u"Tree1"));
  ASSERT_EQ(againTree->Bands()->Count(), 2) << StringToUtf8(back);
  EXPECT_EQ(againTree->Bands()->Items(1)->Caption(), u"Dates");
  // The handler builds its entry from the caption of the band it is given, so "band Dates"
  // confirms both the binding and the second band's caption.
  againTree->OnBandClick(againTree, againTree->Bands()->Items(1));
  EXPECT_EQ(again->Calls.back(), u"band Dates");
}

// A copy of a column of any kind carries the handlers of the kind's own events and those of the
// column classes it derives from.
TEST(DxDBPublishedFormTest, ACopyOfAColumnCarriesItsHandlers) {
  // Accepts arguments of whatever number and type, so this one lambda can be stored in events of
  // quite different signatures. It is stored to mark an event as set and is not called.
  const auto any = [](auto&&...) {};
  // Hides the column class behind three functions that work on the base class, so that columns of
  // unrelated kinds fit in one list. Set and Has cast back to the concrete class, so they may be
  // given just the objects that the same case's Make produces.
  struct TCase {
    const char* Kind;
    std::function<TdxTreeListColumn*()> Make;
    std::function<void(TdxTreeListColumn*)> Set;
    std::function<bool(TdxTreeListColumn*)> Has;
  };
  // K is deduced from the type of the member pointer, and in C++ that type names the class that
  // declares the member, even when it is written through a descendant. An inherited event named
  // through a descendant would therefore be tested on a column of the declaring class. Such a case
  // needs its own Make, as engineEvent below provides.
  auto kind = [&]<class K, class E>(const char* Name, E K::*Member) {
    return TCase{Name, [] { return new K(nullptr); },
                 [Member, any](TdxTreeListColumn* c) { static_cast<K*>(c)->*Member = any; },
                 [Member](TdxTreeListColumn* c) { return static_cast<bool>(static_cast<K*>(c)->*Member); }};
  };
  // The engine column's own Assign leaves its handlers behind; a data-aware column copies them.
  auto engineEvent = [&]<class E>(const char* Name, E TdxTreeListColumn::*Member) {
    // Set and Has can stay as they were made for the engine column, since a grid column is one
    // too; Make alone is replaced. Naming the event as a member of TdxDBGridColumn would not have
    // done it, because the pointer's type would still be that of the engine column.
    TCase c = kind(Name, Member);
    c.Make = [] { return new TdxDBGridColumn(nullptr); };
    return c;
  };
  const std::vector<TCase> cases = {
      engineEvent("column OnChange", &TdxTreeListColumn::OnChange),
      engineEvent("column OnValidate", &TdxTreeListColumn::OnValidate),
      engineEvent("column OnCustomDrawCell", &TdxTreeListColumn::OnCustomDrawCell),
      engineEvent("column OnCustomDrawColumnHeader", &TdxTreeListColumn::OnCustomDrawColumnHeader),
      kind("data-aware OnGetText", &TdxDBTreeListColumn::OnGetText),
      kind("data-aware OnSummary", &TdxDBGridColumn::OnSummary),
      kind("data-aware OnSummaryFooter", &TdxDBGridMaskColumn::OnSummaryFooter),
      kind("date", &TdxDBGridDateColumn::OnDateValidateInput),
      kind("drop-down", &TdxDBTreeListDropDownColumn::OnEditButtonClick),
      kind("button", &TdxDBGridButtonColumn::OnButtonClick),
      kind("check", &TdxDBGridCheckColumn::OnToggleClick),
      kind("image", &TdxDBGridImageColumn::OnCloseUp),
      kind("pick", &TdxDBGridPickColumn::OnCloseUp),
      kind("most recent", &TdxDBGridMRUColumn::OnButtonClick),
      kind("lookup", &TdxDBGridLookupColumn::OnCloseUp),
      kind("hyperlink", &TdxDBGridHyperLinkColumn::OnStartClick),
      kind("graphic", &TdxDBGridGraphicColumn::OnCustomClick),
      kind("graphic picture", &TdxDBGridGraphicColumn::OnAssignPicture),
      kind("blob", &TdxDBGridBlobColumn::OnGetGraphicClass),
      kind("wrapper", &TdxDBGridWrapperColumn::OnGetReferenceColumn),
      kind("cell drawing", &TdxDBGridColumn::OnCustomDraw),
      kind("header drawing", &TdxDBGridColumn::OnCustomDrawHeader),
      kind("footer drawing", &TdxDBGridColumn::OnDrawSummaryFooter),
  };
  for (const TCase& c : cases) {
    // Two separate columns are made and the handler is set on one of them, so a handler found on
    // the other can have come through Assign alone.
    std::unique_ptr<TdxTreeListColumn> source(c.Make()), copy(c.Make());
    c.Set(source.get());
    copy->Assign(source.get());
    // Not fatal, so one kind that loses its handler does not hide the result for the kinds after
    // it.
    EXPECT_TRUE(c.Has(copy.get())) << c.Kind;
  }
}

TEST(DxDBPublishedFormTest, ACopyOfAMaskColumnKeepsItsMaskAndItsLook) {
  // Neither column has an owner or a grid, so Assign has to work on columns that stand alone. The
  // values set below are chosen to be told apart from those of an untouched column.
  TdxDBGridMaskColumn source(nullptr), copy(nullptr);
  source.SetEditMask(u"!999;1;_");
  source.SetIgnoreMaskBlank(true);
  source.SetCharCase(ecLowerCase);
  source.SetPasswordChar(u'#');
  source.SetMaxLength(9);
  source.SetSummaryType(cstAvg);
  source.SetSummaryFooterFormat(u"0.00");
  copy.Assign(&source);
  EXPECT_EQ(copy.EditMask(), u"!999;1;_");
  EXPECT_TRUE(copy.IgnoreMaskBlank());
  EXPECT_EQ(copy.CharCase(), ecLowerCase);
  EXPECT_EQ(copy.PasswordChar(), u'#');
  EXPECT_EQ(copy.MaxLength(), 9);
  EXPECT_EQ(copy.SummaryType(), cstAvg);
  EXPECT_EQ(copy.SummaryFooterFormat(), u"0.00");
}

class DxDBPublishedScreenTest : public DbGridTest {
 protected:
  // Pixels of Colour in the client rows from Top to Bottom.
  static int CountColour(TdxDBGrid* Grid, int Top, int Bottom, TColor Colour) {
    // GetDC gives client coordinates, the same ones in which the grid reports its rows. The wanted
    // colour goes through ColorToColorRef because GetPixel returns a COLORREF and a TColor may
    // name a system colour.
    HDC dc = GetDC(Grid->Handle());
    int count = 0;
    // Bottom itself is left out, so the band panel and the header can share a boundary without a
    // pixel being counted in both. An empty range gives 0.
    for (int y = Top; y < Bottom; ++y)
      for (int x = 0; x < Grid->ClientWidth(); ++x) count += GetPixel(dc, x, y) == ColorToColorRef(Colour);
    ReleaseDC(Grid->Handle(), dc);
    return count;
  }
};

// The band panel and the header row are painted in the colours a form gave them, and in those set
// after the grid is shown.
TEST_F(DxDBPublishedScreenTest, BandAndHeaderColoursFromTheFormAndSetLaterAreShown) {
  TForm* form = NewShownForm();
  const String text = Lines({u"object Form1: TForm", u"  object Grid1: TdxDBGrid", u"    Width = 400",
                             u"    Height = 200", u"    ShowBands = True", u"    BandColor = clYellow",
                             u"    HeaderColor = clAqua", u"    object Grid1Col: TdxDBGridColumn",
                             u"      Width = 300", u"    end", u"  end", u"end"});
  TMemoryStream binary;
  ObjectTextToBinary(text, &binary);
  // Writing leaves the stream at its end, and the reader starts at the current position, so the
  // stream is wound back first.
  binary.SetPosition(0);
  // Reads into the form already on the screen instead of making a new one, so the grid joins a
  // visible form.
  ReadComponent(&binary, form);
  auto* grid = static_cast<TdxDBGrid*>(form->FindComponent(u"Grid1"));
  ASSERT_NE(grid, nullptr);
  grid->SetParent(form);
  Pump();
  // The client area is cut into strips from the top: the band panel from 0 to bandBottom, the
  // header from there to headerBottom, and then the rows.
  const int bandBottom = grid->GetBandPanelHeight(1);
  RECT rows;
  grid->GetRowsRect(rows);
  const int headerBottom = rows.top;
  // A lower bound is used because captions and borders cover part of the strip. With a column 300
  // pixels wide, a single uninterrupted pixel row already passes 100.
  EXPECT_GT(CountColour(grid, 0, bandBottom, clYellow), 100);
  EXPECT_GT(CountColour(grid, bandBottom, headerBottom, clAqua), 100);

  // Nothing here calls Invalidate, so the two setters themselves must cause the repaint that Pump
  // lets through. The old band colour must then be gone completely, hence the exact 0 below.
  grid->SetBandColor(clLime);
  grid->SetHeaderColor(clFuchsia);
  Pump();
  EXPECT_EQ(CountColour(grid, 0, bandBottom, clYellow), 0);
  EXPECT_GT(CountColour(grid, 0, bandBottom, clLime), 100);
  EXPECT_GT(CountColour(grid, bandBottom, headerBottom, clFuchsia), 100);
}

// The grid's cell handler runs first, then the column's, each before the engine paints the cell;
// a handler that is done keeps the later ones from running.
TEST_F(DxDBPublishedScreenTest, TheGridsAndTheColumnsCellHandlersPaintInTurn) {
  OpenDatabase("CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40));"
               "INSERT INTO PEOPLE VALUES (1, 'Ann'), (2, 'Bob');");
  TADOQuery* people = Query("SELECT * FROM PEOPLE ORDER BY ID");
  people->Open();
  std::vector<std::string> calls;
  bool gridDone = false;
  TdxDBGrid* grid = NewBoundGrid(people, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    // The handlers outlive the setup lambda they are made in. The grid pointer is that lambda's
    // parameter and has to be captured by value, while calls and gridDone belong to the test and
    // can be captured by reference, which also lets the test change gridDone later.
    g->OnCustomDraw = [&, g](TObject* Sender, TCanvas*, const RECT&, TdxTreeListNode*, TdxDBTreeListColumn* Column,
                          const String&, TFont*, TColor&, bool, bool, bool& Done) {
      EXPECT_EQ(Sender, g);
      // The column handler is set on NAME alone, so the grid's calls are noted for that column
      // alone. Noting the ID cells as well would put further "grid" entries between the pairs and
      // spoil the check of the order.
      if (Column && Column->FieldName() == u"NAME") calls.push_back("grid");
      Done = gridDone;
    };
    g->Columns(1)->OnCustomDraw = [&, g](TObject* Sender, TCanvas*, const RECT&, TdxTreeListNode*,
                                      TdxDBTreeListColumn*, const String&, TFont*, TColor& Color, bool, bool,
                                      bool&) {
      EXPECT_EQ(Sender, g->Columns(1));
      calls.push_back("column");
      // The handler paints nothing itself; it changes the colour that the engine then uses for the
      // cell. The red pixels counted below show that the engine painted after the handler and took
      // its colour.
      Color = clRed;
    };
  });
  grid->Invalidate();
  Pump();
  ASSERT_EQ(grid->GetAbsoluteCount(), 2);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "grid");
  EXPECT_EQ(calls[1], "column");
  RECT rows;
  grid->GetRowsRect(rows);
  EXPECT_GT(CountColour(grid, rows.top, rows.bottom, clRed), 100);

  gridDone = true;
  // Drops the entries of the earlier paints, so that a "column" entry found below can only come
  // from a paint made with gridDone set.
  calls.clear();
  grid->Invalidate();
  Pump();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "column"), 0);
}

}  // namespace

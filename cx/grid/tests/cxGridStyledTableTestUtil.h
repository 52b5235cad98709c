// A shown form holding a style repository and a grid with one table view of three text columns over
// three unbound records, so that styles can be set, changed and freed while the screen shows them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxStyles.h"

struct StyledTable {
  TForm* Form = nullptr;
  TcxStyleRepository* Repository = nullptr;
  TcxGrid* Grid = nullptr;
  TcxGridTableView* View = nullptr;
  std::vector<TcxGridColumn*> Columns;

  // Owned by the form, as a form designer makes it, so that the form file holds it.
  TcxStyle* NewStyle(const char16_t* AName) {
    auto* style = static_cast<TcxStyle*>(Repository->CreateStyleWithOwner(TcxStyle::StaticClass(), Form));
    style->SetName(AName);
    return style;
  }
};

class CxGridStyledTableTest : public CxControlsTest {
 protected:
  StyledTable MakeTable() {
    StyledTable t;
    t.Form = MakeForm(100, 100, 420, 260);
    t.Form->SetName(S("StyledForm"));
    t.Repository = new TcxStyleRepository(t.Form);
    t.Repository->SetName(S("Repository"));
    t.Grid = new TcxGrid(t.Form);
    t.Grid->SetName(S("Grid"));
    t.Grid->SetParent(t.Form);
    t.Grid->SetBounds(0, 0, 400, 220);
    t.Grid->Font()->SetName(kFixedTestFontName);
    t.Grid->Font()->SetHeight(-16);
    t.View = new TcxGridTableView(t.Form);
    t.View->SetName(S("GridView"));
    t.View->OptionsView()->SetScrollBars(ssNone);
    t.View->OptionsView()->SetGroupByBox(false);
    t.Grid->RootLevel()->AddLevel()->SetGridView(t.View);
    const char16_t* names[] = {u"ColA", u"ColB", u"ColC"};
    for (const char16_t* name : names) {
      TcxGridColumn* column = t.View->CreateColumn();
      column->SetName(name);
      column->SetCaption(name);
      column->SetWidth(110);
      column->SetPropertiesClassName(u"TcxTextEditProperties");
      t.Columns.push_back(column);
    }
    FillRecords(t.View);
    return t;
  }

  static void FillRecords(TcxGridTableView* AView) {
    for (int c = 0; c < AView->ItemCount(); ++c)
      AView->DataController()->ChangeValueTypeClass(c, TcxStringValueType::Class());
    AView->DataController()->SetRecordCount(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < AView->ItemCount(); ++c)
        AView->DataController()->SetValue(r, c, Variant(String(u"Row") + IntToStr(r) + u"x" + IntToStr(c)));
  }

  void Show(const StyledTable& t) {
    t.Form->Show();
    Pump();
  }

  // The grid's site focused, as a click gives it, on the cell of ARecord in AColumn.
  static void FocusCell(const StyledTable& t, int ARecord, int AColumn) {
    t.View->Site()->SetFocus();
    t.View->DataController()->ChangeFocusedRowIndex(ARecord);
    t.Columns[static_cast<size_t>(AColumn)]->SetFocused(true);
    Pump();
  }

  static std::vector<TColor> SitePixels(TcxCustomGridView* AView) {
    return ScreenPixels(AView->Site(), AView->Site()->ClientRect());
  }
  static std::vector<TColor> ControlPixels(TWinControl* AControl) {
    return ScreenPixels(AControl, AControl->ClientRect());
  }
  static int CountOf(const std::vector<TColor>& APixels, TColor AColour) {
    int n = 0;
    for (TColor c : APixels) n += c == AColour;
    return n;
  }
};

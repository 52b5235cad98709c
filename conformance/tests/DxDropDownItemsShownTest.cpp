// Every dx editor class that drops down a list of items, opened as a user opens it (Alt+Down) in
// the data grid, in the data inspector and alone on a host: each item of the pop-up list shows its
// text on the screen, and items of different texts look different.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "conformance/tests/DxDataItemClasses.h"
#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/ReadOnlyData.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "platform/forms/StdCtrls.h"

namespace {

const char16_t* const kListItems[] = {u"Первый", u"Второй", u"Третий"};

// Gives the editor the items of a list it drops down; false for an editor that drops down none.
bool GiveItems(TdxInplaceEdit* AEditor) {
  if (auto* pick = dynamic_cast<TdxInplacePickEdit*>(AEditor)) {
    pick->Items()->Clear();
    for (const char16_t* item : kListItems) pick->Items()->Add(item);
    return true;
  }
  if (auto* image = dynamic_cast<TdxInplaceImageEdit*>(AEditor)) {
    image->Values()->Clear();
    image->Descriptions()->Clear();
    for (int i = 0; i < static_cast<int>(std::size(kListItems)); ++i) {
      image->Values()->Add(IntToStr(i + 1));
      image->Descriptions()->Add(kListItems[i]);
    }
    return true;
  }
  return false;
}

// The screen's pixels of a list box's item, and how many differ from the item's own background
// (the pixel at its right end, past any text).
struct TShownItem {
  std::vector<COLORREF> pixels;
  int ink = 0;
};
TShownItem ShownItem(TCustomListBox* AList, int AIndex) {
  const RECT r = AList->ItemRect(AIndex);
  HDC dc = GetDC(nullptr);
  const POINT back = AList->ClientToScreen(POINT{r.right - 2, (r.top + r.bottom) / 2});
  const COLORREF background = GetPixel(dc, back.x, back.y);
  TShownItem shown;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const POINT p = AList->ClientToScreen(POINT{x, y});
      shown.pixels.push_back(GetPixel(dc, p.x, p.y));
      shown.ink += shown.pixels.back() != background;
    }
  ReleaseDC(nullptr, dc);
  return shown;
}

class DxDropDownItemsShownTest : public ReadOnlyDataOnFormTest {
 protected:
  // Opens the focused editor's list with its items; what is wrong with the list on the screen, or
  // "no list" for an editor that drops down none.
  std::string OpenAndLook(TdxInplaceEdit* AEditor) {
    if (!AEditor || !GiveItems(AEditor)) return "no list";
    SimulateKeyPress(VK_DOWN, 4);  // Alt+Down
    Pump();
    auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(AEditor);
    auto* list = dropDown && dropDown->IsDroppedDown() ? dynamic_cast<TCustomListBox*>(dropDown->DropDownWindow)
                                                        : nullptr;
    if (!list || !IsWindowVisible(list->Handle())) return "Alt+Down showed no list";
    std::string faults;
    if (list->Items()->Count() != static_cast<int>(std::size(kListItems))) faults += "the list holds other items; ";
    std::vector<TShownItem> shown;
    for (int i = 0; i < list->Items()->Count(); ++i) {
      shown.push_back(ShownItem(list, i));
      if (shown.back().ink < 10) faults += "item " + std::to_string(i) + " shows no text; ";
      if (i > 0 && shown[i].pixels == shown[i - 1].pixels)
        faults += "items " + std::to_string(i - 1) + " and " + std::to_string(i) + " look the same; ";
    }
    if (!faults.empty()) KeepCheckedScreen(StringToUtf8(AEditor->ClassName()).c_str());
    SimulateKeyPress(VK_ESCAPE);
    Pump();
    return faults;
  }

  TdxInplaceEdit* OpenInGrid(TClass AColumnClass) {
    auto* grid = new TdxDBGrid(form_.get());
    grid->SetParent(form_.get());
    grid->SetBounds(10, 10, 420, 120);
    TdxDBTreeListColumn* column = grid->CreateColumnEx(AColumnClass, grid);
    column->SetFieldName(u"TEXT");
    column->SetWidth(300);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(source_);
    form_->Show();
    Pump();
    grid->SetFocus();
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 0, true);
    grid->ShowEditor();
    Pump();
    return grid->InplaceEditor();
  }

  TdxInplaceEdit* OpenInInspector(TClass ARowClass) {
    auto* inspector = new TdxDBInspector(form_.get());
    inspector->SetParent(form_.get());
    inspector->SetBounds(10, 10, 420, 120);
    inspector->SetDefaultFields(false);
    inspector->SetDataSource(source_);
    TdxInspectorRow* row = inspector->AddRow(ARowClass);
    row->SetFieldName(u"TEXT");
    form_->Show();
    Pump();
    inspector->SetFocus();
    row->Node()->SetFocused(true);
    inspector->ShowEditor();
    Pump();
    return inspector->InplaceEditor();
  }

  TdxInplaceEdit* OpenAlone(TdxInplaceEditClass AEditorClass) {
    auto* host = new TDxEditorHost(form_.get());
    host->SetParent(form_.get());
    host->SetBounds(10, 10, 420, 120);
    form_->Show();
    Pump();
    TdxInplaceEdit* edit = AEditorClass->Create(host);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 210, 32});
    edit->SetFocus();
    Pump();
    return edit;
  }

  // Looks at the list of one case; counts the lists seen.
  void Check(const std::string& ACase, TdxInplaceEdit* AEditor) {
    const std::string faults = OpenAndLook(AEditor);
    if (faults == "no list") return;
    ++lists_;
    EXPECT_EQ(faults, "") << ACase;
  }

  int lists_ = 0;
};

TEST_F(DxDropDownItemsShownTest, EveryDropDownListShowsItsItemsInTheGridTheInspectorAndAlone) {
  for (const bool inspector : {false, true})
    for (TClass cls : DataItemClasses(inspector)) {
      MakeData();
      const std::string name = StringToUtf8(cls->ClassName());
      Check((inspector ? "inspector row " : "grid column ") + name,
            inspector ? OpenInInspector(cls) : OpenInGrid(cls));
    }
  for (TdxInplaceEditClass editorClass : RegisteredEditorClasses()) {
    MakeData();
    TdxInplaceEdit* edit = OpenAlone(editorClass);
    Check(std::string("alone ") + editorClass->Name(), edit);
    delete edit;
  }
  // The pick, MRU and image kinds, each in three places.
  EXPECT_GE(lists_, 9);
  EXPECT_EQ(errors_, std::vector<std::string>{});
}

}  // namespace

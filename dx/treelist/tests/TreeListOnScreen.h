// The folder's shown tree list, set up for editing cells of text columns, with a border and both
// scroll bars, published so that its form can be written and read.
#pragma once

#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/Timers.h"

class TOnScreenTreeList : public TCustomdxTreeListControl {
  TRENVIK_CLASS(TOnScreenTreeList, TCustomdxTreeListControl);

 public:
  explicit TOnScreenTreeList(TComponent* AOwner) : TCustomdxTreeListControl(AOwner) {}
};

class TreeListOnScreen : public DxTreeListTest {
 protected:
  void SetUp() override;

  // A focused tree list of Columns text columns in one band, each Width wide, editing per cell (no
  // row mode), with Rows root nodes whose cells read "r<row>c<col>". BeforeShow runs before its form
  // is first shown.
  TOnScreenTreeList* MakeList(int Columns = 3, int Rows = 5, int Width = 80,
                              const std::function<void(TOnScreenTreeList*)>& BeforeShow = nullptr);
  // The list's form freed now, with the list.
  void FreeForm();
  // The list's form read from a form text and shown; the list is the component named "List".
  void ReadShown(const String& Text);

  TForm* Form() const { return static_cast<TForm*>(list_->Owner()); }
  // The form's column of that name, and every column's name in the list's order.
  TdxTreeListColumn* Col(const char* Name) const {
    return static_cast<TdxTreeListColumn*>(Form()->FindComponent(Utf8ToString(Name)));
  }
  std::string Order() const {
    std::string s;
    for (int i = 0; i < list_->GetColumnCount(); ++i)
      s += (i ? " " : "") + StringToUtf8(list_->GetColumn(i)->Name());
    return s;
  }
  POINT At(int X, int Y) const { return list_->ClientToScreen(POINT{X, Y}); }
  // The virtual clock run on by Ms, every timer that comes due on the way taken.
  void Wait(int Ms);
  // A single click of its own (never the second half of a double click).
  void Click(POINT ClientPoint);
  POINT CellCentre(TdxTreeListNode* Node, int VisibleColumn);
  // The focused cell's editor opened as a user does: F2.
  static void OpenEditor() { Key(VK_F2); }
  String EditingText();
  bool EditorShown();
  std::vector<COLORREF> ClientPixels() { return ReadClientPixels(list_->Handle()); }
  COLORREF ClientPixel(int X, int Y);

  TOnScreenTreeList* list_ = nullptr;
};

// A tree list that keeps a selected set (the engine leaves storage to its descendants), shown on a
// form, with keys and text given through the input queue as a user gives them.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "dx/treelist/dxTLControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

class TSelectingTreeList : public TCustomdxTreeListControl {
 public:
  using TCustomdxTreeListControl::TCustomdxTreeListControl;

  std::vector<TdxTreeListNode*> Selected;
  int SelectedCountChanges = 0;

  bool IsNodeSelected(TdxTreeListNode* Node) override {
    return std::find(Selected.begin(), Selected.end(), Node) != Selected.end();
  }
  void SetNodeSelected(TdxTreeListNode* Node, bool Value) override {
    if (!Node || IsNodeSelected(Node) == Value) return;
    if (Value) {
      if (!DoCanNodeSelected(Node)) return;
      Selected.push_back(Node);
    } else {
      Selected.erase(std::find(Selected.begin(), Selected.end(), Node));
    }
    DoSelectedCountChange();
  }
  int GetSelectedCount() override { return static_cast<int>(Selected.size()); }
  TdxTreeListNode* GetSelectedNode(int Index) override { return Selected.at(Index); }
  void ClearSelection() override {
    Selected.clear();
    TCustomdxTreeListControl::ClearSelection();
  }
  void DoSelectedCountChange() override {
    ++SelectedCountChanges;
    TCustomdxTreeListControl::DoSelectedCountChange();
  }

 protected:
  void DoDeletion(TdxTreeListNode* Node, TdxTreeListNode* Prior, bool Refocus, bool IsLast,
                  TdxTreeListNode* Next) override {
    std::erase(Selected, Node);
    TCustomdxTreeListControl::DoDeletion(Node, Prior, Refocus, IsLast, Next);
  }
};

struct TShownSelectingList {
  explicit TShownSelectingList(int Columns = 1) {
    ResetInputState();
    FlushSimulatedInput();
    form->SetBounds(100, 100, 420, 320);
    list = new TSelectingTreeList(form.get());
    list->SetName(u"List");
    list->SetParent(form.get());
    list->SetBounds(10, 10, 380, 260);
    for (int i = 0; i < Columns; ++i) list->CreateColumnOf<TdxTreeListColumn>();
    // Cell mode, so that the editor can open; row-mode tests switch it back on.
    list->SetOptionFlags(list->OptionFlags() & ~dxtlo::RowSelect);
    form->Show();
    list->SetFocus();
    RunUntilIdle();
  }
  ~TShownSelectingList() { ResetInputState(); }
  TShownSelectingList(const TShownSelectingList&) = delete;
  TShownSelectingList& operator=(const TShownSelectingList&) = delete;

  // A root row whose first column reads Text.
  TdxTreeListNode* AddRow(const String& Text) {
    TdxTreeListNode* node = list->Add();
    node->SetString(0, Text);
    return node;
  }
  TdxTreeListNode* AddChild(TdxTreeListNode* Parent, const String& Text) {
    TdxTreeListNode* node = Parent->AddChild();
    node->SetString(0, Text);
    return node;
  }
  static void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    RunUntilIdle();
  }
  static void Type(const String& Text) {
    SimulateText(Text);
    RunUntilIdle();
  }
  // Bands X, Y and Z, X hidden and Z moved before Y, so that bands and columns stand on screen in
  // another order than in their collections. Column i is named Names[i] and goes into the band
  // whose index before the move is InBand[i].
  void LayOutReorderedBands(std::initializer_list<const char16_t*> Names, std::initializer_list<int> InBand,
                            int BandWidth, int ColumnWidth) {
    list->SetDefaultLayout(false);
    list->SetShowBands(true);
    TdxTreeListBands* bands = list->Bands();
    while (bands->Count() < 3) bands->Add();
    const char16_t* captions[] = {u"X", u"Y", u"Z"};
    for (int i = 0; i < 3; ++i) {
      bands->Items(i)->SetCaption(captions[i]);
      bands->Items(i)->SetWidth(BandWidth);
    }
    const int* band = InBand.begin();
    int i = 0;
    for (const char16_t* name : Names) {
      TdxTreeListColumn* column = list->GetColumn(i++);
      column->SetName(name);
      column->SetCaption(name);
      column->SetBandIndex(*band++);
      column->SetWidth(ColumnWidth);
    }
    bands->Items(0)->SetVisible(false);
    bands->Items(2)->SetIndex(1);  // collection order X Z Y
  }
  String FocusedText() const { return list->FocusedNode() ? list->FocusedNode()->GetString(0) : u"<none>"; }

  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TSelectingTreeList* list = nullptr;
};

/*
 * Puts a real form with a tree list on the screen and drives it as a user would. MakeList or
 * ReadShown has to run first: they set list_, which the clicking, editor and pixel helpers use
 * without checking. FreeForm clears it again, after which a test can make another list. Click and
 * Wait move the virtual clock themselves and then pump, so their effects have been handled when
 * they return.
 */
#include "dx/treelist/tests/TreeListOnScreen.h"

#include "dx/treelist/dxTLPublished.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"

TRENVIK_PUBLISHED(TOnScreenTreeList) {
  dxtl_published::PublishEngineProperties(P);
  dxtl_published::PublishEngineEvents(P);
}

void TreeListOnScreen::SetUp() {
  DxTreeListTest::SetUp();
  RegisterClasses({TOnScreenTreeList::StaticClass(), TdxTreeListColumn::StaticClass(),
                   TdxTreeListMaskColumn::StaticClass()});
  SetCursorPos(1020, 760);
}

TOnScreenTreeList* TreeListOnScreen::MakeList(int Columns, int Rows, int Width,
                                              const std::function<void(TOnScreenTreeList*)>& BeforeShow) {
  list_ = MakeTreeListOf<TOnScreenTreeList>(420, 220, [&](TOnScreenTreeList* tl) {
    tl->SetName(u"List");
    tl->Owner()->SetName(u"ListForm");
    tl->SetBorderStyle(bsSingle);
    tl->SetScrollBars(ssBoth);
    tl->SetOptionFlags(dxtlo::ColumnSizing | dxtlo::Editing | dxtlo::TabThrough);
    for (int c = 0; c < Columns; ++c) {
      auto* column = tl->CreateColumnOf<TdxTreeListColumn>(tl->Owner());
      column->SetName(Utf8ToString("Col" + std::to_string(c)));
      column->SetWidth(Width);
    }
    for (int r = 0; r < Rows; ++r) {
      TdxTreeListNode* node = tl->Add();
      for (int c = 0; c < Columns; ++c)
        node->SetString(c, Utf8ToString("r" + std::to_string(r) + "c" + std::to_string(c)));
    }
    // Columns and rows already exist here, so the callback can reach them by index.
    if (BeforeShow) BeforeShow(tl);
  });
  list_->SetFocus();
  Pump();
  return list_;
}

void TreeListOnScreen::FreeForm() {
  if (!list_) return;
  TCustomForm* form = Form();
  // The form leaves forms_ before it is deleted, so no dangling pointer stays there. It was
  // fetched first because Form() goes through list_.
  std::erase(forms_, form);
  list_ = nullptr;
  delete form;
}

void TreeListOnScreen::ReadShown(const String& Text) {
  TForm* form = NewForm<TForm>(nullptr);
  forms_.push_back(form);
  ReadFormText(Text, form);
  list_ = static_cast<TOnScreenTreeList*>(form->FindComponent(u"List"));
  // A failed assertion returns from this method only; the calling test goes on with list_ null.
  ASSERT_NE(nullptr, list_);
  form->Show();
  Pump();
}

void TreeListOnScreen::Wait(int Ms) {
  constexpr int kStep = 10;
  // Ms is rounded up to whole steps: 25 takes three steps and moves the clock by 30.
  for (int t = 0; t < Ms; t += kStep) {
    clock_->Advance(kStep);
    Pump();
  }
}

void TreeListOnScreen::Click(POINT ClientPoint) {
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, At(ClientPoint.x, ClientPoint.y));
  Pump();
}

POINT TreeListOnScreen::CellCentre(TdxTreeListNode* Node, int VisibleColumn) {
  RECT r{};
  list_->GetCellRect(Node, VisibleColumn, r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

String TreeListOnScreen::EditingText() {
  String text;
  if (list_->InplaceEditor()) list_->InplaceEditor()->GetEditingText(text);
  return text;
}

bool TreeListOnScreen::EditorShown() {
  return list_->State() == tsEditing && list_->InplaceEditor() && list_->InplaceEditor()->IsVisible();
}

COLORREF TreeListOnScreen::ClientPixel(int X, int Y) {
  const POINT p = At(X, Y);
  return ReadScreenPixels(RECT{p.x, p.y, p.x + 1, p.y + 1}).front();
}

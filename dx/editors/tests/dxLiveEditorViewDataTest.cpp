// The view data a live editor builds of itself: transparent buttons by the style's setting and the
// hover, a transparent background only while not focused, and its own offsets, cursor and alignment.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxTextEdit.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/IdleStep.h"

TEST(LiveEditorViewData, ButtonsTransparentByTheSettingAndTheHover) {
  struct Case {
    TdxEditButtonTransparence setting;
    bool hovered, transparent;
  };
  // Each setting is tried with and without the hover. Only ebtInactive changes with it:
  // transparent at rest, opaque when hovered. ebtAlways stays transparent, and the other two stay
  // opaque.
  const Case cases[] = {
      {ebtNone, false, false},        {ebtNone, true, false},     {ebtInactive, false, true},
      {ebtInactive, true, false},     {ebtAlways, false, true},   {ebtAlways, true, true},
      {ebtHideInactive, false, false}, {ebtHideInactive, true, false},
  };
  TdxInplaceTextEdit editor(nullptr);
  for (const Case& c : cases) {
    editor.Style()->SetButtonTransparence(c.setting);
    // The selected state stands for the hover. One editor goes through all the cases, so both the
    // setting and this state are set anew for each.
    editor.SetSelected(c.hovered);
    EXPECT_EQ(editor.CreateViewData(false)->ButtonTransparent, c.transparent) << int(c.setting) << c.hovered;
  }
}

TEST(LiveEditorViewData, OwnSettingsAndATransparentBackgroundOnlyWithoutFocus) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(50, 50, 300, 120);
  auto* editor = new TdxInplaceTextEdit(form.get());
  editor->SetParent(form.get());
  editor->SetBounds(10, 10, 150, 24);
  editor->SetTransparent(true);
  editor->SetAlignment(taRightJustify);
  // Four different numbers, so that a swapped side shows up: 3 is read back as left and 2 as
  // bottom.
  editor->SetTextOffsets({3, 1, 4, 2});
  editor->SetCursor(crHandPoint);
  editor->Style()->SetShadow(true);
  editor->Style()->SetEdges({edgLeft});
  form->Show();
  RunUntilIdle();

  // Taken before the editor is given the focus, as the transparent background depends on that.
  auto resting = editor->CreateViewData(false);
  EXPECT_TRUE(resting->Transparent);
  EXPECT_FALSE(resting->Focused);
  EXPECT_EQ(resting->Alignment, taRightJustify);
  EXPECT_EQ(resting->TextOffsets.left, 3);
  EXPECT_EQ(resting->TextOffsets.bottom, 2);
  EXPECT_EQ(resting->Cursor, crHandPoint);
  EXPECT_TRUE(resting->Shadow);
  EXPECT_EQ(resting->Edges, TdxEditEdges{edgLeft});
  // The bounds count from the editor's own corner, not from its place on the form: an editor at
  // (10, 10) sized 150 by 24 gives 0, 0, 150, 24.
  EXPECT_EQ(resting->Bounds.left, 0);
  EXPECT_EQ(resting->Bounds.top, 0);
  EXPECT_EQ(resting->Bounds.right, editor->Width());
  EXPECT_EQ(resting->Bounds.bottom, editor->Height());
  EXPECT_EQ(resting->VertAlignment, dxVertTop);
  EXPECT_EQ(resting->DataLength, 0);

  editor->SetFocus();
  RunUntilIdle();
  auto focused = editor->CreateViewData(false);
  EXPECT_TRUE(focused->Focused);
  // The editor's own Transparent setting has not been touched since it was switched on; the focus
  // alone makes the view data opaque.
  EXPECT_FALSE(focused->Transparent);
}

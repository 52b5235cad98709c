// Left and Right in an open editor that shows no edit field (check, image, graphic, BLOB) close the
// editor and move the focus one column back or forward, as they move it outside the editor; an
// editor with an edit field keeps them for its caret.
#include "DbColumnKindsTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridEditorKeysTest : public DxDBColumnKindsTest {
 protected:
  // A grid of ID, a Kind column over Field and CODE, its editor opened with F2 on row 1's Kind cell.
  template <class Kind>
  void OpenEditorOf(const char16_t* Field) {
    MakeGrid<Kind>(Field);
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"CODE");
    Pump();
    grid->SetFocusedNode(grid->GetAbsoluteNode(1), 1, true);
    grid->SetFocus();
    Pump();
    SimulateKeyPress(VK_F2);
    Pump();
    ASSERT_EQ(grid->State(), tsEditing);
  }
  // The focused column after Key in the editor, and whether the editor is still open.
  template <class Kind>
  void ExpectKeyMoves(const char16_t* Field, UINT Key, int Column, bool Editing) {
    OpenEditorOf<Kind>(Field);
    SimulateKeyPress(Key);
    Pump();
    EXPECT_EQ(grid->GetFocusedColumn(), Column);
    EXPECT_EQ(grid->State() == tsEditing, Editing);
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1);
  }
};

TEST_F(DxDBGridEditorKeysTest, LeftAndRightLeaveAnEditorWithoutAnEditField) {
  for (UINT key : {VK_LEFT, VK_RIGHT}) {
    const int column = key == VK_LEFT ? 0 : 2;
    SCOPED_TRACE(key == VK_LEFT ? "Left" : "Right");
    {
      SCOPED_TRACE("check");
      ExpectKeyMoves<TdxDBGridCheckColumn>(u"OK", key, column, false);
    }
    {
      SCOPED_TRACE("image");
      ExpectKeyMoves<TdxDBGridImageColumn>(u"CODE", key, column, false);
    }
    {
      SCOPED_TRACE("graphic");
      ExpectKeyMoves<TdxDBGridGraphicColumn>(u"PIC", key, column, false);
    }
    {
      SCOPED_TRACE("blob");
      ExpectKeyMoves<TdxDBGridBlobColumn>(u"PIC", key, column, false);
    }
    {
      SCOPED_TRACE("text: the caret moves instead");
      ExpectKeyMoves<TdxDBGridColumn>(u"CODE", key, 1, true);
    }
  }
}

}  // namespace

// Texts the data-aware tree shortens for display (a preview limited by PreviewMaxLength, memo and
// blob cells limited by MaxDisplayLength) count an emoji and a letter with its combining mark as one
// character each: a cut never leaves half of one on screen.
#include <gtest/gtest.h>

#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBColumnBlob.h"
#include "dx/dbgrid/dxDBColumnText.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/rtl/TextChars.h"

namespace tl_text_cuts {

// Record 1: two letters, an emoji, two more; record 2: a letter with a combining acute, then three.
const char* const kNotes =
    "CREATE TABLE NOTE (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(40));"
    "INSERT INTO NOTE VALUES (1, 0, 'ab\U0001F600cd'), (2, 0, 'e\u0301xyz');";

class DxDBTLTextCutsTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kNotes); }

  TdxDBTreeList* MakeTree() {
    TDataSet* notes = Query("SELECT * FROM NOTE ORDER BY ID");
    notes->Open();
    auto* tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    memo_ = static_cast<TdxDBTreeListMemoColumn*>(tree->CreateColumnEx(TdxDBTreeListMemoColumn::StaticClass(), tree));
    memo_->SetFieldName(u"NAME");
    blob_ = static_cast<TdxDBTreeListBlobColumn*>(tree->CreateColumnEx(TdxDBTreeListBlobColumn::StaticClass(), tree));
    blob_->SetFieldName(u"NAME");
    blob_->SetBlobPaintStyle(bpsText);
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(u"0");
    tree->SetPreviewFieldName(u"NAME");
    tree->SetDataSource(SourceOf(notes));
    Pump();
    return tree;
  }

  TdxDBTreeListMemoColumn* memo_ = nullptr;
  TdxDBTreeListBlobColumn* blob_ = nullptr;
};

String Cell(TdxDBTreeList* Tree, int Key, int Column) {
  String s;
  Tree->GetNodeString(Tree->FindNodeByKey(Key), Column, s);
  return s;
}

TEST_F(DxDBTLTextCutsTest, CutsCountEmojiAndCombiningMarksAsOneCharacter) {
  TdxDBTreeList* tree = MakeTree();
  ASSERT_NE(tree->FindNodeByKey(1), nullptr);
  ASSERT_NE(tree->FindNodeByKey(2), nullptr);

  tree->SetPreviewMaxLength(3);
  memo_->SetMaxDisplayLength(3);
  blob_->SetMaxDisplayLength(3);
  Pump();
  const String threeOfFirst = u"ab\U0001F600";
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(tree->FindNodeByKey(1))), StringToUtf8(threeOfFirst + u"..."));
  EXPECT_EQ(StringToUtf8(Cell(tree, 1, 0)), StringToUtf8(threeOfFirst));
  EXPECT_EQ(StringToUtf8(Cell(tree, 1, 1)), StringToUtf8(threeOfFirst));

  tree->SetPreviewMaxLength(1);
  memo_->SetMaxDisplayLength(1);
  blob_->SetMaxDisplayLength(1);
  Pump();
  const String firstOfSecond = u"e\u0301";
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(tree->FindNodeByKey(2))), StringToUtf8(firstOfSecond + u"..."));
  EXPECT_EQ(StringToUtf8(Cell(tree, 2, 0)), StringToUtf8(firstOfSecond));
  EXPECT_EQ(StringToUtf8(Cell(tree, 2, 1)), StringToUtf8(firstOfSecond));

  // A limit reached exactly by the characters leaves the text whole, without the ellipsis.
  tree->SetPreviewMaxLength(5);
  Pump();
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(tree->FindNodeByKey(1))), "ab\U0001F600cd");
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(tree->FindNodeByKey(2))), "e\u0301xyz");
}

TEST_F(DxDBTLTextCutsTest, APreviewLengthSetOnTheShownGridRecutsItsRows) {
  TDataSet* notes = Query("SELECT * FROM NOTE ORDER BY ID");
  notes->Open();
  TdxDBGrid* grid = NewBoundGrid(notes, {u"NAME"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetPreviewFieldName(u"NAME");
    g->SetPreviewMaxLength(1);
  });
  ASSERT_EQ(grid->GetCount(), 2);
  EXPECT_EQ(StringToUtf8(grid->GetPreviewText(grid->GetItem(1))), "e\u0301...");
  grid->SetPreviewMaxLength(3);
  Pump();
  EXPECT_EQ(StringToUtf8(grid->GetPreviewText(grid->GetItem(0))), "ab\U0001F600...");
  EXPECT_EQ(StringToUtf8(grid->GetPreviewText(grid->GetItem(1))), "e\u0301xy...");
}

}  // namespace tl_text_cuts

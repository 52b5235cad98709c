// Bands written to a form and read back, and form texts giving band values in other orders.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

// Checks that a tree list's bands keep their values, order and columns when a form is written as
// text and read back, and that hand-written form texts give the same result whichever order their
// properties come in. The round-trip tests build a list, take its text, free the form, read the
// text into a new one and compare, some of them also comparing the two texts. The others assemble
// the text with FormWithBands and Column. After ReadShown, list_ is the list that was read, so
// band and column pointers have to be fetched again.
class TreeListBandsInFormText : public TreeListOnScreen {
 protected:
  // Bands goes between the angle brackets, so it starts with a line break and ends without one.
  // Columns follows as child objects of the list, each ending its own line.
  static String FormWithBands(const std::string& Bands, const std::string& Columns = "") {
    return Utf8ToString("object ListForm: TForm\n  Left = 100\n  Top = 100\n  Width = 500\n  Height = 300\n"
           "  object List: TOnScreenTreeList\n    Left = 8\n    Top = 8\n    Width = 420\n    Height = 220\n"
           "    Bands = <" + Bands + ">\n" + Columns + "  end\nend\n");
  }
  // The caption repeats the name, which lets a test tell from the caption which band a column was
  // written for. Band is the position in the written text, before reading moves any band.
  static std::string Column(const char* Name, int Band) {
    return std::string("    object ") + Name + ": TdxTreeListColumn\n      Caption = '" + Name +
           "'\n      BandIndex = " + std::to_string(Band) + "\n    end\n";
  }
};

TEST_F(TreeListBandsInFormText, EveryBandValueSurvivesAWriteAndARead) {
  MakeList(3, 2);
  TdxTreeListBands* bands = list_->Bands();
  // The list already has one band, so two additions make the three counted after the read.
  bands->Add();
  bands->Add();
  list_->GetColumn(1)->SetBandIndex(1);
  list_->GetColumn(2)->SetBandIndex(2);
  TdxTreeListBand* b = bands->Items(1);
  b->SetAlignment(taRightJustify);
  b->SetCaption(u"Middle");
  b->SetDisableCustomizing(true);
  b->SetDisableDragging(true);
  b->SetOnlyOwnColumns(true);
  b->SetSizing(false);
  // Zero is given to both widths to show that it is stored and read as a real value, not replaced
  // by a default.
  b->SetMinWidth(0);
  b->SetWidth(0);
  // Only the minimum is set here, yet the read expects a Width of 300 as well: a band is at least
  // as wide as its minimum.
  bands->Items(2)->SetMinWidth(300);
  bands->Items(2)->SetFixed(bfRight);
  bands->Items(0)->SetVisible(false);
  const String text = FormText(Form());
  FreeForm();

  ReadShown(text);
  TdxTreeListBands* read = list_->Bands();
  ASSERT_EQ(3, read->Count());
  EXPECT_FALSE(read->Items(0)->Visible());
  TdxTreeListBand* m = read->Items(1);
  EXPECT_EQ(taRightJustify, m->Alignment());
  EXPECT_EQ(u"Middle", m->Caption());
  EXPECT_TRUE(m->DisableCustomizing());
  EXPECT_TRUE(m->DisableDragging());
  EXPECT_TRUE(m->OnlyOwnColumns());
  EXPECT_FALSE(m->Sizing());
  EXPECT_EQ(0, m->MinWidth());
  EXPECT_EQ(0, m->Width());
  EXPECT_EQ(bfRight, read->Items(2)->Fixed());
  EXPECT_EQ(300, read->Items(2)->Width());
  EXPECT_EQ(1, list_->GetColumn(1)->BandIndex());
  EXPECT_EQ(2, list_->GetColumn(2)->BandIndex());
  // Writing the form again must give the same text, which also covers values not compared one by
  // one above.
  EXPECT_EQ(text, FormText(Form()));
}

TEST_F(TreeListBandsInFormText, AHiddenBandAheadOfALeftFixedBandKeepsItsPlaceAndColumns) {
  MakeList(2, 2);
  TdxTreeListBands* bands = list_->Bands();
  bands->Add();
  list_->GetColumn(1)->SetBandIndex(1);
  bands->Items(0)->SetCaption(u"Hidden");
  bands->Items(1)->SetCaption(u"Fixed");
  bands->Items(1)->SetFixed(bfLeft);  // moves it to the front
  // Fixing the second band turned the order Hidden, Fixed into Fixed, Hidden, so the hidden band
  // is now at index 1.
  TdxTreeListBand* hidden = bands->Items(1);
  hidden->SetVisible(false);
  hidden->SetIndex(0);  // a hidden band may stand before the left-fixed one
  ASSERT_EQ(u"Hidden", bands->Items(0)->Caption());
  ASSERT_EQ(bfLeft, bands->Items(1)->Fixed());
  const String text = FormText(Form());
  FreeForm();

  ReadShown(text);
  ASSERT_EQ(2, list_->Bands()->Count());
  EXPECT_EQ(u"Hidden", list_->Bands()->Items(0)->Caption());
  EXPECT_EQ(bfLeft, list_->Bands()->Items(1)->Fixed());
  // Columns are checked through the caption of the band they point to, so a band index that no
  // longer matches its band would show up even if the band order is right.
  EXPECT_EQ(u"Hidden", list_->Bands()->Items(list_->GetColumn(0)->BandIndex())->Caption());
  EXPECT_EQ(u"Fixed", list_->Bands()->Items(list_->GetColumn(1)->BandIndex())->Caption());
  EXPECT_EQ(text, FormText(Form()));
}

TEST_F(TreeListBandsInFormText, FixedAndVisibleInEitherOrderLeaveAHiddenBandUnfixed) {
  // The same two bands are written twice, with the first one's properties swapped. Whether Fixed
  // arrives while the band is still visible or after it is hidden, it must end as bfNone.
  for (const char* items : {"\n      item\n        Fixed = bfLeft\n        Visible = False\n      end\n"
                            "      item\n      end",
                            "\n      item\n        Visible = False\n        Fixed = bfLeft\n      end\n"
                            "      item\n      end"}) {
    ReadShown(FormWithBands(items));
    EXPECT_EQ(bfNone, list_->Bands()->Items(0)->Fixed()) << items;
    EXPECT_EQ(bfNone, list_->Bands()->Items(1)->Fixed()) << items;
    // Each pass frees its form so that the next text is read into a new one.
    FreeForm();
  }
}

// Bands A, B and C are written with B and C both fixed left. B, the first of them, keeps the
// setting and moves to index 0, while C loses it.
TEST_F(TreeListBandsInFormText, TwoLeftFixedBandsReadBackAsTheFirstOnlyAtTheLeft) {
  ReadShown(FormWithBands("\n      item\n        Caption = 'A'\n      end\n"
                          "      item\n        Caption = 'B'\n        Fixed = bfLeft\n      end\n"
                          "      item\n        Caption = 'C'\n        Fixed = bfLeft\n      end",
                          Column("ColA", 0) + Column("ColB", 1) + Column("ColC", 2)));
  TdxTreeListBands* bands = list_->Bands();
  ASSERT_EQ(3, bands->Count());
  int fixedCount = 0;
  // Each comparison adds 1 when true, giving the number of left-fixed bands.
  for (int i = 0; i < 3; ++i) fixedCount += bands->Items(i)->Fixed() == bfLeft;
  EXPECT_EQ(1, fixedCount);
  EXPECT_EQ(bfLeft, bands->Items(0)->Fixed());
  EXPECT_EQ(u"B", bands->Items(0)->Caption());
  // Each column stays in the band it was written with.
  for (int c = 0; c < 3; ++c) {
    TdxTreeListColumn* column = list_->GetColumn(c);
    // Stops the test before a negative index is used to look up a band.
    ASSERT_GE(column->BandIndex(), 0);
    // The fourth letter of the column caption names its band: ColB gives B, which must be the
    // caption of the band it now points to.
    EXPECT_EQ(StringToUtf8(column->Caption()).substr(3, 1), StringToUtf8(bands->Items(column->BandIndex())->Caption())) << c;
  }
}

// The written order A, B becomes B, A because a right-fixed band belongs at the end. ColA was
// written with band 0 and must now point to band 1, and ColB the other way round.
TEST_F(TreeListBandsInFormText, ARightFixedBandWrittenFirstEndsLastWithItsColumns) {
  ReadShown(FormWithBands("\n      item\n        Caption = 'A'\n        Fixed = bfRight\n      end\n"
                          "      item\n        Caption = 'B'\n      end",
                          Column("ColA", 0) + Column("ColB", 1)));
  TdxTreeListBands* bands = list_->Bands();
  ASSERT_EQ(2, bands->Count());
  EXPECT_EQ(u"A", bands->Items(1)->Caption());
  EXPECT_EQ(bfRight, bands->Items(1)->Fixed());
  EXPECT_EQ(u"A", bands->Items(list_->GetColumn(0)->BandIndex())->Caption());
  EXPECT_EQ(u"B", bands->Items(list_->GetColumn(1)->BandIndex())->Caption());
}

// In the second text Width = 12 is read before MinWidth = 5, so the minimum the band holds at that
// moment must not change the stored width for good.
TEST_F(TreeListBandsInFormText, MinWidthAndWidthInEitherOrderKeepTheStoredWidth) {
  for (const char* items : {"\n      item\n        MinWidth = 5\n        Width = 12\n      end",
                            "\n      item\n        Width = 12\n        MinWidth = 5\n      end"}) {
    ReadShown(FormWithBands(items));
    EXPECT_EQ(5, list_->Bands()->Items(0)->MinWidth()) << items;
    EXPECT_EQ(12, list_->Bands()->Items(0)->Width()) << items;
    FreeForm();
  }
}

// The loop ends because deleting a band also takes it out of the collection.
TEST_F(TreeListBandsInFormText, EmptyBandCollectionReadsBackEmpty) {
  MakeList(0, 0);
  while (list_->Bands()->Count() > 0) delete list_->Bands()->Items(0);
  const String text = FormText(Form());
  FreeForm();
  ReadShown(text);
  EXPECT_EQ(0, list_->Bands()->Count());
  // Repaints the list with no bands at all; nothing is compared, the painting only has to get
  // through.
  list_->Invalidate();
  Pump();
}

}  // namespace

// How wide the lookup combo box's drop-down opens: as its list's columns together when it sizes
// itself, else as the drop-down width it was given; and grid mode searches instead of filtering.
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

// Opens the list of a lookup combo box with F4 to measure its pop-up, and checks how grid mode
// changes the search for records. SetUp gives the list columns of 150 and 60 pixels, so automatic
// sizing is held against their sum of 210; the edit is only 145 wide, so a pop-up that merely
// copied its width would fail.
class CxLookupComboBoxDropDownWidthTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 400);
    edit_ = Add<TcxLookupComboBox>(form_, 10, 10, 145, 21);
    TcxLookupComboBoxProperties* properties = edit_->Properties();
    properties->SetListSource(tables_.categorySource);
    properties->SetKeyFieldNames(u"KATID");
    properties->SetListFieldNames(u"NAME;KATID");
    // The two columns exist only once the list field names are set, so their widths come after.
    properties->ListColumns()->Items(0)->SetWidth(150);
    properties->ListColumns()->Items(1)->SetWidth(60);
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }
  // Closes the list again, so settings can change between calls. A missing window gives -1, which
  // fails the callers' checks instead of dereferencing null.
  int OpenPopupWidth() {
    Key(VK_F4);
    EXPECT_TRUE(edit_->DroppedDown());
    const int width = edit_->PopupWindow() ? edit_->PopupWindow()->Width() : -1;
    Key(VK_ESCAPE);
    return width;
  }

  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TcxLookupComboBox* edit_ = nullptr;
};

TEST_F(CxLookupComboBoxDropDownWidthTest, TheDropDownIsAsWideAsItsColumnsOrAsItIsTold) {
  EXPECT_EQ(edit_->Properties()->GetListAutoWidth(), 210);
  edit_->Properties()->SetDropDownAutoSize(true);
  const int autoWidth = OpenPopupWidth();
  EXPECT_GE(autoWidth, 210) << "the columns fit";
  EXPECT_LE(autoWidth, 210 + 8) << "with no more than the popup's borders";

  edit_->Properties()->SetDropDownAutoSize(false);
  edit_->Properties()->SetDropDownWidth(300);
  EXPECT_EQ(OpenPopupWidth(), 300);
}

TEST_F(CxLookupComboBoxDropDownWidthTest, GridModeSearchesTheListInsteadOfFilteringIt) {
  TcxLookupComboBoxProperties* properties = edit_->Properties();
  EXPECT_TRUE(properties->IsIncrementalFilteringActive());
  properties->SetGridMode(true);
  EXPECT_FALSE(properties->IsIncrementalFilteringActive());
  EXPECT_TRUE(properties->IncrementalFiltering()) << "the setting itself stays";
  // Only tells found from not found; the text read next comes from key 3, not from this index.
  const int found = properties->FindRecordByText(0, u"води", true);
  ASSERT_NE(found, -1) << "a case-insensitive partial search by the dataset";
  String text;
  properties->GetDisplayTextByKey(Variant(3), text);
  EXPECT_EQ(StringToUtf8(text), "Водители");
  EXPECT_EQ(properties->FindRecordByText(0, u"води", false), -1) << "a whole text must match whole";
}

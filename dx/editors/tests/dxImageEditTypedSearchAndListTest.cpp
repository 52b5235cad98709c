// The image editor as a user drives it in a host: typed first letters (emoji and combining marks
// as one character), the wheel and the arrows, and its list opened, hot-tracked and left.
#include <string>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace image_typed_search {

// Fixture whose values count from 1 while list positions count from 0: the value "3" is item 2.
class ImageTypedSearch : public DxEditorsTest {
 protected:
  // An in-place image editor over a cell of a shown host, with values "1" .. and these descriptions.
  TdxInplaceImageEdit* Open(const std::vector<const char*>& Descriptions, const char* Value = "1") {
    return ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* e) {
      for (size_t i = 0; i < Descriptions.size(); ++i) {
        e->Values()->Add(Utf8ToString(std::to_string(i + 1)));
        e->Descriptions()->Add(Utf8ToString(Descriptions[i]));
      }
      e->SetText(Utf8ToString(Value));
      e->OnCloseUp = [this](TObject*, Variant& V, bool& Accept) {
        // The entry keeps the flag as the editor passed it, before the next line may override it.
        closeUps_.push_back({StringToUtf8(VarToStr(V)), Accept});
        if (acceptOnCloseUp_) Accept = true;
      };
    });
  }
  static std::string Value(TdxInplaceImageEdit* e) { return StringToUtf8(e->Text()); }

  struct CloseUp {
    std::string value;
    bool accept;
  };
  std::vector<CloseUp> closeUps_;
  // Read at each closing and not when the editor is made, so a test can switch it between two
  // openings of the same list.
  bool acceptOnCloseUp_ = false;
};

TEST_F(ImageTypedSearch, TheSameFirstLetterTypedAgainCyclesThroughItsDescriptionsWithoutRegardToCase) {
  TdxInplaceImageEdit* e = Open({"Banana", "apple", "Cherry", "Apricot", "avocado"}, "1");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Type("A");
    seen.push_back(Value(e));
  }
  // From Banana the matches are apple, Apricot and avocado, the values 2, 4 and 5; the fourth
  // press wraps round to 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "4", "5", "2"}));
  Type("z");  // nothing starts with it
  EXPECT_EQ(Value(e), "2");
  EXPECT_TRUE(e->GetModified());
}

TEST_F(ImageTypedSearch, AnEmojiOrALetterWithACombiningMarkIsSearchedAsTheOneCharacterTyped) {
  // The two emoji share their first UTF-16 unit; the plain letter is the marked one's base.
  const std::string smile = std::string(kUserEmoji) + " smile";
  const std::string cool = "\xF0\x9F\x98\x8E cool";  // U+1F60E
  const std::string plain = "\xD0\xB5 plain";        // е
  const std::string marked = std::string(kUserCombined) + " marked";
  TdxInplaceImageEdit* e = Open({"Zero", smile.c_str(), cool.c_str(), plain.c_str(), marked.c_str()}, "1");
  // A search by the first UTF-16 unit alone would stop at the other emoji, value 2, before it came
  // to 3.
  Type("\xF0\x9F\x98\x8E");
  EXPECT_EQ(Value(e), "3");
  Type(kUserEmoji);
  EXPECT_EQ(Value(e), "2");
  // From "2" a search by the base letter alone would stop at the plain one, value 4; the whole
  // character has to match to reach 5.
  Type(kUserCombined);
  EXPECT_EQ(Value(e), "5");
  EXPECT_FALSE(HasLoneSurrogate(e->Text()));
}

TEST_F(ImageTypedSearch, TheWheelStepsByOneAndTheArrowsOfACellWithoutIncrementalGoToTheHost) {
  TdxInplaceImageEdit* e = Open({"One", "Two", "Three"}, "2");
  SimulateWheel(-120, At(e, 5, 5));
  Pump();
  EXPECT_EQ(Value(e), "3");
  SimulateWheel(120, At(e, 5, 5));
  Pump();
  EXPECT_EQ(Value(e), "2");
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(Value(e), "2");
  // Down and Up would cancel each other out, so the unchanged value above proves little; the
  // host's log shows that it got both keys, in order.
  EXPECT_EQ(shownHost_->KeysHandedOver, (std::vector<WORD>{VK_DOWN, VK_UP}));

  e->Incremental = true;
  // Emptied so that the check at the end covers just the keys pressed with Incremental on.
  shownHost_->KeysHandedOver.clear();
  Key(VK_DOWN);
  EXPECT_EQ(Value(e), "3");
  Key(VK_HOME);
  EXPECT_EQ(Value(e), "1");
  Key(VK_END);
  EXPECT_EQ(Value(e), "3");
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
}

class ImageList : public ImageTypedSearch {
 protected:
  // Opens the list with F4 and moves the mouse over its third item.
  TdxInplaceImageEdit* OpenListHoveringThird() {
    TdxInplaceImageEdit* e = Open({"One", "Two", "Three", "Four"}, "2");
    Key(VK_F4);
    TdxPopupImageListBox* list = e->PopupList();
    // These are EXPECT checks because ASSERT returns without a value and does not compile in a
    // function that returns the editor. The handle is tested first, so visibility is asked just
    // for a list that has a window.
    EXPECT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle()));
    EXPECT_EQ(list->ItemIndex(), 1);
    const RECT third = list->ItemRect(2);
    SimulateMouseMove(At(list, third.left + 5, (third.top + third.bottom) / 2));
    Pump();
    EXPECT_EQ(list->ItemIndex(), 2);
    return e;
  }
};

TEST_F(ImageList, TheOpenListShowsItsItemsAndAClickElsewhereClosesItWithoutTakingTheHotItem) {
  TdxInplaceImageEdit* e = OpenListHoveringThird();
  TdxPopupImageListBox* list = e->PopupList();
  // Each description is drawn: the item rows differ from one another on screen.
  const RECT r0 = list->ItemRect(0), r1 = list->ItemRect(1);
  const POINT o = list->ClientToScreen(POINT{0, 0});
  const std::vector<COLORREF> first =
      ReadScreenPixels(RECT{o.x + r0.left, o.y + r0.top, o.x + r0.right, o.y + r0.bottom});
  const std::vector<COLORREF> fourth = ReadScreenPixels(
      RECT{o.x + r0.left, o.y + list->ItemRect(3).top, o.x + r0.right, o.y + list->ItemRect(3).bottom});
  // The hot row is the third, so neither of the two compared rows has the highlight and the
  // difference comes from their contents.
  EXPECT_NE(first, fourth);
  EXPECT_GT(r1.top, r0.top);

  Click(GetParentForm(shownHost_), 380, 250);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_FALSE(e->DropDownShown);
  EXPECT_EQ(Value(e), "2");
  EXPECT_FALSE(e->GetModified());
  // The loop also passes when the handler was not called; what it rules out is a closing reported
  // as accepted.
  for (const CloseUp& c : closeUps_) EXPECT_FALSE(c.accept);
}

TEST_F(ImageList, EscapeClosesTheListAndTheCloseUpHandlerSeesTheHotValueRefusedAndMayAcceptIt) {
  TdxInplaceImageEdit* e = OpenListHoveringThird();
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(e->PopupList()->Handle()));
  ASSERT_EQ(closeUps_.size(), 1u);
  EXPECT_EQ(closeUps_[0].value, "3");
  EXPECT_FALSE(closeUps_[0].accept);
  EXPECT_EQ(Value(e), "2");

  // The same editor is opened again, now with a handler that accepts. The mouse has to pick the
  // third item anew, and Escape then takes "3" where it left "2" before.
  acceptOnCloseUp_ = true;
  closeUps_.clear();
  Key(VK_F4);
  const RECT third = e->PopupList()->ItemRect(2);
  SimulateMouseMove(At(e->PopupList(), third.left + 5, (third.top + third.bottom) / 2));
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(Value(e), "3");
  EXPECT_TRUE(e->GetModified());
  EXPECT_TRUE(e->Focused());
}

TEST_F(ImageList, WithoutDefaultImagesAValueBeyondTheImageIndexesHasNoImageInTheList) {
  TdxInplaceImageEdit* e = Open({"One", "Two", "Three"}, "3");
  e->DefaultImages = false;
  e->ImageIndexes()->Add(Utf8ToString("4"));
  e->ImageIndexes()->Add(Utf8ToString("x"));
  Key(VK_F4);
  // The entry "x" is not a number and the third value has no entry, so the list marks both with
  // -2.
  EXPECT_EQ(e->PopupList()->ImageNumbers, (std::vector<int>{4, -2, -2}));
  const TdxImageValueInfo info =
      FindValueInfo(Utf8ToString("3"), e->ImageIndexes(), false, e->Values(), e->Descriptions());
  // The lookup for the cell treats the same missing entry differently: it falls back to the
  // value's position, 2.
  EXPECT_EQ(info.ImageIndex, 2);
  EXPECT_EQ(info.DescriptionIndex, 2);
  const TdxImageValueInfo absent =
      FindValueInfo(Utf8ToString("9"), e->ImageIndexes(), false, e->Values(), e->Descriptions());
  EXPECT_EQ(absent.DescriptionIndex, -1);
  Key(VK_ESCAPE);
}

}  // namespace image_typed_search

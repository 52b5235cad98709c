// The lookup editor's typed search when an emoji or a combining mark matches nothing: it is dropped
// whole and the search goes on from the characters typed before it.
#include "dx/editors/tests/dxLookupEditTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

class DxLookupEditUnmatchedMarkTest : public DxLookupEditTest {};

TEST_F(DxLookupEditUnmatchedMarkTest, EmojiOrCombiningMarkThatMatchesNothingIsDroppedWhole) {
  for (const char* typed : {kUserEmoji, kUserCombined}) {
    SCOPED_TRACE(typed);
    Key(VK_ESCAPE);
    Type("с");
    ASSERT_EQ(KeyOfPerson(), Variant(2));
    Type(typed);
    EXPECT_EQ(StringToUtf8(edit->SearchText()), "с");
    EXPECT_EQ(Shown(), "Специалисты");
    EXPECT_FALSE(HasLoneSurrogate(edit->SearchText()));
    EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
    // The search goes on from the whole characters typed before.
    Type("п");
    EXPECT_EQ(StringToUtf8(edit->SearchText()), "сп");
    EXPECT_EQ(KeyOfPerson(), Variant(2));
  }
}


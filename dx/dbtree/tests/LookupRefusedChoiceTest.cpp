// A choice in the lookup tree box that the data field's validation refuses: the error shows, the
// box goes back to the field's value, and leaving it then writes nothing.
#include <string>
#include <vector>

#include "LookupBoxFixture.h"
#include "platform/data/Field.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Top(Mid,Sib),Other; the person stands in Mid; Sib is refused.
constexpr const char16_t* kRefusedDeps = u"(1, 0, 'Top'), (2, 1, 'Mid'), (3, 1, 'Sib'), (4, 0, 'Other')";

class LookupRefusedChoiceTest : public LookupBoxTest {
 protected:
  void TearDown() override {
    Application->OnException = nullptr;
    LookupBoxTest::TearDown();
  }
};

TEST_F(LookupRefusedChoiceTest, ARefusedChoiceShowsTheFieldsValueAgainAndLeavingWritesNothing) {
  for (const TTVTextStyle style : {tvtsShort, tvtsFull}) {
    SCOPED_TRACE(style);
    const std::string kept = style == tvtsShort ? "Mid" : "Top.Mid";
    MakeBox(kRefusedDeps);
    box->SetTextStyle(style);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 200, 100, 24);
    std::vector<std::string> errors;
    Application->OnException = [&](TObject*, Exception& E) { errors.push_back(StringToUtf8(E.Message())); };
    person->FieldByName(u"TERR")->OnValidate = [](TField* Field) {
      if (Field->AsInteger() == 3) throw EDatabaseError(u"Not a place of work");
    };
    FocusBox();
    ASSERT_EQ(kept, Text());
    Key(VK_DOWN, 4);  // Alt
    ASSERT_TRUE(PopupShown());
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(errors, std::vector<std::string>{"Not a place of work"});
    EXPECT_EQ(2, Terr());
    EXPECT_EQ(kept, Text());
    EXPECT_TRUE(box->Focused());
    errors.clear();
    Key(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(2, Terr());
    EXPECT_EQ(kept, Text());
    // Another choice is taken as usual.
    FocusBox();
    Key(VK_DOWN, 4);
    Key(VK_END);
    Key(VK_RETURN);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(4, Terr());
    EXPECT_EQ("Other", Text());
    Application->OnException = nullptr;
    delete box;
    delete other;
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

}  // namespace

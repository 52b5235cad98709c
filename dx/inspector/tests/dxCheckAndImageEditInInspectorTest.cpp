// The check and image editors on inspector rows, driven by keys and typed characters on the focused
// row: each key acts once on the value, each character whole.
#include <functional>
#include <string>
#include <vector>

#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace check_image_in_inspector {

class TRowsControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

// Puts the row under test below a plain one, so that the Up key has a row to move to and thereby
// ends the editing.
class EditorsInInspector : public InspectorTest {
 protected:
  // A shown inspector with a plain row above the row of RowClass, set up and then focused.
  TdxInspectorRow* FocusRow(TClass RowClass, const char16_t* Text,
                            const std::function<void(TdxInspectorRow*)>& SetUp = nullptr) {
    control_ = PlaceOnForm<TRowsControl>(340, 220);
    control_->SetDividerPos(100);
    form_->Show();
    Pump();
    auto* plain =
        static_cast<TdxInspectorTextRow*>(control_->AddRowOfClass(TdxInspectorTextRow::StaticClass()));
    plain->SetText(u"first");
    TdxInspectorRow* row = control_->AddRowOfClass(RowClass);
    row->SetEditText(Text);
    // Runs before the row is focused, so lists filled here are complete when the first key
    // arrives.
    if (SetUp) SetUp(row);
    control_->SetFocus();
    // The control needs the keyboard focus first, as keys go to the focused window; this then
    // picks the row that receives them.
    row->Node()->SetFocused(true);
    Pump();
    return row;
  }
  // Reads the row's own value, not the text of an open editor, so it shows what was really posted.
  static std::string TextOf(TdxInspectorRow* Row) { return StringToUtf8(Row->GetEditText()); }
  TRowsControl* control_ = nullptr;
};

TEST_F(EditorsInInspector, EachSpaceOnAFocusedCheckRowTogglesItOnce) {
  TdxInspectorRow* row = FocusRow(TdxInspectorTextCheckRow::StaticClass(), u"False");
  std::vector<std::string> seen;
  // A key that acted twice would show False every time. The odd number of presses ends on True,
  // unlike the starting value, so the posting checked below is visible.
  for (int i = 0; i < 3; ++i) {
    Key(VK_SPACE);
    // Fetched anew for each press, so no pointer is kept across key handling. The cast yields null
    // for a missing editor or another kind, and the assertion stops before it is used.
    auto* editor = dynamic_cast<TdxInplaceCheckEdit*>(control_->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    seen.push_back(editor->Checked() ? "True" : "False");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"True", "False", "True"}));
  Key(VK_UP);  // leaving the row posts its value
  EXPECT_EQ(TextOf(row), "True");
}

TEST_F(EditorsInInspector, ACheckRowMadeReadOnlyKeepsItsValueForSpace) {
  TdxInspectorRow* row = FocusRow(TdxInspectorTextCheckRow::StaticClass(), u"False");
  // Set only after the row has the focus, so the change has to take effect on a row that is
  // already current.
  row->SetReadOnly(true);
  Key(VK_SPACE);
  Key(VK_SPACE);
  Key(VK_UP);
  EXPECT_EQ(TextOf(row), "False");
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct TypedCase {
  const char* name;
  const char* typed;
  const char* value;
};

class ImageRowTyped : public EditorsInInspector, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ImageRowTyped, ACharacterTypedOnAFocusedImageRowChoosesByTheWholeCharacter) {
  const TypedCase& k = GetParam();
  const std::string cool = "\xF0\x9F\x98\x8E cool";  // U+1F60E: the same first unit as kUserEmoji
  const std::string plain = "\xD0\xB5 plain";
  const std::string marked = std::string(kUserCombined) + " marked";
  const std::string smile = std::string(kUserEmoji) + " smile";
  TdxInspectorRow* row = FocusRow(TdxInspectorTextImageRow::StaticClass(), u"1", [&](TdxInspectorRow* r) {
    auto* image = static_cast<TdxInspectorImageRow*>(r);
    int n = 0;
    // The order matters. U+1F600 and U+1F60E both begin with the UTF-16 unit D83D, so matching by
    // that unit alone would stop at smile (2) when cool (3) is meant. Likewise plain (4) stands
    // before marked (5) and would catch a letter stripped of its combining mark.
    for (const std::string& d :
         {std::string("мужской"), smile, cool, plain, marked, std::string("женский")}) {
      // Values are numbered from 1 in list order, so an expected value is the position of its
      // description: the sixth, "женский", gives "6". The first description also contains "ж", but
      // does not begin with it.
      image->Values()->Add(Utf8ToString(std::to_string(++n)));
      image->Descriptions()->Add(Utf8ToString(d));
    }
  });
  SimulateText(Utf8ToString(k.typed));
  Pump();
  ASSERT_NE(control_->InplaceEditor(), nullptr);
  EXPECT_EQ(StringToUtf8(control_->InplaceEditor()->Text()), k.value);
  // The editor's text was checked above; leaving the row now shows that the same value reaches the
  // row.
  Key(VK_UP);
  EXPECT_EQ(TextOf(row), k.value);
}

INSTANTIATE_TEST_SUITE_P(Characters, ImageRowTyped,
                         ::testing::Values(TypedCase{"Letter", "ж", "6"},
                                           TypedCase{"EmojiSharingItsFirstUnit", "\xF0\x9F\x98\x8E", "3"},
                                           TypedCase{"Emoji", "\xF0\x9F\x98\x80", "2"},
                                           TypedCase{"LetterWithCombiningMark", "\xD0\xB5\xCC\x88", "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace check_image_in_inspector

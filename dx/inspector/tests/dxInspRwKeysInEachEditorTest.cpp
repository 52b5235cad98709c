// The keys a user presses with each kind of in-place editor open on an inspector row: which of them
// the editor keeps (caret keys, a spin step) and which move the inspector to another row, where the
// editor opens again.

#include <functional>
#include <string>
#include <vector>

#include "InspectorTestSupport.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwCalc.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "platform/win/Input.h"

namespace {

class TKeysInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

// One editor kind to run the key tests on. Setup may be null; where present, it runs before Text
// is set, so the row already knows its mask, items or check texts.
struct TKindCase {
  const char* Name;
  TClass RowClass;
  const char* Text;
  std::function<void(TdxInspectorRow*)> Setup;
  bool CtrlUpDownSpin;  // Ctrl+Up and Ctrl+Down step the value instead of moving the row
};

// Builds the table on the first call and keeps it for the rest of the run, so both suites below
// draw on the same list.
const std::vector<TKindCase>& KindCases() {
  static const std::vector<TKindCase> cases = {
      {"text", TdxInspectorTextRow::StaticClass(), "zz", nullptr, false},
      {"mask", TdxInspectorTextMaskRow::StaticClass(), "zz",
       [](TdxInspectorRow* r) { static_cast<TdxInspectorMaskRow*>(r)->SetEditMask(u"aa;0;_"); }, false},
      {"spin", TdxInspectorTextSpinRow::StaticClass(), "9", nullptr, true},
      {"date", TdxInspectorTextDateRow::StaticClass(), "15.03.2023", nullptr, false},
      {"calc", TdxInspectorTextCalcRow::StaticClass(), "12.5", nullptr, false},
      {"pick", TdxInspectorTextPickRow::StaticClass(), "zz",
       [](TdxInspectorRow* r) {
         // The items include zz, the text the row is given afterwards, so the editor opens on a
         // value from its own list.
         static_cast<TdxInspectorPickRow*>(r)->Items()->Add(u"a");
         static_cast<TdxInspectorPickRow*>(r)->Items()->Add(u"zz");
       },
       false},
      {"check", TdxInspectorTextCheckRow::StaticClass(), "N",
       [](TdxInspectorRow* r) {
         // N has to be known as the unchecked text before the row receives it, otherwise it would
         // match neither state.
         static_cast<TdxInspectorCheckRow*>(r)->SetValueChecked(u"Y");
         static_cast<TdxInspectorCheckRow*>(r)->SetValueUnchecked(u"N");
       },
       false},
      {"image", TdxInspectorTextImageRow::StaticClass(), "zz",
       [](TdxInspectorRow* r) {
         for (const char16_t* v : {u"a", u"b", u"zz"}) {
           // Value and description are added together to keep both lists the same length, as they
           // are matched by index.
           static_cast<TdxInspectorImageRow*>(r)->Values()->Add(v);
           static_cast<TdxInspectorImageRow*>(r)->Descriptions()->Add(v);
         }
       },
       false},
      {"blob", TdxInspectorTextBlobRow::StaticClass(), "short", nullptr, false},
      {"button", TdxInspectorTextButtonRow::StaticClass(), "zz", nullptr, false},
      {"button_only", TdxInspectorTextButtonRow::StaticClass(), "zz",
       [](TdxInspectorRow* r) { static_cast<TdxInspectorButtonRow*>(r)->SetButtonOnly(true); }, false},
      {"button_no_edit_cursor", TdxInspectorTextButtonRow::StaticClass(), "zz",
       [](TdxInspectorRow* r) { static_cast<TdxInspectorButtonRow*>(r)->SetHideEditCursor(true); }, false},
      {"mru", TdxInspectorTextMRURow::StaticClass(), "zz", nullptr, false},
      {"hyperlink", TdxInspectorTextHyperLinkRow::StaticClass(), "zz", nullptr, false},
      {"time", TdxInspectorTextTimeRow::StaticClass(), "06:00:00", nullptr, true},
      {"currency", TdxInspectorTextCurrencyRow::StaticClass(), "12.5", nullptr, false},
  };
  return cases;
}

constexpr int kRow = 2;       // the row of the kind under test: two text rows above, two below
constexpr int kLastRow = 4;

}  // namespace

// Builds a fresh form for each key, so no key inherits the row, text or caret left by the one
// before. Where and Describe turn the state into a short text that can be compared and is readable
// when a test fails.
class DxInspRwKeysInEachEditorTest : public InspectorTest, public ::testing::WithParamInterface<TKindCase> {
 protected:
  // Five rows, the kind's in the middle, and its editor open; Tab belongs to the inspector.
  void OpenEditor() {
    // The inspector goes with the old form. form_ is cleared so that PlaceOnForm does not build on
    // a freed object.
    delete form_;
    form_ = nullptr;
    insp_ = PlaceOnForm<TKeysInspector>(300, 200);
    // inoTabs is a bit number, not a mask, hence the shift; the options already set are kept.
    insp_->SetOptionFlags(insp_->OptionFlags() | (1u << inoTabs));
    for (int i = 0; i < 5; ++i) {
      const TKindCase& kind = GetParam();
      TdxInspectorRow* row = insp_->AddRowOfClass(i == kRow ? kind.RowClass : TdxInspectorTextRow::StaticClass());
      row->SetCaption(u"row " + IntToStr(i));
      if (i != kRow) {
        static_cast<TdxInspectorTextRow*>(row)->SetText(u"text " + IntToStr(i));
        continue;
      }
      if (kind.Setup) kind.Setup(row);
      // SetEditText is reachable through the base row class, so this one line serves the whole
      // table without a cast per kind.
      row->SetEditText(Utf8ToString(kind.Text));
    }
    form_->Show();
    Pump();
    insp_->SetFocus();
    insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(kRow));
    insp_->ShowEditor();
    Pump();
    // A failure here leaves OpenEditor but not the calling test, so callers check HasFatalFailure
    // before they touch the editor.
    ASSERT_EQ(Where(), Describe(kRow, true));
  }
  // Counts as editing only if the editor exists, is visible, holds the focus and belongs to the
  // focused node. An editor left behind on another row gives "not editing".
  std::string Where() {
    TdxInplaceEdit* editor = insp_->InplaceEditor();
    const bool editing = editor && editor->IsVisible() && editor->Focused() && insp_->EditingNode() &&
                         insp_->EditingNode() == insp_->FocusedNode();
    return Describe(insp_->GetFocusedAbsoluteIndex(), editing);
  }
  static std::string Describe(int Row, bool Editing) {
    return "row " + std::to_string(Row) + (Editing ? ", editing" : ", not editing");
  }
  // Modifiers is a set of flags: in the table of keys below, 1 goes with Shift and 2 with Ctrl.
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }

  TKeysInspector* insp_ = nullptr;
};

TEST_P(DxInspRwKeysInEachEditorTest, EachKeyLandsOnItsRowWithTheEditorOpen) {
  struct TKeyCase {
    const char* Name;
    UINT Vk, Modifiers;
    int Row;
  };
  const bool spin = GetParam().CtrlUpDownSpin;
  // The expected rows follow from the start at row 2: Up gives 1, Down gives 3, and the page keys
  // go to the ends, 0 and 4. In a kind that spins, Ctrl+Up and Ctrl+Down stay at 2.
  const TKeyCase keys[] = {
      {"Tab", VK_TAB, 0, kRow + 1},
      {"Shift+Tab", VK_TAB, 1, kRow - 1},
      {"Enter", VK_RETURN, 0, kRow},
      {"Esc", VK_ESCAPE, 0, kRow},
      {"Page Up", VK_PRIOR, 0, 0},
      {"Page Down", VK_NEXT, 0, kLastRow},
      {"Up", VK_UP, 0, kRow - 1},
      {"Down", VK_DOWN, 0, kRow + 1},
      {"Ctrl+Up", VK_UP, 2, spin ? kRow : kRow - 1},
      {"Ctrl+Down", VK_DOWN, 2, spin ? kRow : kRow + 1},
      {"Left", VK_LEFT, 0, kRow},
      {"Right", VK_RIGHT, 0, kRow},
      {"Home", VK_HOME, 0, kRow},
      {"End", VK_END, 0, kRow},
      {"F2", VK_F2, 0, kRow},
  };
  for (const TKeyCase& key : keys) {
    SCOPED_TRACE(key.Name);
    OpenEditor();
    if (HasFatalFailure()) return;
    // Read from the freshly opened editor, to show afterwards that a spin key changed the value
    // and was not merely swallowed.
    const String before = insp_->InplaceEditor()->Text();
    Press(key.Vk, key.Modifiers);
    EXPECT_EQ(Where(), Describe(key.Row, true));
    if (spin && key.Modifiers == 2) {
      EXPECT_NE(StringToUtf8(insp_->InplaceEditor()->Text()), StringToUtf8(before)) << "the value steps";
    }
    // Asks for the editor again, since a key that moves to another row may have replaced the one
    // that was open.
    EXPECT_EQ(GetFocus(), insp_->InplaceEditor() ? insp_->InplaceEditor()->Handle() : nullptr)
        << "the keyboard stays in the inspector's editor";
  }
}

// The kinds whose editor shows a text field.
class DxInspRwEscInEachTextEditorTest : public DxInspRwKeysInEachEditorTest {};

TEST_P(DxInspRwEscInEachTextEditorTest, EscPutsTheRowTextBackAndTheCaretAfterIt) {
  OpenEditor();
  if (HasFatalFailure()) return;
  auto* text = dynamic_cast<TdxInplaceTextEdit*>(insp_->InplaceEditor());
  ASSERT_TRUE(text && text->IsEditClass()) << "the editor shows no text field";
  const std::string before = StringToUtf8(text->Text());
  Press(VK_END);
  // Removes the last character, so Escape has a change to undo; without it the text comparison
  // would hold even if Escape did nothing.
  Press(VK_BACK);
  Press(VK_ESCAPE);
  ASSERT_EQ(Where(), Describe(kRow, true));
  // Fetched anew, because the test does not require Escape to keep the same editor object.
  text = dynamic_cast<TdxInplaceTextEdit*>(insp_->InplaceEditor());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(StringToUtf8(text->Text()), before);
  // Starting at -1 makes the checks fail if the range is not filled in. For zz both ends must be
  // 2: the caret after the text and nothing selected.
  int start = -1, end = -1;
  text->GetSelectionRange(start, end);
  EXPECT_EQ(start, static_cast<int>(text->Text().size()));
  EXPECT_EQ(end, start);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, DxInspRwKeysInEachEditorTest, ::testing::ValuesIn(KindCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Works by exclusion: a kind added to KindCases is tested here too unless it is named below. Of
// the 16 kinds, 5 are left out and 11 remain. Renaming one of those five in the table means
// changing it here as well.
std::vector<TKindCase> TextFieldKindCases() {
  std::vector<TKindCase> cases;
  for (const TKindCase& c : KindCases())
    if (std::string(c.Name) != "check" && std::string(c.Name) != "image" && std::string(c.Name) != "blob" &&
        std::string(c.Name) != "button_only" &&
        std::string(c.Name) != "button_no_edit_cursor")
      cases.push_back(c);
  return cases;
}

// The derived fixture is a suite of its own: it inherits OpenEditor and the helpers, but the key
// test above is not run again for it.
INSTANTIATE_TEST_SUITE_P(EachTextKind, DxInspRwEscInEachTextEditorTest, ::testing::ValuesIn(TextFieldKindCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

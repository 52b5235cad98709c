// The keys a user presses with each kind of in-place editor open in a grid cell: which of them the
// editor keeps (caret keys, a spin step, a move to the next column) and which it hands to the grid
// (row and cell moves, closing the editor).

#include <functional>
#include <string>
#include <vector>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/win/Input.h"

namespace {

constexpr int kRow = 2;     // ID 3: every field holds a value, and there are rows above and below
constexpr int kColumn = 1;  // the column of the kind under test, between ID and NOTE

enum class TArrows {
  Caret,       // Left and Right move the caret inside the text
  MoveColumn,  // Left and Right move the grid to the neighbouring column
};

struct TKindCase {
  const char* Name;
  std::function<void(DxDBColumnKindsTest&)> MakeGrid;
  TArrows Arrows;
  bool UpDownSpin;  // Up and Down step the value instead of moving the row
};

template <class Kind>
std::function<void(DxDBColumnKindsTest&)> GridOf(const char16_t* Field, std::function<void(Kind*)> Setup = {}) {
  return [Field, Setup](DxDBColumnKindsTest& T) { T.MakeGrid<Kind>(Field, Setup); };
}

const std::vector<TKindCase>& KindCases() {
  static const std::vector<TKindCase> cases = {
      {"text", GridOf<TdxDBGridColumn>(u"CODE"), TArrows::Caret, false},
      {"mask", GridOf<TdxDBGridMaskColumn>(u"CODE", [](auto* c) { c->SetEditMask(u"aa;0;_"); }), TArrows::Caret,
       false},
      {"spin", GridOf<TdxDBGridSpinColumn>(u"QTY"), TArrows::Caret, true},
      {"date", GridOf<TdxDBGridDateColumn>(u"BORN"), TArrows::Caret, false},
      {"calc", GridOf<TdxDBGridCalcColumn>(u"AMOUNT"), TArrows::Caret, false},
      {"pick",
       GridOf<TdxDBGridPickColumn>(u"CODE",
                                   [](auto* c) {
                                     c->Items()->Add(u"a");
                                     c->Items()->Add(u"zz");
                                   }),
       TArrows::Caret, false},
      {"check",
       GridOf<TdxDBGridCheckColumn>(u"FLAG",
                                    [](auto* c) {
                                      c->SetValueChecked(u"Y");
                                      c->SetValueUnchecked(u"N");
                                    }),
       TArrows::MoveColumn, false},
      {"image",
       GridOf<TdxDBGridImageColumn>(u"CODE",
                                    [](auto* c) {
                                      for (const char16_t* v : {u"a", u"b", u"zz"}) {
                                        c->Values()->Add(v);
                                        c->Descriptions()->Add(v);
                                      }
                                    }),
       TArrows::MoveColumn, false},
      {"blob", GridOf<TdxDBGridBlobColumn>(u"NOTE"), TArrows::MoveColumn, false},
      {"button", GridOf<TdxDBGridButtonColumn>(u"CODE"), TArrows::Caret, false},
      {"button only", GridOf<TdxDBGridButtonColumn>(u"CODE", [](auto* c) { c->SetButtonOnly(true); }),
       TArrows::MoveColumn, false},
      {"button without edit cursor",
       GridOf<TdxDBGridButtonColumn>(u"CODE", [](auto* c) { c->SetHideEditCursor(true); }), TArrows::MoveColumn,
       false},
      {"most recent", GridOf<TdxDBGridMRUColumn>(u"CODE"), TArrows::Caret, false},
      {"hyperlink", GridOf<TdxDBGridHyperLinkColumn>(u"CODE"), TArrows::Caret, false},
      {"time", GridOf<TdxDBGridTimeColumn>(u"BORN"), TArrows::Caret, true},
      {"currency", GridOf<TdxDBGridCurrencyColumn>(u"AMOUNT"), TArrows::Caret, false},
  };
  return cases;
}

// Where the grid is after a key: its focused cell and whether the editor is still open.
struct TWhere {
  int Row;
  int Column;
  bool Editing;
  bool operator==(const TWhere&) const = default;
};

std::string Describe(const TWhere& W) {
  return "row " + std::to_string(W.Row) + ", column " + std::to_string(W.Column) +
         (W.Editing ? ", editing" : ", not editing");
}

}  // namespace

class DxDBGridKeysInEachEditorTest : public DxDBColumnKindsTest,
                                     public ::testing::WithParamInterface<TKindCase> {
 protected:
  // The grid of the case with a text column after the kind's, Tab moving between cells, and the
  // editor opened with F2 on the kind's cell of kRow.
  void OpenEditor() {
    GetParam().MakeGrid(*this);
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"NOTE");
    grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoTabs});
    Pump();
    grid->SetFocusedNode(grid->GetAbsoluteNode(kRow), kColumn, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    ASSERT_TRUE(Where().Editing) << "F2 opens no editor";
    ASSERT_EQ(Where(), (TWhere{kRow, kColumn, true}));
  }
  TWhere Where() {
    const bool editing = grid->State() == tsEditing && grid->InplaceEditor() && grid->InplaceEditor()->IsVisible() &&
                         grid->InplaceEditor()->Focused();
    return TWhere{grid->GetFocusedAbsoluteIndex(), grid->GetFocusedColumn(), editing};
  }
  TdxInplaceTextEdit* TextEditor() { return dynamic_cast<TdxInplaceTextEdit*>(grid->InplaceEditor()); }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
};

TEST_P(DxDBGridKeysInEachEditorTest, KeysTheGridTakesMoveTheFocusAndCloseTheEditor) {
  struct TKeyCase {
    const char* Name;
    UINT Vk, Modifiers;
    TWhere After;
  };
  const TKeyCase keys[] = {
      {"Tab", VK_TAB, 0, {kRow, kColumn + 1, false}},
      {"Shift+Tab", VK_TAB, 1, {kRow, kColumn - 1, false}},
      {"Enter", VK_RETURN, 0, {kRow, kColumn, false}},
      {"Esc", VK_ESCAPE, 0, {kRow, kColumn, false}},
      {"Page Up", VK_PRIOR, 0, {0, kColumn, false}},
      {"Page Down", VK_NEXT, 0, {3, kColumn, false}},
      {"Up", VK_UP, 0, {kRow - 1, kColumn, false}},
      {"Down", VK_DOWN, 0, {kRow + 1, kColumn, false}},
  };
  for (const TKeyCase& key : keys) {
    if (GetParam().UpDownSpin && (key.Vk == VK_UP || key.Vk == VK_DOWN)) continue;
    SCOPED_TRACE(key.Name);
    OpenEditor();
    if (HasFatalFailure()) return;
    Press(key.Vk, key.Modifiers);
    EXPECT_EQ(Describe(Where()), Describe(key.After));
    EXPECT_EQ(GetFocus(), grid->Handle()) << "the grid keeps the keyboard";
    if (kinds->State() != dsBrowse) kinds->Cancel();
  }
}

TEST_P(DxDBGridKeysInEachEditorTest, KeysTheEditorKeepsLeaveTheCellOpen) {
  const bool caret = GetParam().Arrows == TArrows::Caret;
  struct TKeyCase {
    const char* Name;
    UINT Vk;
    TWhere After;
  };
  const TKeyCase keys[] = {
      {"Left", VK_LEFT, {kRow, caret ? kColumn : kColumn - 1, caret}},
      {"Right", VK_RIGHT, {kRow, caret ? kColumn : kColumn + 1, caret}},
      {"Home", VK_HOME, {kRow, kColumn, true}},
      {"End", VK_END, {kRow, kColumn, true}},
      {"F2", VK_F2, {kRow, kColumn, true}},
      {"Up on a spin value", VK_UP, {kRow, kColumn, true}},
      {"Down on a spin value", VK_DOWN, {kRow, kColumn, true}},
  };
  for (const TKeyCase& key : keys) {
    if (!GetParam().UpDownSpin && (key.Vk == VK_UP || key.Vk == VK_DOWN)) continue;
    SCOPED_TRACE(key.Name);
    OpenEditor();
    if (HasFatalFailure()) return;
    const String before = grid->InplaceEditor()->Text();
    Press(key.Vk);
    const TWhere after = Where();
    if (key.Vk == VK_UP || key.Vk == VK_DOWN) {
      EXPECT_NE(StringToUtf8(grid->InplaceEditor()->Text()), StringToUtf8(before)) << "the value steps";
    }
    if (key.After.Editing) {
      EXPECT_EQ(Describe(after), Describe(key.After));
    } else {
      // The editor closes or opens again on the new cell as the grid likes: only the cell is the key's.
      EXPECT_EQ(after.Row, key.After.Row);
      EXPECT_EQ(after.Column, key.After.Column);
    }
    if (auto* text = TextEditor(); text && caret && after.Editing) {
      int start = -1, end = -1;
      text->GetSelectionRange(start, end);
      const int length = static_cast<int>(text->Text().size());
      if (key.Vk == VK_HOME) {
        EXPECT_EQ(start, 0) << "Home puts the caret before the text";
      }
      if (key.Vk == VK_END || key.Vk == VK_F2) {
        EXPECT_EQ(end, length) << "the caret goes after the text";
        EXPECT_EQ(start, end) << "nothing stays selected";
      }
    }
    if (kinds->State() != dsBrowse) kinds->Cancel();
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, DxDBGridKeysInEachEditorTest, ::testing::ValuesIn(KindCases()),
                         [](const auto& Info) {
                           std::string name = Info.param.Name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// A column's text editor settings that change what its editor draws, set while the cell's editor is
// open on the screen: the open editor must look at once as one opened with them.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

using TextPropertiesChange = std::function<void(TcxCustomTextEditProperties*)>;
using ColumnChange = std::function<void(TcxGridDBColumn*)>;

// The column's own text properties changed.
ColumnChange OwnProperties(TextPropertiesChange AChange) {
  return [AChange](TcxGridDBColumn* AColumn) {
    AChange(static_cast<TcxCustomTextEditProperties*>(AColumn->Properties()));
  };
}

// The column's own text properties given those of a copy that AChange made.
ColumnChange AssignedProperties(TextPropertiesChange AChange) {
  return [AChange](TcxGridDBColumn* AColumn) {
    TcxTextEditProperties source(nullptr);
    source.Assign(AColumn->Properties());
    AChange(&source);
    AColumn->SetProperties(&source);
  };
}

// The properties of a text repository item the column is given (once) changed.
ColumnChange RepositoryItemProperties(TextPropertiesChange AChange) {
  return [AChange](TcxGridDBColumn* AColumn) {
    if (!AColumn->RepositoryItem()) {
      auto* repository = new TcxEditRepository(AColumn->Owner());
      AColumn->SetRepositoryItem(repository->CreateItem(TcxEditRepositoryTextItem::StaticClass()));
    }
    AChange(static_cast<TcxCustomTextEditProperties*>(AColumn->RepositoryItem()->Properties()));
  };
}

void PasswordOn(TcxCustomTextEditProperties* AProperties) { AProperties->SetEchoMode(eemPassword); }
void PasswordOff(TcxCustomTextEditProperties* AProperties) { AProperties->SetEchoMode(eemNormal); }

struct OpenEditorSetting {
  const char* name;
  ColumnChange from;
  ColumnChange to;
};

class GridOpenEditorDrawnSetting : public CxGridDBTableViewTest,
                                   public testing::WithParamInterface<OpenEditorSetting> {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // A font whose glyphs differ: the fixed test font draws letters and asterisks alike.
    grid_->Font()->SetName(u"Tahoma");
    ShowPlainRows(40, 160, 100, 320, 200);
    FocusCell(1, u"SURNAME");
  }
  TcxCustomTextEdit* OpenEditor() {
    Column(u"SURNAME")->SetEditing(true);
    Pump();
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(view_->Controller()->EditingController()->Edit());
    // The user types over the selected text; the caret ends after it, nothing selected.
    if (edit) SimulateText(u"Secret");
    Pump();
    return edit;
  }
  void CloseEditor() {
    Column(u"SURNAME")->SetEditing(false);
    Pump();
  }
  static std::vector<TColor> Look(TcxCustomTextEdit* AEdit) { return ScreenPixels(AEdit, AEdit->ClientRect()); }
};

TEST_P(GridOpenEditorDrawnSetting, OpenEditorLooksAsOneOpenedWithIt) {
  const OpenEditorSetting& c = GetParam();
  c.to(Column(u"SURNAME"));
  TcxCustomTextEdit* edit = OpenEditor();
  ASSERT_NE(edit, nullptr);
  const std::vector<TColor> openedWith = Look(edit);
  const int width = edit->ClientWidth();
  CloseEditor();

  c.from(Column(u"SURNAME"));
  edit = OpenEditor();
  ASSERT_NE(edit, nullptr);
  const std::vector<TColor> openedWithout = Look(edit);
  ASSERT_NE(PixelDifference(openedWith, openedWithout, width), "none") << "the setting draws nothing";

  c.to(Column(u"SURNAME"));
  Pump();
  ASSERT_EQ(view_->Controller()->EditingController()->Edit(), edit) << "the editor stays open";
  EXPECT_EQ(PixelDifference(Look(edit), openedWith, width), "none") << "set while open draws otherwise";
  EXPECT_EQ(StringToUtf8(edit->Text()), "Secret") << "the text typed so far stays";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GridOpenEditorDrawnSetting,
    testing::Values(
        OpenEditorSetting{"PasswordOn", OwnProperties(PasswordOff), OwnProperties(PasswordOn)},
        OpenEditorSetting{"PasswordOff", OwnProperties(PasswordOn), OwnProperties(PasswordOff)},
        OpenEditorSetting{"PasswordOnByAssign", AssignedProperties(PasswordOff), AssignedProperties(PasswordOn)},
        OpenEditorSetting{"PasswordOnInRepositoryItem", RepositoryItemProperties(PasswordOff),
                          RepositoryItemProperties(PasswordOn)},
        OpenEditorSetting{"PasswordOffInRepositoryItem", RepositoryItemProperties(PasswordOn),
                          RepositoryItemProperties(PasswordOff)},
        OpenEditorSetting{"AlignRightWhileEditing", OwnProperties([](TcxCustomTextEditProperties* p) {
                            p->SetUseLeftAlignmentOnEditing(false);
                            p->SetHorzAlignment(taLeftJustify);
                          }),
                          OwnProperties([](TcxCustomTextEditProperties* p) {
                            p->SetUseLeftAlignmentOnEditing(false);
                            p->SetHorzAlignment(taRightJustify);
                          })}),
    [](const testing::TestParamInfo<OpenEditorSetting>& info) { return std::string(info.param.name); });

}  // namespace

// A handler of the popup editor that raises: the exception reaches the application, and the pop-up
// ends all the same: the form hidden and out of the open list, the borrowed control back in place.
#include <string>

#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace popup_handler_exception {

enum class TRaisingHandler { Popup, CloseQuery, CloseUp };

struct TRaisingCase {
  const char* Name;
  TRaisingHandler Handler;
  bool Ok;  // the pop-up ended with OK (the close query is asked only then), else cancelled
};

class PopupHandlerException : public DxPopupEditTestBase, public ::testing::WithParamInterface<TRaisingCase> {};

TEST_P(PopupHandlerException, ThePopupEndsAndTheBorrowedControlComesBack) {
  const TRaisingCase& c = GetParam();
  const auto raise = [] { throw Exception(u"handler failed"); };
  switch (c.Handler) {
    case TRaisingHandler::Popup:
      edit_->OnPopup = [&](TObject*, const String&) { raise(); };
      break;
    case TRaisingHandler::CloseQuery:
      edit_->OnPopupCloseQuery = [&](TObject*, bool&) { raise(); };
      break;
    case TRaisingHandler::CloseUp:
      edit_->OnPopupCloseUp = [&](TObject*, String&, bool&) { raise(); };
      break;
  }
  WhileOpen([&](TdxPopupEditForm* Form) {
    if (!c.Ok) return true;
    Form->SetModalResult(mrOk);
    PostMessage(Form->Handle(), WM_NULL, 0, 0);
    return false;
  });
  Pump();
  EXPECT_EQ(exceptions_, (std::vector<std::string>{"handler failed"}));
  EXPECT_FALSE(edit_->PopupOpen());
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(OpenPopupEditForms().empty());
  EXPECT_EQ(edit_->DropDownWindow, nullptr);
  EXPECT_EQ(panel_->Parent(), form_);
  EXPECT_EQ(panel_->Align(), alNone);
  EXPECT_EQ(panel_->BoundsRect(), (RECT{320, 100, 440, 180}));
  EXPECT_TRUE(panel_->Visible());

  // The next opening works as the first.
  edit_->OnPopup = nullptr;
  edit_->OnPopupCloseQuery = nullptr;
  edit_->OnPopupCloseUp = nullptr;
  bool shownAgain = false;
  WhileOpen([&](TdxPopupEditForm*) {
    shownAgain = panel_->Parent() == edit_->PopupForm();
    return true;
  });
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(panel_->Parent(), form_);
}

const TRaisingCase kRaisingCases[] = {
    {"OnPopup", TRaisingHandler::Popup, false},
    {"OnCloseQuery", TRaisingHandler::CloseQuery, true},
    {"OnCloseUpOfOk", TRaisingHandler::CloseUp, true},
    {"OnCloseUpOfCancel", TRaisingHandler::CloseUp, false},
};

INSTANTIATE_TEST_SUITE_P(Handlers, PopupHandlerException, ::testing::ValuesIn(kRaisingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace popup_handler_exception

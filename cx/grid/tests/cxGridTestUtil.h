// Shared fixture of the grid tests: a form with a grid, and a small concrete view over an unbound
// data controller that counts its layout passes and data changes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridLevel.h"

class TTestGridView;

class TTestGridViewInfo : public TcxCustomGridViewInfo {
 public:
  explicit TTestGridViewInfo(TcxCustomGridView* AGridView) : TcxCustomGridViewInfo(AGridView) {}
  void Calculate() override;
};

class TTestGridView : public TcxCustomGridView {
  TRENVIK_CLASS(TTestGridView, TcxCustomGridView);

 public:
  explicit TTestGridView(TComponent* AOwner) : TcxCustomGridView(AOwner) {}

  int LayoutPasses = 0;
  int DataChanges = 0;
  void DataChanged() override { ++DataChanges; }

 protected:
  std::unique_ptr<TcxCustomDataController> CreateDataController() override {
    return cxCreateDataController<TcxDataController>(this);
  }
  std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo() override { return std::make_unique<TTestGridViewInfo>(this); }
};

inline void TTestGridViewInfo::Calculate() { ++static_cast<TTestGridView*>(GridView())->LayoutPasses; }

class CxGridTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    grid_ = new TcxGrid(form_);
    grid_->SetName(S("Grid1"));
    grid_->SetParent(form_);
    grid_->SetBounds(0, 0, 300, 200);
    grid_->OnLayoutChanged = [this](TcxCustomGrid*, TcxCustomGridView* AView) { layoutChanges_.push_back(AView); };
  }

  // A top level of the grid with a view of its own.
  TTestGridView* AddTopView(const char16_t* AName, TcxGridLevel** ALevel = nullptr) {
    auto* view = new TTestGridView(form_);
    view->SetName(AName);
    TcxGridLevel* level = grid_->RootLevel()->AddLevel();
    level->SetGridView(view);
    if (ALevel) *ALevel = level;
    return view;
  }

  // The pixels of a view's site as the screen shows them.
  static std::vector<TColor> SitePixels(TcxCustomGridView* AView) {
    return ScreenPixels(AView->Site(), AView->Site()->ClientRect());
  }

  // Where two captures of AWidth-wide rows differ: "none", or the count and their bounding box.
  static std::string PixelDifference(const std::vector<TColor>& A, const std::vector<TColor>& B, int AWidth) {
    if (A.size() != B.size()) return "captures of different sizes";
    int count = 0, left = AWidth, top = 1 << 30, right = -1, bottom = -1;
    for (size_t i = 0; i < A.size(); ++i) {
      if (A[i] == B[i]) continue;
      ++count;
      const int x = static_cast<int>(i) % AWidth, y = static_cast<int>(i) / AWidth;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
    if (!count) return "none";
    return std::to_string(count) + " pixels in (" + std::to_string(left) + "," + std::to_string(top) + ")-(" +
           std::to_string(right) + "," + std::to_string(bottom) + ")";
  }

  TForm* form_ = nullptr;
  TcxGrid* grid_ = nullptr;
  std::vector<TcxCustomGridView*> layoutChanges_;
};

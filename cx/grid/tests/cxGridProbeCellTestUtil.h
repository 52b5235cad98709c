// A view with one hot-tracking cell, for checks of the grid's cell, site and controller bases
// through a shown site: the cell paints its state as a colour, counts its clicks, may show a hint
// and may name an in-control drag; the controller logs its mouse releases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace grid_probe_cell {

class TProbeCellHitTest : public TcxCustomGridViewHitTest {
  TRENVIK_CLASS(TProbeCellHitTest, TcxCustomGridViewHitTest);

 public:
  TProbeCellHitTest() = default;
  int HitTestCode() const override { return 9901; }
  TcxDragAndDropObjectClass DragAndDropObjectClass() const override { return dragClass; }
  // The in-control drag a press on the cell starts; none by default.
  static TcxDragAndDropObjectClass dragClass;
};

inline constexpr TColor kNormalColor = clWhite;
inline constexpr TColor kHotColor = clYellow;
inline constexpr TColor kPressedColor = clRed;
inline constexpr TColor kBorderColor = clBlue;

class TProbeCell;

class TProbeCellPainter : public TcxCustomGridCellPainter {
 public:
  using TcxCustomGridCellPainter::TcxCustomGridCellPainter;

 protected:
  void DrawBackground() override;
};

class TProbeCell : public TcxCustomGridViewCellViewInfo {
 public:
  using TcxCustomGridViewCellViewInfo::TcxCustomGridViewCellViewInfo;

  TcxBorders borders = cxBordersAll;
  TAlignment alignHorz = taLeftJustify;
  TcxAlignmentVert alignVert = vaTop;
  bool multiLine = false;
  bool endEllipsis = false;
  int clicks = 0;

  int CalculateHeight() override { return 25; }
  int CalculateWidth() override { return 77; }
  TColor GetBorderColor(TcxBorder) override { return kBorderColor; }
  int GetBorderWidth(TcxBorder ASide) override { return ASide == bLeft || ASide == bRight ? 2 : 3; }
  TcxBorders GetBorders() override { return borders; }
  TAlignment GetAlignmentHorz() override { return alignHorz; }
  TcxAlignmentVert GetAlignmentVert() override { return alignVert; }
  bool GetMultiLine() override { return multiLine; }
  bool GetShowEndEllipsis() override { return endEllipsis; }
  TClass GetHitTestClass() override { return TProbeCellHitTest::StaticClass(); }
  bool HotTrack() override { return true; }
  void Click() override { ++clicks; }
  // Holds the mouse from press to release, as the grid's pressable cells do.
  bool MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    const bool result = TcxCustomGridViewCellViewInfo::MouseDown(AHitTest, AButton, AShift);
    if (TakesCapture()) SetMouseCapture(true);
    return result;
  }
  bool MouseUp(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    const bool result = TcxCustomGridViewCellViewInfo::MouseUp(AHitTest, AButton, AShift);
    SetMouseCapture(false);
    return result;
  }
  bool ShowsHint() override;
  bool GetHintInfo(POINT, String& AText, RECT& ATextBounds, bool& AMultiLine) override {
    AText = u"A hint longer than the cell";
    ATextBounds = GetTextAreaBounds();
    AMultiLine = false;
    return true;
  }
  bool TakesCapture();
  std::unique_ptr<TcxCustomGridCellPainter> CreatePainter(TcxCanvas* ACanvas) override {
    return std::make_unique<TProbeCellPainter>(ACanvas, this);
  }
};

inline constexpr RECT kCellBounds{20, 20, 120, 50};

class TProbeViewInfo : public TcxCustomGridViewInfo {
 public:
  using TcxCustomGridViewInfo::TcxCustomGridViewInfo;
  std::unique_ptr<TProbeCell> cell;

  void Calculate() override {
    cell = std::make_unique<TProbeCell>(this);
    cell->CalculateFromRect(kCellBounds);
  }
  TcxCustomGridHitTest* GetHitTest(POINT P) override {
    if (cell && PtInRect(&cell->Bounds, P)) return cell->GetHitTest(P);
    return TcxCustomGridViewInfo::GetHitTest(P);
  }
};

class TProbePainter : public TcxCustomGridPainter {
 public:
  using TcxCustomGridPainter::TcxCustomGridPainter;
  bool drawFocusFrame = false;

 protected:
  void PaintContent() override;
};

class TProbeController : public TcxCustomGridController {
 public:
  using TcxCustomGridController::TcxCustomGridController;
  std::vector<std::string>* log = nullptr;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TcxCustomGridController::MouseUp(Button, Shift, X, Y);
    if (log) log->push_back(Button == mbRight ? "controller right up" : "controller up");
  }
};

class TProbeView : public TcxCustomGridView {
  TRENVIK_CLASS(TProbeView, TcxCustomGridView);

 public:
  explicit TProbeView(TComponent* AOwner) : TcxCustomGridView(AOwner) {}
  // Settings of the cell, which every layout pass makes anew.
  bool cellHints = false;
  bool cellTakesCapture = true;
  TProbeCell* Cell() { return static_cast<TProbeViewInfo*>(ViewInfo())->cell.get(); }
  TProbePainter* ProbePainter() { return static_cast<TProbePainter*>(Painter()); }
  TProbeController* ProbeController() { return static_cast<TProbeController*>(Controller()); }

 protected:
  std::unique_ptr<TcxCustomDataController> CreateDataController() override {
    return cxCreateDataController<TcxDataController>(this);
  }
  std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo() override {
    return std::make_unique<TProbeViewInfo>(this);
  }
  std::unique_ptr<TcxCustomGridPainter> CreatePainter() override {
    return std::make_unique<TProbePainter>(this);
  }
  std::unique_ptr<TcxCustomGridController> CreateController() override {
    return std::make_unique<TProbeController>(this);
  }
};

// The frame around the cell with one free pixel between.
RECT FocusFrameBounds();

// A grid on a form with the probe view as its only top view, shown.
class CxGridProbeCellTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    TProbeCellHitTest::dragClass = nullptr;
    view_ = new TProbeView(form_);
    view_->SetName(u"ProbeView");
    TcxGridLevel* level = grid_->RootLevel()->AddLevel();
    level->SetGridView(view_);
    grid_->SetBorderStyle(cxcbsNone);
    form_->Show();
    Pump();
    ASSERT_NE(view_->Cell(), nullptr);
  }
  // A new grid and probe view on the shown form, after a test freed the first ones.
  void RemakeGrid() {
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 0, 300, 200);
    grid_->SetBorderStyle(cxcbsNone);
    view_ = new TProbeView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    Pump();
  }
  // Frees the grid (when AWithGrid) and the view, as a program may in the middle of a gesture.
  void FreeViewAndGrid(bool AWithGrid) {
    if (AWithGrid) {
      delete grid_;
      grid_ = nullptr;
    }
    delete view_;
    view_ = nullptr;
    Pump();
  }
  TcxGridSite* Site() { return view_->Site(); }
  TColor CellPixel() { return ScreenPixel(Site(), 60, 35); }

  TProbeView* view_ = nullptr;
};

}  // namespace grid_probe_cell

// A dx data-aware grid with a date column over a one-record dataset, and the steps a user takes to
// open the record's date cell's calendar; free of the family's headers, for a test that holds the
// other family's.
#pragma once

#include <functional>
#include <vector>

class TComponent;
class TWinControl;

// How the calendar is dropped down once a click on the cell has shown its editor.
enum class TDateCellDropDown { ByF4, ByButton };

struct TDxGridDateCell {
  TWinControl* Grid = nullptr;
  // Each a step of its own, so that the loops read each input before the next one.
  std::vector<std::function<void()>> Opening;
};

// The grid, its dataset and its source owned by Owner, the grid on Parent (placed by the caller).
TDxGridDateCell MakeDxGridWithADateCell(TComponent* Owner, TWinControl* Parent, TDateCellDropDown How);

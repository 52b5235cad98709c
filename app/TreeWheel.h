// The mouse wheel over a window's tree: the wheel goes to the focused control, so a tree the user
// points at without having clicked it would never turn.
#pragma once

#include <initializer_list>

class TCustomForm;
class TCustomdxTreeList;

// A wheel turn that no focused control of Form took turns the shown tree of Trees under the pointer.
void TurnTreesUnderTheWheel(TCustomForm* Form, std::initializer_list<TCustomdxTreeList*> Trees);

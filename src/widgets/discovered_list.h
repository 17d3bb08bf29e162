#pragma once
// The list of known advances below the rule on row 17: abbreviations in
// catalogue order, one to a row down to the bottom of the screen (eight to a
// column, seven on a 24-row screen), redrawn from the known set every step
// and in the shape of the screen's height.
#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "textui/screen.h"

namespace bw {

inline constexpr int kDiscoveredTop = 18;

// The window lives as long as the program and is never closed; it must not
// move in memory while shown, since the window stack refers to it.
struct DiscoveredList {
  Window View;
  int Columns = 1;    // list columns, each CellWidth characters wide
  int PerColumn = 8;  // advances to a column: the rows from kDiscoveredTop to the bottom
  int Left = 1;       // leftmost screen column of the window
  int CellWidth = 4;  // width of one list column
  int ObtainableCount = 0;
};

// Makes the window, in the shape of the screen's height now, without showing
// it. Room is kept for at least `obtainableCount` advances (one column at the
// least, no more than the screen holds). Ends the program through FatalError
// when it cannot.
void InitDiscoveredWindow(Screen& screen, DiscoveredList& list, int obtainableCount, int cellWidth);

// Raises the window (it becomes the current one), blanks it and lists the
// members of `known` from FirstIndex to LastIndex. When they outnumber the
// window's places, the last place shows "+N", N the advances left out.
void ShowDiscovered(Screen& screen, DiscoveredList& list, const Catalogue& catalogue,
                    const AdvanceSet& known);

}  // namespace bw

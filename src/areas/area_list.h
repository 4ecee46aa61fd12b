#pragma once

#include "areas/area_table.h"
#include "console/screen.h"

namespace vyk {

inline constexpr int kAreasPerPage = 20;
inline constexpr int kAreaPages = kMostAreas / kAreasPerPage;
inline constexpr int kAreasPerListRow = 5;
// The list's rows are 15, 17, 19 and 21; columns 2 to 79 of rows 15 to 21
// are blanked first.
inline constexpr int kFirstListRow = 15;
inline constexpr int kLastListRow = 21;
inline constexpr int kListRowStep = 2;
inline constexpr int kFirstListColumn = 3;
inline constexpr int kListColumnStep = 15;
// The name stands this far right of the number.
inline constexpr int kAreaNameOffset = 4;

struct ListPlace {
  int row;
  int column;
};

// Where place 1 to 20 of a page shows its area's number.
ListPlace PlaceOnPage(int place);

// Blanks rows 15 to 21 and shows every area of page 1 to 5 that has a name:
// its number in bright white, its name in dark grey 4 columns further right.
// A long name runs on into the next place of its row, to column 79.
void DrawAreaList(Screen& screen, const AreaTable& table, int page);

}  // namespace vyk

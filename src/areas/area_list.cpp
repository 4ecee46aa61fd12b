#include "areas/area_list.h"

#include <string>
#include <string_view>

namespace vyk {

namespace {
constexpr int kBlankLineColumn = 2;
// Column 80 is the art's: a framed screen keeps its right edge.
constexpr int kLastListColumn = kScreenColumns - 1;
}  // namespace

ListPlace PlaceOnPage(int place) {
  const int index = place - 1;
  return {kFirstListRow + index / kAreasPerListRow * kListRowStep,
          kFirstListColumn + index % kAreasPerListRow * kListColumnStep};
}

void DrawAreaList(Screen& screen, const AreaTable& table, int page) {
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    screen.FillRow(row, kBlankLineColumn, kLastListColumn, screen.CurrentAttribute());
  }
  for (int place = 1; place <= kAreasPerPage; ++place) {
    const int area = (page - 1) * kAreasPerPage + place;
    const std::string& name = table.Name(area);
    if (name.empty()) continue;
    const ListPlace at = PlaceOnPage(place);
    screen.MoveTo(at.row, at.column);
    screen.SetColour(15);
    screen.PrintNumber(area);
    const int nameColumn = at.column + kAreaNameOffset;
    screen.MoveTo(at.row, nameColumn);
    screen.SetColour(8);
    // Cut before the art's column: what ran on would stay there, or on rows
    // the list never blanks.
    screen.PrintLine(std::string_view(name).substr(0, static_cast<std::size_t>(kLastListColumn - nameColumn + 1)));
  }
}

}  // namespace vyk

#include "areas/area_list.h"

#include <string>
#include <string_view>

namespace vyk {

namespace {
constexpr int kBlankLineColumn = 2;
}  // namespace

ListPlace PlaceOnPage(int place) {
  const int index = place - 1;
  return {kFirstListRow + index / kAreasPerListRow * kListRowStep,
          kFirstListColumn + index % kAreasPerListRow * kListColumnStep};
}

void DrawAreaList(Screen& screen, const AreaTable& table, int page) {
  // To the last column: a long name of the page before reaches it.
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    screen.FillRow(row, kBlankLineColumn, kScreenColumns, screen.CurrentAttribute());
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
    // Cut at the row's end: what ran on would stay on rows the list never blanks.
    screen.PrintLine(std::string_view(name).substr(0, static_cast<std::size_t>(kScreenColumns - nameColumn + 1)));
  }
}

}  // namespace vyk

/*
 * Clears the screen, draws two rules and the notice line, then sets dark grey again, so that the
 * caller's next print does not depend on the notice line's colour.
 */
#include "editing/editor_frame.h"

#include "console/colour_text.h"
#include "console/colours.h"

namespace vyk {

namespace {
constexpr int kFirstRuleRow = 4;
}  // namespace

void DrawEditorFrame(Screen& screen, int secondRuleRow) {
  screen.Clear();
  screen.SetColour(kDarkGrey);
  screen.MoveTo(kFirstRuleRow, 1);
  PrintRule(screen);
  screen.MoveTo(secondRuleRow, 1);
  PrintRule(screen);
  PrintNoticeLine(screen, kNoticeRow, kNoticeColumn);
  screen.SetColour(kDarkGrey);
}

}  // namespace vyk

/*
 * Opens a double-framed window with one attribute for inside, frame and header, then shows it.
 */
#include "textui/dialog_box.h"

#include <string_view>

#include "base/fatal_error.h"

namespace bw {

void ShowDialogBox(Screen& screen, Window& box, const BoxPlace& place, std::uint8_t attr) {
  constexpr std::string_view kDisplayError = "display window error";
  // ShowWindow runs only once OpenWindow has succeeded; a failure of either ends in the same fatal
  // error.
  if (!OpenWindow(screen, box,
                  {.Left = place.Left,
                   .Top = place.Top,
                   .Right = place.Right,
                   .Bottom = place.Bottom,
                   .Frame = FrameStyle::Double,
                   .WindowAttr = attr,
                   .FrameAttr = attr,
                   .HeaderAttr = attr}) ||
      !ShowWindow(screen, box)) {
    FatalError(kDisplayError);
  }
}

}  // namespace bw

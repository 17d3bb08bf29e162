/*
 * Opens a double-framed window and shows it for the life of a DialogBox, going to FatalError if
 * either step fails.
 */
#include "textui/dialog_box.h"

#include <string_view>

#include "base/fatal_error.h"

namespace bw {
namespace {

constexpr std::string_view kDisplayError = "display window error";

Window& OpenedOrStop(Screen& screen, Window& box, int left, int top, int right, int bottom,
                     std::uint8_t attr) {
  if (!OpenWindow(screen, box,
                  {.Left = left,
                   .Top = top,
                   .Right = right,
                   .Bottom = bottom,
                   .Frame = FrameStyle::Double,
                   .Keep = true,
                   .WindowAttr = attr,
                   .FrameAttr = attr,
                   .HeaderAttr = attr})) {
    FatalError(kDisplayError);
  }
  return box;
}

}  // namespace

// Shown's initialiser opens Box first, through OpenedOrStop, because ShownForScope raises the
// window as it is constructed; Box must therefore stay declared before Shown.
DialogBox::DialogBox(Screen& screen, int left, int top, int right, int bottom, std::uint8_t attr)
    : Shown(screen, OpenedOrStop(screen, Box, left, top, right, bottom, attr)) {
  if (!Shown.Shown()) FatalError(kDisplayError);
}

}  // namespace bw

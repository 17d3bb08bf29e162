#pragma once
// The whole plan toward the goal, over the whole screen: the lines --plan
// prints, scrolled with the arrow and page keys; any other key closes it,
// as the help pages close.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textui/event_loop.h"

namespace bw {

inline constexpr std::string_view kPlanWindowTitle = "The plan toward the goal";
inline constexpr std::string_view kPlanWindowFooter = "Press any key...";
inline constexpr std::string_view kPlanWindowScrollFooter =
    "<Up>, <Down>, <PgUp>, <PgDn>, <Home>, <End>, wheel: scroll; other keys: back";

// The lines cut to the screen's width: a longer line goes on under its name
// column (a detour's reason under the advance's name).
std::vector<std::string> WrapPlanLines(const std::vector<std::string>& lines, int width);

// The lines to show, asked at every frame: a proof that ends while the
// window is open changes them in place.
using PlanLines = std::function<std::vector<std::string>()>;

// Shows the lines until a key with a name other than a scroll key is
// pressed; a key that asks to quit closes it and asks.
class PlanWindow : public Handler {
public:
  explicit PlanWindow(PlanLines lines) : Lines(std::move(lines)) {}
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;

private:
  PlanLines Lines;
  Window View;
  int Top = 0;  // the first line in view
  // From the last frame: the lines past the first page, and a page's lines.
  int LastTop = 0;
  int PageLines = 0;
  bool Scrolls = false;
};

}  // namespace bw

#pragma once
// A window around a one-line field (the prompt, the goal editor): Esc closes
// it, a key that asks to quit closes it and asks, Enter offers the text to
// Accept, and every change or refused character is told, so the window can
// answer on its own lines as the player types. A paste is typed into it.
#include <string>
#include <string_view>

#include "textui/edit_line.h"
#include "textui/event_loop.h"

namespace bw {

class FieldWindow : public Handler {
public:
  Reply OnKey(EventLoop& loop, const Key& key) final;
  bool TakesPastedText() const override { return true; }

protected:
  FieldWindow(const EditLineOptions& options, std::string_view text) : Editor(options, text) {}
  // The text Enter took (trimmed): true closes the window, false keeps it
  // open for correction (see LineEditor::EditAgain).
  virtual bool Accept(const std::string& text) = 0;
  // The text changed.
  virtual void Changed() {}
  // A typed character found the field full.
  virtual void Full() {}

  LineEditor Editor;
};

}  // namespace bw

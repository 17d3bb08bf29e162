/*
 * Turns each key's edit result into a reply: quitting or escaping ends the window at once,
 * accepted text must pass Accept, and a refused character is told in preference to a change.
 */
#include "textui/field_window.h"

namespace bw {

Reply FieldWindow::OnKey(EventLoop&, const Key& key) {
  const EditResult result = Editor.OnKey(key);
  switch (result.End) {
    case EditEnd::Quit:
      return Reply::QuitAsked;
    case EditEnd::Escaped:
      return Reply::Close;
    case EditEnd::Accepted:
      return Accept(Editor.Text()) ? Reply::Close : Reply::Handled;
    case EditEnd::Editing:
      break;
  }
  if (result.Full) {
    Full();
  } else if (result.Changed) {
    Changed();
  }
  return Reply::Handled;
}

}  // namespace bw

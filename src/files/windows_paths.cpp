#include "files/windows_paths.h"

#include <vector>

namespace bw {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

// Where the part after `from` that a separator (`verbatim`: only "\") ends.
std::size_t PartEnd(std::string_view path, std::size_t from, bool verbatim) {
  while (from < path.size() && !(verbatim ? path[from] == '\\' : IsSeparator(path[from]))) ++from;
  return from;
}

// "server\share\" after a UNC prefix at `from`: its end, the separator after
// the share included when there is one.
std::size_t ShareEnd(std::string_view path, std::size_t from, bool verbatim) {
  std::size_t at = PartEnd(path, from, verbatim);
  if (at == path.size()) return at;
  at = PartEnd(path, at + 1, verbatim);
  return at == path.size() ? at : at + 1;
}

std::vector<std::string> PartsOf(std::string_view rest, bool verbatim) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= rest.size()) {
    const std::size_t end = PartEnd(rest, at, verbatim);
    if (end > at) parts.emplace_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The parts of a name the player wrote, applied to `parts`: "." stays, ".."
// goes back one part (never above the root: then it is dropped, unless
// `keepUp`, for a name that has no root to stop at). Windows drops the
// blanks and dots at the end of a name's last part ("Civ Two " is the
// folder "Civ Two"); so does this, since that part may not stay the last.
void Apply(std::vector<std::string>& parts, std::string_view rest, bool keepUp) {
  std::vector<std::string> given = PartsOf(rest, false);
  if (!given.empty() && given.back() != "." && given.back() != "..") {
    std::string& last = given.back();
    while (!last.empty() && (last.back() == ' ' || last.back() == '.')) last.pop_back();
    if (last.empty()) given.pop_back();
  }
  for (std::string& part : given) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      if (!keepUp) continue;
    }
    parts.push_back(std::move(part));
  }
}

std::string WithBackslashes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

std::string Joined(std::string root, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    const bool driveOnly = root.size() == 2 && root[1] == ':';
    if (!root.empty() && !IsSeparator(root.back()) && !driveOnly) root += '\\';
    root += part;
  }
  return root.empty() ? std::string(".") : root;
}

// A name cut into its root and the parts after it, made normal as far as
// Windows makes it normal (a verbatim name's parts stay as they are).
struct Decomposed {
  std::string Root;
  std::vector<std::string> Parts;
};

Decomposed Decompose(std::string_view path) {
  const WindowsPathForm form = WindowsPathFormOf(path);
  const std::string_view root = WindowsRootOf(path);
  const std::string_view rest = path.substr(root.size());
  Decomposed out;
  if (form == WindowsPathForm::Verbatim) {
    out.Root = std::string(root);
    out.Parts = PartsOf(rest, true);
    return out;
  }
  out.Root = WithBackslashes(root);
  const bool rooted = form != WindowsPathForm::Relative && form != WindowsPathForm::DriveRelative;
  Apply(out.Parts, rest, !rooted);
  return out;
}

// The drive a folder's name is on ("C"), or 0 for a share or a volume.
char DriveOf(std::string_view directory) {
  if (HasDrive(directory)) return Upper(directory[0]);
  if (WindowsPathFormOf(directory) == WindowsPathForm::Verbatim && HasDrive(directory.substr(4)))
    return Upper(directory[4]);
  return 0;
}

}  // namespace

WindowsPathForm WindowsPathFormOf(std::string_view path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == '?' || path[2] == '.') && IsSeparator(path[3]))
    return WindowsPathForm::Verbatim;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return WindowsPathForm::Unc;
  if (!path.empty() && IsSeparator(path[0])) return WindowsPathForm::RootRelative;
  if (HasDrive(path)) {
    return path.size() >= 3 && IsSeparator(path[2]) ? WindowsPathForm::Absolute
                                                     : WindowsPathForm::DriveRelative;
  }
  return WindowsPathForm::Relative;
}

std::string_view WindowsRootOf(std::string_view path) {
  switch (WindowsPathFormOf(path)) {
    case WindowsPathForm::Relative:
      return {};
    case WindowsPathForm::DriveRelative:
      return path.substr(0, 2);
    case WindowsPathForm::RootRelative:
      return path.substr(0, 1);
    case WindowsPathForm::Absolute:
      return path.substr(0, 3);
    case WindowsPathForm::Unc:
      return path.substr(0, ShareEnd(path, 2, false));
    case WindowsPathForm::Verbatim:
      break;
  }
  const std::string_view rest = path.substr(4);
  if (rest.size() >= 4 && Upper(rest[0]) == 'U' && Upper(rest[1]) == 'N' &&
      Upper(rest[2]) == 'C' && rest[3] == '\\')
    return path.substr(0, ShareEnd(path, 8, true));
  if (HasDrive(rest)) return path.substr(0, rest.size() >= 3 && rest[2] == '\\' ? 7 : 6);
  const std::size_t end = PartEnd(path, 4, true);
  return path.substr(0, end == path.size() ? end : end + 1);
}

std::string NormalWindowsPath(std::string_view path) {
  if (WindowsPathFormOf(path) == WindowsPathForm::Verbatim) return std::string(path);
  const Decomposed parts = Decompose(path);
  return Joined(parts.Root, parts.Parts);
}

std::string JoinWindowsPath(std::string_view directory, std::string_view name) {
  const WindowsPathForm form = WindowsPathFormOf(name);
  switch (form) {
    case WindowsPathForm::Verbatim:
      return std::string(name);
    case WindowsPathForm::Absolute:
    case WindowsPathForm::Unc:
      return NormalWindowsPath(name);
    case WindowsPathForm::DriveRelative:
      if (DriveOf(directory) != Upper(name[0])) return NormalWindowsPath(name);
      break;
    case WindowsPathForm::RootRelative:
    case WindowsPathForm::Relative:
      break;
  }
  Decomposed base = Decompose(directory);
  if (form == WindowsPathForm::RootRelative) base.Parts.clear();
  const std::string_view rest = name.substr(WindowsRootOf(name).size());
  // A folder with no root to stop at keeps the ".." it cannot resolve.
  const bool keepUp = base.Root.empty() || (base.Root.size() == 2 && base.Root[1] == ':');
  Apply(base.Parts, rest, keepUp);
  return Joined(base.Root, base.Parts);
}

WindowsPathParts SplitWindowsPath(std::string_view path) {
  const std::string_view root = WindowsRootOf(path);
  const bool verbatim = WindowsPathFormOf(path) == WindowsPathForm::Verbatim;
  std::size_t cut = std::string_view::npos;
  for (std::size_t at = path.size(); at > root.size(); --at) {
    const char c = path[at - 1];
    if (verbatim ? c == '\\' : IsSeparator(c)) {
      cut = at - 1;
      break;
    }
  }
  if (cut == std::string_view::npos) {
    return {root.empty() ? std::string(".") : std::string(root),
            std::string(path.substr(root.size()))};
  }
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

}  // namespace bw

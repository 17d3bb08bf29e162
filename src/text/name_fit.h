#pragma once
// A line that names a file, made to fit a width by shortening the name in
// its middle: the words around it (what happened, and why) stay whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace bw {

// The mark put where the middle of a name was taken out.
inline constexpr std::string_view kNameCutMark = "...";

// `line` when it fits in `width` characters (the cells it takes), or when
// `name` is not in it. Else the line with its first `name` shortened in the
// middle (its start and its end kept, never a UTF-8 sequence split), so that
// the line fits; if even the
// shortest such name leaves the line too long, the name keeps a character at
// either end and the caller cuts the rest as usual.
std::string FitNameInLine(std::string_view line, std::string_view name, std::size_t width);

}  // namespace bw

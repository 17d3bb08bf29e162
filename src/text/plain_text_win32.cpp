// The character set of plain output on Windows: UTF-8, which ProcessSetUp
// writes to a console as UTF-16 and to files and pipes as it is.
#include "text/plain_text.h"

namespace bw {

bool LocaleIsUtf8() { return true; }

}  // namespace bw

// The character set of plain output on Windows: the console is switched to
// UTF-8 for the run (ProcessSetUp).
#include "text/plain_text.h"

namespace bw {

bool LocaleIsUtf8() { return true; }

}  // namespace bw

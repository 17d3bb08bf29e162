// The character set of plain output on POSIX systems: the locale's.
#include <langinfo.h>
#include <strings.h>

#include "text/plain_text.h"

namespace bw {

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

}  // namespace bw

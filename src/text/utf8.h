#pragma once
// UTF-8, the encoding of every terminal and shell the program writes to. The
// coding itself lies in base, shared with the rules reader.
#include "base/utf8.h"

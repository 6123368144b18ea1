// The maximum baud rate: reading it as C's "%i" scan reads an integer, and
// the baud level that the phone directory's baud codes are compared with.
#ifndef OMBRIX_FONPICK_NUMBER_H_
#define OMBRIX_FONPICK_NUMBER_H_

#include <optional>
#include <string>

namespace fonpick {

// Reads an integer from the start of |s| as "%i" does: leading blanks and
// control characters \t to \r skipped, an optional sign, then decimal digits,
// or hexadecimal digits after 0x or 0X, or octal digits after a leading 0
// ("0x" with no hexadecimal digit after it reads as 0). Reading stops at the
// first byte that is no digit of the base. Nothing when no digit is there.
// A value beyond 32 bits is held at the nearest end of the 32-bit range.
std::optional<long> scanint(const std::string& s);

// The smallest k from 0 up for which 61 * 2^k is at least |maxbaud|.
int baudlevel(long maxbaud);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_NUMBER_H_

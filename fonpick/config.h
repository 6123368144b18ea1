// The maximum baud rate from Telix's configuration file.
#ifndef OMBRIX_FONPICK_CONFIG_H_
#define OMBRIX_FONPICK_CONFIG_H_

#include <optional>
#include <string>

#include "dos/file.h"
#include "fonpick/failure.h"

namespace fonpick {

// The rate used when the "baud=" line holds no number.
const long kDefaultBaud = 30;

// Reads |cnf| line by line, 99 characters at most a line (a longer line
// arrives in pieces, each taken as a line), up to the first line that
// starts with "baud=" (case as written); gives the text after it, or
// nothing when no line starts so. Text after a zero byte is not seen.
std::optional<std::string> findbaud(dos::File& cnf);

// The maximum baud rate from TELIX.CNF in the current directory into
// |baud|. Fails when the file is missing, cannot be read or has no "baud="
// line.
Outcome readmaxbaud(long* baud);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_CONFIG_H_

// How a run of fonpick$ fails. Every routine that can fail gives an
// Outcome, and run() alone turns a failure into its message and exit code.
#ifndef OMBRIX_FONPICK_FAILURE_H_
#define OMBRIX_FONPICK_FAILURE_H_

#include <cerrno>

#include "dos/status.h"
#include "shared/outcome.h"

namespace fonpick {

enum class Failure {
  none,
  host,        // a file that is there cannot be read
  noconfig,    // TELIX.CNF cannot be opened
  nobaud,      // TELIX.CNF has no "baud=" line
  fonlong,     // the phone directory name |subject| is too long
  nofon,       // the phone directory |subject| cannot be opened
  dialcreate,  // the dial file |subject| cannot be created
  dialwrite,   // the dial file |subject| cannot be written whole
};

using Outcome = outcome::Of<Failure>;

// |status| when the host failed to open a file that is there; success when
// the file is missing or a folder stands in its place.
inline dos::Status unlessmissing(const dos::Status& status) {
  return status.notfound() || status.errnum() == EISDIR ? dos::Status() : status;
}

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_FAILURE_H_

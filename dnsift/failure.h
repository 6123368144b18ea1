// How a run of dnsift$ fails. A missing input is no failure: the step that
// needs it is skipped. Every routine that can fail gives an Outcome, and
// run() alone turns a failure into its message and the exit code.
#ifndef OMBRIX_DNSIFT_FAILURE_H_
#define OMBRIX_DNSIFT_FAILURE_H_

#include <cerrno>

#include "dos/status.h"
#include "shared/outcome.h"

namespace dnsift {

enum class Failure {
  none,
  host,          // a file that is there cannot be opened, read, written,
                 // renamed or deleted, or the folder cannot be locked
  pathlong,      // the companion path |subject| is over 65 characters
  listnamelong,  // the list name |subject| in |within| is over 9 characters
  listnamebad,   // the list name |subject| in |within| is no plain name
  dlempty,       // the download list |subject| cannot be emptied
  nowanted,      // no wanted name was found
  wishupdate,    // the new wish list cannot be put in place
  nocatalog,     // the catalog |subject| cannot be opened
  dlcreate,      // the download list |subject| cannot be created
  dlwrite,       // the download list |subject| cannot be written whole
};

using Outcome = outcome::Of<Failure>;

// True when |status| says an input is missing, or a folder stands in its
// place: no file to read.
inline bool missing(const dos::Status& status) {
  return status.notfound() || status.errnum() == EISDIR;
}

// The outcome of opening an input: |*there| tells whether it opened; an
// input that is missing is no failure.
inline Outcome openinput(const dos::Status& status, bool* there) {
  *there = status.ok();
  return missing(status) ? Outcome() : Outcome::fromhost(status);
}

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_FAILURE_H_

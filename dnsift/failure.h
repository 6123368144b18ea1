// A failure of the host that ends the run: a file that is there but cannot
// be opened or read, a file that cannot be written, renamed or deleted.
// A missing input is no failure; the step that needs it is skipped.
#ifndef OMBRIX_DNSIFT_FAILURE_H_
#define OMBRIX_DNSIFT_FAILURE_H_

#include <cerrno>
#include <stdexcept>

#include "dos/status.h"

namespace dnsift {

// what() is the one-line message for standard error, line end included.
struct HostFailure : std::runtime_error {
  explicit HostFailure(const dos::Status& status)
      : std::runtime_error(status.message() + "\n") {}
};

// Throws HostFailure unless |status| is success.
inline void check(const dos::Status& status) {
  if (!status.ok()) throw HostFailure(status);
}

// True when |status| says an input is missing, or a folder stands in its
// place: no file to read.
inline bool missing(const dos::Status& status) {
  return status.notfound() || status.errnum() == EISDIR;
}

// The outcome of opening an input: true when it opened, false when it is
// missing; any other failure throws HostFailure.
inline bool opened(const dos::Status& status) {
  if (missing(status)) return false;
  check(status);
  return true;
}

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_FAILURE_H_

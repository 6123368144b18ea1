// The one form in which a program's routines fail. A program lists its
// failures in an enum class whose first value, none, is success, and
// whose value host is a failure of the host with nothing of the program's
// own to say. A routine that can fail gives an outcome::Of that failure,
// and the program's run turns it into the program's fixed message and exit
// code in one place.
#ifndef OMBRIX_SHARED_OUTCOME_H_
#define OMBRIX_SHARED_OUTCOME_H_

#include <string>
#include <utility>

#include "dos/status.h"

namespace outcome {

template <typename Failure>
struct Of {
  Of() = default;  // success
  Of(Failure f, std::string what = "", std::string in = "", dos::Status why = dos::Status())
      : failure(f), subject(std::move(what)), within(std::move(in)), host(why) {}

  Failure failure = Failure::none;
  std::string subject;  // what the message names: a file, a path, a name
  std::string within;   // the file |subject| stands in, where the message says
  dos::Status host;     // why the host failed, where it did

  // Success, or the host's failure |status| as Failure::host.
  static Of fromhost(const dos::Status& status) {
    return status.ok() ? Of() : Of(Failure::host, "", "", status);
  }

  bool ok() const { return failure == Failure::none; }
};

}  // namespace outcome

#endif  // OMBRIX_SHARED_OUTCOME_H_

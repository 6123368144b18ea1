// How a run of upsift$ fails. Every routine that can fail gives an Outcome,
// and run() alone turns a failure into its message and the failure code.
#ifndef OMBRIX_UPSIFT_FAILURE_H_
#define OMBRIX_UPSIFT_FAILURE_H_

#include "dos/status.h"
#include "shared/outcome.h"

namespace upsift {

enum class Failure {
  none,
  host,      // a file that is there cannot be read
  noconfig,  // TELIX.CNF cannot be opened
  nodir,     // TELIX.CNF lacks the |subject| ("Download" or "Upload") key
  dirlong,   // the |subject| directory is longer than kDirLimit
  nopush,    // the push list |subject| cannot be opened
  nofolders, // neither directory exists
  nofiles,   // the push list |subject| names no file found
  nocatalog, // the catalog |subject| cannot be opened
  ulcreate,  // the upload list |subject| cannot be created
  ulwrite,   // the upload list |subject| cannot be written whole
};

using Outcome = outcome::Of<Failure>;

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_FAILURE_H_

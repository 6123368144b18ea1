// How a run of the installer fails before it starts installing. Every
// routine that can end the run gives an Outcome, and run() alone turns a
// failure into its message. A file that cannot be copied or compiled does
// not end the run: it is counted in State::errors.
#ifndef OMBRIX_DEPLOY_FAILURE_H_
#define OMBRIX_DEPLOY_FAILURE_H_

#include "dos/status.h"
#include "shared/outcome.h"

namespace deploy {

enum class Failure {
  none,
  host,           // a file that is there cannot be read
  telixlong,      // the Telix directory |subject| is over kTelixdirMost
  noconfig,       // the configuration file |subject| cannot be opened
  noeditor,       // TELIX.CNF has no "editor=" line
  editorlong,     // the editor name is over kValueMost
  noscriptdir,    // TELIX.CNF has no "scriptdir=" line after it
  scriptdirlong,  // the script directory is over kValueMost
  fonecreate,     // the batch file |subject| cannot be written whole
};

using Outcome = outcome::Of<Failure>;

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_FAILURE_H_

// FONE.BAT, the batch file that starts a call from DOS: five lines that
// name the Telix directory, then the lines of FONE.BAR from the
// distribution.
#ifndef OMBRIX_DEPLOY_FONE_H_
#define OMBRIX_DEPLOY_FONE_H_

#include "deploy/deploy.h"
#include "deploy/failure.h"

namespace deploy {

// Writes FONE.BAT into st.telixdir (a DOS text file, replacing an older
// one), with "set tdisk=" and "set tdir=" taken from st.telixdir as it
// stands, and FONE.BAR of the current directory appended when it is there.
// Records the file's host path in st.fonebat. Prints the file's path
// first; fails when FONE.BAR cannot be read or the file cannot be created
// or written.
Outcome makefone(State& st);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_FONE_H_

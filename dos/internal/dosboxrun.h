// Inside the host layer only: DOS programs started inside DOSBox, for
// run() and runeach().
#ifndef OMBRIX_DOS_INTERNAL_DOSBOXRUN_H_
#define OMBRIX_DOS_INTERNAL_DOSBOXRUN_H_

#include <string>
#include <vector>

#include "dos/process.h"

namespace dos {
namespace internal {

// True when the host file |hostpath| is a DOS program that the host cannot
// run itself: its name ends in .com or .bat (any case) and it is neither an
// ELF file nor a "#!" script, or its name ends in .exe and it begins with
// DOS's signature for an executable ("MZ").
bool isdosprogram(const std::string& hostpath);

// Runs the DOS program |hostpath|, found for the name |name|, once for each
// argument list of |runs| (argument 0 first, and not passed on), in turn,
// in one DOSBox session as far as it goes, handing each result to |done| as
// that run ends (see runeach()).
void rundos(const std::string& hostpath, const std::string& name,
            const std::vector<std::vector<std::string>>& runs, Use use, const RunDone& done);

// The settings of the config files of OMBRIX_DOSBOX_CONF, for DOSBox to
// read first: every line outside their [autoexec] sections, file after file.
std::string dosboxsettings();

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_INTERNAL_DOSBOXRUN_H_

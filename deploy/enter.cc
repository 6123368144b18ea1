/*
 * Switches drive and directory for the installer; the directory change alone decides the result.
 */
#include "deploy/enter.h"

#include "deploy/splitpath.h"
#include "dos/path.h"

namespace deploy {

bool enterdir(const std::string& dir) {
  Parts parts = splitpath(dir);
  if (!parts.drive.empty()) dos::setdrive(parts.drive[0]);
  return dos::chdir(dir).ok();
}

}  // namespace deploy

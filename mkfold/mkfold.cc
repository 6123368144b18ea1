#include "mkfold/mkfold.h"

#include "dos/file.h"
#include "shared/usage.h"

namespace mkfold {

std::string usagetext(const std::string& self) { return usage::line(self, "<directory>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return -1;
  dos::mkdir(args[1]);  // the outcome is not told: created or not, 0
  return 0;
}

}  // namespace mkfold

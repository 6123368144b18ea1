// ombrix-bridge: serves the DOS stubs of one DOSBox session through the
// mailbox folder named on the command line, until it is stopped (an
// interrupt, hang-up or termination signal) or, with --until-input-ends,
// until its standard input ends. ombrix-dosbox starts it so, holding the
// other end of that input for as long as DOSBox runs.
#include <string>
#include <vector>

#include "bridge/serve.h"
#include "dos/child.h"
#include "dos/console.h"
#include "dos/host.h"
#include "shared/usage.h"

namespace {

// How often the mailbox is looked at and the running calls moved on.
const int kStepMs = 10;

std::string usagetext(const std::string& self) {
  return usage::line(self, "[--until-input-ends] <mailbox folder>");
}

int serve(const std::vector<std::string>& args) {
  bool tied = args.size() == 3 && args[1] == "--until-input-ends";
  if (args.size() != (tied ? 3u : 2u)) {
    dos::eprint(usagetext(args[0]) + "\n");
    return -1;
  }
  const std::string& mailbox = args.back();
  if (!dos::host::isdir(mailbox)) {
    dos::eprint("ombrix-bridge: the mailbox folder " + mailbox + " does not exist\n");
    return -1;
  }
  std::string programs = dos::host::ownfolder();
  if (programs.empty()) {
    dos::eprint("ombrix-bridge: cannot tell the folder that holds the programs\n");
    return -1;
  }
  dos::catchstop();
  bridge::Bridge bridge(mailbox, programs);
  bridge.sweep();
  while (!dos::stopasked() && !(tied && dos::inputclosed())) {
    bridge.step();
    dos::nap(kStepMs);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"ombrix-bridge", usagetext, dos::Stream::err}, serve);
}

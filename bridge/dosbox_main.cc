// ombrix-dosbox [DOSBox arguments...]: DOSBox with a host bridge beside it,
// so that the suite's DOS stubs inside reach the host programs. It makes a
// session folder (the bridge's mailbox and two small config files), mounts
// the mailbox on a drive that no config uses and names it in OMBRIX_BRIDGE,
// runs DOSBox with the user's arguments, then stops the bridge and removes
// the session folder. The bridge's drive map is the one of the config files
// DOSBox reads. OMBRIX_DOSBOX names the DOSBox program (default: dosbox).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/session.h"
#include "dos/child.h"
#include "dos/console.h"
#include "dos/dosbox.h"
#include "dos/host.h"
#include "shared/usage.h"

namespace {

// How long the bridge may take to end once DOSBox has.
const int kBridgeEndMs = 5000;

std::string usagetext(const std::string& self) {
  return usage::line(self, "[DOSBox arguments...]");
}

std::string absolute(const std::string& path) {
  std::string a = dos::host::absolute(path);
  return a.empty() ? path : a;
}

// The user's own DOSBox config file, ~/.dosbox/dosbox-<version>.conf (the
// last in name order when several versions left one), or "".
std::string userconf() {
  std::string home = dos::getenv("HOME").value_or("");
  if (home.empty()) return "";
  std::string found;
  for (const std::string& n : dos::host::list(home + "/.dosbox"))
    if (n.compare(0, 7, "dosbox-") == 0 && n.size() > 12 && n.compare(n.size() - 5, 5, ".conf") == 0)
      found = home + "/.dosbox/" + n;
  return found;
}

// A drive letter that neither the drive map nor DOSBox itself uses, from Y
// down; 0 when all are taken.
char freedrive() {
  for (char d = 'Y'; d >= 'D'; --d) {
    dos::Drive drive = dos::drive(d);
    if (drive.root.empty() && drive.fault.empty()) return d;
  }
  return 0;
}

int session(const std::vector<std::string>& args) {
  std::string folder;
  dos::Status made = dos::host::makefolder("ombrix-dosbox.", &folder);
  if (!made.ok()) {
    dos::eprint("ombrix-dosbox: " + made.message() + "\n");
    return -1;
  }
  std::string mailbox = folder + "/mailbox";
  std::string own = folder + "/bridge.conf";
  std::string local = dos::host::isfile("dosbox.conf") ? absolute("dosbox.conf") : "";
  bridge::Plan p = bridge::plan(std::vector<std::string>(args.begin() + 1, args.end()), own,
                                local, userconf());
  // A config file that cannot be read is said as the user named it, before
  // anything starts.
  for (const std::string& c : p.confs) {
    std::string head;
    dos::Status readable = dos::host::readfrom(c, 0, 1, &head);
    if (!readable.ok()) {
      dos::eprint("ombrix-dosbox: " + readable.message() + "\n");
      dos::host::removetree(folder);
      return -1;
    }
  }
  std::string confs;
  for (const std::string& c : p.confs) confs += (confs.empty() ? "" : ":") + absolute(c);
  if (!p.commands.empty()) {
    std::string commands = folder + "/commands.conf";
    dos::host::publish(commands, bridge::commandsconf(p.commands));
    confs += (confs.empty() ? "" : ":") + commands;
  }
  if (!confs.empty()) dos::setenv("OMBRIX_DOSBOX_CONF", confs);

  int status = -1;
  dos::Status st;
  char drive = freedrive();
  std::string named;
  std::string dosbox = dos::dosboxprogram(named);
  if (!dos::drivemapfault().empty()) {
    dos::eprint(dos::drivemapfault() + "\n");
  } else if (!drive) {
    dos::eprint("ombrix-dosbox: every drive from D: to Y: is taken; none is left for the bridge\n");
  } else if (dosbox.empty() && named.empty()) {
    dos::eprint("ombrix-dosbox: DOSBox is not installed (no dosbox on PATH): install it, or set "
                "OMBRIX_DOSBOX to the DOSBox program\n");
  } else if (dosbox.empty()) {
    dos::eprint("ombrix-dosbox: OMBRIX_DOSBOX=" + named +
                " is no program that can be started; set it to the DOSBox program, or unset it "
                "to use dosbox from PATH\n");
  } else if (!(st = dos::host::makedir(mailbox)).ok() ||
             !(st = dos::host::publish(own, bridge::ownconf(drive, mailbox))).ok()) {
    dos::eprint("ombrix-dosbox: " + st.message() + "\n");
  } else {
    std::unique_ptr<dos::Child> bridge;
    st = dos::Child::start(dos::host::ownfolder() + "/ombrix-bridge",
                           {"ombrix-bridge", "--until-input-ends", mailbox}, "",
                           dos::environment(), dos::Wiring::input, &bridge);
    if (!st.ok()) {
      dos::eprint("ombrix-dosbox: " + st.message() + "\n");
    } else {
      std::vector<std::string> argv{dosbox};
      argv.insert(argv.end(), p.dosbox.begin(), p.dosbox.end());
      dos::ignoreinterrupts();
      std::unique_ptr<dos::Child> emulator;
      st = dos::Child::start(dosbox, argv, "", dos::environment(), dos::Wiring::inherit, &emulator);
      if (st.ok()) {
        status = emulator->wait();
      } else {
        dos::eprint("ombrix-dosbox: " + st.message() + "\n");
      }
      bridge->endinput();
      for (int waited = 0; !bridge->done() && waited < kBridgeEndMs; waited += 10) dos::nap(10);
    }
  }
  dos::host::removetree(folder);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"ombrix-dosbox", usagetext, dos::Stream::err}, session);
}

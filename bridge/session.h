// How ombrix-dosbox starts DOSBox beside a bridge: the config file of its
// own that mounts the mailbox and names it to the DOS side, put before the
// user's so that it runs before anything the user's [autoexec] starts
// (Telix, say), and the config files whose mounts make the bridge's drive
// map.
#ifndef OMBRIX_BRIDGE_SESSION_H_
#define OMBRIX_BRIDGE_SESSION_H_

#include <string>
#include <vector>

namespace bridge {

// What DOSBox would read, given the user's arguments.
struct Plan {
  // DOSBox's arguments after its name: "-conf" and the session's config
  // file first, then the config files DOSBox would read on its own, then
  // the user's other arguments.
  std::vector<std::string> dosbox;
  // The config files, in the order DOSBox reads them, for the drive map.
  std::vector<std::string> confs;
  // The user's "-c" commands, which DOSBox runs after every [autoexec].
  std::vector<std::string> commands;
};

// Plans DOSBox's start for the user's arguments |args|, the session's
// config file |own|, the config file in the current folder |local| ("" when
// there is none) and the user's own DOSBox config file |user| ("" when
// there is none).
//
// DOSBox reads the user's config first with "-userconf", then each "-conf"
// in order; with neither it reads the one in the current folder, else the
// user's. Since any "-conf" ends that search, the file it would have found
// is named here after the session's, and "-userconf" becomes a "-conf" of
// that file in the same place in the order.
Plan plan(const std::vector<std::string>& args, const std::string& own,
          const std::string& local, const std::string& user);

// The session's config file: its [autoexec] mounts |mailbox| (a host
// folder) as |drive| and names that drive in OMBRIX_BRIDGE.
std::string ownconf(char drive, const std::string& mailbox);

// A config file whose [autoexec] holds |commands|, so that their mounts
// count in the drive map.
std::string commandsconf(const std::vector<std::string>& commands);

}  // namespace bridge

#endif  // OMBRIX_BRIDGE_SESSION_H_

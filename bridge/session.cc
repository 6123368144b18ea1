/*
 * Works out DOSBox's argument list and the matching list of config files in one pass over the
 * user's arguments, and builds the text of two small config files. Nothing here reads or writes a
 * file.
 */
#include "bridge/session.h"

namespace bridge {

Plan plan(const std::vector<std::string>& args, const std::string& own,
          const std::string& local, const std::string& user) {
  Plan p;
  p.dosbox = {"-conf", own};
  std::vector<std::string> rest;
  bool anyconf = false, userconf = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-userconf") {
      userconf = true;
    } else if ((a == "-conf" || a == "-c") && i + 1 < args.size()) {
      (a == "-conf" ? p.confs : p.commands).push_back(args[i + 1]);
      anyconf = anyconf || a == "-conf";
      rest.push_back(a);
      // Stepping over the value keeps one that looks like an option from being taken for it.
      rest.push_back(args[++i]);
    } else {
      rest.push_back(a);
    }
  }
  std::string first;  // the config file DOSBox reads before the others
  if (userconf) {
    first = user;
  } else if (!anyconf) {
    first = !local.empty() ? local : user;
  }
  if (!first.empty()) {
    p.dosbox.push_back("-conf");
    p.dosbox.push_back(first);
    // The list already holds the user's -conf files, so this one goes in front: a.conf becomes
    // /u.conf, a.conf.
    p.confs.insert(p.confs.begin(), first);
  }
  p.dosbox.insert(p.dosbox.end(), rest.begin(), rest.end());
  return p;
}

std::string ownconf(char drive, const std::string& mailbox) {
  // The quotes let the mailbox path contain blanks.
  std::string d(1, drive);
  return "[autoexec]\n@mount " + d + " \"" + mailbox + "\" > NUL\n@set OMBRIX_BRIDGE=" + d +
         ":\\\n";
}

std::string commandsconf(const std::vector<std::string>& commands) {
  std::string text = "[autoexec]\n";
  for (const std::string& c : commands) text += c + "\n";
  return text;
}

}  // namespace bridge

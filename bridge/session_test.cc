#include "bridge/session.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

using Args = std::vector<std::string>;

TEST(PlanTest, TheSessionConfigComesFirstAndTheUsersAfterIt) {
  struct Case {
    Args args;
    const char* local;
    const char* user;
    Args dosbox;
    Args confs;
  };
  const Case cases[] = {
      // Given config files: read in their order, after the session's.
      {{"-conf", "a.conf", "-conf", "b.conf", "-noconsole"}, "/here/dosbox.conf", "/u.conf",
       {"-conf", "own", "-conf", "a.conf", "-conf", "b.conf", "-noconsole"},
       {"a.conf", "b.conf"}},
      // -userconf: the user's file, first of the user's, as DOSBox reads it.
      {{"-conf", "a.conf", "-userconf"}, "", "/u.conf",
       {"-conf", "own", "-conf", "/u.conf", "-conf", "a.conf"}, {"/u.conf", "a.conf"}},
      // None given: the one in the current folder, else the user's, else none.
      {{"-c", "mount d /x"}, "/here/dosbox.conf", "/u.conf",
       {"-conf", "own", "-conf", "/here/dosbox.conf", "-c", "mount d /x"},
       {"/here/dosbox.conf"}},
      {{}, "", "/u.conf", {"-conf", "own", "-conf", "/u.conf"}, {"/u.conf"}},
      {{"game.exe"}, "", "", {"-conf", "own", "game.exe"}, {}},
      // A -conf without its file is DOSBox's to refuse.
      {{"-conf"}, "", "", {"-conf", "own", "-conf"}, {}},
  };
  for (const Case& c : cases) {
    Plan p = plan(c.args, "own", c.local, c.user);
    EXPECT_EQ(c.dosbox, p.dosbox) << c.args.size();
    EXPECT_EQ(c.confs, p.confs) << c.args.size();
  }
  EXPECT_EQ((Args{"mount d /x", "d:"}),
            plan({"-c", "mount d /x", "-conf", "a", "-c", "d:"}, "own", "", "").commands);
}

TEST(PlanTest, TheSessionConfigMountsTheMailboxAndNamesIt) {
  EXPECT_EQ("[autoexec]\n@mount Y \"/tmp/s x/mailbox\" > NUL\n@set OMBRIX_BRIDGE=Y:\\\n",
            ownconf('Y', "/tmp/s x/mailbox"));
  EXPECT_EQ("[autoexec]\nmount d /x\nd:\n", commandsconf({"mount d /x", "d:"}));
}

}  // namespace
}  // namespace bridge

// The host bridge: serves the calls that DOS stubs leave in one mailbox
// folder (see channel.h), running the programs of the suite for them.
//
// It runs a program only when the request names one of the seven by its
// DOS name, only the file of that name in the programs' folder, directly
// and never through a shell, in the host folder that the suite's drive map
// gives for the stub's current drive and folder. The program gets the words
// of the command tail, its DOS path as argument 0, and KOVANT as DOS has it.
//
// Ctrl-C in DOS breaks the program off with an interrupt signal. A side
// that dies is seen by its silence: each side sends a sign of life
// every half second or more often, and the other gives up after five
// seconds without a record. The bridge then removes the call's files and
// asks the program (with every program it started) to end, as a
// termination signal does, so that it puts its files back; one that has
// not ended after a grace is killed. The stub ends with errorlevel 255.
#ifndef OMBRIX_BRIDGE_SERVE_H_
#define OMBRIX_BRIDGE_SERVE_H_

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/channel.h"
#include "dos/child.h"

namespace bridge {

using Clock = std::chrono::steady_clock;

// How long a side may stay silent before the other gives it up, and how
// often the bridge says it is still there.
const Clock::duration kSilenceMost = std::chrono::seconds(5);
const Clock::duration kPulseEvery = std::chrono::milliseconds(250);
// How long a program asked to end may take before it is killed.
const Clock::duration kEndGrace = std::chrono::seconds(2);

// The most calls served at once. DOS runs one program at a time, so a
// session has one call going; requests beyond these wait in the mailbox,
// and their stubs give up as they do with no bridge.
const size_t kCallsMost = 8;

class Bridge {
 public:
  // Serves |mailbox| (a host folder) with the programs in |programs| (the
  // host folder that holds the suite's programs under their names).
  Bridge(std::string mailbox, std::string programs);
  // Removes every call's files and ends every call's program, waiting for
  // the programs asked to end for as long as their grace.
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Removes every file in the mailbox that has the name of a call's file
  // and belongs to no call of this bridge: what an earlier bridge or a dead
  // stub left. The files of a request that is there or being written stay,
  // to be served; so does every file named otherwise.
  void sweep();
  // Takes new requests, up to kCallsMost calls in all, and moves every
  // call on (side by side), never waiting; reaps the programs of given-up
  // calls that have ended, and kills those whose grace is over.
  void step();

 private:
  struct Call;
  void take(const std::string& id);
  bool move(Call& call);  // false once the call is over
  void finish(std::string id);  // a copy: the call's own key goes with it
  void reapending(Clock::time_point now);

  // A program asked to end, and when it is killed if it has not.
  struct Ending {
    std::unique_ptr<dos::Child> child;
    Clock::time_point killat;
  };

  std::string mailbox_;
  std::string programs_;
  std::map<std::string, std::unique_ptr<Call>> calls_;
  std::vector<Ending> ending_;
};

}  // namespace bridge

#endif  // OMBRIX_BRIDGE_SERVE_H_

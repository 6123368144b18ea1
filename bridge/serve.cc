#include "bridge/serve.h"

#include <set>
#include <utility>
#include <vector>

#include "bridge/request.h"
#include "dos/console.h"
#include "dos/dosbox.h"
#include "dos/host.h"
#include "dos/path.h"

namespace bridge {

namespace {

// The most of the stub's records read at one step.
const size_t kReadMost = 1 << 16;

}  // namespace

struct Bridge::Call {
  std::string id;
  std::string stb, ans;           // host paths of the two record files
  std::unique_ptr<dos::Child> child;
  bool toerr = false;             // the bridge's own messages go to standard error
  std::uint64_t taken = 0;        // bytes of ID.STB taken
  Clock::time_point heard;        // the stub's last record
  Clock::time_point pulsed;       // the bridge's last record
  HostLines input;
  std::string pending;            // input not yet taken by the program
  bool inputended = false;
  bool inputclosed = false;
  DosLines out, err;
  bool exitsent = false;
};

Bridge::Bridge(std::string mailbox, std::string programs)
    : mailbox_(std::move(mailbox)), programs_(std::move(programs)) {}

Bridge::~Bridge() {
  while (!calls_.empty()) finish(calls_.begin()->first);
  while (!ending_.empty()) {
    reapending(Clock::now());
    if (!ending_.empty()) dos::nap(10);
  }
}

void Bridge::sweep() {
  // A call whose request is there or still being written keeps its files:
  // its stub is waiting.
  std::vector<std::string> names = dos::host::list(mailbox_);
  std::set<std::string> waiting;
  std::string id;
  for (const std::string& name : names)
    if (callfile(name, "REQ", id) || callfile(name, "NEW", id)) waiting.insert(id);
  for (const std::string& name : names) {
    // An answer's half-made copy is named as the answer followed by ".~".
    bool answer = callfile(name.substr(0, 12), "ANS", id) &&
                  (name.size() == 12 || name.compare(12, 2, ".~") == 0);
    if (!answer && !callfile(name, "STB", id) && !callfile(name, "NEW", id)) continue;
    if (waiting.count(id) || calls_.count(id)) continue;
    dos::host::remove(mailbox_ + "/" + name);
  }
}

void Bridge::step() {
  std::string id;
  for (const std::string& name : dos::host::list(mailbox_))
    if (calls_.size() < kCallsMost && callfile(name, "REQ", id) && !calls_.count(id)) take(id);
  for (auto it = calls_.begin(); it != calls_.end();) {
    std::string current = it->first;
    bool going = move(*it->second);
    ++it;
    if (!going) finish(current);
  }
  reapending(Clock::now());
}

void Bridge::take(const std::string& id) {
  std::string base = mailbox_ + "/" + id;
  std::string bytes;
  dos::Status read = dos::host::readfrom(base + ".REQ", 0, kRequestMost + 1, &bytes);
  // Removing the request is what takes it: a stub that has given up and
  // removed it first is not served.
  if (read.notfound() || !dos::host::remove(base + ".REQ").ok()) return;

  auto call = std::make_unique<Call>();
  call->id = id;
  call->stb = base + ".STB";
  call->ans = base + ".ANS";
  call->heard = call->pulsed = Clock::now();
  dos::Status made = dos::host::publish(call->ans, record(kPulse));
  if (!made.ok()) {
    dos::eprint("ombrix-bridge: " + made.message() + "\n");
    for (const char* ext : {".STB", ".NEW"}) dos::host::remove(base + ext);
    return;
  }

  std::string refusal;
  std::optional<Request> request;
  if (read.ok()) request = readrequest(bytes);
  std::string program = request ? suiteprogram(request->path) : "";
  call->toerr = messagestoerr(program);
  std::string folder;
  if (!request) {
    refusal = "The host bridge could not read the request.";
  } else if (program.empty()) {
    refusal = "The host bridge runs only the programs of the suite, not " + request->path + ".";
  } else if (dos::drive(request->folder[0]).assumed ||
             !dos::hostpath(request->folder, &folder).ok() || !dos::host::isdir(folder)) {
    // A drive that neither DOSBox nor OMBRIX_DRIVE_ mounts is none of the
    // session's, even C:, which programs on the host take as the host root.
    refusal = "The host bridge cannot reach " + request->folder + " through the drive map.";
  } else if (!dos::host::isfile(programs_ + "/" + program)) {
    refusal = "The host bridge finds no " + program + " in " + programs_ + ".";
  } else {
    std::vector<std::string> args{request->path};
    for (const std::string& w : words(request->tail)) args.push_back(w);
    std::vector<std::string> env;
    for (const std::string& v : dos::environment())
      if (v.compare(0, 7, "KOVANT=") != 0) env.push_back(v);
    // The programs reach only the session's drives: with no C: mounted, a
    // C: in an argument names a folder that does not exist, not the host root.
    if (dos::drive('C').assumed) env.push_back("OMBRIX_DRIVE_C=" + mailbox_ + "/NO-DRIVE-C");
    if (std::optional<std::string> kovant = envvalue(request->env, "KOVANT"))
      env.push_back("KOVANT=" + *kovant);
    dos::Status started = dos::Child::start(programs_ + "/" + program, args, folder, env,
                                            dos::Wiring::pipes, &call->child);
    if (!started.ok())
      refusal = "The host bridge could not start " + program + ": " + started.message();
  }
  if (!refusal.empty()) {
    dos::eprint("ombrix-bridge: " + refusal + "\n");
    dos::host::append(call->ans, records(call->toerr ? kErrors : kOutput, refusal + "\r\n") +
                                     record(kExit, std::string(1, '\xff')));
    call->exitsent = true;
  }
  calls_[id] = std::move(call);
}

bool Bridge::move(Call& call) {
  Clock::time_point now = Clock::now();
  std::string bytes;
  // A missing file means the stub has removed it: it gave up.
  if (!dos::host::readfrom(call.stb, call.taken, kReadMost, &bytes).ok()) return false;
  size_t taken = 0;
  for (const Record& r : parse(bytes, taken)) {
    call.heard = now;
    if (r.kind == kOver) return false;
    if (r.kind == kInput && !call.inputended) {
      call.pending += call.input.convert(r.data);
      if (call.input.ended()) call.inputended = true;
    } else if (r.kind == kInputEnd && !call.inputended) {
      call.pending += call.input.finish();
      call.inputended = true;
    } else if (r.kind == kBreak && call.child) {
      call.child->interrupt();
    }
  }
  call.taken += taken;

  std::string answer;
  if (call.child) {
    if (!call.pending.empty()) call.pending.erase(0, call.child->feed(call.pending));
    if (call.inputended && call.pending.empty() && !call.inputclosed) {
      call.child->endinput();
      call.inputclosed = true;
    }
    std::string out, err;
    call.child->collect(out, err);
    answer += records(kOutput, call.out.convert(out));
    answer += records(kErrors, call.err.convert(err));
    if (!call.exitsent && call.child->done()) {
      int status = call.child->status();
      answer += record(kExit, std::string(1, static_cast<char>(status < 0 ? 255 : status)));
      call.exitsent = true;
    }
  }
  if (answer.empty() && now - call.pulsed >= kPulseEvery) answer = record(kPulse);
  if (!answer.empty()) {
    if (!dos::host::append(call.ans, answer).ok()) return false;
    call.pulsed = now;
  }
  return now - call.heard < kSilenceMost;
}

void Bridge::finish(std::string id) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  std::unique_ptr<dos::Child> child = std::move(it->second->child);
  calls_.erase(it);
  std::string base = mailbox_ + "/" + id;
  for (const char* ext : {".ANS", ".STB", ".NEW"}) dos::host::remove(base + ext);
  // A program killed in the middle of a write would leave its files cut.
  if (child && !child->ended()) {
    child->terminate();
    ending_.push_back({std::move(child), Clock::now() + kEndGrace});
  }
}

void Bridge::reapending(Clock::time_point now) {
  for (auto it = ending_.begin(); it != ending_.end();) {
    dos::Child& child = *it->child;
    // Its outputs are read and dropped, so that no write of its own holds
    // it up on its way out.
    std::string out, err;
    child.collect(out, err);
    if (!child.ended() && now < it->killat) {
      ++it;
      continue;
    }
    child.stop();  // kills only what has not ended; reaps
    it = ending_.erase(it);
  }
}

}  // namespace bridge

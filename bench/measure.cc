// ombrixmeasure: starts one command, waits for it and prints its wall time,
// its peak memory and its exit status on one line:
//
//   ombrixmeasure [-o OUT] [-i IN] [-e ERR] [-C DIR] [-t SECONDS] -- COMMAND [ARGS...]
//   => <seconds> <peak RSS in KiB> <status>
//
// -o, -i and -e give the command's standard output, input and error (output
// and error are created or emptied; standard output defaults to /dev/null
// so that it never mixes with the result line); -C is its working folder;
// -t kills the command when it runs longer (status 137).
// The peak is the largest resident set of the command or of any process it
// waited for (RUSAGE_CHILDREN). The status is the exit code, or 128 plus the
// signal that ended the command; 127 when it could not be started.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

struct Options {
  const char* out = "/dev/null";
  const char* in = nullptr;
  const char* err = nullptr;
  const char* dir = nullptr;
  unsigned timeout = 0;
  char** command = nullptr;
};

bool parse(int argc, char** argv, Options& o) {
  int k = 1;
  for (; k + 1 < argc && std::strcmp(argv[k], "--") != 0; k += 2) {
    std::string flag = argv[k];
    if (flag == "-o") o.out = argv[k + 1];
    else if (flag == "-i") o.in = argv[k + 1];
    else if (flag == "-e") o.err = argv[k + 1];
    else if (flag == "-C") o.dir = argv[k + 1];
    else if (flag == "-t") o.timeout = static_cast<unsigned>(std::atoi(argv[k + 1]));
    else return false;
  }
  if (k >= argc || std::strcmp(argv[k], "--") != 0 || k + 1 >= argc) return false;
  o.command = argv + k + 1;
  return true;
}

bool redirect(const char* path, int fd, int flags) {
  if (!path) return true;
  int f = ::open(path, flags, 0644);
  if (f < 0) return false;
  bool ok = ::dup2(f, fd) >= 0;
  ::close(f);
  return ok;
}

// In the child: set up its files and folder and become the command.
[[noreturn]] void become(const Options& o) {
  const int write = O_WRONLY | O_CREAT | O_TRUNC;
  if (!redirect(o.out, 1, write) || !redirect(o.in, 0, O_RDONLY) ||
      !redirect(o.err, 2, write) || (o.dir && ::chdir(o.dir) != 0)) {
    std::perror("ombrixmeasure");
    _exit(127);
  }
  ::execvp(o.command[0], o.command);
  std::perror(o.command[0]);
  _exit(127);
}

volatile pid_t child = 0;

void onalarm(int) {
  if (child > 0) ::kill(child, SIGKILL);
}

// Kills the child once |seconds| have passed (0: never).
void limit(unsigned seconds) {
  if (seconds == 0) return;
  struct sigaction sa {};
  sa.sa_handler = onalarm;
  ::sigaction(SIGALRM, &sa, nullptr);  // no SA_RESTART: the wait is woken
  ::alarm(seconds);
}

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: ombrixmeasure [-o OUT] [-i IN] [-e ERR] [-C DIR] [-t SECONDS] -- COMMAND [ARGS...]\n");
    return 2;
  }
  std::fflush(nullptr);
  double start = now();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("ombrixmeasure: fork");
    return 2;
  }
  if (pid == 0) become(o);
  child = pid;
  limit(o.timeout);
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) {
      std::perror("ombrixmeasure: wait");
      return 2;
    }
  }
  double wall = now() - start;
  rusage usage;
  ::getrusage(RUSAGE_CHILDREN, &usage);
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::printf("%.6f %ld %d\n", wall, usage.ru_maxrss, status);
  return 0;
}

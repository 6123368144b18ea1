#include "mklist/run.h"
#include "shared/usage.h"

// Messages, the memory message included, go to standard error: standard
// output is the push list.
int main(int argc, char** argv) {
  return usage::start(argc, argv, {"mklist", mklist::usagetext, dos::Stream::err}, mklist::run);
}

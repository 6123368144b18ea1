#include "dnsift/run.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"dnsift$", dnsift::usagetext}, dnsift::run);
}

/*
 * Runs dnsift::run under dos::guard and exits with the guard's result.
 */
#include "dnsift/run.h"
#include "dos/console.h"

int main(int argc, char** argv) { return dos::guard(argc, argv, dnsift::run); }

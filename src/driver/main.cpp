/*
 * Hands the command line to run_tarvo, whose result becomes the exit status.
 */
#include "driver/run.h"

int main(int argc, char** argv) { return tarvo::run_tarvo(argc, argv); }

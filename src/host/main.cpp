/*
 * Hands the command line to RunKorvane() and exits with its status.
 */
#include "host/korvane.h"

int main(int argc, char** argv)
{
    return RunKorvane(argc, argv);
}

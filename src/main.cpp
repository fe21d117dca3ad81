/*
 * Hands the command line to MyApp::run() and returns its result as the exit code.
 */
#include "router/my_app.h"

int main(int argc, char* argv[])
{
    return MyApp::run(argc, argv);
}

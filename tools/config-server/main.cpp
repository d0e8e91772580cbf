/*
 * Passes the arguments and standard streams to runConfigServer, returning its exit code.
 */
#include <iostream>

#include "server_main.h"

int main(int argc, char** argv) { return vantoro::runConfigServer(argc, argv, std::cout, std::cerr); }

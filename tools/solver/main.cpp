#include <iostream>
#include <string>
#include <vector>

#include "solver_cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vantoro::solver_cli::run(args, VANTORO_DEFAULT_BOOK, std::cin, std::cout, std::cerr);
}

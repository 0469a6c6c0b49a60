// mr561ci-cli dealer-hash: a dealers.ini line for a new dealer. The password
// is hashed (Argon2id) and never written out; "-" reads it from standard
// input so that it stays out of the shell's history.
#include "cli/Cli.h"

#include "app/Dealers.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int DealerHash(const CliArgs& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: dealer-hash NAME PASSWORD|- CUSTOMER\n");
        return 2;
    }
    std::string password = args[1];
    if (password == "-" && !std::getline(std::cin, password)) {
        std::fprintf(stderr, "dealer-hash: no password on standard input\n");
        return 2;
    }
    int customer = 0;
    try {
        size_t used = 0;
        customer = std::stoi(args[2], &used);
        if (used != args[2].size()) customer = 0;
    } catch (...) {
        customer = 0;
    }
    if (customer <= 0 || customer > 32767) {
        std::fprintf(stderr, "dealer-hash: CUSTOMER must be a number from 1 to 32767\n");
        return 2;
    }
    const std::string line = MakeDealerLine(args[0], password, customer);
    if (line.empty()) {
        std::fprintf(stderr, "dealer-hash: the name cannot stand in the table\n");
        return 2;
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace

MR561_CLI_COMMAND("dealer-hash", "dealer-hash NAME PASSWORD|- CUSTOMER  print a dealers.ini line", DealerHash);

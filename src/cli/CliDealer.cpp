// mr561ci-cli dealer-hash: a dealers.ini line for a new dealer. The password
// is hashed (Argon2id) and never written out. It is asked for on the terminal
// without echo (or read from standard input), so that it stays out of the
// process list and the shell's history; a password given as an argument still
// works, with a warning.
#include "cli/Cli.h"

#include "app/Dealers.h"
#include "platform/System.h"

#include <cstdio>
#include <string>

namespace {

int DealerHash(const CliArgs& args) {
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: dealer-hash NAME [-] CUSTOMER\n");
        return 2;
    }
    const std::string& number = args.back();
    std::string password;
    if (args.size() == 3 && args[1] != "-") {
        password = args[1];
        std::fprintf(stderr, "dealer-hash: warning: a password on the command line can be seen by other users "
                             "(process list, shell history); leave it out to be asked for it\n");
    } else if (!ReadSecretLine("Password: ", password)) {
        std::fprintf(stderr, "dealer-hash: no password on standard input\n");
        return 2;
    }
    int customer = 0;
    try {
        size_t used = 0;
        customer = std::stoi(number, &used);
        if (used != number.size()) customer = 0;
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

MR561_CLI_COMMAND("dealer-hash", "dealer-hash NAME [-] CUSTOMER  print a dealers.ini line (asks for the password)",
                  DealerHash);

#pragma once
// The dealer table of the customer login. It ships as dealers.ini in the
// program folder: one entry per line, "NAME|CUSTOMER|HASH", where NAME is the
// upper-case user name as typed (blanks count), CUSTOMER the customer number
// and HASH the Argon2id hash (libsodium's crypto_pwhash_str) of the
// upper-case password. Lines starting with ";" or "#" and blank lines are
// comments; lines that do not have that form are passed over.
#include <string>
#include <vector>

struct DealerEntry {
    std::string name;
    int customerId = 0;
    std::string passwordHash;
};

std::vector<DealerEntry> ParseDealerTable(const std::string& text);
// <program folder>/dealers.ini; an unreadable file gives an empty table.
std::vector<DealerEntry> LoadDealerTable(const std::string& path);
std::string DealerTablePath();

// Upper case as the login compares: Unicode-aware on UTF-8 text.
std::string UpperText(const std::string& utf8);

// The customer number of the first entry whose name is name and whose hash
// verifies password (both already upper-cased); 0 when none does.
int FindDealer(const std::vector<DealerEntry>& table, const std::string& name, const std::string& password);

// A table line for a new dealer (name and password are upper-cased here);
// empty when the name cannot be written in the table (contains "|" or a line break).
std::string MakeDealerLine(const std::string& name, const std::string& password, int customerId);

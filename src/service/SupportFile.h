#pragma once
// The support file: one zip a dealer mails to the service desk, with what
// the desk needs to see what went wrong and nothing it must not see. It
// holds the versions, the settings and deployment values with every
// password and key masked, the dealer logins without their hashes, the
// serial ports, the last 50 history rows (without parameter sets), the
// waiting reports (keys masked, no parameter sets), the trace when it is on
// (masked again), and the last outcome with its error texts. Parameter sets
// (the latest backup of each module) only when asked for.
#include <string>
#include <vector>

struct SupportRequest {
    std::string versions;       // what the caller adds to the program's version (toolkit, system)
    std::string outcome;        // the last outcome and its error texts, as the dealer saw them
    bool withBackups = false;   // the latest backup of each module too
};

// Writes the zip to path (made for its owner alone). False with why.
// entries: the names written, in order.
bool WriteSupportFile(const std::string& path, const SupportRequest& request, std::string& why,
                      std::vector<std::string>* entries = nullptr);

// A settings or deployment text with the value of every key that names a
// secret (key, iv, identity, password, pass, pwd, secret, token, user,
// delta, hash; any case) masked, and the hash of every dealer line
// ("NAME|CUSTOMER|HASH") masked. Comments and other keys stay.
std::string MaskSettingsText(const std::string& text);

// text with each secret (empty ones left out) replaced by its mask, wherever
// it stands: a trace line or an error text that carries one.
std::string MaskSecretValues(const std::string& text, const std::vector<std::string>& secrets);

// "<masked: N characters>"
std::string SecretMask(const std::string& secret);

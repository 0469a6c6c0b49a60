/*
 * Builds the list of serial ports a connect tries: ports named in the settings come first, then
 * the system's ports, each name only once. NaturalLess orders names so that numbers inside them
 * compare by value.
 */
#include "platform/SerialDevice.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>

bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isdigit(static_cast<unsigned char>(a[i])) && isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && isdigit(static_cast<unsigned char>(b[je]))) ++je;
            std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // Leading zeros are dropped before comparing, so "COM02" and "COM2" rank equal and the
            // scan goes on past both runs.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            // A shorter run is the smaller number, so "2" < "10": one digit beats two.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // A name that is a prefix of the other sorts first; equal names give false.
    return a.size() - i < b.size() - j;
}

std::vector<std::string> ListSerialPorts(const std::string& settingsPath) {
    std::vector<std::string> ports;
    auto add = [&](const std::string& p) {
        if (!p.empty() && std::find(ports.begin(), ports.end(), p) == ports.end()) ports.push_back(p);
    };

    std::string named = IniFile(settingsPath).ReadString("Server", "PORTS", "");
    size_t pos = 0;
    // Runs once past the last ';' so the text after it is read too; empty or blank pieces are
    // skipped.
    while (pos <= named.size()) {
        size_t semi = named.find(';', pos);
        if (semi == std::string::npos) semi = named.size();
        std::string p = named.substr(pos, semi - pos);
        size_t b = p.find_first_not_of(" \t"), e = p.find_last_not_of(" \t");
        if (b != std::string::npos) add(p.substr(b, e - b + 1));
        pos = semi + 1;
    }

    for (auto& p : SystemSerialPorts()) add(p);
    return ports;
}

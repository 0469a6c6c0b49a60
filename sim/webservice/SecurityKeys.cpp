#include "webservice/SecurityKeys.h"

#include "webservice/XmlReply.h"

#include "webservice/ServiceCrypto.h"

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

} // namespace

bool IsStampText(const std::string& stamp) {
    if (stamp.empty() || stamp.size() > 10) return false;
    for (char c : stamp)
        if (c < '0' || c > '9') return false;
    return true;
}

bool CheckStandardKey(const KeyCheckInput& in, const DeploymentValues& d) {
    if (in.key.empty() || in.action.empty() || !IsStampText(in.stamp)) return false;
    std::string plain = ServiceDecrypt(in.key, d.keyText, d.ivText, in.urlCoded);
    const std::string tail = in.stamp + d.identityText;
    if (!StartsWith(plain, in.action) || !EndsWith(plain, tail)) return false;
    if (plain.size() < in.action.size() + tail.size()) return false;
    // Host name and address stand between the action name and the stamp.
    std::string middle = plain.substr(in.action.size(), plain.size() - in.action.size() - tail.size());
    if (in.checkDealer) return middle == in.dealer + in.address;
    return !in.hasAddress || EndsWith(middle, in.address);
}

bool CheckDoneKey(const KeyCheckInput& in, const std::string& carmodel, const DeploymentValues& d) {
    if (in.key.empty() || !IsStampText(in.stamp)) return false;
    // The client enciphers the names as it holds them, references included;
    // the request's carmodel arrives decoded.
    std::string plain = XmlUnescape(ServiceDecrypt(in.key, d.doneKeyText, d.ivText, in.urlCoded));
    // Every way of cutting carmodel at two of its underscores gives a
    // candidate "manufacturer car name model text".
    for (size_t a = carmodel.find('_'); a != std::string::npos; a = carmodel.find('_', a + 1)) {
        for (size_t b = carmodel.find('_', a + 1); b != std::string::npos; b = carmodel.find('_', b + 1)) {
            std::string car = carmodel.substr(0, a) + " " + carmodel.substr(a + 1, b - a - 1) + " " +
                              carmodel.substr(b + 1);
            std::string tail = " " + in.stamp + " " + car;
            if (!EndsWith(plain, tail)) continue;
            // What precedes is host + " " + address.
            std::string front = plain.substr(0, plain.size() - tail.size());
            if (front.find(' ') == std::string::npos) continue;
            if (in.hasAddress && !EndsWith(front, " " + in.address)) continue;
            if (in.checkDealer && front != in.dealer + " " + in.address) continue;
            return true;
        }
    }
    return false;
}

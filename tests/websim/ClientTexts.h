/*
 * Builds the request texts a client posts to the service: an action element, a unixtime stamp and,
 * in layout A, a securitykey. Host, address and stamp have fixed defaults. StandardKey encrypts
 * the action, host, address, stamp and the deployment's identity text, joined with no separator,
 * using the deployment's key and IV. DoneKey joins host, address, stamp and the three car texts
 * with blanks and encrypts them with the separate done key. Both functions switch URL coding on
 * before encrypting and leave it on. ApiPost wraps a finished text as form field A of a POST to
 * kApiPath.
 */
#pragma once
// Request texts built the way the downloader builds them, so the service is
// tested against what it will really receive.
#include "platform/Deployment.h"
#include "web/Uurlencode.h"
#include "webservice/ActionRequest.h"
#include "webservice/WebService.h"

#include <string>

namespace clienttexts {

inline const std::string kHost = "WORKSHOP-PC";
inline const std::string kAddress = "192.168.1.20";
inline const std::string kStamp = "1700000000";

// Layout A: one line, every piece after "<root>" begins with a blank.
inline std::string LayoutA(const std::string& actionElement, const std::string& stamp, const std::string& key) {
    // Each piece after "<root>" starts with a blank, and the action element passed in supplies its
    // own leading blank; the key comes last, just before the closing tag.
    return "<root>" + actionElement + " <unixtime var='" + stamp + "' />" + " <securitykey var='" + key + "' />" +
           " </root>";
}

// Layout B: line breaks, no key.
inline std::string LayoutB(const std::string& actionElement, const std::string& stamp) {
    // Every line ends in CRLF; the action element is expected to bring its own CRLF, as GetSvtText
    // and SetSvtText do.
    return "<root>\r\n" + actionElement + "<unixtime var='" + stamp + "' />\r\n" + "</root>\r\n";
}

inline std::string StandardKey(const std::string& action, const std::string& host, const std::string& address,
                               const std::string& stamp, const DeploymentValues& d = DefaultDeployment()) {
    SetUrlCoding(true);
    // The pieces run together with no separator; with the defaults that is "search", then kHost,
    // kAddress, kStamp and the identity text.
    return EncryptText(action + host + address + stamp + d.identityText, 5, d.keyText, d.ivText);
}

inline std::string DoneKey(const std::string& host, const std::string& address, const std::string& stamp,
                           const std::string& mfg, const std::string& car, const std::string& model,
                           const DeploymentValues& d = DefaultDeployment()) {
    SetUrlCoding(true);
    // Unlike the standard key, the pieces are separated by single blanks, so car texts that
    // contain blanks change the signed text.
    return EncryptText(host + " " + address + " " + stamp + " " + mfg + " " + car + " " + model, 5, d.doneKeyText,
                       d.ivText);
}

inline std::string SearchText(const std::string& keyword = "", const std::string& stamp = kStamp) {
    // The dealername and ip attributes repeat the host and address the key signs.
    return LayoutA(" <action var='search' keyword='" + keyword + "' dealername='" + kHost + "' ip='" + kAddress + "'/>",
                   stamp, StandardKey("search", kHost, kAddress, stamp));
}

inline std::string GetCanText(const std::string& code, const std::string& sn = "33559092",
                              const std::string& stamp = kStamp) {
    // The getcan element names no dealer, so the host reaches the service only through the key; rn
    // and sn are the attributes CanTextOf later finds echoed in the reply.
    return LayoutA(" <action var='getcan' carmodel='" + code + "' rn='123456789' sn='" + sn + "' ip='" + kAddress +
                       "'/>",
                   stamp, StandardKey("getcan", kHost, kAddress, stamp));
}

inline std::string AccomplishText(const std::string& key, const std::string& stamp = kStamp) {
    return LayoutA(" <action var='accomplish' succeed='true' key='" + key + "' ip='" + kAddress + "' />", stamp,
                   StandardKey("accomplish", kHost, kAddress, stamp));
}

inline std::string DoneText(const std::string& mfg, const std::string& car, const std::string& model,
                            const std::string& svt, const std::string& stamp = kStamp) {
    // The carmodel attribute joins the three car texts with underscores, while DoneKey signs them
    // separated by blanks; the code value is fixed.
    return LayoutA(" <action var='done' code ='02001234' succeed='true' dealername='" + kHost + "' ip='" + kAddress +
                       "' carmodel='" + mfg + "_" + car + "_" + model + "' key='" + svt + "'/>",
                   stamp, DoneKey(kHost, kAddress, stamp, mfg, car, model));
}

inline std::string GetSvtText(const std::string& mfg, const std::string& car, const std::string& model) {
    // Layout B carries no key and always uses kStamp; the blank before '=' in mfg is kept as
    // built.
    return LayoutB("<action var='getsvt' mfg ='" + mfg + "' carname='" + car + "' carmodel='" + model +
                       "' dealername='" + kHost + "' ip='" + kAddress + "' />\r\n",
                   kStamp);
}

inline std::string SetSvtText(const std::string& mfg, const std::string& car, const std::string& model,
                              const std::string& svt) {
    return LayoutB("<action var='setsvt' mfg ='" + mfg + "' carname='" + car + "' carmodel='" + model +
                       "' dealername='" + kHost + "' ip='" + kAddress + "' svt='" + svt + "' />\r\n",
                   kStamp);
}

inline std::string GetInstructionText(const std::string& code, const std::string& user = "zivurarer",
                                      const std::string& password = "plomin", const std::string& stamp = kStamp) {
    return LayoutA(" <action var='getinstruction' carmodel='" + code + "' sn='33559092' language='de' username='" +
                       user + "' password='" + password + "' ip='" + kAddress + "'/>",
                   stamp, StandardKey("getinstruction", kHost, kAddress, stamp));
}

// A POST of the form-prefixed text to the API, as the client sends it.
inline HttpRequest ApiPost(const std::string& text) {
    HttpRequest r;
    r.method = "POST";
    // Path and target are both kApiPath, since no query is attached.
    r.path = r.target = kApiPath;
    // The text goes into the body without being percent-encoded, prefixed with the form name A.
    r.body = "A=" + text;
    return r;
}

} // namespace clienttexts

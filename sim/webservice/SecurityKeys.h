#pragma once
// Checks of the proofs that layout-A requests carry. The service cannot know
// the client's host name, so a standard key is accepted when its plain text
// begins with the action name and ends with the request's time stamp and the
// identity text, with the request's address (when it sends one) right before
// the stamp.
#include "platform/Deployment.h"

#include <string>

struct KeyCheckInput {
    std::string key;       // as it arrived (URL-coded base64)
    std::string action;
    std::string stamp;     // the request's unixtime
    bool hasAddress = false;
    std::string address;   // the request's "ip"
    bool urlCoded = true;  // the key still carries its URL coding
    bool checkDealer = false;
    std::string dealer;    // the request's "dealername": the host name the key must carry
};

bool CheckStandardKey(const KeyCheckInput& in, const DeploymentValues& d);

// The done report's key: host + " " + address + " " + stamp + " " +
// manufacturer + " " + car name + " " + model text, checked against the
// request's stamp, address and "carmodel" (the three texts joined with "_";
// the texts may themselves hold "_" or blanks, so every split is tried).
bool CheckDoneKey(const KeyCheckInput& in, const std::string& carmodel, const DeploymentValues& d);

// A time stamp as the client writes it: unsigned decimal digits.
bool IsStampText(const std::string& stamp);

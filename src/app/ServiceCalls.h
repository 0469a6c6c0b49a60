#pragma once
// The web actions of TVHApi as the workflows call them. While a build of the
// service object lacks an action, its call fails with code 1000 instead of
// breaking the build; once every action exists this is a plain forward.
#include "service/Ctl_harlin.h"

#include <string>

namespace service_calls {

template <class Api>
void Missing(Api& api, const char* action) {
    api.errorCode = 1000;
    api.errorText = std::string("Web action not available: ") + action;
}

template <class Api>
void Search(Api& api, const std::string& keyword) {
    if constexpr (requires { api.Search(keyword); }) api.Search(keyword);
    else Missing(api, "search");
}

template <class Api>
std::string GetCan(Api& api, const std::string& mfg, const std::string& car, const std::string& model,
                   const std::string& code, bool program) {
    if constexpr (requires { api.GetCan(mfg, car, model, code, program); }) {
        return api.GetCan(mfg, car, model, code, program);
    } else {
        Missing(api, "getcan");
        return std::string();
    }
}

template <class Api>
void GetSvt(Api& api, const std::string& mfg, const std::string& car, const std::string& model) {
    if constexpr (requires { api.GetSvt(mfg, car, model); }) api.GetSvt(mfg, car, model);
    else Missing(api, "getsvt");
}

template <class Api>
void GetVersionRecord(Api& api) {
    if constexpr (requires { api.GetVersionRecord(); }) api.GetVersionRecord();
    else Missing(api, "getsvt");
}

template <class Api>
void GetInstruction(Api& api, const std::string& code) {
    if constexpr (requires { api.GetInstruction(code); }) api.GetInstruction(code);
    else Missing(api, "getinstruction");
}

} // namespace service_calls

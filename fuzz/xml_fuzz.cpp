// The reply reader on arbitrary bytes: no crash, and for texts small enough
// for the plain recursive transcription, the very same tree.
#include "web/CXMLFile.h"

#include "../tests/web/XmlReference.h"

#include <cstdlib>
#include <string>

namespace {

bool Same(CXMLElement* e, const RefNode& r) {
    if (e->GetType() != r.type || e->GetName() != r.name || e->GetValue() != r.value) return false;
    if (e->GetChildCount() != static_cast<int>(r.kids.size())) return false;
    size_t i = 0;
    for (CXMLElement* c = e->FirstChild(); c; c = e->NextChild(), ++i)
        if (i >= r.kids.size() || !Same(c, r.kids[i])) return false;
    return i == r.kids.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXMLFile doc;
    // Without limits, so that every tree compares with the plain scanner's;
    // the limits themselves get the default run below.
    CXMLFile::Limits unlimited;
    unlimited.maxDepth = unlimited.maxNodes = static_cast<size_t>(-1);
    doc.Parse(text.data(), text.size(), unlimited);
    CXMLElement* root = doc.GetRoot();
    if (CXMLElement* m = doc.FindElement("message")) (void)m->GetAttributeText("var");
    (void)doc.FindElement("");
    if (size <= 2048 && !Same(root, RefScanner(text).Parse())) std::abort();
    CXMLFile limited;
    limited.Parse(text.data(), text.size());
    return 0;
}

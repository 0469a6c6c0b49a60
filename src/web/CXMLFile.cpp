/*
 * Builds and queries the node tree of a parsed reply. The document owns every node, handing them
 * out from an arena of chunks that is freed only as a whole by Clear, Parse or destruction. It
 * also keeps a copy of the parsed text and a deque of stored strings, so the views held by nodes
 * stay valid. Parse clears, copies the text and hands it with the lazily made root to the scanner,
 * which links nodes through first_, last_ and next_; the element queries then walk those sibling
 * chains.
 */
#include "web/CXMLFile.h"

#include "web/CXMLScanner.h"

#include <cstring>

// --- CXMLElement ------------------------------------------------------------

CXMLElement* CXMLElement::FirstChild() {
    // The cursor is stored in the element, so two loops over the same element's children share one
    // position.
    cursor_ = first_;
    return cursor_;
}

CXMLElement* CXMLElement::NextChild() {
    if (cursor_) cursor_ = cursor_->next_;
    return cursor_;
}

std::optional<std::string_view> CXMLElement::GetText() const {
    // Text nodes keep their text in name_, not value_, and only the first text child counts.
    for (const CXMLElement* c = first_; c; c = c->next_)
        if (c->type_ == XML_TEXT) return c->name_;
    return std::nullopt;
}

std::optional<std::string_view> CXMLElement::GetAttribute(std::string_view name) const {
    for (const CXMLElement* c = first_; c; c = c->next_)
        if (c->type_ == XML_ATTRIBUTE && c->name_ == name) return c->value_;
    return std::nullopt;
}

std::string CXMLElement::GetAttributeText(std::string_view name) const {
    return std::string(GetAttribute(name).value_or(std::string_view{}));
}

std::string CXMLElement::GetTextOrEmpty() const {
    return std::string(GetText().value_or(std::string_view{}));
}

CXMLElement* CXMLElement::FindElement(std::string_view name, CXMLElement* start) {
    if (start == nullptr) start = this;
    // Depth-first without recursion: deep trees must not exhaust the stack.
    std::vector<CXMLElement*> resume;
    // The walk begins at start's first child and only pushes siblings of nodes below start, so
    // start's own siblings are never visited.
    CXMLElement* node = start->first_;
    for (;;) {
        while (node == nullptr) {
            if (resume.empty()) return nullptr;
            node = resume.back();
            resume.pop_back();
        }
        if (node->type_ == XML_ELEMENT && node->name_ == name) return node;
        if (node->first_) {
            // The next sibling is saved before descending, so the walk returns to it once this
            // subtree runs out; a last child pushes nothing.
            if (node->next_) resume.push_back(node->next_);
            node = node->first_;
        } else {
            node = node->next_;
        }
    }
}

void CXMLElement::SetName(std::string_view name, uint8_t kind) {
    // A node with no document, one not made by Allocate, gets an empty name.
    name_ = doc_ ? doc_->Store(name) : std::string_view{};
    type_ = kind;
}

void CXMLElement::SetValue(std::string_view value) {
    value_ = doc_ ? doc_->Store(value) : std::string_view{};
}

void CXMLElement::AddChild(CXMLElement* node) {
    if (node == nullptr) return;
    // Clearing next_ keeps the appended node the end of this element's chain.
    node->next_ = nullptr;
    if (last_) {
        last_->next_ = node;
    } else {
        first_ = node;
    }
    last_ = node;
    ++count_;
}

// --- CXMLFile -----------------------------------------------------------------

CXMLFile::CXMLFile() = default;
CXMLFile::~CXMLFile() = default;

void CXMLFile::Clear() {
    chunks_.clear();
    used_ = 0;
    chunkSize_ = 0;
    text_.reset();
    length_ = 0;
    strings_.clear();
    root_ = nullptr;
    inTag = false;
    error_.clear();
}

CXMLElement* CXMLFile::Allocate() {
    // Example: the first node makes a 32-node chunk, the 33rd a 64-node one, and sizes double up
    // to 4096. Earlier chunks never move, so node pointers stay valid until Clear.
    if (used_ == chunkSize_) {
        // Chunks grow so that a small reply stays small and a catalogue needs few.
        chunkSize_ = chunkSize_ == 0 ? 32 : std::min(chunkSize_ * 2, kMaxChunk);
        chunks_.push_back(std::make_unique<CXMLElement[]>(chunkSize_));
        used_ = 0;
    }
    CXMLElement* e = &chunks_.back()[used_++];
    e->doc_ = this;
    return e;
}

std::string_view CXMLFile::Store(std::string_view text) {
    // Empty texts are not stored. Appending to a deque leaves earlier strings in place, so views
    // returned before stay valid.
    if (text.empty()) return {};
    strings_.emplace_back(text);
    return strings_.back();
}

CXMLElement* CXMLFile::NewElement(uint8_t kind, std::string_view name, std::string_view value) {
    CXMLElement* e = Allocate();
    e->SetName(name, kind);
    e->SetValue(value);
    return e;
}

CXMLElement* CXMLFile::GetRoot() {
    if (root_ == nullptr) {
        root_ = Allocate();
        // The root's name views the static constant, not a stored copy.
        root_->name_ = kRootName;
        root_->type_ = XML_ELEMENT;
    }
    return root_;
}

CXMLElement* CXMLFile::FindElement(std::string_view name, CXMLElement* start) {
    return GetRoot()->FindElement(name, start);
}

void CXMLFile::Parse(const char* text, size_t length, const Limits& limits) {
    Clear();
    if (text == nullptr) return;
    // At least one byte is allocated even for an empty text.
    text_ = std::make_unique_for_overwrite<char[]>(length ? length : 1);
    if (length) std::memcpy(text_.get(), text, length);
    length_ = length;
    inTag = false;
    // The scanner writes nodes and error_ straight into this document; Clear above has already
    // reset both.
    XmlScanner scanner(*this, text_.get(), length_, limits);
    scanner.Run(GetRoot());
}

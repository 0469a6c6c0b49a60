#pragma once
// The reader of the web service's replies: a single-pass scanner over the
// subset of XML the service sends (declaration, nested elements, quoted
// attributes, element text). No entities, no validation: input outside the
// subset gives an oddly shaped tree. The only failure is a text beyond the
// reader's limits (nesting, node count, time), which Error() names.
//
// Nodes and their texts belong to the document: names, values and texts are
// views into the document's copy of the parsed text and stay valid until the
// document is cleared, parsed again or destroyed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CXMLFile;

enum : uint8_t { XML_ELEMENT = 1, XML_ATTRIBUTE = 2, XML_TEXT = 3 };

class CXMLElement {
public:
    uint8_t GetType() const { return type_; }
    // element: tag name; attribute: its name; text node: the text itself
    std::string_view GetName() const { return name_; }
    // attribute: its value; empty for the other kinds
    std::string_view GetValue() const { return value_; }
    int GetChildCount() const { return static_cast<int>(count_); }

    // Child cursor: FirstChild rewinds, NextChild advances; nullptr at the end.
    CXMLElement* FirstChild();
    CXMLElement* NextChild();

    // The first text child's text, or none.
    std::optional<std::string_view> GetText() const;
    // The value of the first attribute child of that name, or none.
    std::optional<std::string_view> GetAttribute(std::string_view name) const;
    // The same with none as an empty text, as the web actions take it.
    std::string GetAttributeText(std::string_view name) const;
    std::string GetTextOrEmpty() const;

    // Depth-first in document order below start (below this element when
    // start is null); start itself is never the answer.
    CXMLElement* FindElement(std::string_view name, CXMLElement* start = nullptr);

    // Copy the text into the document; used to build trees by hand.
    void SetName(std::string_view name, uint8_t kind);
    void SetValue(std::string_view value);
    // Appends a node of the same document (see CXMLFile::NewElement).
    void AddChild(CXMLElement* node);

private:
    friend class CXMLFile;
    friend class XmlScanner;

    std::string_view name_;
    std::string_view value_;
    CXMLElement* first_ = nullptr;
    CXMLElement* last_ = nullptr;
    CXMLElement* next_ = nullptr;
    CXMLElement* cursor_ = nullptr;
    CXMLFile* doc_ = nullptr;
    uint32_t count_ = 0;
    uint8_t type_ = XML_ELEMENT;
};

class CXMLFile {
public:
    CXMLFile();
    ~CXMLFile();
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;

    // What one scan may build and how long it may take: a reply nested or
    // grown far beyond anything the service sends stops the scan instead of
    // the program.
    struct Limits {
        size_t maxDepth = kMaxDepth;
        size_t maxNodes = kMaxNodes;
        // The scan gives up at this time (none: no time limit).
        std::optional<std::chrono::steady_clock::time_point> until;
    };
    static constexpr size_t kMaxDepth = 64;
    static constexpr size_t kMaxNodes = 1000000;

    // Replaces any previous tree with the tree of this text. A null text
    // leaves the document empty. A scan that passes a limit stops there
    // (the nodes made so far stay) and Error() says which.
    void Parse(const char* text, size_t length, const Limits& limits);
    void Parse(const char* text, size_t length) { Parse(text, length, Limits{}); }
    void Parse(std::string_view text) { Parse(text.data(), text.size()); }
    void Parse(std::string_view text, const Limits& limits) { Parse(text.data(), text.size(), limits); }
    // Why the last Parse stopped before the end of its text; empty when it
    // read the whole text.
    const std::string& Error() const { return error_; }

    CXMLElement* FindElement(std::string_view name, CXMLElement* start = nullptr);
    // The root "XML:ROOT", created empty when nothing was parsed yet.
    CXMLElement* GetRoot();
    void Clear();

    // A fresh node of this document, not yet linked anywhere.
    CXMLElement* NewElement(uint8_t kind = XML_ELEMENT, std::string_view name = {},
                            std::string_view value = {});

    static constexpr std::string_view kRootName = "XML:ROOT";

private:
    friend class CXMLElement;
    friend class XmlScanner;

    CXMLElement* Allocate();
    // Keeps a copy of the text alive as long as the tree.
    std::string_view Store(std::string_view text);

    static constexpr size_t kMaxChunk = 4096;
    std::vector<std::unique_ptr<CXMLElement[]>> chunks_;
    size_t chunkSize_ = 0; // nodes in the last chunk
    size_t used_ = 0;      // of which in use
    std::unique_ptr<char[]> text_;
    size_t length_ = 0;
    std::deque<std::string> strings_;
    CXMLElement* root_ = nullptr;
    bool inTag = false;
    std::string error_;
};

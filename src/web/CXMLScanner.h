#pragma once
// The character scanner behind CXMLFile::Parse. One level of the document is
// one frame; a nested element pushes a frame instead of recursing, so a deeply
// nested text cannot exhaust the stack.
#include "web/CXMLFile.h"

#include <string>
#include <string_view>
#include <vector>

class XmlScanner {
public:
    XmlScanner(CXMLFile& doc, const char* text, size_t length, const CXMLFile::Limits& limits)
        : doc_(doc), t_(text), n_(length), limits_(limits) {}
    void Run(CXMLElement* root);

private:
    enum Flag : uint16_t {
        LT = 1, GT = 2, QM = 4, EX = 8, BL = 16, SL = 32, OPEN = 64, EQ = 128
    };
    enum State : uint8_t { TEXT, NAME, TAGEND };

    struct Frame {
        CXMLElement* parent = nullptr;
        size_t textStart = 0;
        uint16_t flags = 0;
        uint8_t state = TEXT;
        std::string_view tag; // the level's tag text while it is suspended
    };

    // The active level's tag text: a view into the text while it is one run of
    // characters, a buffer once an attribute value has been jumped inside it.
    std::string_view Tag() const { return tagBuffered_ ? std::string_view(tagBuf_) : tagView_; }
    void ClearTag();
    void AppendTag(size_t from, size_t to);
    std::string_view StableTag();

    static bool Idle(const Frame& f);
    void Link(CXMLElement* parent, CXMLElement* child);
    void StoreText(const Frame& f, size_t p);
    size_t ParseAttribute(CXMLElement* parent, size_t eq);
    std::string_view StrippedName(size_t from, size_t quotesBefore, size_t to, size_t quotesAt);

    // A fresh node, counted against the node limit.
    CXMLElement* Allocate();
    // False (the document's error set) once a limit is passed.
    bool WithinLimits(size_t depth, size_t p);

    CXMLFile& doc_;
    const char* t_;
    size_t n_;
    const CXMLFile::Limits& limits_;
    size_t nodes_ = 0;
    size_t steps_ = 0;

    std::string_view tagView_;
    std::string tagBuf_;
    bool tagBuffered_ = false;

    // For attribute names, which run back to the last stop character: its
    // position (+1, 0 = start of text) and the quotes counted before it.
    size_t nameFrom_ = 0;
    size_t quotesAtFrom_ = 0;
    size_t quotes_ = 0;                 // quote characters before the scan position
    std::string_view stripped_;         // the text without quote characters, made on need
};

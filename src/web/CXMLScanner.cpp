/*
 * Turns the document's copy of the text into nodes in one pass over its characters. Run keeps the
 * current level in a Frame and pushes the enclosing frame when an element starts. It pops that
 * frame when a matching end tag or "/>" closes the element, so nesting only grows a vector. Each
 * character passes a character step that sets flags and state, a state step that acts on a
 * finished tag, and a flag step that picks between text, name and attribute handling. Where Idle
 * allows, runs of plain characters are skipped at once.
 */
#include "web/CXMLScanner.h"

#include <array>
#include <cstring>

namespace {

// Bits that combine per character: '<' is both special and a stop.
enum CharClass : uint8_t { kPlain = 0, kSpecial = 1, kStop = 2, kQuote = 4 };

// Special: any character the scanner acts on or the attribute names need.
// Stop: ends the backward walk of an attribute name.
constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> c{};
    // Every character not listed, letters, tabs and line feeds included, stays kPlain.
    for (unsigned char ch : {'<', '>', '?', '!', ' '}) c[ch] = kSpecial | kStop;
    for (unsigned char ch : {'/', '='}) c[ch] = kSpecial;
    for (unsigned char ch : {'\'', '"'}) c[ch] = kSpecial | kQuote;
    return c;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

inline uint8_t ClassOf(char ch) { return kClass[static_cast<unsigned char>(ch)]; }

} // namespace

CXMLElement* XmlScanner::Allocate() {
    ++nodes_;
    return doc_.Allocate();
}

// Depth is checked first, then node count, then time. steps_ only advances when a deadline is set,
// and the clock is read on every 4096th call only, so the scan can run up to that many steps past
// the deadline. Once error_ is set, every later call returns false.
bool XmlScanner::WithinLimits(size_t depth, size_t p) {
    std::string& error = doc_.error_;
    if (depth > limits_.maxDepth)
        error = "elements nested deeper than " + std::to_string(limits_.maxDepth) + " levels at byte " +
                std::to_string(p);
    else if (nodes_ > limits_.maxNodes)
        error = "more than " + std::to_string(limits_.maxNodes) + " elements, attributes and texts at byte " +
                std::to_string(p);
    else if (limits_.until && (++steps_ & 0xFFF) == 0 && std::chrono::steady_clock::now() >= *limits_.until)
        error = "reading took too long: stopped at byte " + std::to_string(p) + " of " + std::to_string(n_);
    return error.empty();
}

void XmlScanner::ClearTag() {
    tagView_ = {};
    tagBuf_.clear();
    tagBuffered_ = false;
}

void XmlScanner::AppendTag(size_t from, size_t to) {
    // Example: ranges (3,4) then (4,5) extend one view. A range that does not start where the view
    // ends switches to the buffer, and everything after is appended there too.
    if (!tagBuffered_) {
        if (tagView_.empty()) {
            tagView_ = std::string_view(t_ + from, to - from);
            return;
        }
        if (tagView_.data() + tagView_.size() == t_ + from) {
            tagView_ = std::string_view(tagView_.data(), tagView_.size() + (to - from));
            return;
        }
        tagBuf_.assign(tagView_);
        tagBuffered_ = true;
    }
    tagBuf_.append(t_ + from, to - from);
}

std::string_view XmlScanner::StableTag() {
    // A buffered tag is copied into the document before a node keeps it, because tagBuf_ is
    // reused; a plain view already points into the document's text.
    return tagBuffered_ ? doc_.Store(tagBuf_) : tagView_;
}

// True when a character the scanner does not act on would change nothing in
// this frame, so a run of them can be passed over at once.
bool XmlScanner::Idle(const Frame& f) {
    // Example: in NAME state with nothing pending, the letters of "item" are appended as one range
    // instead of four.
    switch (f.state) {
    case TEXT:
        if (f.flags & (LT | GT)) return false;
        return (f.flags & QM) || !(f.flags & (BL | EQ));
    case NAME:
        return !(f.flags & (LT | GT | QM | BL | EQ));
    default:
        // In TAGEND a run is skipped only when no flag or just EX is set.
        return !(f.flags & ~EX);
    }
}

// Unlike AddChild, next_ is left alone; the scanner links only freshly allocated nodes, whose
// next_ is still null.
void XmlScanner::Link(CXMLElement* parent, CXMLElement* child) {
    if (parent->last_) {
        parent->last_->next_ = child;
    } else {
        parent->first_ = child;
    }
    parent->last_ = child;
    ++parent->count_;
}

// The level's text runs from its start to the character before the end tag's
// "<"; leading blanks and line feeds are dropped.
void XmlScanner::StoreText(const Frame& f, size_t p) {
    // Example: in "<a>hi</a>" the end tag's '>' is at p = 8 and Tag() is "/a", so last = 8 - 2 - 2
    // = 4; with textStart 3 the text is bytes 3 to 4, "hi".
    const ptrdiff_t last = static_cast<ptrdiff_t>(p) - static_cast<ptrdiff_t>(Tag().size()) - 2;
    if (last < static_cast<ptrdiff_t>(f.textStart)) return;
    size_t from = f.textStart;
    const size_t end = static_cast<size_t>(last) + 1;
    while (from < end && (t_[from] == ' ' || t_[from] == '\n')) ++from;
    // Blanks and line feeds are trimmed only at the front; a text of nothing else makes no node.
    if (from == end) return;
    CXMLElement* text = Allocate();
    text->type_ = XML_TEXT;
    text->name_ = std::string_view(t_ + from, end - from);
    Link(f.parent, text);
}

// A name whose run holds quote characters is read from a copy of the text
// without them, where it is again one run.
std::string_view XmlScanner::StrippedName(size_t from, size_t quotesBefore, size_t to,
                                          size_t quotesAt) {
    // The stripped copy is built once per scan over the whole text and stored in the document;
    // position i maps to i minus the quotes before it.
    if (stripped_.data() == nullptr) {
        std::string s;
        s.reserve(n_ - quotes_);
        for (size_t i = 0; i < n_; ++i)
            if (!(ClassOf(t_[i]) & kQuote)) s += t_[i];
        stripped_ = doc_.Store(s);
        // Store gives a null view for an empty copy; a non-null empty view marks the copy as
        // built.
        if (stripped_.data() == nullptr) stripped_ = std::string_view("", 0);
    }
    const size_t a = from - quotesBefore;
    const size_t b = to - quotesAt;
    return stripped_.substr(a, b - a);
}

size_t XmlScanner::ParseAttribute(CXMLElement* parent, size_t eq) {
    CXMLElement* attr = Allocate();
    attr->type_ = XML_ATTRIBUTE;
    const size_t quotesAtEq = quotes_;
    // With no quote between the last stop character and '=', the name is one run of the text and
    // is used as a view.
    if (quotesAtEq == quotesAtFrom_) {
        attr->name_ = std::string_view(t_ + nameFrom_, eq - nameFrom_);
    } else {
        attr->name_ = StrippedName(nameFrom_, quotesAtFrom_, eq, quotesAtEq);
    }
    Link(parent, attr);

    size_t open = eq + 1;
    while (open < n_ && !(ClassOf(t_[open]) & kQuote)) ++open;
    size_t close = open + 1;
    while (close < n_ && !(ClassOf(t_[close]) & kQuote)) ++close;
    // When either quote is missing, the attribute keeps its name with an empty value, and Run's
    // ++p on the last index ends the scan.
    if (close >= n_) return n_ - 1; // no value: the rest of the text is consumed
    attr->value_ = std::string_view(t_ + open + 1, close - open - 1);

    // The scan jumps to the closing quote; keep the name bookkeeping whole.
    for (size_t x = close; x-- > eq + 1;) {
        if (ClassOf(t_[x]) & kStop) {
            nameFrom_ = x + 1;
            quotesAtFrom_ = quotesAtEq + (x > open ? 1 : 0);
            break;
        }
    }
    // The jump passed both quotes of the value, so both are counted here.
    quotes_ = quotesAtEq + 2;
    return close;
}

void XmlScanner::Run(CXMLElement* root) {
    std::vector<Frame> suspended;
    Frame f;
    f.parent = root;
    size_t p = 0;
    // inTag belongs to the document, not the frame: a blank inside a tag sets it, '>' clears it,
    // and only while it is set does '=' start an attribute.
    bool& inTag = doc_.inTag;
    ClearTag();

    for (;;) {
        if (p >= n_) return; // the text ended inside a level: every level stops
        // suspended.size() is the current depth; the root level is depth 0.
        if (!WithinLimits(suspended.size(), p)) return;
        if (Idle(f)) {
            size_t q = p;
            while (q < n_ && ClassOf(t_[q]) == kPlain) ++q;
            if (q != p) {
                if (f.state == NAME) AppendTag(p, q);
                p = q;
                if (p >= n_) return;
            }
        }

        const char c = t_[p];
        const uint8_t cls = ClassOf(c);
        // nameFrom_ always points just after the last stop character, so an attribute name runs
        // from there to its '='.
        if (cls & kStop) {
            nameFrom_ = p + 1;
            quotesAtFrom_ = quotes_;
        } else if (cls & kQuote) {
            ++quotes_;
        }

        // 1. character step
        switch (c) {
        case '<':
            f.flags |= LT | OPEN;
            ClearTag();
            f.state = TEXT;
            break;
        case '>':
            f.flags |= GT;
            f.state = TAGEND;
            inTag = false;
            break;
        case '?':
            f.flags |= QM;
            f.state = TEXT;
            break;
        case '!':
            f.flags |= EX;
            f.state = TEXT;
            break;
        case ' ':
            f.flags |= BL;
            // A blank ends a tag name only; in text it just sets BL, which the flag step clears.
            if (f.state != TEXT) {
                f.state = TAGEND;
                inTag = true;
            }
            break;
        case '/':
            f.flags |= SL;
            break;
        case '=':
            if (inTag) f.flags |= EQ;
            break;
        default:
            break;
        }

        // 2. state step
        if (f.state == NAME) {
            AppendTag(p, p + 1);
        } else if (f.state == TAGEND) {
            // The '>' of "<?...?>" drops the whole construct: the flags reset and no node is made.
            if (f.flags & QM) {
                f.flags = 0;
                f.state = TEXT;
            } else if (f.flags & OPEN) {
                f.flags &= ~OPEN;
                if (f.flags & SL) {
                    f.flags &= ~SL;
                    // Example: inside element "item", the tag "/item" closes the level; any other
                    // end tag is passed over and the level goes on.
                    const std::string_view tag = Tag();
                    const std::string_view name = f.parent->name_;
                    if (tag.size() == name.size() + 1 && tag[0] == '/' &&
                        tag.substr(1) == name) {
                        StoreText(f, p);
                        goto level_returns;
                    }
                } else {
                    // a start tag: its element takes the next level
                    CXMLElement* e = Allocate();
                    // The element is made at the first blank or '>' after its name. Its attributes
                    // then fall in the new level, whose parent is this element.
                    e->type_ = XML_ELEMENT;
                    e->name_ = StableTag();
                    Link(f.parent, e);
                    f.tag = e->name_;
                    // The enclosing frame is saved with the new element's name as its tag text,
                    // which comes back when the element closes.
                    suspended.push_back(f);
                    if (!WithinLimits(suspended.size(), p)) return;
                    f = Frame{};
                    f.parent = e;
                    f.textStart = p + 1;
                    ClearTag();
                    ++p;
                    continue;
                }
            } else if (f.flags & SL) {
                f.flags &= ~SL;
                goto level_returns; // "/>" after attributes closes the element
            } else if (f.flags & GT) {
                f.flags &= ~GT;
                if (Tag().empty()) {
                    // ">" after attributes: the content is a fresh level of the same parent
                    CXMLElement* parent = f.parent;
                    f = Frame{};
                    f.parent = parent;
                    f.textStart = p + 1;
                    ++p;
                    continue;
                }
            }
        // level_returns also jumps here, so a closed level's flags are cleaned the same way.
        step_f:
            f.flags &= ~(BL | GT);
            if (f.flags & SL) {
                f.flags &= ~SL;
                goto level_returns;
            }
        }

        // 3. flag step
        if (f.flags & LT) {
            f.state = NAME;
            f.flags &= ~LT;
        } else if (f.flags & GT) {
            f.state = TEXT;
            f.flags &= ~GT;
        } else if (f.flags & QM) {
            f.state = TEXT;
        } else if (f.flags & BL) {
            f.state = TEXT;
            f.flags &= ~BL;
        } else if (f.flags & EQ) {
            // ParseAttribute returns the closing quote's index, so the ++p below resumes after the
            // whole value.
            p = ParseAttribute(f.parent, p);
            f.flags &= ~EQ;
        }

        // 4.
        ++p;
        continue;

    level_returns:
        // This level ends at p; its caller carries on after it.
        if (suspended.empty()) return;
        f = suspended.back();
        suspended.pop_back();
        tagView_ = f.tag;
        tagBuf_.clear();
        tagBuffered_ = false;
        // Only text after the last closed child can become the parent's text node.
        f.textStart = p + 1;
        f.state = TEXT;
        goto step_f;
    }
}

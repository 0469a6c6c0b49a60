/*
 * Builds a tree from reply text by reading it one character at a time: each character sets bit
 * flags and moves a state between text, tag name and tag end. When a tag ends, a declaration is
 * dropped, a new element is added and read by a recursive call, or the call returns at a matching
 * close or a self-closing end. An '=' inside a tag makes an attribute from the name before it and
 * the quoted value after it. Text before a closing tag becomes a text node. inTag_ is shared
 * across the recursion.
 */
#pragma once
// A plain, recursive transcription of the reply scanner, character by
// character, for small texts only. The real reader passes over runs of
// characters, keeps names as views and runs without recursion; on any text it
// must build the same tree as this one.
#include <string>
#include <vector>

struct RefNode {
    // 1 marks elements, 2 attributes and 3 text. A text node keeps its text in name, and an
    // element's kids hold its attributes and child elements in the order they are met.
    int type = 1;
    std::string name;
    std::string value;
    std::vector<RefNode> kids;
};

class RefScanner {
public:
    explicit RefScanner(const std::string& text) : t_(text) {}

    RefNode Parse() {
        RefNode root;
        root.name = "XML:ROOT";
        inTag_ = false;
        ParseNode(root, 0);
        return root;
    }

private:
    // Flags gather while a tag is read. LT is used up on the next step to enter NAME, while OPEN
    // stays set from '<' until that tag's end is handled.
    enum { LT = 1, GT = 2, QM = 4, EX = 8, BL = 16, SL = 32, OPEN = 64, EQ = 128 };
    // TEXT is outside any tag name, NAME collects the characters after '<', and TAGEND is set when
    // a blank or '>' ends the name.
    enum { TEXT, NAME, TAGEND };

    // Walks back from the '=' and stops at a blank or one of < > ? !, skipping quotes, so for
    // data='v' the name is "data". The value lies between the first quote after '=' and the next
    // quote of either kind.
    size_t ParseAttribute(RefNode& parent, size_t eq) {
        RefNode a;
        a.type = 2;
        std::string back;
        for (size_t i = eq; i-- > 0;) {
            char c = t_[i];
            if (c == ' ' || c == '<' || c == '>' || c == '?' || c == '!') break;
            if (c != '\'' && c != '"') back += c;
        }
        a.name.assign(back.rbegin(), back.rend());
        size_t open = eq + 1;
        while (open < t_.size() && t_[open] != '\'' && t_[open] != '"') ++open;
        size_t close = open + 1;
        while (close < t_.size() && t_[close] != '\'' && t_[close] != '"') ++close;
        // With no closing quote, the attribute keeps an empty value and the last index is
        // returned, which ends the caller's loop.
        if (close >= t_.size()) {
            parent.kids.push_back(a);
            return t_.size() - 1;
        }
        a.value = t_.substr(open + 1, close - open - 1);
        parent.kids.push_back(a);
        return close;
    }

    void StoreText(RefNode& parent, size_t textStart, size_t p, size_t n) {
        // p is the closing '>' and n the size of "/name". For "<a>hi</a>", p = 8 and n = 2 give
        // last = 4, and with textStart = 3 the stored text is "hi".
        long last = static_cast<long>(p) - static_cast<long>(n) - 2;
        if (last < static_cast<long>(textStart)) return;
        std::string s = t_.substr(textStart, last - textStart + 1);
        size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n')) ++i;
        s = s.substr(i);
        if (s.empty()) return;
        RefNode text;
        text.type = 3;
        text.name = s;
        parent.kids.push_back(text);
    }

    size_t ParseNode(RefNode& parent, size_t start) {
        size_t textStart = start;
        int flags = 0;
        int state = TEXT;
        std::string tag;
        for (size_t p = start; p < t_.size(); ++p) {
            const char c = t_[p];
            switch (c) {
            case '<': flags |= LT | OPEN; tag.clear(); state = TEXT; break;
            case '>': flags |= GT; state = TAGEND; inTag_ = false; break;
            case '?': flags |= QM; state = TEXT; break;
            case '!': flags |= EX; state = TEXT; break;
            // A blank after a tag name ends the name and sets inTag_, so a later '=' counts as an
            // attribute. A blank in text only sets BL.
            case ' ':
                flags |= BL;
                if (state != TEXT) {
                    state = TAGEND;
                    inTag_ = true;
                }
                break;
            case '/': flags |= SL; break;
            case '=':
                // inTag_ is cleared at every '>', so an '=' in text between tags is ignored.
                if (inTag_) flags |= EQ;
                break;
            default: break;
            }
            if (state == NAME) {
                tag += c;
            } else if (state == TAGEND) {
                bool stepF = true;
                if (flags & QM) {
                    flags = 0;
                    state = TEXT;
                } else if (flags & OPEN) {
                    flags &= ~OPEN;
                    if (flags & SL) {
                        flags &= ~SL;
                        // A closing tag only ends this call when it names this parent. Any other
                        // closing tag is passed over.
                        if (tag == "/" + parent.name) {
                            StoreText(parent, textStart, p, tag.size());
                            return p;
                        }
                    } else {
                        RefNode e;
                        e.name = tag;
                        parent.kids.push_back(e);
                        // The child call returns the index of the '>' that closed it, and reading
                        // resumes after it. 0 means the text ran out first, and every caller then
                        // returns 0 too.
                        size_t r = ParseNode(parent.kids.back(), p + 1);
                        if (r == 0) return 0;
                        p = r;
                        textStart = p + 1;
                        state = TEXT;
                    }
                } else if (flags & SL) {
                    flags &= ~SL;
                    return p;
                } else if (flags & GT) {
                    flags &= ~GT;
                    // A '>' reached with no tag name collected restarts reading for the same
                    // parent just after it.
                    if (tag.empty()) return ParseNode(parent, p + 1);
                }
                if (stepF) {
                    flags &= ~(BL | GT);
                    if (flags & SL) {
                        flags &= ~SL;
                        return p;
                    }
                }
            }
            if (flags & LT) {
                state = NAME;
                flags &= ~LT;
            } else if (flags & GT) {
                state = TEXT;
                flags &= ~GT;
            } else if (flags & QM) {
                state = TEXT;
            } else if (flags & BL) {
                state = TEXT;
                flags &= ~BL;
            } else if (flags & EQ) {
                p = ParseAttribute(parent, p);
                flags &= ~EQ;
            }
        }
        // Running out of text before a close returns 0. Parse ignores this, so the root keeps what
        // was built.
        return 0;
    }

    // Only a reference is kept: the string given to the constructor must outlive every call to
    // Parse.
    const std::string& t_;
    bool inTag_ = false;
};

/*
 * Tests the XML reader CXMLFile, both against fixed expectations and against the plain reference
 * scanner RefScanner. Parse builds a tree of CXMLElement nodes under a root named "XML:ROOT"; the
 * nodes are elements, attributes or texts. Both Dump overloads turn a tree into one line of text,
 * so the reader's tree and the reference tree can be compared as strings. The reader handles only
 * a subset of XML, with fixed quirks that TreeShapes pins down, and a random test checks that the
 * reader and the reference agree on many generated texts. Further tests cover look-ups,
 * re-parsing, trees built by hand, very large inputs and the Limits that stop a scan.
 */
#include "web/CXMLFile.h"

#include "XmlReference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <random>
#include <string>

namespace {

// Writes CR, LF and NUL as backslash escapes, so each expected tree and each failure message fits
// on one line; "a\r\n" becomes the five characters a, \, r, \, n.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\0') out += "\\0";
        else out += c;
    }
    return out;
}

// element: name(children), attribute: @name=value, text: #text
std::string Dump(CXMLElement* e) {
    std::string out;
    // Attributes and texts are leaves and return at once; every other type falls through and is
    // printed as an element.
    switch (e->GetType()) {
    case XML_ATTRIBUTE: return "@" + Escape(e->GetName()) + "=" + Escape(e->GetValue());
    case XML_TEXT: return "#" + Escape(e->GetName());
    default: break;
    }
    out = Escape(e->GetName());
    // An element without children is printed as its bare name without parentheses, as "a" is for
    // <a></a>.
    if (e->GetChildCount() == 0) return out;
    out += "(";
    int n = 0;
    // The walk uses e's own child cursor. Checking n against GetChildCount afterwards catches a
    // walk that skips or repeats children.
    for (CXMLElement* c = e->FirstChild(); c; c = e->NextChild(), ++n) {
        if (n) out += ",";
        out += Dump(c);
    }
    EXPECT_EQ(n, e->GetChildCount());
    return out + ")";
}

// Prints the reference tree in the same format: types 2 and 3 take the attribute and text forms
// above, and every other type is printed as an element.
std::string Dump(const RefNode& e) {
    if (e.type == 2) return "@" + Escape(e.name) + "=" + Escape(e.value);
    if (e.type == 3) return "#" + Escape(e.name);
    std::string out = Escape(e.name);
    if (e.kids.empty()) return out;
    out += "(";
    for (size_t i = 0; i < e.kids.size(); ++i) {
        if (i) out += ",";
        out += Dump(e.kids[i]);
    }
    return out + ")";
}

// Parses with the default limits.
std::string Tree(const std::string& text) {
    CXMLFile doc;
    // Passes the size explicitly, so a NUL inside the text reaches the parser. The dump is built
    // while doc is still alive.
    doc.Parse(text.data(), text.size());
    return Dump(doc.GetRoot());
}

// The shapes the web actions rely on, and what the reader makes of input
// outside its subset.
TEST(XmlReader, TreeShapes) {
    // Each case has a label, the input text and the expected dump.
    struct Case {
        const char* what;
        std::string text;
        std::string tree;
    } cases[] = {
        {"declaration, attributes and text",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><candata var='x' accomplishkey='k'>"
         "AB/CD+EF==</candata></root>",
         "XML:ROOT(root(candata(@var=x,@accomplishkey=k,#AB/CD+EF==)))"},
        {"self-closing with attributes between line breaks",
         "<root>\r\n<message var='bad' />\r\n</root>",
         "XML:ROOT(root(message(@var=bad),#\\r\\n))"},
        {"self-closing without a blank before the slash", "<r><m var=\"1\"/></r>",
         "XML:ROOT(r(m(@var=1)))"},
        {"single character text", "<a>x</a>", "XML:ROOT(a(#x))"},
        {"leading blanks and line feeds dropped, trailing kept", "<a>\n  hi\n</a>",
         "XML:ROOT(a(#hi\\n))"},
        {"a tab ends the dropping", "<a> \t x </a>", "XML:ROOT(a(#\t x ))"},
        {"only the text after the last child", "<a>head<b>12</b><c>34</c>tail</a>",
         "XML:ROOT(a(b(#12),c(#34),#tail))"},
        {"values jumped over", "<a v='x>y/z<w'>t</a>", "XML:ROOT(a(@v=x>y/z<w,#t))"},
        {"empty content", "<a></a><b x='1'></b>", "XML:ROOT(a,b(@x=1))"},
        {"comment gives an element with an empty name",
         "<r><!-- c --><a>1</a></r>", "XML:ROOT(r((a(#1))))"},
        {"self-closing without attributes is text", "<r><b/>x</r>", "XML:ROOT(r(#<b/>x))"},
        {"question mark hides the next tag", "<r>a?b<c>1</c></r>", "XML:ROOT(r(#a?b<c>1</c>))"},
        {"question mark hides an end tag: what follows falls inside", "<r>?</r><s>1</s>",
         "XML:ROOT(r(s(#1)))"},
        {"slash in text turns the next start tag into an end tag",
         "<r>a/b<c>1</c>d</r>", "XML:ROOT(r(#a/b<c>1</c>d))"},
        {"blanks around the equals sign", "<a x = '1'>t</a>", "XML:ROOT(a(@=1,#t))"},
        {"quote inside a value ends it", "<a v='x\"y'>t</a>", "XML:ROOT(a(@v=x,#t))"},
        {"tab and line end belong to the name", "<a\t>1</a\t><b\n>2</b\n>",
         "XML:ROOT(a\t(#1),b\\n(#2))"},
        {"no entity replacement", "<a v='&amp;'>&lt;&#41;</a>", "XML:ROOT(a(@v=&amp;,#&lt;&#41;))"},
        {"missing end tag keeps what was made", "<a x='1'><b>2</b>", "XML:ROOT(a(@x=1,b(#2)))"},
        {"value without a closing quote consumes the rest", "<a x='1>t</a><b/>",
         "XML:ROOT(a(@x=))"},
        {"not XML at all", "Internal Server Error", "XML:ROOT"},
        {"empty", "", "XML:ROOT"},
        {"bytes kept, NUL included", std::string("<a>\xc3\xa9\0z</a>", 11), "XML:ROOT(a(#\xc3\xa9\\0z))"},
        {"catalogue shape",
         "<manufacturerlist><manufacturer id='12' name='Make A'><carmodellist>"
         "<carmodel id='3' name='Car' model='2010-2014' bustype='1' /></carmodellist>"
         "</manufacturer><manufacturer id='15' name='Make B'><carmodellist></carmodellist>"
         "</manufacturer></manufacturerlist>",
         "XML:ROOT(manufacturerlist(manufacturer(@id=12,@name=Make A,carmodellist(carmodel("
         "@id=3,@name=Car,@model=2010-2014,@bustype=1))),manufacturer(@id=15,@name=Make B,"
         "carmodellist)))"},
    };
    // Every case is checked against both the reader and the reference, so the reference is held to
    // the listed shapes too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tree(c.text), c.tree);
        EXPECT_EQ(Dump(RefScanner(c.text).Parse()), c.tree);
    }
}

TEST(XmlReader, LookUps) {
    const std::string text = "<r><m var='first' n='2'>t<k/></m><x><m var='second'/></x>"
                             "<message var='bad' /></r>";
    CXMLFile doc;
    doc.Parse(text);
    // The search from the document returns the first match in document order, here the m whose var
    // is "first", not the one nested in x.
    CXMLElement* m = doc.FindElement("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAttribute("var"), "first");
    EXPECT_EQ(m->GetAttribute("n"), "2");
    // A missing attribute gives nullopt from GetAttribute but "" from GetAttributeText, so the
    // second cannot tell a missing attribute from an empty one.
    EXPECT_EQ(m->GetAttribute("missing"), std::nullopt);
    EXPECT_EQ(m->GetAttributeText("missing"), "");
    // "<k/>" has no attributes, so it stays part of the text instead of becoming an element, as
    // TreeShapes shows.
    EXPECT_EQ(m->GetText(), "t<k/>");
    // r's children are all elements, so r has no text: nullopt, which GetTextOrEmpty turns into
    // "".
    EXPECT_EQ(doc.FindElement("r")->GetText(), std::nullopt);
    EXPECT_EQ(doc.FindElement("r")->GetTextOrEmpty(), "");

    // Depth-first below a start element, never the start itself.
    CXMLElement* x = doc.FindElement("x");
    // With x as the start element, the search looks below x and finds the m nested there.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(doc.FindElement("m", x)->GetAttribute("var"), "second");
    // An element's own FindElement never matches the element itself.
    EXPECT_EQ(x->FindElement("x"), nullptr);
    EXPECT_EQ(doc.FindElement("message")->GetAttribute("var"), "bad");
    EXPECT_EQ(doc.FindElement("XML:ROOT"), nullptr);
    EXPECT_EQ(doc.FindElement("var"), nullptr); // attributes are not elements
    EXPECT_EQ(doc.FindElement("first"), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetName(), "XML:ROOT");

    // Children in order, all kinds counted.
    EXPECT_EQ(m->GetChildCount(), 3);
    // m has three children in all: attributes var and n, then the text "t<k/>". The cursor returns
    // them in that order.
    CXMLElement* c = m->FirstChild();
    EXPECT_EQ(c->GetType(), XML_ATTRIBUTE);
    c = m->NextChild();
    EXPECT_EQ(c->GetName(), "n");
    c = m->NextChild();
    EXPECT_EQ(c->GetType(), XML_TEXT);
    // After the end, NextChild keeps returning null however often it is called.
    EXPECT_EQ(m->NextChild(), nullptr);
    EXPECT_EQ(m->NextChild(), nullptr);
}

TEST(XmlReader, ParseReplacesAndClears) {
    CXMLFile doc;
    // A fresh document already has an empty root.
    EXPECT_EQ(Dump(doc.GetRoot()), "XML:ROOT");
    doc.Parse("<a>1</a>");
    std::string copy = "<b>2</b>";
    // The second Parse discards the first tree entirely.
    doc.Parse(copy);
    copy.assign(copy.size(), 'z'); // the document keeps its own copy
    EXPECT_EQ(Dump(doc.GetRoot()), "XML:ROOT(b(#2))");
    // A null text with a nonzero length gives an empty root and nothing is read.
    doc.Parse(nullptr, 5);
    EXPECT_EQ(Dump(doc.GetRoot()), "XML:ROOT");
    doc.Parse("<c/>x</c>");
    // After Clear, nothing from the last parse can be found.
    doc.Clear();
    EXPECT_EQ(doc.FindElement("c"), nullptr);
}

TEST(XmlReader, TreesBuiltByHand) {
    CXMLFile doc;
    // Nodes made with NewElement are built by hand without any text to parse.
    CXMLElement* e = doc.NewElement(XML_ELEMENT, "item");
    std::string name = "var";
    CXMLElement* a = doc.NewElement(XML_ATTRIBUTE, name, "v1");
    // Changing name after the call leaves the attribute named "var", so NewElement keeps its own
    // copy of the name.
    name = "xxx";
    e->AddChild(a);
    e->AddChild(doc.NewElement(XML_TEXT, "body"));
    // The element is attached to the root only after its children were added; the dump shows the
    // whole subtree in order.
    doc.GetRoot()->AddChild(e);
    EXPECT_EQ(Dump(doc.GetRoot()), "XML:ROOT(item(@var=v1,#body))");
    // Nodes built by hand are found and read like parsed ones.
    EXPECT_EQ(doc.FindElement("item")->GetAttribute("var"), "v1");
}

TEST(XmlReader, LongNamesValuesAndTextsStayWhole) {
    // The sizes, 3000, 100000 and 70000 bytes, are far longer than anything else in these tests;
    // each must come back byte for byte.
    const std::string longName(3000, 'n');
    const std::string longValue(100000, 'v');
    const std::string longText(70000, 't');
    const std::string text = "<" + longName + " " + longName + "='" + longValue + "'>" + longText +
                             "</" + longName + ">";
    CXMLFile doc;
    doc.Parse(text);
    CXMLElement* e = doc.FindElement(longName);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetAttribute(longName), longValue);
    EXPECT_EQ(e->GetText(), longText);
}

// Attribute names run back to the last blank, "<", ">", "?" or "!" and lose
// their quote characters, even across earlier values.
TEST(XmlReader, AttributeNamesRunBackOverEarlierValues) {
    // The second name runs back from its '=' to the blank after "a" and loses the quotes, so
    // "x='1'y" becomes "x=1y".
    EXPECT_EQ(Tree("<a x='1'y='2'>t</a>"), "XML:ROOT(a(@x=1,@x=1y=2,#t))");
    // Here the blank inside '1 2' stops the run, so the second name is "2y".
    EXPECT_EQ(Tree("<a x='1 2'y='3'>t</a>"), "XML:ROOT(a(@x=1 2,@2y=3,#t))");
    // a run of them stays fast: no name is walked twice
    std::string text = "<a ";
    // 200000 attributes with no blanks between them, each name running back over every earlier
    // value.
    for (int i = 0; i < 200000; ++i) text += "x='v'";
    text += ">t</a>";
    CXMLFile doc;
    doc.Parse(text);
    CXMLElement* a = doc.FindElement("a");
    ASSERT_NE(a, nullptr);
    // 200001 children: the 200000 attributes plus the text "t".
    EXPECT_EQ(a->GetChildCount(), 200001);
    EXPECT_EQ(a->GetText(), "t");
}

TEST(XmlReader, DeepNestingNeedsNoDeepStack) {
    std::string text;
    // 300000 levels, far beyond the default depth limit of 64, so Parse gets raised limits below.
    for (int i = 0; i < 300000; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < 300000; ++i) text += "</a>";
    CXMLFile doc;
    CXMLFile::Limits unlimited;
    unlimited.maxDepth = 1000000;
    doc.Parse(text, unlimited);
    // An empty Error means no limit stopped the scan.
    EXPECT_EQ(doc.Error(), "");
    CXMLElement* e = doc.GetRoot();
    int depth = 0;
    // Descends along first children while they are elements, stopping at the innermost a, whose
    // only child is the text.
    while (e->GetChildCount() > 0 && e->FirstChild()->GetType() == XML_ELEMENT) {
        e = e->FirstChild();
        ++depth;
    }
    EXPECT_EQ(depth, 300000);
    EXPECT_EQ(e->GetText(), "x");
    // A search for a missing name still has to cover all 300000 levels, and it ends with null.
    EXPECT_EQ(doc.FindElement("b"), nullptr);
}

// A text beyond a limit stops the scan there and says why; the nodes made
// so far stay, and the next Parse starts without the error.
TEST(XmlReader, LimitsStopTheScan) {
    // now is read once, so the "no time left" case has a deadline that has already passed when
    // Parse begins.
    const auto now = std::chrono::steady_clock::now();
    std::string flat;
    // 10000 empty elements, 70000 bytes, enough work for the time check to come into play.
    for (int i = 0; i < 10000; ++i) flat += "<a></a>";
    struct Case {
        const char* name;
        std::string text;
        size_t maxDepth, maxNodes;
        std::optional<std::chrono::steady_clock::time_point> until;
        std::string error;
        int rootChildren; // -1: not looked at
    } cases[] = {
        {"at the depth limit", "<a><b><c>x</c></b></a>", 3, 100, std::nullopt, "", 1},
        {"one level deeper", "<a><b><c><d>x</d></c></b></a>", 3, 100, std::nullopt,
         "elements nested deeper than 3 levels at byte 11", 1},
        {"at the node limit", "<a x='1'>t</a>", 10, 3, std::nullopt, "", 1},
        {"one node more", "<a x='1'>t</a><b></b>", 10, 3, std::nullopt,
         "more than 3 elements, attributes and texts at byte 16", 2},
        {"time left", flat, 10, 100000, now + std::chrono::hours(1), "", 10000},
        {"no time left", flat, 10, 100000, now, "reading took too long: stopped at byte ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXMLFile doc;
        CXMLFile::Limits limits;
        limits.maxDepth = c.maxDepth;
        limits.maxNodes = c.maxNodes;
        limits.until = c.until;
        doc.Parse(c.text, limits);
        // Compared by prefix because the time-out message ends with a byte position that depends
        // on when the clock was read.
        EXPECT_TRUE(doc.Error().starts_with(c.error)) << doc.Error();
        // Needed as well because every string starts with "", so the prefix check alone would
        // accept any error where none is expected.
        EXPECT_EQ(doc.Error().empty(), c.error.empty()) << doc.Error();
        // A value of -1 skips the count where the stop point depends on timing.
        if (c.rootChildren >= 0) {
            EXPECT_EQ(doc.GetRoot()->GetChildCount(), c.rootChildren);
        }
        // A later Parse on the same document starts with the error cleared.
        doc.Parse("<a></a>");
        EXPECT_EQ(doc.Error(), "");
    }
    // The defaults hold everything the service sends and stop what it never does.
    CXMLFile doc;
    std::string deep;
    // With <=, kMaxDepth + 1 elements are opened, one level more than the default allows.
    for (size_t i = 0; i <= CXMLFile::kMaxDepth; ++i) deep += "<a>";
    doc.Parse(deep);
    EXPECT_TRUE(doc.Error().starts_with("elements nested deeper than 64 levels")) << doc.Error();
}

// The reader against the plain transcription on many small texts made of the
// characters the scanner acts on.
TEST(XmlReader, SameTreesAsThePlainScanner) {
    // A fixed seed, so a failing text comes back the same way on every run.
    std::mt19937 rng(561);
    // Characters appear more than once to weight how often they are drawn.
    const std::string alphabet = "<<<>>>//?!?  ==''\"\"aab\n\r\t";
    const std::string pieces[] = {"<a>", "</a>", "<b x='1'>", "</b>", "<c y=\"2\" />", "<?x?>",
                                  "<!-- -->", "text", " = ", "'", "<a", "/>", "?", "/"};
    for (int round = 0; round < 30000; ++round) {
        std::string text;
        // 0 to 39 steps; about one step in three adds a whole piece, the rest add a single
        // character.
        const int len = static_cast<int>(rng() % 40);
        for (int i = 0; i < len; ++i) {
            if (rng() % 3 == 0) {
                text += pieces[rng() % std::size(pieces)];
            } else {
                text += alphabet[rng() % alphabet.size()];
            }
        }
        const std::string expected = Dump(RefScanner(text).Parse());
        // Stops at the first disagreement and prints that text in escaped form.
        ASSERT_EQ(Tree(text), expected) << "text: " << Escape(text);
    }
}

} // namespace

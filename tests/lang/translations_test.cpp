// Every text the sources mark for translation has a finished translation in
// each language's .ts file, with the same changing parts (%1, %2) and line
// structure the windows put their pieces into.
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One message entry of a .ts file as ReadTs collects it. ReadTs starts a fresh value at each
// opening message tag, so no field carries over from the previous entry.
struct Message {
    std::string translation;
    std::string type; // "unfinished", "vanished", "obsolete" or empty
    std::vector<std::string> forms; // a text with a count (%n): one translation per plural form
};
using Catalogue = std::map<std::pair<std::string, std::string>, Message>;

// Reads a .ts file into a map keyed by (context name, source text) in one flat pass over the XML.
// A name element sets the current context, a message start resets the entry, source and
// translation fill it, and the closing message tag stores it; a later duplicate key replaces the
// earlier one. A file that cannot be opened gives an empty map with no failure here, which is why
// callers check for emptiness.
Catalogue ReadTs(const std::string& path) {
    Catalogue out;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    std::string context, source;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == u"message") out[{context, source}] = m;
            continue;
        }
        if (xml.name() == u"name") context = xml.readElementText().toStdString();
        else if (xml.name() == u"message") m = {};
        else if (xml.name() == u"source") source = xml.readElementText().toStdString();
        else if (xml.name() == u"translation") {
            // With no type attribute this is an empty string, which the test reads as a finished
            // translation.
            m.type = xml.attributes().value("type").toString().toStdString();
            std::string text;
            // Walks on to the closing translation tag itself, gathering each numerusform as a
            // plural form and any loose character data as the plain text, so both kinds of entry
            // go through one loop.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == u"translation")) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"numerusform")
                    m.forms.push_back(xml.readElementText().toStdString());
                else if (xml.isCharacters())
                    text += xml.text().toString().toStdString();
            }
            // For a plural entry the first form stands for the whole translation in the later
            // checks; every form is also checked on its own.
            m.translation = m.forms.empty() ? text : m.forms.front();
        }
    }
    // A parse error fails the test, but whatever was read up to it is still returned.
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return out;
}

// Collects each %digit marker, sorted so a translation may reorder them: "%2 of %1" and "%1 %2"
// both give [%1, %2]. Only one digit is taken, so %10 yields %1. %n never matches, which is why
// plural forms get their own %n check.
QStringList Placeholders(const std::string& text) {
    QStringList out;
    auto it = QRegularExpression("%\\d").globalMatch(QString::fromStdString(text));
    while (it.hasNext()) out << it.next().captured();
    out.sort();
    return out;
}

// Counts newline characters, so "a\nb" gives 1 and a text without a break gives 0.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// What the sources mark today, as lupdate finds it.
Catalogue SourceTexts(const TempProgramFolder& tmp) {
    const std::string ts = tmp.file("sources.ts");
    // Runs lupdate over the src folder without source locations, writing a .ts file inside the
    // temporary folder so it can be read with the same ReadTs as the committed translations.
    const std::string cmd = std::string(MR561_LUPDATE) + " -silent -locations none " + MR561_SOURCE_DIR + "/src -ts " + ts;
    // A failing lupdate fails the test, yet the file is still read; the size check in the test
    // then catches an empty result.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadTs(ts);
}

TEST(Translations, EveryLanguageHasEverySourceTextFinished) {
    TempProgramFolder tmp;
    const Catalogue sources = SourceTexts(tmp);
    // Guards against a scan that finds nothing, since with an empty source map every check below
    // would pass without testing anything.
    ASSERT_GT(sources.size(), 100u) << "lupdate found too few texts: is the marking lost?";
    for (const char* code : {"de", "es", "fr", "it", "nl"}) {
        const std::string path = std::string(MR561_SOURCE_DIR) + "/translations/mr561ci_" + code + ".ts";
        const Catalogue ts = ReadTs(path);
        ASSERT_FALSE(ts.empty()) << path;
        for (const auto& [key, unused] : sources) {
            const auto& [context, source] = key;
            const auto it = ts.find(key);
            if (it == ts.end()) {
                ADD_FAILURE() << code << ": no translation of " << context << " \"" << source << "\"";
                continue;
            }
            const Message& m = it->second;
            // Any type, vanished and obsolete included, counts as unfinished, and so does an empty
            // text.
            EXPECT_TRUE(m.type.empty() && !m.translation.empty())
                << code << ": unfinished " << context << " \"" << source << "\" (" << m.type << ")";
            EXPECT_EQ(Placeholders(m.translation), Placeholders(source))
                << code << ": changing parts differ in " << context << " \"" << source << "\"";
            for (const std::string& form : m.forms)
                EXPECT_TRUE(!form.empty() && Placeholders(form) == Placeholders(source) &&
                            QString::fromStdString(form).contains("%n") == QString::fromStdString(source).contains("%n"))
                    << code << ": a plural form of " << context << " \"" << source << "\" is empty or differs";
            // A line of a message is translated on its own where the pieces are put together.
            EXPECT_EQ(Lines(m.translation), Lines(source)) << code << ": lines differ in \"" << source << "\"";
        }
        // Texts the sources no longer have are dropped rather than kept as dead weight.
        for (const auto& [key, m] : ts)
            EXPECT_TRUE(sources.count(key)) << code << ": " << key.first << " \"" << key.second << "\" is no longer in the sources";
    }
}

} // namespace

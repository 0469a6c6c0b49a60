#pragma once
// A small INI-file reader and writer with the semantics the program relies on:
// sections and keys are matched without regard to case, a missing file or key
// reads as the default, integers accept decimal and "$"/"0x" hexadecimal, and
// booleans are integers where any nonzero value is true. Writing changes one
// key in place and leaves every other line of the file exactly as it was.
// The file may be UTF-8 (with or without a byte-order mark) or UTF-16 with its
// mark, as Windows' Notepad saves "Unicode"; it is written back the same way.
// Writers take turns through a lock on "<file>.lock" beside it.
#include <string>
#include <vector>

struct IniValue {
    std::string section;
    std::string key;
    std::string value;
};

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Each write re-reads the file, changes or adds the one key and replaces
    // the file (written beside it, then renamed). Returns false when the file
    // cannot be read or written; the old file is then left untouched.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);
    // Several keys in one replacement of the file: all of them or none;
    // error, when given, says why not.
    bool WriteStrings(const std::vector<IniValue>& values, std::string* error = nullptr);

    // Why the file, which exists, cannot be read ("<path>: permission denied",
    // "<path>: UTF-16 text that ends in the middle of a character"); empty
    // when it can be read or does not exist. Such a file reads as defaults
    // and is never written.
    std::string ReadProblem() const;

    // Reads a value when the key exists; false when it does not.
    bool Lookup(const std::string& section, const std::string& key, std::string& value) const;

private:
    std::string path_;
};

// Text to integer as the settings reader takes it: optional blanks, optional
// sign, decimal digits or "$"/"0x" hexadecimal, nothing else after them.
bool ParseIniInteger(const std::string& text, int& value);

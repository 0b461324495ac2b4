/*
 * Turns INI text into sections of lines and back, and looks up or replaces single values in
 * between. fromText fills the leading lines and sections that toText later writes out in the same
 * order. Reads and writes share findSection and findEntry, so a write replaces the very entry a
 * read returns. Numbers are kept as text: they are parsed on each read and formatted before
 * writeString, which sets the modified flag.
 */
#include "ini_document.h"

#include "file_error.h"
#include "number_format.h"

#include <cctype>
#include <cmath>
#include <unordered_map>

namespace velmora {

namespace {

// The blanks around names, keys and values: a line's CR too, where a file has CR LF line ends.
constexpr std::string_view kLineBlanks = " \t\r\v\f";

// A line, name, key or value without its blanks at either end.
std::string_view trimmed(std::string_view text) {
    // The qualified name is needed because this one-argument function hides the two-argument one
    // of the outer namespace.
    return velmora::trimmed(text, kLineBlanks);
}

char lower(char c) {
    // tolower is undefined for negative values other than EOF, so bytes from 0x80 up must pass
    // through unsigned char first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

const IniLine* findEntry(const IniSection& section, std::string_view key) {
    // The first match wins, as for repeated keys. The isEntry test keeps a search for an empty key
    // from finding plain lines, whose key is empty too.
    for (const IniLine& line : section.lines)
        if (line.isEntry && sameName(line.key, key)) return &line;
    return nullptr;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

#ifdef Q_OS_WIN
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

} // namespace

IniDocument IniDocument::fromText(std::string_view text) {
    IniDocument document;
    // Sections by lower-case name, so that a file of many sections reads in linear time.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    IniSection* current = nullptr;
    bool firstLine = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // Without a final LF, end is npos and the whole rest is removed; npos + 1 would wrap to 0,
        // remove nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Every byte-order mark before the first line goes, however many an editor has put
        // there: one left at the start of the text would be dropped by the next reading.
        while (firstLine && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line = trimmed(line.substr(kByteOrderMark.size()));
        // A blank line leaves firstLine set, so a byte-order mark after it is still dropped.
        if (line.empty()) continue;
        firstLine = false;
        // Tested before the "=", so "[a=b]" is a section named "a=b".
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = trimmed(line.substr(1, line.size() - 2));
            // The size is the index the new section is about to get. For a known name nothing is
            // added: "[View]" and then "[VIEW]" give one section, spelt "View".
            const auto [found, added] =
                sectionIndex.try_emplace(lowered(name), document.m_sections.size());
            if (added) document.m_sections.push_back(IniSection{std::string(name), {}});
            // Taken anew after push_back, which may move the sections and leave an older pointer
            // dangling; the map holds indices for the same reason.
            current = &document.m_sections[found->second];
            continue;
        }
        IniLine entry;
        // A line such as "; a = 1" also becomes an entry, with the key "; a", and is written back
        // as "; a=1".
        if (const auto equals = line.find('='); equals != std::string_view::npos) {
            entry.isEntry = true;
            entry.key = trimmed(line.substr(0, equals));
            entry.value = trimmed(line.substr(equals + 1));
        } else {
            entry.value = line;
        }
        // Before the first section the line is stored unsplit, so "a = 1" keeps its inner blanks
        // and value() does not find it.
        if (current)
            current->lines.push_back(std::move(entry));
        else
            document.m_leading.push_back(std::string(line));
    }
    return document;
}

std::string IniDocument::toText() const {
    std::string text;
    for (const std::string& line : m_leading) {
        text += line;
        text += kLineEnd;
    }
    // With no leading lines the first section opens the text, without a blank line above it.
    bool first = m_leading.empty();
    for (const IniSection& section : m_sections) {
        if (!first) text += kLineEnd;
        first = false;
        text += '[';
        text += section.name;
        text += ']';
        text += kLineEnd;
        for (const IniLine& line : section.lines) {
            if (line.isEntry) {
                text += line.key;
                text += '=';
            }
            text += line.value;
            text += kLineEnd;
        }
    }
    return text;
}

IniSection* IniDocument::findSection(std::string_view name) {
    for (IniSection& section : m_sections)
        if (sameName(section.name, name)) return &section;
    return nullptr;
}

const IniSection* IniDocument::findSection(std::string_view name) const {
    // The cast lets both overloads share one search, which changes nothing; the result is const
    // again.
    return const_cast<IniDocument*>(this)->findSection(name);
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const IniSection* found = findSection(section);
    if (!found) return std::nullopt;
    const IniLine* entry = findEntry(*found, key);
    if (!entry) return std::nullopt;
    // An entry with nothing after its "=" gives an empty string, not nullopt.
    return entry->value;
}

int IniDocument::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = value(section, key);
    return text ? parseIntegerOr(*text, fallback) : fallback;
}

double IniDocument::readReal(std::string_view section, std::string_view key, double fallback,
                             char separator) const {
    const auto text = value(section, key);
    if (!text) return fallback;
    const auto number = parseNumber(*text, separator);
    return number && std::isfinite(*number) ? *number : fallback;
}

void IniDocument::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    IniSection* target = findSection(section);
    if (!target) {
        m_sections.push_back(IniSection{std::string(section), {}});
        // The pointer is taken after push_back, since the vector may have moved its elements.
        target = &m_sections.back();
    }
    if (auto* entry = const_cast<IniLine*>(findEntry(*target, key))) {
        // Returning here keeps m_modified unset when nothing changes. Texts are compared, not
        // numbers: "1.0" over "1" is a change.
        if (entry->value == value) return;
        entry->value = value;
    } else {
        target->lines.push_back(IniLine{true, std::string(key), std::string(value)});
    }
    m_modified = true;
}

void IniDocument::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, formatInteger(value));
}

void IniDocument::writeReal(std::string_view section, std::string_view key, double value,
                            char separator) {
    // Read the value back with the same separator, or its text may not parse and readReal gives
    // the fallback.
    writeString(section, key, formatNumber(value, separator));
}

} // namespace velmora

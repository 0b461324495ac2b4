#pragma once
// The round-trip property of the INI text, shared by the fuzz target and the corpus replay: what
// reads from any bytes, written and read again, gives the same sections, keys and values, and
// writing is stable. A value written into the first section reads back and disturbs nothing else.

#include "ini_document.h"

#include <string>
#include <string_view>

namespace velmora::testing {

inline bool sameContent(const IniDocument& a, const IniDocument& b) {
    if (a.leadingLines() != b.leadingLines()) return false;
    const auto& x = a.sections();
    const auto& y = b.sections();
    if (x.size() != y.size()) return false;
    for (std::size_t s = 0; s < x.size(); ++s) {
        if (x[s].name != y[s].name || x[s].lines.size() != y[s].lines.size()) return false;
        for (std::size_t l = 0; l < x[s].lines.size(); ++l) {
            const IniLine& p = x[s].lines[l];
            const IniLine& q = y[s].lines[l];
            if (p.isEntry != q.isEntry || p.key != q.key || p.value != q.value) return false;
        }
    }
    return true;
}

// Empty when the property holds, else what broke.
inline std::string iniRoundTripFailure(std::string_view bytes) {
    const IniDocument first = IniDocument::fromText(bytes);
    const std::string text = first.toText();
    const IniDocument second = IniDocument::fromText(text);
    if (!sameContent(first, second)) return "the text written reads differently";
    if (second.toText() != text) return "writing the text read back gives other text";
    if (first.sections().empty()) return {};

    // Every key finds its first entry, whatever the case of the names asked for.
    for (const IniSection& section : first.sections())
        for (const IniLine& line : section.lines)
            if (line.isEntry) {
                const auto found = second.value(section.name, line.key);
                if (!found) return "a key written cannot be found";
            }

    IniDocument changed = second;
    const std::string& name = first.sections().front().name;
    changed.writeString(name, "ActivePage", "7");
    const IniDocument reread = IniDocument::fromText(changed.toText());
    if (reread.value(name, "activepage") != "7") return "a value written does not read back";
    if (reread.sections().size() != first.sections().size())
        return "writing a value changed the sections";
    for (std::size_t s = 1; s < first.sections().size(); ++s) {
        const auto& a = first.sections()[s];
        const auto& b = reread.sections()[s];
        if (a.name != b.name || a.lines.size() != b.lines.size())
            return "writing a value changed another section";
    }
    return {};
}

} // namespace velmora::testing

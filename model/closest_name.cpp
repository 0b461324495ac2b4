#include "closest_name.h"

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// Names match without regard to ASCII letter case, as the INI document reads them; a byte
// outside ASCII is compared as it is, whatever the locale.
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetter(char a, char b) {
    return lowered(a) == lowered(b);
}

// The edit distance, or anything above `limit` as soon as every way through the table has come
// above it: a name of a file's million unknown keys costs a few rows, not the whole table.
std::size_t boundedDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // The lengths alone take that many insertions or deletions.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    // Three rows of the distance table: the one two rows back is needed for the swaps. Their
    // memory is kept for the next name.
    const std::size_t width = b.size() + 1;
    thread_local std::vector<std::size_t> rows;
    rows.assign(3 * width, 0);
    std::size_t* twoBack = rows.data();
    std::size_t* previous = twoBack + width;
    std::size_t* current = previous + width;
    for (std::size_t j = 0; j < width; ++j)
        previous[j] = j;
    std::size_t previousLeast = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowLeast = current[0];
        for (std::size_t j = 1; j < width; ++j) {
            const std::size_t replace = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + replace});
            if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
            rowLeast = std::min(rowLeast, current[j]);
        }
        // A swap reaches back two rows, so both must be above the limit before giving up.
        if (rowLeast > limit && previousLeast > limit) return limit + 1;
        previousLeast = rowLeast;
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
    return boundedDistance(a, b, std::max(a.size(), b.size()));
}

std::optional<std::string_view> closestName(std::string_view name,
                                            std::span<const std::string_view> candidates) {
    const std::size_t allowed = std::clamp<std::size_t>(name.size() / 3, 1, 3);
    std::optional<std::string_view> best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string_view candidate : candidates) {
        const std::size_t distance = boundedDistance(name, candidate, bestDistance - 1);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace velmora

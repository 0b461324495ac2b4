#pragma once
// The "did you mean" of a mistyped name: the known name it most likely misspells.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velmora {

// The number of single-character edits (an insertion, a deletion, a replacement, or a swap of two
// neighbours) that turn one name into the other, letter case aside.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate `name` most likely misspells: the first of those at the fewest edits, when that
// is at most a third of the name's length (at least one edit, at most three). Nothing when no
// candidate is that close.
std::optional<std::string_view> closestName(std::string_view name,
                                            std::span<const std::string_view> candidates);

} // namespace velmora

#pragma once
// How deep a JSON text nests, found without recursion, so that a reader that recurses over the
// parsed value (copies, comparisons) never meets a value deep enough to overflow the stack.

#include <cstddef>
#include <string_view>

namespace velto {

// The deepest nesting any native reader of outside JSON accepts; the outermost array or
// object counts as the first level.
inline constexpr std::size_t kMaxJsonDepth = 128;

// True when no array or object in the text stands deeper than `max_depth` levels. Brackets
// inside strings do not count; the text need not be valid JSON (the reader judges that).
bool json_depth_within(std::string_view text, std::size_t max_depth = kMaxJsonDepth);

}  // namespace velto

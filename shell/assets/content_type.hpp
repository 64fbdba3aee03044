#pragma once
// Content type of a served asset: signature sniffing first, then the extension table.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velto {

// Type recognised from the content's file signature or leading markup, if any.
std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> content);

// Type from the text after the last "." of the path (the whole path when it has none).
std::string_view content_type_for_extension(std::string_view path);

// ".svg" goes by extension; otherwise a sniffed type other than "text/plain", else extension.
std::string_view choose_content_type(std::string_view requested_path, std::span<const std::uint8_t> content);

}  // namespace velto

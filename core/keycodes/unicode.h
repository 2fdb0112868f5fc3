#pragma once
// Text as files and the clipboard bring it: UTF-8, Latin-1 (the single-byte
// text of older files) and UTF-16 (what Windows editors save as "Unicode"),
// and how a line of characters becomes the bytes a listing keeps.
//
// A listing keeps bytes, and shows a line as UTF-8 where its bytes are valid
// UTF-8, as Latin-1 otherwise. Text that comes in as characters is kept so
// that it shows again as it came: in Latin-1 where every character has a
// place there and the bytes cannot be taken for UTF-8, as most lines of
// older files are; in UTF-8 otherwise, so that no character is ever lost.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t Replacement = U'\uFFFD';
inline constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at `pos`, or 0 where there is
// none (an overlong form, a surrogate, a cut sequence, a stray byte).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos);
bool IsValidUtf8(std::string_view bytes);
// The code point at `pos`, moving `pos` past it; a byte that starts no
// well-formed sequence gives one replacement character.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
// `code` must be a Unicode scalar value.
void AppendUtf8(std::string& text, char32_t code);
std::string Latin1ToUtf8(std::string_view bytes);

enum class ByteOrder { LittleEndian, BigEndian };
// UTF-16 text, without its byte-order mark, as UTF-8: a surrogate without its
// partner gives a replacement character, and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, ByteOrder order);

// Text given as UTF-8 (from the clipboard, from a UTF-16 file), as a listing
// keeps it, line by line (see above). Line ends stay as they are.
std::string ListingText(std::string_view utf8);

} // namespace text

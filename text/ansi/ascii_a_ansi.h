// DOS text (code page 850) to Windows-1252, byte by byte, line breaks kept.
// Knows nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// Every byte 0x80..0xFE goes through the DOS table (TablaOemAnsi): the
// accented capitals and the guillemets of Spanish text as well as the
// lower-case letters; box-drawing bytes fold to '_', 0xA6, '+' and '-'. The
// DOS no-break space 0xFF becomes 0xA0. ASCII is kept as it is.
std::string ASCIIAANSI(std::string_view dos);

// Whether a text judged DOS text by its first lines holds DOS text
// throughout: the bytes that only Windows text uses for words (0x91..0x97
// quotes and dashes, 0xE0..0xFF the small accented letters), which DOS text
// holds as rare signs, do not outnumber its DOS letters (0x81 0x82 0xA0
// 0xA2..0xA5: ü é á ó ú ñ Ñ). A Windows text with a pound sign or a no-break
// space meets the judgement's marks; this tells it apart.
bool LeeComoDos(std::string_view texto);

}  // namespace text::ansi

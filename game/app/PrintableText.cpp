#include "game/app/PrintableText.h"

namespace game
{

std::string PrintableText(std::string_view text)
{
    constexpr std::string_view HexDigits = "0123456789abcdef";
    std::string printable;
    printable.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\')
        {
            printable += c;
            continue;
        }
        if (c == '\\')
        {
            printable += "\\\\";
            continue;
        }
        printable += "\\x";
        printable += HexDigits[byte >> 4];
        printable += HexDigits[byte & 0xf];
    }
    return printable;
}

} // namespace game

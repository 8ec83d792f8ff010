/*
 * Translates text byte by byte through a table of 256 characters, in which the byte is the index.
 */
#include "platform/drawing/symbol_encoding.h"

namespace lumetra::drawing {
namespace {

// Eight rows of 32 codes: 0x61 is 97, so row 3, column 1, which holds α.
constexpr std::u16string_view symbols = u"                                "
                                        u" !∀#∃%&∋()∗+,−./0123456789:;<=>?"
                                        u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"
                                        u"‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼ "
                                        u"                                "
                                        u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵"
                                        u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"
                                        u"◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭ ";
static_assert(symbols.size() == 256);

} // namespace

std::u16string fromSymbolEncoding(std::string_view text) {
    std::u16string characters;
    // A plain `char` may be signed, and codes from 0x80 up would then give a wrong index.
    for (const unsigned char code : text)
        characters += symbols[code];
    return characters;
}

} // namespace lumetra::drawing

#include "game/graphics/grey.h"

namespace marvo {

std::uint8_t grey_level(unsigned index, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    unsigned level;
    if (r == g && g == b) {
        level = 4u * r / 5u;  // a grey keeps 80 % of its level
    } else {
        const unsigned green = 47u * g / 100u;
        const unsigned red = 29u * r / 100u;
        unsigned blue = 24u * b / 100u;
        // A colour with almost no green and red gets a stronger blue share.
        if (green == 0 && red == 0) blue = 24u * b / 70u;
        level = green + red + blue;
    }
    if (index < kFirstUnbrightened && level > 0) {
        level += level / 4;
        if (level > 63) level = 63;
    }
    return static_cast<std::uint8_t>(level);
}

void grey_palette(PaletteBlock& palette)
{
    for (unsigned k = 0; k < 256; ++k) {
        std::uint8_t* e = &palette[3 * k];
        const std::uint8_t level = grey_level(k, e[0], e[1], e[2]);
        e[0] = e[1] = e[2] = level;
    }
}

}  // namespace marvo

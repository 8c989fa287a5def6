#pragma once

// Fonts, pitches and line spacing of the dot-matrix printer.

#include <cstdint>
#include <initializer_list>

namespace dotmatrix {

// Members of a font set; each is one bit, in this order (bit 0 = negrito).
enum class TTipoFonte : std::uint8_t {
    negrito,
    italico,
    sublinhado,
    expandido,
    normal, // 10 characters per inch
    comp12,
    comp17,
    comp20,
    comp15,
};

// A set of font members, written like the layouts write it: TFonte { TTipoFonte::comp17, TTipoFonte::negrito
// }.
class TFonte {
public:
    constexpr TFonte() = default;
    constexpr TFonte(TTipoFonte member)
        : bits_(bit(member))
    {
    }
    constexpr TFonte(std::initializer_list<TTipoFonte> members)
    {
        for (TTipoFonte m : members)
            bits_ |= bit(m);
    }
    static constexpr TFonte fromBits(std::uint16_t bits)
    {
        TFonte f;
        f.bits_ = bits & 0x1FF;
        return f;
    }

    constexpr std::uint16_t bits() const { return bits_; }
    constexpr bool has(TTipoFonte member) const { return (bits_ & bit(member)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr TFonte operator|(TFonte other) const { return fromBits(bits_ | other.bits_); }
    constexpr TFonte without(TFonte other) const { return fromBits(bits_ & ~other.bits_); }
    constexpr bool operator==(const TFonte&) const = default;

private:
    static constexpr std::uint16_t bit(TTipoFonte m) { return std::uint16_t(1u << unsigned(m)); }
    std::uint16_t bits_ = 0;
};

// Default pitch of the component (characters per inch).
enum class TTamanhoFonte { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Line spacing: six or eight lines per inch.
enum class TLpp { Seis, Oito };

// The pitch members of a font set, all of them.
constexpr TFonte kPitches { TTipoFonte::normal, TTipoFonte::comp12, TTipoFonte::comp15, TTipoFonte::comp17,
    TTipoFonte::comp20 };

// The font a text actually prints in: its attributes plus exactly one pitch member. A set without
// a pitch takes the component's default pitch (S05cpp is the expanded normal pitch); of several
// pitches the most condensed wins.
constexpr TFonte resolveFont(TFonte requested, TTamanhoFonte defaultPitch)
{
    TFonte attributes = requested.without(kPitches);
    for (TTipoFonte p : { TTipoFonte::comp20, TTipoFonte::comp17, TTipoFonte::comp15, TTipoFonte::comp12,
             TTipoFonte::normal })
        if (requested.has(p))
            return attributes | p;
    switch (defaultPitch) {
    case TTamanhoFonte::S05cpp:
        return attributes | TFonte { TTipoFonte::normal, TTipoFonte::expandido };
    case TTamanhoFonte::S10cpp:
        return attributes | TTipoFonte::normal;
    case TTamanhoFonte::S12cpp:
        return attributes | TTipoFonte::comp12;
    case TTamanhoFonte::S15cpp:
        return attributes | TTipoFonte::comp15;
    case TTamanhoFonte::S17cpp:
        return attributes | TTipoFonte::comp17;
    case TTamanhoFonte::S20cpp:
        return attributes | TTipoFonte::comp20;
    }
    return attributes | TTipoFonte::normal;
}

// Characters per inch of a resolved font's pitch member, before expansion.
constexpr double pitchCpi(TFonte resolved)
{
    if (resolved.has(TTipoFonte::comp20))
        return 20.0;
    if (resolved.has(TTipoFonte::comp17))
        return 120.0 / 7.0; // condensed pica
    if (resolved.has(TTipoFonte::comp15))
        return 15.0;
    if (resolved.has(TTipoFonte::comp12))
        return 12.0;
    return 10.0;
}

} // namespace dotmatrix

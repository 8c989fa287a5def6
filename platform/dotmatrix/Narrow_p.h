#pragma once

// The conversion every placed text goes through once: 16-bit characters to bytes, telling whether
// each was printable ASCII.

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dotmatrix::detail {

// The characters' low bytes to `to` from `i` on, one at a time; true when each is printable ASCII
// (0x20 to 0x7E).
inline bool narrowRest(const char16_t* from, int i, int count, char* to)
{
    char16_t outside = 0;
    for (; i < count; ++i) {
        to[i] = char(from[i]);
        outside |= char16_t(char16_t(from[i] - 0x20) > 0x5E);
    }
    return outside == 0;
}

// Writes the characters' low bytes to `to`; true when each is printable ASCII (0x20 to 0x7E),
// sixteen characters a step where the processor can: packed with unsigned saturation, a character
// past 0xFF gives 0x00 or 0xFF, and a byte plus one is above 0x20 (as a signed byte) only for a
// printable character. A text of sixteen or more ends with a step over its last sixteen.
inline bool narrowPrintable(const char16_t* from, int count, char* to)
{
#ifdef __SSE2__
    if (count >= 16) {
        const __m128i one = _mm_set1_epi8(1);
        const __m128i space = _mm_set1_epi8(0x20);
        __m128i inside = _mm_set1_epi8(-1);
        const auto step = [&](int i) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
            const __m128i bytes = _mm_packus_epi16(a, b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), bytes);
            inside = _mm_and_si128(inside, _mm_cmpgt_epi8(_mm_add_epi8(bytes, one), space));
        };
        int i = 0;
        for (; i + 16 <= count; i += 16)
            step(i);
        if (i < count)
            step(count - 16);
        return _mm_movemask_epi8(inside) == 0xFFFF;
    }
#endif
    return narrowRest(from, 0, count, to);
}

} // namespace dotmatrix::detail

/*
 * Computes small RGBA images from formulas, one texel at a time. Each maker starts from a blank
 * bitmap, works out the texel's place in the image, and hands Put a grey value and an alpha. In
 * the dot, the ring, the square and the arrow the grey is white throughout and the shape lies in
 * the alpha alone, with centred coordinates that run from -1 to 1 across the image. Smooth softens
 * their borders, mostly over one texel.
 */
#include "engine/render/ProceduralImages.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

Bitmap Blank(int width, int height) {
    Bitmap image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

// Clamps both values to 0..1 before scaling, so 0.5 becomes 128 and 1.1 becomes 255. The position
// is not checked: x and y must lie inside the image.
void Put(Bitmap& image, int x, int y, float value, float alpha) {
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = p[1] = p[2] = byte(value);
    p[3] = byte(alpha);
}

// Rises from 0 at edge0 to 1 at edge1 with a level slope at both ends: Smooth(0.8, 1.0, 0.9) has t
// = 0.5 and gives 0.5. The edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Bitmap MakeSoftDotImage(int size) {
    Bitmap image = Blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The bell curve is still about 0.018 at r = 1; the second factor takes it to 0 there,
            // so the dot shows no rim and the corners stay clear.
            const float alpha = std::exp(-r * r * 4.0f) * (1.0f - Smooth(0.8f, 1.0f, r));
            Put(image, x, y, 1.0f, alpha);
        }
    }
    return image;
}

Bitmap MakeFlowImage(int width, int height, int stretches, float litShare) {
    Bitmap image = Blank(width, height);
    const float tau = glm::two_pi<float>();
    const float pixel = static_cast<float>(stretches) / static_cast<float>(width); // of a period
    for (int y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            // Whole-number frequencies keep the strip seamless when it repeats.
            const float streaks = 0.5f + 0.5f * std::sin(tau * (3.0f * u + 0.15f * std::sin(tau * v)));
            const float pulses =
                0.5f + 0.5f * std::sin(tau * (7.0f * u + 0.3f * std::sin(tau * 2.0f * v + 1.0f)));
            // The powers narrow the crests of both waves. The sum can reach 1.1, which Put cuts to
            // white.
            const float value = 0.45f + 0.4f * std::pow(streaks, 3.0f) + 0.25f * std::pow(pulses, 6.0f);
            float alpha = 1.0f;
            if (stretches > 0) {
                // Where in its period the texel lies, from the middle of a lit stretch.
                const float phase = std::abs(u * static_cast<float>(stretches) -
                                             std::floor(u * static_cast<float>(stretches)) - 0.5f);
                // `phase` is 0 mid-stretch and 0.5 between stretches. With litShare 0.5 the alpha
                // passes one half at phase 0.25, so half of each period is lit; the fade is two
                // texels wide.
                alpha = 1.0f - Smooth(litShare / 2.0f - pixel, litShare / 2.0f + pixel, phase);
            }
            Put(image, x, y, value, alpha);
        }
    }
    return image;
}

Bitmap MakeDashedRingImage(int size, int dashes, float thickness) {
    Bitmap image = Blank(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) * pixel - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) * pixel - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The band's outer border sits one texel inside the image: size 64 and thickness 0.2
            // put its middle at 0.869 and its borders at 0.769 and 0.969.
            const float band = 1.0f - Smooth(thickness * 0.5f - pixel, thickness * 0.5f,
                                             std::abs(r - (1.0f - thickness * 0.5f - pixel)));
            // Counts dashes round the circle; the whole number of them makes the pattern close
            // where the angle wraps.
            const float turn =
                (std::atan2(dy, dx) / glm::two_pi<float>() + 0.5f) * static_cast<float>(dashes);
            const float gap = std::abs(turn - std::floor(turn) - 0.5f); // 0.5 at dash ends
            // The fade is centred on 0.39, so a dash fills about 78% of its period.
            const float dash = 1.0f - Smooth(0.36f, 0.42f, gap);
            Put(image, x, y, 1.0f, band * dash);
        }
    }
    return image;
}

Bitmap MakeDashedSquareImage(int size, int dashes, float thickness) {
    Bitmap image = Blank(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    const float outer = 1.0f - pixel, inner = outer - thickness;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) * pixel - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) * pixel - 1.0f;
            // The larger of the two distances is constant along a square, as a radius is along a
            // circle.
            const float edge = std::max(std::abs(dx), std::abs(dy));
            const float band =
                Smooth(inner - pixel, inner, edge) * (1.0f - Smooth(outer - pixel, outer, edge));
            // Along the side the band lies on, from one corner (0) to the next (1).
            const float along = (std::abs(dx) > std::abs(dy) ? dy : dx) * 0.5f + 0.5f;
            // The cosine is 1 at both ends of a side, so every corner lies mid-dash and
            // neighbouring sides join there. Three dashes give two whole ones between two half
            // ones.
            const float wave = std::cos(glm::two_pi<float>() * along * static_cast<float>(dashes));
            const float dash = Smooth(-0.15f, 0.15f, wave);
            Put(image, x, y, 1.0f, band * dash);
        }
    }
    return image;
}

Bitmap MakeTurnArrowImage(int size, float thickness) {
    Bitmap image = Blank(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    // The head is well over twice as wide as the shaft, wider than it is long, and reaches to the
    // image's edge.
    const float headHalf = thickness * 1.3f;
    // Leaves room for the head, the widest part, plus one texel.
    const float radius = 1.0f - headHalf - pixel;
    constexpr float kArcEnd = 0.7f;   // the shaft covers this share of the turn, from angle 0
    constexpr float kHeadTurn = 0.1f; // the head's length, as a share of the turn
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) * pixel - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) * pixel - 1.0f;
            const float off = std::abs(std::sqrt(dx * dx + dy * dy) - radius);
            float turn = std::atan2(dy, dx) / glm::two_pi<float>();
            // atan2 gives negative angles for half the circle; shifted, the turn runs from 0 to 1
            // without a break along the shaft.
            if (turn < 0.0f) turn += 1.0f;
            // The shaft's half width, and past its end a head narrowing to a point.
            float half = 0.0f;
            // With thickness 0.2 the head starts at half width 0.26 and is down to 0.13 at turn
            // 0.75. Past 0.8 `half` stays 0, which makes the alpha below 0 at every distance and
            // leaves the gap clear.
            if (turn <= kArcEnd)
                half = thickness * 0.5f;
            else if (turn <= kArcEnd + kHeadTurn)
                half = headHalf * (1.0f - (turn - kArcEnd) / kHeadTurn);
            Put(image, x, y, 1.0f, 1.0f - Smooth(half - pixel, half, off));
        }
    }
    return image;
}

} // namespace engine

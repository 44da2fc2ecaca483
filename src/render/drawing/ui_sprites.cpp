/*
 * Draws each named sprite as a stack of flat shapes added to the batch from back to front.
 * AddSprite picks the drawing by name: panels and buttons stretch with the rectangle, while
 * pictures are laid out in the largest centred square, so they keep their proportions. Sizes are
 * shares of a side, which lets one drawing serve at every scale. Outlines come from drawing a
 * silhouette slightly larger in a dark colour first, so the order of the calls is part of each
 * picture.
 */
#include "render/drawing/ui_sprites.h"

#include <algorithm>
#include <cmath>

namespace hs::render {
namespace {

// [SECTION] Colours

constexpr Color kOutline{0.10f, 0.09f, 0.16f, 1.0f};  // the text's outline colour
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kOffGrey{0.60f, 0.62f, 0.68f, 1.0f};
constexpr Color kStrikeRed{0.93f, 0.22f, 0.20f, 1.0f};

Color Shaded(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
// A picture's own colour under the image's tint.
Color Tinted(Color own, Color tint) { return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// [SECTION] The square a picture is drawn in, in shares of its side (0..1, y down)

struct Square {
  Vec2 origin{0.0f};  // px, top-left corner
  float side = 0.0f;  // px

  // With the origin at (100, 50) and a side of 40 px, At(0.5, 0.25) is (120, 60).
  [[nodiscard]] Vec2 At(float x, float y) const { return origin + Vec2(x, y) * side; }
  [[nodiscard]] ScreenRect Box(float x0, float y0, float x1, float y1) const { return {At(x0, y0), At(x1, y1)}; }
  [[nodiscard]] float Len(float share) const { return share * side; }
  // The square `scale` times as big about the same middle.
  [[nodiscard]] Square Scaled(float scale, Vec2 shift = Vec2(0.0f)) const {
    // The shift is in shares of the old side, not the new one. A 100 px square at (0, 0), scaled
    // by 0.9 and shifted by (0, 0.02), has its middle at (50, 52), its origin at (5, 7) and a side
    // of 90.
    const Vec2 middle = origin + Vec2(0.5f * side) + shift * side;
    return {middle - Vec2(0.5f * side * scale), side * scale};
  }
};

// A 120 by 80 px rectangle gives an 80 px square starting 20 px in from the left.
Square SquareIn(const ScreenRect& r) {
  const Vec2 size = r.Size();
  const float side = std::min(size.x, size.y);
  return {r.Center() - Vec2(0.5f * side), side};
}

ScreenRect Grown(const ScreenRect& r, float px) { return {r.min - px, r.max + px}; }

// [SECTION] Small drawing helpers

void Disc(UiBatch& b, const ScreenRect& r, Color c, float fill = 1.0f) { b.AddShape(UiShape::Ellipse, r, c, 0.0f, fill); }
void Panel(UiBatch& b, const ScreenRect& r, Color c, float radius, float fill = 1.0f) {
  b.AddShape(UiShape::RoundedRect, r, c, radius, fill);
}
// A rounded bar whose corners are half its narrow side.
void Bar(UiBatch& b, const ScreenRect& r, Color c) { Panel(b, r, c, 0.5f * std::min(r.Size().x, r.Size().y)); }

// A shape list drawn twice: first grown by `outline` px in the outline colour, then itself.
template <class Draw>
void Outlined(float outline, Color outlineColor, Draw draw) {
  // The whole list is drawn in the outline colour before any part gets its own. Outlining part by
  // part would leave dark lines where parts overlap. The second pass hands over an empty colour,
  // so the callback must choose its own when the flag is false.
  draw(outline, outlineColor, true);
  draw(0.0f, Color{}, false);
}

// [SECTION] Panels and buttons

void AddButton(const ScreenRect& s, Color color, float fill, UiBatch& b) {
  // A lip below the face makes it read as a button you can press.
  const float shortSide = std::min(s.Size().x, s.Size().y);
  const float lip = 0.08f * shortSide;
  const float radius = 0.3f * shortSide;
  // The darker panel covers the full rectangle, and the face drawn over it stops short of the
  // bottom, so only the lip stays visible.
  Panel(b, s, Shaded(color, 0.7f), radius, fill);
  const ScreenRect face{s.min, {s.max.x, s.max.y - lip}};
  Panel(b, face, color, radius, fill);
  // On a 200 by 100 px button the lip is 8 and the radius 30, so the shine runs from x 18 to 182
  // and from y 4.8 to 11.2. Starting 0.6 of a radius in keeps it away from the rounded corners.
  const ScreenRect shine{{s.min.x + radius * 0.6f, s.min.y + lip * 0.6f}, {s.max.x - radius * 0.6f, s.min.y + lip * 1.4f}};
  Panel(b, shine, Color(1, 1, 1, 0.28f * color.a), lip, fill);
}

// The face of a round button (the square above its lip), for the picture on it.
Square AddRoundButton(const ScreenRect& s, Color color, float fill, UiBatch& b) {
  const float lip = 0.07f * std::min(s.Size().x, s.Size().y);
  Disc(b, s, Shaded(color, 0.7f), fill);
  const ScreenRect face{s.min, {s.max.x, s.max.y - lip}};
  Disc(b, face, color, fill);
  // Taken from the face rather than from the whole button, so a picture is centred above the lip.
  // A 100 px button has a 7 px lip, and its square is 93 px wide, starting at x 3.5.
  const Square sq = SquareIn(face);
  Disc(b, sq.Box(0.26f, 0.08f, 0.74f, 0.22f), Color(1, 1, 1, 0.3f * color.a), fill);
  return sq;
}

void AddRibbon(const ScreenRect& s, Color color, UiBatch& b) {
  const Vec2 size = s.Size();
  const float x = size.x, y = size.y;
  const Color back = Shaded(color, 0.66f);
  const Color fold = Shaded(color, 0.42f);
  // The two ends, behind the band and lower, each cut with a notch; the fold's shadow where
  // they meet the band.
  for (const bool right : {false, true}) {
    // Coordinates are measured inwards from the ribbon's own end. On the right, x0 and x1 swap
    // places so that min stays left of max: at 200 px wide, 0.06 to 0.20 is 12 to 40 on the left
    // and 160 to 188 on the right.
    const auto box = [&](float x0, float y0, float x1, float y1) {
      return right ? ScreenRect{{s.max.x - x1 * x, s.min.y + y0 * y}, {s.max.x - x0 * x, s.min.y + y1 * y}}
                   : ScreenRect{{s.min.x + x0 * x, s.min.y + y0 * y}, {s.min.x + x1 * x, s.min.y + y1 * y}};
    };
    Panel(b, box(0.06f, 0.26f, 0.20f, 1.0f), back, 0.0f);
    // This triangle and the next meet at height 0.63 and leave a notch pointing inwards between
    // them. They run to 0.0601 instead of 0.06 to overlap the panel slightly, so no gap shows at
    // the join.
    b.AddCornerTriangle(box(0.0f, 0.26f, 0.0601f, 0.63f), right ? Corner::TopLeft : Corner::TopRight, back);
    b.AddCornerTriangle(box(0.0f, 0.63f, 0.0601f, 1.0f), right ? Corner::BottomLeft : Corner::BottomRight, back);
    b.AddCornerTriangle(box(0.12f, 0.74f, 0.20f, 1.0f), right ? Corner::TopLeft : Corner::TopRight, fold);
  }
  // Added after both ends, so it hides their inner parts down to 0.74 of the height. The fold
  // triangles begin exactly at that lower edge and stay in view.
  const ScreenRect band{{s.min.x + 0.12f * x, s.min.y}, {s.max.x - 0.12f * x, s.min.y + 0.74f * y}};
  Panel(b, band, color, 0.08f * y);
  const float inset = 0.06f * band.Size().y;
  Panel(b, {{band.min.x + 3 * inset, band.min.y + inset}, {band.max.x - 3 * inset, band.min.y + 2.5f * inset}},
        Color(1, 1, 1, 0.28f * color.a), inset);
  Panel(b, {{band.min.x, band.max.y - 2 * inset}, {band.max.x, band.max.y}}, Color(0, 0, 0, 0.12f * color.a), inset);
}

void AddGlow(const ScreenRect& s, Color color, UiBatch& b) {
  // Rings of light that grow fainter outwards.
  const Vec2 c = s.Center();
  const Vec2 half = 0.5f * s.Size();
  // These are full discs, so they add up towards the middle. The half sizes shrink from 1.0 to
  // 0.32 of the rectangle's; with ordinary alpha blending and an opaque colour, the rim has alpha
  // 0.16 and the centre, under all five, about 0.58.
  for (int i = 0; i < 5; ++i) {
    const float k = 1.0f - 0.17f * static_cast<float>(i);
    Disc(b, {c - half * k, c + half * k}, WithAlpha(color, 0.16f));
  }
}

// [SECTION] Pictures

void AddCoin(const Square& q, Color tint, UiBatch& b) {
  Disc(b, q.Box(0.0f, 0.0f, 1.0f, 1.0f), Tinted(kOutline, tint));
  Disc(b, q.Box(0.05f, 0.05f, 0.95f, 0.95f), Tinted({0.80f, 0.50f, 0.07f, 1}, tint));
  // The face sits higher than the edge disc beneath it, leaving 0.01 of the side at the top and
  // 0.07 at the bottom, which reads as thickness.
  Disc(b, q.Box(0.09f, 0.06f, 0.91f, 0.88f), Tinted({1.0f, 0.80f, 0.18f, 1}, tint));
  b.AddShape(UiShape::Ring, q.Box(0.24f, 0.21f, 0.76f, 0.73f), Tinted({0.88f, 0.60f, 0.10f, 1}, tint), q.Len(0.06f));
  Bar(b, q.Box(0.45f, 0.32f, 0.55f, 0.62f), Tinted({0.88f, 0.60f, 0.10f, 1}, tint));
  Disc(b, q.Box(0.22f, 0.16f, 0.40f, 0.30f), Tinted({1, 1, 1, 0.6f}, tint));
}

void AddStar(const Square& q, Color tint, bool earned, UiBatch& b) {
  const Color edge = earned ? Color{0.92f, 0.60f, 0.06f, 1} : Color{0.42f, 0.44f, 0.52f, 1};
  const Color face = earned ? Color{1.0f, 0.84f, 0.22f, 1} : Color{0.60f, 0.63f, 0.72f, 1};
  b.AddShape(UiShape::Star, q.Box(0.0f, 0.0f, 1.0f, 1.0f), Tinted(kOutline, tint));
  b.AddShape(UiShape::Star, q.Box(0.08f, 0.09f, 0.92f, 0.93f), Tinted(edge, tint));
  // Raised in the same way as the coin's face: its box leaves 0.04 of the edge star's box above it
  // and 0.08 below.
  b.AddShape(UiShape::Star, q.Box(0.14f, 0.13f, 0.86f, 0.85f), Tinted(face, tint));
}

void AddHand(const Square& q, Color tint, UiBatch& b) {
  // A hand pointing up with its index finger, white with a dark outline.
  const ScreenRect finger = q.Box(0.40f, 0.06f, 0.57f, 0.62f);
  const ScreenRect palm = q.Box(0.32f, 0.44f, 0.82f, 0.94f);
  const ScreenRect middle = q.Box(0.55f, 0.38f, 0.70f, 0.62f);
  const ScreenRect ring = q.Box(0.68f, 0.43f, 0.82f, 0.66f);
  const ScreenRect thumb = q.Box(0.19f, 0.50f, 0.42f, 0.70f);
  const float o = q.Len(0.045f);
  Outlined(o, Tinted(kOutline, tint), [&](float grow, Color c, bool outline) {
    const Color white = outline ? c : Tinted(kWhite, tint);
    Bar(b, Grown(finger, grow), white);
    // The corner radius grows with the rectangle to keep the outline equally thick round the
    // corner: on a 100 px square, 16 becomes 20.5. Bar needs no such term, because it takes its
    // radius from the grown rectangle.
    Panel(b, Grown(palm, grow), white, q.Len(0.16f) + grow);
    Bar(b, Grown(middle, grow), white);
    Bar(b, Grown(ring, grow), white);
    Bar(b, Grown(thumb, grow), white);
  });
  // The knuckles' creases.
  b.AddStroke(q.At(0.57f, 0.52f), q.At(0.57f, 0.60f), q.Len(0.012f), Tinted({0.72f, 0.73f, 0.80f, 1}, tint));
  b.AddStroke(q.At(0.69f, 0.55f), q.At(0.69f, 0.62f), q.Len(0.012f), Tinted({0.72f, 0.73f, 0.80f, 1}, tint));
}

void AddStickman(const Square& q, Color tint, UiBatch& b) {
  const float w = q.Len(0.065f);
  Outlined(q.Len(0.04f), Tinted(kOutline, tint), [&](float grow, Color c, bool outline) {
    const Color col = outline ? c : Tinted(kWhite, tint);
    Disc(b, Grown(q.Box(0.38f, 0.08f, 0.62f, 0.32f), grow), col);
    // The trunk starts below the head's box, which ends at 0.32, but its round end reaches up to
    // 0.275, so the two join. Arms and legs start from points on the trunk, where the round ends
    // cover the joints.
    b.AddStroke(q.At(0.5f, 0.34f), q.At(0.5f, 0.60f), w + grow, col);
    b.AddStroke(q.At(0.5f, 0.40f), q.At(0.26f, 0.56f), w + grow, col);
    b.AddStroke(q.At(0.5f, 0.40f), q.At(0.74f, 0.56f), w + grow, col);
    b.AddStroke(q.At(0.5f, 0.60f), q.At(0.33f, 0.88f), w + grow, col);
    b.AddStroke(q.At(0.5f, 0.60f), q.At(0.67f, 0.88f), w + grow, col);
  });
}

void AddSword(const Square& q, Color tint, bool mirrored, UiBatch& b, float grow, Color outline) {
  const auto at = [&](float x, float y) { return q.At(mirrored ? 1.0f - x : x, y); };
  // A positive grow marks the outline pass, in which each part takes the outline colour; a grow of
  // 0 gives the parts their own colours.
  const bool isOutline = grow > 0.0f;
  const auto col = [&](Color own) { return isOutline ? outline : Tinted(own, tint); };
  b.AddStroke(at(0.32f, 0.68f), at(0.86f, 0.14f), q.Len(0.06f) + grow, col({0.88f, 0.91f, 0.97f, 1}));
  // The gleam lies inside the blade, so it has no outline of its own.
  if (!isOutline) b.AddStroke(at(0.36f, 0.64f), at(0.84f, 0.16f), q.Len(0.018f), Tinted({1, 1, 1, 1}, tint));
  // The guard crosses the blade at a right angle, with its middle at (0.32, 0.68), the blade's
  // lower end.
  b.AddStroke(at(0.20f, 0.56f), at(0.44f, 0.80f), q.Len(0.05f) + grow, col({1.0f, 0.74f, 0.16f, 1}));
  b.AddStroke(at(0.30f, 0.70f), at(0.17f, 0.83f), q.Len(0.045f) + grow, col({0.55f, 0.33f, 0.16f, 1}));
  Disc(b, Grown({at(0.09f, 0.84f), at(0.17f, 0.92f)}, grow), col({1.0f, 0.74f, 0.16f, 1}));
}

void AddSwords(const Square& q, Color tint, UiBatch& b) {
  const float o = q.Len(0.04f);
  const Color outline = Tinted(kOutline, tint);
  // Both outlines go in before either sword's colours. Finishing one sword at a time would draw
  // the second one's dark outline across the first one's blade.
  AddSword(q, tint, false, b, o, outline);
  AddSword(q, tint, true, b, o, outline);
  AddSword(q, tint, false, b, 0.0f, outline);
  AddSword(q, tint, true, b, 0.0f, outline);
}

void AddSkull(const Square& q, Color tint, UiBatch& b) {
  const Color bone = Tinted({0.97f, 0.96f, 0.92f, 1}, tint);
  const Color dark = Tinted(kOutline, tint);
  const float o = q.Len(0.045f);
  Outlined(o, dark, [&](float grow, Color c, bool outline) {
    const Color col = outline ? c : bone;
    Disc(b, Grown(q.Box(0.14f, 0.06f, 0.86f, 0.72f), grow), col);
    // The jaw starts at 0.52, inside the cranium's box that ends at 0.72, so the two fills merge
    // into one silhouette.
    Panel(b, Grown(q.Box(0.30f, 0.52f, 0.70f, 0.92f), grow), col, q.Len(0.1f) + grow);
  });
  // Eyes, nose and teeth lines use the outline colour and must follow the bone fill, which would
  // otherwise cover them.
  Disc(b, q.Box(0.27f, 0.34f, 0.46f, 0.54f), dark);
  Disc(b, q.Box(0.54f, 0.34f, 0.73f, 0.54f), dark);
  b.AddTriangle(q.Box(0.455f, 0.57f, 0.545f, 0.66f), Pointing::Up, dark, q.Len(0.01f));
  for (const float x : {0.42f, 0.5f, 0.58f}) b.AddStroke(q.At(x, 0.76f), q.At(x, 0.88f), q.Len(0.016f), dark);
}

void AddArrow(const Square& q, Color tint, bool down, UiBatch& b) {
  // Flipping reverses the order of two heights, hence the min and max below. Pointing down, the
  // head's 0.06 and 0.50 become 0.94 and 0.50, giving a box from 0.50 to 0.94.
  const auto y = [&](float v) { return down ? 1.0f - v : v; };
  const float o = q.Len(0.05f);
  Outlined(o, Tinted(kOutline, tint), [&](float grow, Color c, bool outline) {
    const Color col = outline ? c : Tinted(kWhite, tint);
    const ScreenRect head = q.Box(0.16f, std::min(y(0.06f), y(0.50f)), 0.84f, std::max(y(0.06f), y(0.50f)));
    b.AddTriangle(head, down ? Pointing::Down : Pointing::Up, col, grow);
    // The shaft reaches 0.10 of the side into the head's box, so no gap opens between them in
    // either direction.
    const ScreenRect shaft = q.Box(0.38f, std::min(y(0.40f), y(0.93f)), 0.62f, std::max(y(0.40f), y(0.93f)));
    Panel(b, Grown(shaft, grow), col, q.Len(0.06f) + grow);
  });
}

void AddRestart(const Square& q, Color tint, UiBatch& b) {
  const float o = q.Len(0.045f);
  Outlined(o, Tinted(kOutline, tint), [&](float grow, Color c, bool outline) {
    const Color col = outline ? c : Tinted(kWhite, tint);
    // The thickness grows by twice the outline because the ring widens on both edges. On a 100 px
    // square the outer radius goes from 40 to 44.5 and the inner one from 26 to 21.5. Reaching 140
    // degrees either side of left leaves an 80 degree gap on the right, and the arrowhead sits at
    // its upper end.
    b.AddArc(q.At(0.5f, 0.52f), q.Len(0.40f) + grow, q.Len(0.14f) + 2.0f * grow, 140.0f, true, col);
    b.AddTriangle(q.Box(0.63f, 0.16f, 0.91f, 0.44f), Pointing::Down, col, grow);
  });
}

void AddPlay(const Square& q, Color tint, UiBatch& b) {
  // A single triangle needs no Outlined: the grown copy goes first and the white one covers its
  // middle.
  b.AddTriangle(q.Box(0.22f, 0.12f, 0.88f, 0.88f), Pointing::Right, Tinted(kOutline, tint), q.Len(0.05f));
  b.AddTriangle(q.Box(0.22f, 0.12f, 0.88f, 0.88f), Pointing::Right, Tinted(kWhite, tint));
}

// The white pictures on the settings toggles, drawn in the face of a round button.
void AddSpeaker(const Square& q, bool waves, Color face, UiBatch& b) {
  const Color white = WithAlpha(kWhite, face.a);
  Panel(b, q.Box(0.22f, 0.40f, 0.40f, 0.60f), white, q.Len(0.03f));
  // The cone's point is buried in the small box drawn before it, so only the part widening to the
  // right stands out.
  b.AddTriangle(q.Box(0.26f, 0.24f, 0.56f, 0.76f), Pointing::Left, white);
  if (!waves) return;
  // The waves share one centre and cover radii 0.09 to 0.15 and 0.21 to 0.27 of the side, which
  // leaves a clear band between them.
  b.AddArc(q.At(0.50f, 0.5f), q.Len(0.15f), q.Len(0.06f), 42.0f, false, white);
  b.AddArc(q.At(0.50f, 0.5f), q.Len(0.27f), q.Len(0.06f), 42.0f, false, white);
}

void AddPhone(const Square& q, bool shaking, Color face, UiBatch& b) {
  const Color white = WithAlpha(kWhite, face.a);
  Panel(b, q.Box(0.36f, 0.22f, 0.64f, 0.78f), white, q.Len(0.06f));
  // The screen and the button are painted in the colour of the face below, so they look like holes
  // in the white body.
  Panel(b, q.Box(0.40f, 0.29f, 0.60f, 0.66f), face, q.Len(0.02f));
  Disc(b, q.Box(0.47f, 0.69f, 0.53f, 0.75f), face);
  if (!shaking) return;
  for (const float side : {-1.0f, 1.0f}) {
    // The inner lines stand at 0.28 and 0.72 and the outer, shorter ones at 0.19 and 0.81, so the
    // shaking seems to fade outwards.
    const float x = 0.5f + side * 0.22f;
    const float x2 = 0.5f + side * 0.31f;
    b.AddStroke(q.At(x, 0.36f), q.At(x, 0.64f), q.Len(0.028f), white);
    b.AddStroke(q.At(x2, 0.42f), q.At(x2, 0.58f), q.Len(0.028f), white);
  }
}

void AddToggle(std::string_view sprite, const ScreenRect& s, Color color, float fill, UiBatch& b) {
  const bool off = sprite.ends_with("_off");
  // Only the alpha of the caller's colour survives when off; its tint is dropped for the grey, so
  // toggles of different colours look alike once switched off.
  const Color face = off ? Tinted(kOffGrey, {1, 1, 1, color.a}) : color;
  const Square sq = AddRoundButton(s, face, fill, b).Scaled(0.9f, {0.0f, 0.02f});
  if (sprite.starts_with("sound")) {
    AddSpeaker(sq, !off, face, b);
  } else {
    AddPhone(sq, !off, face, b);
  }
  if (!off) return;
  // Struck through, red on a white edge.
  b.AddStroke(sq.At(0.2f, 0.2f), sq.At(0.8f, 0.8f), sq.Len(0.075f), WithAlpha(kWhite, color.a));
  // Narrower than the white stroke beneath it by 0.03 of the side on each edge, and that
  // difference is the visible white rim.
  b.AddStroke(sq.At(0.2f, 0.2f), sq.At(0.8f, 0.8f), sq.Len(0.045f), WithAlpha(kStrikeRed, color.a));
}

}  // namespace

// The fill share reaches panels, discs, the ring, the gear and the faces of toggles. The ribbon,
// the glow and the pictures drawn in a square take no fill and always appear whole.
void AddSprite(std::string_view sprite, const ScreenRect& s, Color color, float fill, UiBatch& b) {
  const float shortSide = std::min(s.Size().x, s.Size().y);
  if (sprite == "button") {
    AddButton(s, color, fill, b);
  } else if (sprite == "round_button") {
    AddRoundButton(s, color, fill, b);
  } else if (sprite == "rect") {
    Panel(b, s, color, 0.0f, fill);
  } else if (sprite == "pill") {
    Panel(b, s, color, 0.5f * shortSide, fill);
  } else if (sprite == "ribbon") {
    AddRibbon(s, color, b);
  } else if (sprite == "glow") {
    AddGlow(s, color, b);
  } else if (sprite == "circle") {
    Disc(b, s, color, fill);
  } else if (sprite == "knob") {
    Disc(b, s, Shaded(color, 0.78f), fill);
    const float rim = 0.1f * shortSide;
    // The inner disc leaves a darker rim a tenth of the short side wide: a 60 px knob has a 6 px
    // rim round a 48 px disc.
    Disc(b, {s.min + rim, s.max - rim}, color, fill);
  } else if (sprite == "ring") {
    b.AddShape(UiShape::Ring, s, color, 0.12f * shortSide, fill);
  } else if (sprite == "gear") {
    b.AddShape(UiShape::Gear, s, color, 0.0f, fill);
  } else if (sprite == "coin") {
    AddCoin(SquareIn(s), color, b);
  } else if (sprite == "star" || sprite == "star_empty") {
    AddStar(SquareIn(s), color, sprite == "star", b);
  } else if (sprite == "hand") {
    AddHand(SquareIn(s), color, b);
  } else if (sprite == "stickman") {
    AddStickman(SquareIn(s), color, b);
  } else if (sprite == "swords") {
    AddSwords(SquareIn(s), color, b);
  } else if (sprite == "skull") {
    AddSkull(SquareIn(s), color, b);
  } else if (sprite == "arrow_up" || sprite == "arrow_down") {
    AddArrow(SquareIn(s), color, sprite == "arrow_down", b);
  } else if (sprite == "restart") {
    AddRestart(SquareIn(s), color, b);
  } else if (sprite == "play") {
    AddPlay(SquareIn(s), color, b);
  } else if (sprite == "sound_on" || sprite == "sound_off" || sprite == "vibration_on" || sprite == "vibration_off") {
    // The full rectangle is passed on, since the round button fills it and works out the square
    // for its picture itself.
    AddToggle(sprite, s, color, fill, b);
  } else {
    // A name matched by no branch still draws something visible: a rounded panel in the image's
    // colour.
    Panel(b, s, color, 0.25f * shortSide, fill);
  }
}

}  // namespace hs::render

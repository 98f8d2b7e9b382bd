// Layout variants: how an object places itself on a portrait, a landscape or a wide screen.
//
// A scene is built for its reference screen (1080 x 1920 unless the game says otherwise), and
// until a front end reports its viewport nothing else happens: the scene stands as built. Once a
// viewport is reported, the engine picks the variant whose design screen has the nearest shape,
// makes the screen that design scaled up to the viewport's shape (so it is at least the design
// size both ways, and the extra room lies in one direction), and places every object that has a
// placement for that variant. Placing happens when the viewport changes, when a scene has loaded
// and after objects are copied, always once the handlers of the moment have returned, so code
// that positions objects at start (a parent placing its children) has done so first.
//
// The layout remembers each placed object as built (its position, scale and rectangle when it was
// first placed, and whatever the game's own code gives it later) and every variant applies onto
// that: what a variant's placement leaves unsaid, or an object without a placement for it, is as
// built, whichever variant stood before.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

enum class Variant : int { Portrait = 0, Landscape = 1, Wide = 2 };
constexpr int kVariantCount = 3;
std::string_view variantName(Variant v);

// How the object's rectangle follows the box its placement describes.
enum class Sizing {
  Keep,     // the rectangle keeps its size (or takes `size`), centred in the box
  Stretch,  // the rectangle becomes the box (divided by the object's scale)
  Fit,      // the object is scaled so that its rectangle just fits in the box, centred
};

struct Placement {
  // The box: a corner at anchorMin and one at anchorMax, points of the parent's rectangle
  // ((0, 0) its bottom left, (1, 1) its top right; a root's parent is the screen), each moved
  // by its offset in the parent's units. Equal anchors and offsets make a point.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{};
  Vec2 offsetMax{};
  Sizing sizing = Sizing::Keep;
  // Keep: the rectangle's new size. Fit: the size that is fitted (the rectangle takes it).
  std::optional<Vec2> size;
  // Keep and Stretch: the object's scale. Fit: the largest scale it may take.
  std::optional<float> scale;
  // False leaves the position to the game's code (the placement sets size and scale only).
  bool place = true;
};

// The design screen of each variant, in screen units; a variant of size 0 is never chosen.
struct ScreenDesigns {
  Vec2 reference{1080, 1920};
  std::array<Vec2, kVariantCount> variants{Vec2{1080, 1920}, Vec2{1920, 1080}, Vec2{1080, 1440}};
};

// The variant for a viewport of this shape: the design whose width-to-height ratio is nearest
// (by ratio, not by difference), and the screen in units for that viewport.
struct ScreenChoice {
  Variant variant;
  Vec2 screen;
};
std::optional<ScreenChoice> chooseScreen(const ScreenDesigns& designs, float width, float height);

class Object;
// Where a placement puts an object inside a parent rectangle of this size (for a root, the
// screen, whose origin is its bottom left; for a child, the parent's rectangle around its origin).
struct Placed {
  Vec2 position;
  Vec2 size;
  float scale;
};
Placed place(const Placement& p, Vec2 parentSize, bool parentIsScreen, Vec2 size, float scale);

// What a placement may change on an object (a position's depth is the game's alone).
struct Shape {
  Vec2 position;
  Vec3 scale{1, 1, 1};
  std::optional<Vec2> size;  // none: the object has no rectangle
  friend bool operator==(const Shape&, const Shape&) = default;
};

// An object as built, and as the layout last left it: where the two differ from what the object
// now has, the game's code has changed it, and that change becomes part of it as built.
struct LayoutMemory {
  Shape built;
  Shape left;
};

// The shape an object takes in a variant with this placement (none: the variant says nothing of
// it), from what it has now and the memory of it, which this updates.
Shape layOut(LayoutMemory& memory, const Placement* p, const Shape& now, Vec2 parentSize, bool parentIsScreen);

}  // namespace engine

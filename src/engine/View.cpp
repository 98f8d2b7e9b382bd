/*
 * Turns the engine's objects into JSON text, with each helper appending to the end of one string
 * passed down by reference. There are two shapes: treeJson nests children inside their parents
 * through treeObject, while sceneStateJson and takeChangesJson write a flat list of nodeState
 * entries tied together by parent ids. Both shapes pick out an object's parts through partsOf. The
 * state shared between calls is the text accessJson leaves in each Accessible: takeChangesJson
 * compares against it, so a call to sceneStateJson also moves that baseline, and treeJson does
 * not.
 */
#include "engine/View.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Accessible.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/text/NumberText.h"

namespace engine {

namespace {

// Positions, sizes and colours: six significant digits, as "%.6g" writes them.
void number(std::string& out, float v) { appendShortFloat(out, v); }

// Ids, indexes and grid places: every digit, however large an id grows.
void integer(std::string& out, long long v) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of room
  // and its error code needs no check. It writes no terminating zero, hence the append by pointer
  // range.
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A JSON array of numbers: [a,b,...].
void numbers(std::string& out, std::initializer_list<float> values) {
  out += '[';
  bool first = true;
  for (float v : values) {
    if (!first) out += ',';
    first = false;
    number(out, v);
  }
  out += ']';
}

void color(std::string& out, Color c) { numbers(out, {c.r, c.g, c.b, c.a}); }

void key(std::string& out, const char* name) {
  out += '"';
  out += name;
  out += "\":";
}

void boolean(std::string& out, bool on) { out += on ? "true" : "false"; }

// A JSON string literal for text (quotes included), at the end of out.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t plain = 0;  // the start of the run of characters that need no escape
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because the bytes of a UTF-8 character beyond ASCII are 0x80 and up: as a signed
    // char they would be negative, fall below 0x20 and be escaped one by one. This way they pass
    // through unchanged.
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x20 && ch != '"' && ch != '\\') continue;
    // Copies the waiting plain run in one go before the escape. For ab"c the quote is at i = 2:
    // "ab" is appended, plain becomes 3, the escaped quote follows, and the append after the loop
    // adds "c".
    out.append(text, plain, i - plain);
    plain = i + 1;
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[ch >> 4];
        out += kHex[ch & 15];
      }
    }
  }
  // When the text ends in an escaped character, plain equals text.size(), which append accepts as
  // a start and adds nothing.
  out.append(text, plain, std::string_view::npos);
  out += '"';
}

// The names contain nothing that needs escaping, so nodeState puts the quotes around them itself.
const char* alignName(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return "left";
    case TextAlign::Right:
      return "right";
    default:
      return "center";
  }
}

// A set of object ids in one block, open addressing: no allocation per id, for the thousand ids
// a new screen brings.
class IdSet {
 public:
  explicit IdSet(size_t expected) {
    // The size stays a power of two, which the mask in find relies on, and at least twice the
    // expected count: 20 ids give 64 slots, 0 ids give 16.
    size_t size = 16;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, 0);
  }
  // False when the id was there already. Ids are never 0.
  bool insert(unsigned id) {
    size_t i = find(id);
    if (slots_[i] == id) return false;
    // Keeps at least half the slots empty, so a probe in find meets an empty slot and ends. With
    // 16 slots the eighth id still fits (8 * 2 = 16) and the ninth doubles the table.
    if ((count_ + 1) * 2 > slots_.size()) {
      grow();
      // The mask changed with the size, so the slot found before growing no longer applies.
      i = find(id);
    }
    slots_[i] = id;
    ++count_;
    return true;
  }
  bool contains(unsigned id) const { return slots_[find(id)] == id; }

 private:
  // The slot holding id, or the empty one where it would go.
  size_t find(unsigned id) const {
    const size_t mask = slots_.size() - 1;
    // The product wraps and the mask keeps its low bits. As the multiplier is odd, consecutive ids
    // start in different slots until the table's size is reached. In 16 slots ids 1 and 17 both
    // start at slot 1, and the second one steps on to slot 2.
    size_t i = (id * 2654435761u) & mask;
    while (slots_[i] != id && slots_[i] != 0) i = (i + 1) & mask;
    return i;
  }
  void grow() {
    std::vector<unsigned> old(slots_.size() * 2, 0);
    // After the swap slots_ is the doubled, empty table and old holds the ids to put back. They
    // are the same ids, so count_ stays as it is.
    old.swap(slots_);
    for (unsigned id : old) {
      if (id != 0) slots_[find(id)] = id;
    }
  }
  // 0 marks an empty slot, which is why 0 cannot be stored as an id.
  std::vector<unsigned> slots_;
  size_t count_ = 0;
};

// An object's parts that the view reads, the first of each kind among its components, found in
// one pass.
struct Parts {
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Selectable* control = nullptr;
  const Camera* camera = nullptr;
  const Accessible* accessible = nullptr;
  const GridCell* cell = nullptr;
  const KeyBinding* keys = nullptr;
};

template <class T>
void firstOf(const T*& slot, const Component* c) {
  // The cast is unchecked: it relies on viewPart() naming the class the component really is. A
  // component that reports a kind it does not derive from would be read as the wrong type.
  if (slot == nullptr) slot = static_cast<const T*>(c);
}

Parts partsOf(const Object& o) {
  Parts parts;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.componentAt(i);
    // Skipped before the first of a kind is chosen, so a removed Image followed by a live one
    // yields the live one.
    if (c == nullptr || c->removed()) continue;
    switch (c->viewPart()) {
      case ViewPart::Image:
        firstOf(parts.image, c);
        break;
      case ViewPart::Text:
        firstOf(parts.text, c);
        break;
      case ViewPart::Control:
        firstOf(parts.control, c);
        break;
      case ViewPart::Camera:
        firstOf(parts.camera, c);
        break;
      case ViewPart::Accessible:
        firstOf(parts.accessible, c);
        break;
      case ViewPart::GridCell:
        firstOf(parts.cell, c);
        break;
      case ViewPart::KeyBinding:
        firstOf(parts.keys, c);
        break;
      case ViewPart::Access:
      case ViewPart::Other:
        break;
    }
  }
  return parts;
}

// What the scene data says for front ends (Accessible.h) travels as "access", not as components:
// the tree stays the game's own.
bool accessPart(const Component* c) {
  switch (c->viewPart()) {
    case ViewPart::Access:
    case ViewPart::Accessible:
    case ViewPart::GridCell:
    case ViewPart::KeyBinding:
      return true;
    default:
      return false;
  }
}

// Writes the key and its array without a comma before them. An object with nothing but access
// parts gets an empty array.
void components(std::string& out, const Object& o) {
  key(out, "components");
  out += '[';
  bool first = true;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.componentAt(i);
    if (c == nullptr || c->removed() || accessPart(c)) continue;
    if (!first) out += ',';
    first = false;
    appendJsonString(out, c->typeName());
  }
  out += ']';
}

// Writes the object and, by recursion, everything below it. Texts go out as the game holds them,
// without translate, and an Image or Text that is switched off is still written, both unlike
// nodeState.
void treeObject(std::string& out, const Object& o) {
  const Parts parts = partsOf(o);
  out += '{';
  key(out, "name");
  appendJsonString(out, o.name());
  out += ',';
  key(out, "path");
  appendJsonString(out, o.path());
  out += ',';
  key(out, "active");
  boolean(out, o.activeSelf());
  out += ',';
  key(out, "visible");
  boolean(out, o.activeInHierarchy());
  if (o.hasRect()) {
    Rect r = o.screenRect();
    out += ',';
    key(out, "rect");
    numbers(out, {r.x, r.y, r.w, r.h});
  }
  if (const Text* t = parts.text) {
    out += ',';
    key(out, "text");
    appendJsonString(out, t->text());
    out += ',';
    key(out, "textColor");
    color(out, t->color());
    out += ',';
    key(out, "bold");
    boolean(out, t->bold());
  }
  const Selectable* control = parts.control;
  const Image* image = parts.image;
  // A control's normal colour takes the place of its image's own colour under "color", even while
  // the control is not interactable. The image's colour is written only when there is no control;
  // its picture is written either way.
  if (control != nullptr) {
    out += ',';
    key(out, "color");
    color(out, control->colors().normalColor);
    out += ',';
    key(out, "on");
    boolean(out, control->isEnabled());
    out += ',';
    key(out, "interactable");
    boolean(out, control->interactable());
  } else if (image != nullptr) {
    out += ',';
    key(out, "color");
    color(out, image->color());
  }
  if (image != nullptr) {
    out += ',';
    key(out, "picture");
    appendJsonString(out, image->picture());
  }
  out += ',';
  components(out, o);
  out += ',';
  key(out, "children");
  out += '[';
  for (size_t i = 0; i < o.childCount(); ++i) {
    if (i > 0) out += ',';
    treeObject(out, *o.child(i));
  }
  out += "]}";
}

// {"role":...,"name":...,"pressed":bool,"modal":true,"cell":[row,column,block],"keys":[...]}, keys
// that do not apply left out, written at the end of out; nothing when the object has none of the
// three parts. The accessible keeps what it was last sent.
void accessJson(std::string& out, const Parts& parts) {
  const Accessible* a = parts.accessible;
  const GridCell* cell = parts.cell;
  const KeyBinding* keys = parts.keys;
  if (a == nullptr && cell == nullptr && keys == nullptr) return;
  // out may already hold other entries, so the comma test counts from here: more than the opening
  // brace after start means a key has been written. The role comes first and needs no test.
  const size_t start = out.size();
  out += '{';
  auto comma = [&] {
    if (out.size() > start + 1) out += ',';
  };
  if (a != nullptr) {
    AccessState s = a->state();
    if (a->role() != Role::None) {
      key(out, "role");
      appendJsonString(out, roleName(a->role()));
    }
    if (!s.name.empty()) {
      comma();
      key(out, "name");
      appendJsonString(out, Engine::current().translate(s.name));
    }
    // An accessible without a pressed state gets no key at all, while one that is not pressed gets
    // "pressed":false.
    if (s.pressed) {
      comma();
      key(out, "pressed");
      boolean(out, *s.pressed);
    }
    if (a->modal()) {
      comma();
      key(out, "modal");
      out += "true";
    }
  }
  if (cell != nullptr) {
    if (GridPlace p = cell->place(); p.valid()) {
      comma();
      key(out, "cell");
      out += '[';
      integer(out, p.row);
      out += ',';
      integer(out, p.column);
      out += ',';
      integer(out, p.block);
      out += ']';
    }
  }
  if (keys != nullptr && !keys->keys().empty()) {
    comma();
    key(out, "keys");
    out += '[';
    for (size_t i = 0; i < keys->keys().size(); ++i) {
      if (i > 0) out += ',';
      appendJsonString(out, keys->keys()[i]);
    }
    out += ']';
  }
  out += '}';
  // Keeps exactly the characters from the opening to the closing brace, with the name already
  // translated, so a change of translation also counts as a difference in takeChangesJson.
  if (a != nullptr) a->lastSent().assign(out, start, std::string::npos);
}

// Writes this object alone; its place in the tree is given by the parent's id and its index among
// its siblings.
void nodeState(std::string& out, const Object& o) {
  const Parts parts = partsOf(o);
  out += "{\"id\":";
  integer(out, o.id());
  out += ",\"parent\":";
  integer(out, o.parent() ? o.parent()->id() : 0);
  out += ",\"index\":";
  integer(out, static_cast<long long>(o.siblingIndex()));
  out += ",\"name\":";
  appendJsonString(out, o.name());
  out += ",\"active\":";
  boolean(out, o.activeSelf());
  Vec3 p = o.localPosition(), s = o.localScale();
  out += ",\"pos\":";
  numbers(out, {p.x, p.y});
  out += ",\"scale\":";
  numbers(out, {s.x, s.y});
  if (o.hasRect()) {
    out += ",\"size\":";
    numbers(out, {o.rectSize().x, o.rectSize().y});
  }
  // An image or text that is switched off is left out as if the object had none. A control that is
  // switched off is still written, with "on":false.
  if (const Image* image = parts.image; image && image->isEnabled()) {
    out += ",\"image\":{\"color\":";
    color(out, image->color());
    out += ",\"picture\":";
    appendJsonString(out, image->picture());
    out += ",\"radius\":";
    number(out, image->cornerRadius());
    out += '}';
  }
  if (const Text* t = parts.text; t && t->isEnabled()) {
    out += ",\"text\":{\"text\":";
    appendJsonString(out, Engine::current().translate(t->text()));
    out += ",\"color\":";
    color(out, t->color());
    out += ",\"size\":";
    number(out, t->fontSize());
    out += ",\"bold\":";
    boolean(out, t->bold());
    out += ",\"align\":\"";
    out += alignName(t->align());
    out += '"';
    if (t->grows()) out += ",\"grows\":true";
    out += '}';
  }
  if (const Selectable* control = parts.control) {
    out += ",\"control\":{\"on\":";
    boolean(out, control->isEnabled());
    out += ",\"interactable\":";
    boolean(out, control->interactable());
    out += ",\"tint\":";
    color(out, control->currentTint());
    out += ",\"fade\":";
    number(out, control->colors().fadeDuration);
    out += '}';
  }
  if (const Camera* cam = parts.camera) {
    out += ",\"camera\":";
    color(out, cam->backgroundColor());
  }
  // The same three parts accessJson tests: if it wrote nothing after this key, the entry would not
  // be valid JSON.
  if (parts.accessible || parts.cell || parts.keys) {
    out += ",\"access\":";
    accessJson(out, parts);
  }
  out += ',';
  components(out, o);
  out += '}';
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string out;
  // Room for the text and its two quotes; escapes make the string grow beyond that.
  out.reserve(text.size() + 2);
  appendJsonString(out, text);
  return out;
}

std::string treeJson(const Engine& engine, const Object* subtree) {
  std::string out = "{\"scene\":";
  appendJsonString(out, engine.activeSceneName());
  out += ",\"camera\":";
  // The first active and enabled camera in the engine's object order. The walk goes on after a
  // match, so the null test is what keeps the first one.
  const Camera* cam = nullptr;
  engine.forEachObject([&](Object& o) {
    if (cam == nullptr) {
      if (auto* c = o.get<Camera>(); c && c->isActiveAndEnabled()) cam = c;
    }
  });
  if (cam) {
    color(out, cam->backgroundColor());
  } else {
    out += "null";
  }
  out += ",\"objects\":[";
  // The scene name and camera written above still describe the whole engine, not the subtree.
  if (subtree != nullptr) {
    treeObject(out, *subtree);
    out += "],\"kept\":[]}";
    return out;
  }
  bool first = true;
  for (auto& root : engine.sceneRoots()) {
    if (!first) out += ',';
    first = false;
    treeObject(out, *root);
  }
  out += "],\"kept\":[";
  first = true;
  for (auto& root : engine.keptRoots()) {
    if (!first) out += ',';
    first = false;
    treeObject(out, *root);
  }
  out += "]}";
  return out;
}

namespace {
// Writes a parent before its children. The comma test expects out to begin with just the opening
// bracket: a size of 1 means no entry has been written yet.
void subtreeState(std::string& out, const Object& o) {
  if (out.size() > 1) out += ',';
  nodeState(out, o);
  for (size_t i = 0; i < o.childCount(); ++i) subtreeState(out, *o.child(i));
}
}  // namespace

std::string sceneStateJson(const Engine& engine) {
  std::string out = "[";
  // Pointers, so that neither list of roots is copied.
  for (const auto* roots : {&engine.sceneRoots(), &engine.keptRoots()}) {
    for (const auto& root : *roots) {
      if (!root->removed()) subtreeState(out, *root);
    }
  }
  out += ']';
  return out;
}

std::string takeChangesJson(Engine& engine) {
  const std::vector<ChangeEntry> changes = engine.journal().take();
  std::string out = "[";
  if (changes.empty()) return out += ']';
  // The objects still there, found once for both passes below.
  std::vector<const Object*> objects(changes.size());
  // Counts the entries that will carry a full state; it sizes both the output and the set of sent
  // ids, which therefore never has to grow.
  size_t states = 0;
  for (size_t i = 0; i < changes.size(); ++i) {
    objects[i] = engine.findById(changes[i].id);
    if (objects[i] != nullptr && (changes[i].flags & kRemoved) == 0) ++states;
  }
  // A whole screen's first state runs to a few hundred bytes an object.
  out.reserve(states * 256 + 64);
  bool first = true;
  IdSet sent(states);
  for (size_t i = 0; i < changes.size(); ++i) {
    const ChangeEntry& change = changes[i];
    const Object* o = objects[i];
    if ((change.flags & kRemoved) == 0 && o == nullptr) continue;  // made and gone within the frame
    if (!first) out += ',';
    first = false;
    // An object flagged as removed is reported as removed even if findById still finds it. A null
    // object that gets this far carries the flag too, so the other branch has a real object.
    if (o == nullptr || (change.flags & kRemoved) != 0) {
      out += "{\"id\":";
      integer(out, change.id);
      out += ",\"removed\":true}";
    } else {
      nodeState(out, *o);
      // Remembered so that the second pass does not send the access part of an object whose full
      // state is already in this list.
      sent.insert(o->id());
    }
  }
  // An accessible whose words follow the game (a cell's number, its notes) is asked again when
  // anything inside it changed; only what it says differently goes out, as {"id":N,"access":{...}}.
  IdSet asked(changes.size());
  // A buffer of its own, since the new text must be compared before anything goes into out; it is
  // reused from one ancestor to the next.
  std::string now;
  for (const Object* o : objects) {
    // Starts at the parent, because the changed object itself was dealt with in the first pass.
    // Objects that are gone have no chain to climb.
    for (const Object* p = o ? o->parent() : nullptr; p != nullptr; p = p->parent()) {
      // If 7 and 8 changed, both under 3, which is under 1, then 7 climbs through 3 and 1, and 8
      // stops at 3.
      if (!asked.insert(p->id())) break;  // this one and those above it are done
      const Parts parts = partsOf(*p);
      const Accessible* a = parts.accessible;
      if (a == nullptr || !a->hasSource() || sent.contains(p->id())) continue;
      // A copy, taken first: accessJson overwrites lastSent with the new text, and comparing
      // afterwards would find no difference.
      std::string before = a->lastSent();
      now.clear();
      accessJson(now, parts);
      if (now == before) continue;
      if (!first) out += ',';
      first = false;
      out += "{\"id\":";
      integer(out, p->id());
      out += ",\"access\":";
      out += now;
      out += '}';
    }
  }
  out += ']';
  return out;
}

}  // namespace engine

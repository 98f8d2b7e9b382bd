#include "engine/View.h"

#include <charconv>
#include <initializer_list>
#include <unordered_set>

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
void number(std::string& out, float v) { out += formatShortFloat(v); }

// Ids, indexes and grid places: every digit, however large an id grows.
void integer(std::string& out, long long v) {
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

// What the scene data says for front ends (Accessible.h) travels as "access", not as components:
// the tree stays the game's own.
bool accessPart(const Component* c) { return dynamic_cast<const AccessPart*>(c) != nullptr; }

void components(std::string& out, const Object& o) {
  key(out, "components");
  out += '[';
  bool first = true;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.componentAt(i);
    if (c == nullptr || c->removed() || accessPart(c)) continue;
    if (!first) out += ',';
    first = false;
    out += jsonString(c->typeName());
  }
  out += ']';
}

void treeObject(std::string& out, const Object& o) {
  out += '{';
  key(out, "name");
  out += jsonString(o.name());
  out += ',';
  key(out, "path");
  out += jsonString(o.path());
  out += ',';
  key(out, "active");
  out += o.activeSelf() ? "true" : "false";
  out += ',';
  key(out, "visible");
  out += o.activeInHierarchy() ? "true" : "false";
  if (o.hasRect()) {
    Rect r = o.screenRect();
    out += ',';
    key(out, "rect");
    numbers(out, {r.x, r.y, r.w, r.h});
  }
  if (const Text* t = o.get<Text>()) {
    out += ',';
    key(out, "text");
    out += jsonString(t->text());
    out += ',';
    key(out, "textColor");
    color(out, t->color());
  }
  const Selectable* control = o.get<Selectable>();
  const Image* image = o.get<Image>();
  if (control != nullptr) {
    out += ',';
    key(out, "color");
    color(out, control->colors().normalColor);
    out += ',';
    key(out, "on");
    out += control->isEnabled() ? "true" : "false";
  } else if (image != nullptr) {
    out += ',';
    key(out, "color");
    color(out, image->color());
  }
  if (image != nullptr) {
    out += ',';
    key(out, "picture");
    out += jsonString(image->picture());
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
// that do not apply left out; "" when the object has none of the three parts.
std::string accessJson(const Object& o) {
  const Accessible* a = o.get<Accessible>();
  const GridCell* cell = o.get<GridCell>();
  const KeyBinding* keys = o.get<KeyBinding>();
  if (a == nullptr && cell == nullptr && keys == nullptr) return "";
  std::string out = "{";
  auto comma = [&] {
    if (out.size() > 1) out += ',';
  };
  if (a != nullptr) {
    AccessState s = a->state();
    if (a->role() != Role::None) {
      key(out, "role");
      out += jsonString(roleName(a->role()));
    }
    if (!s.name.empty()) {
      comma();
      key(out, "name");
      out += jsonString(s.name);
    }
    if (s.pressed) {
      comma();
      key(out, "pressed");
      out += *s.pressed ? "true" : "false";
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
      out += jsonString(keys->keys()[i]);
    }
    out += ']';
  }
  out += '}';
  if (a != nullptr) a->lastSent() = out;
  return out;
}

void nodeState(std::string& out, const Object& o) {
  out += "{\"id\":";
  integer(out, o.id());
  out += ",\"parent\":";
  integer(out, o.parent() ? o.parent()->id() : 0);
  out += ",\"index\":";
  integer(out, static_cast<long long>(o.siblingIndex()));
  out += ",\"name\":";
  out += jsonString(o.name());
  out += ",\"active\":";
  out += o.activeSelf() ? "true" : "false";
  Vec3 p = o.localPosition(), s = o.localScale();
  out += ",\"pos\":";
  numbers(out, {p.x, p.y});
  out += ",\"scale\":";
  numbers(out, {s.x, s.y});
  if (o.hasRect()) {
    out += ",\"size\":";
    numbers(out, {o.rectSize().x, o.rectSize().y});
  }
  const Selectable* control = o.get<Selectable>();
  if (const Image* image = o.get<Image>(); image && image->isEnabled()) {
    out += ",\"image\":{\"color\":";
    color(out, image->color());
    out += ",\"picture\":";
    out += jsonString(image->picture());
    out += ",\"radius\":";
    number(out, image->cornerRadius());
    out += '}';
  }
  if (const Text* t = o.get<Text>(); t && t->isEnabled()) {
    out += ",\"text\":{\"text\":";
    out += jsonString(t->text());
    out += ",\"color\":";
    color(out, t->color());
    out += ",\"size\":";
    number(out, t->fontSize());
    out += ",\"bold\":";
    out += t->bold() ? "true" : "false";
    out += ",\"align\":\"";
    out += alignName(t->align());
    out += "\"}";
  }
  if (control != nullptr) {
    out += ",\"control\":{\"on\":";
    out += control->isEnabled() ? "true" : "false";
    out += ",\"interactable\":";
    out += control->interactable() ? "true" : "false";
    out += ",\"tint\":";
    color(out, control->currentTint());
    out += ",\"fade\":";
    number(out, control->colors().fadeDuration);
    out += '}';
  }
  if (const Camera* cam = o.get<Camera>()) {
    out += ",\"camera\":";
    color(out, cam->backgroundColor());
  }
  if (std::string access = accessJson(o); !access.empty()) {
    out += ",\"access\":";
    out += access;
  }
  out += ',';
  components(out, o);
  out += '}';
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char ch : text) {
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
      default:
        if (ch < 0x20) {
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[ch >> 4];
          out += kHex[ch & 15];
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
  return out;
}

std::string treeJson(const Engine& engine, const Object* subtree) {
  std::string out = "{\"scene\":";
  out += jsonString(engine.activeSceneName());
  out += ",\"camera\":";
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

std::string takeChangesJson(Engine& engine) {
  std::string out = "[";
  bool first = true;
  const std::vector<ChangeEntry> changes = engine.journal().take();
  std::unordered_set<unsigned> sent;
  for (const ChangeEntry& change : changes) {
    const Object* o = engine.findById(change.id);
    if ((change.flags & kRemoved) == 0 && o == nullptr) continue;  // made and gone within the frame
    if (!first) out += ',';
    first = false;
    if (o == nullptr || (change.flags & kRemoved) != 0) {
      out += "{\"id\":";
      integer(out, change.id);
      out += ",\"removed\":true}";
    } else {
      nodeState(out, *o);
      sent.insert(o->id());
    }
  }
  // An accessible whose words follow the game (a cell's number, its notes) is asked again when
  // anything inside it changed; only what it says differently goes out, as {"id":N,"access":{...}}.
  std::unordered_set<unsigned> asked;
  for (const ChangeEntry& change : changes) {
    const Object* o = engine.findById(change.id);
    for (const Object* p = o ? o->parent() : nullptr; p != nullptr; p = p->parent()) {
      if (!asked.insert(p->id()).second) break;  // this one and those above it are done
      const Accessible* a = p->get<Accessible>();
      if (a == nullptr || !a->hasSource() || sent.count(p->id()) != 0) continue;
      std::string before = a->lastSent();
      std::string now = accessJson(*p);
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

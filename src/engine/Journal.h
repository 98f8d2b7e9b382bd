// The change journal: which objects changed since a front end last looked, and how.
//
// Every setter that changes what a player could see marks its object here. A front end that
// mirrors the scene (the web page) takes the journal once per frame and updates only what is
// listed, so an idle frame costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

enum Change : uint32_t {
  kCreated = 1u << 0,
  kRemoved = 1u << 1,
  kActive = 1u << 2,  // shown or hidden
  kLayout = 1u << 3,  // position, scale or rectangle
  kParent = 1u << 4,  // parent or place among siblings
  kLook = 1u << 5,    // colours, texts, pictures, on/off state of the object's components
  kName = 1u << 6,
};

struct ChangeEntry {
  unsigned id;
  uint32_t flags;
};

class Journal {
 public:
  Journal();
  // Also counts the change on the object and everything above it (Object::changesBelow), kept
  // or not.
  void mark(Object& object, uint32_t flags);
  // Counts a change on the object and everything above it without marking it: a child joined or
  // left it.
  static void count(Object& object);
  // The changes since the last take, in the order objects were first marked.
  std::vector<ChangeEntry> take();
  bool empty() const { return order_.empty(); }
  void setEnabled(bool on) { enabled_ = on; }

 private:
  bool enabled_ = true;
  // Each object remembers the batch it was last marked in and its entry there, so marking finds
  // the entry at once. Batches are numbered across every journal: an object's stamp never
  // matches a batch it was not marked in.
  uint64_t batch_;
  std::vector<ChangeEntry> order_;
};

}  // namespace engine

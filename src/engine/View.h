// The view of the scene tree that front ends read: the runner's JSON tree, and the per-frame
// list of changes that the web page mirrors.
#pragma once

#include <string>

namespace engine {

class Engine;
class Object;

// The whole scene as one JSON line:
//   {"scene": NAME, "camera": [r,g,b,a], "objects": [...], "kept": [...]}
// each object {"name","path","active","visible","rect":[x,y,w,h],"text","textColor","bold","color",
// "on","interactable","picture","components":[...],"children":[...]}, keys that do not apply left
// out ("on": the control is switched on; "interactable": it takes taps while it is on).
// With a subtree, "objects" holds that object alone and "kept" is empty.
std::string treeJson(const Engine& engine, const Object* subtree = nullptr);

// What changed since the last call, as a JSON array, oldest first. Each entry is either
//   {"id":N,"removed":true}
// or the object's full state:
//   {"id":N,"parent":P (0 for a root),"index":I,"name":...,"active":bool,
//    "pos":[x,y],"scale":[x,y],"size":[w,h] (only with a rectangle),
//    "image":{"color":[r,g,b,a],"picture":...,"radius":R},
//    "text":{"text":...,"color":[...],"size":S,"bold":bool,"align":"center"|"left"|"right"},
//    "control":{"on":bool,"interactable":bool,"tint":[...],"fade":seconds},
//    "camera":[r,g,b,a],
//    "access":{"role":"button","name":...,"pressed":bool,"modal":true,
//              "cell":[row,column,block],"keys":["5",...]} (see Accessible.h; keys that do not
//              apply left out, "name" only when the scene gives one),
//    "components":[...]}
// or, for an accessible whose words follow the game and changed because something inside it did,
//   {"id":N,"access":{...}}
// An idle frame gives "[]". The access parts are not listed among "components", here or in the
// tree.
std::string takeChangesJson(Engine& engine);

// Every object's full state, as the entries above, in the order a front end can write them from
// nothing (each scene root and then each kept root, a parent before its children): the whole
// scene again, for a front end that reads it a second time. What changed since the last
// takeChangesJson stays to be taken.
std::string sceneStateJson(const Engine& engine);

// A JSON string literal for text (quotes included).
std::string jsonString(const std::string& text);

}  // namespace engine

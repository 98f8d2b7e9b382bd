// The engine's own costs: copying a template object, a frame, a tap through the hit test.
#include <benchmark/benchmark.h>

#include "HeadlessHost.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

using engine::Object;

namespace {

// A cell-like template: a control with an image and ten labelled children.
Object& makeTemplate(Object& holder) {
  Object& t = Object::create("Template", &holder);
  t.setRectSize(100, 100);
  t.add<engine::Image>();
  t.add<engine::Selectable>();
  for (int i = 0; i < 10; ++i) {
    Object& child = Object::create("Child" + std::to_string(i), &t);
    child.setRectSize(30, 30);
    child.add<engine::Text>().setText(" ");
  }
  return t;
}

// A running empty scene holding the template under an inactive holder, as the game keeps its cell.
Object& sceneWithTemplate(engine::Engine& e) {
  e.registerScene("S", [] {});
  e.loadScene("S");
  Object& holder = Object::create("Holder");
  holder.setActive(false);
  return makeTemplate(holder);
}

void BM_Instantiate81CopiesOfATemplateWithTenChildren(benchmark::State& state) {
  headless::HeadlessHost host;
  engine::Engine e{host};
  Object& tmpl = sceneWithTemplate(e);
  for (auto _ : state) {
    Object& board = Object::create("Board");
    for (int i = 0; i < 81; ++i) Object::instantiate(tmpl, &board);
    state.PauseTiming();
    Object::remove(board);
    e.runFrame(0);  // frees what was removed
    e.journal().take();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate81CopiesOfATemplateWithTenChildren)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWith81Copies(benchmark::State& state) {
  headless::HeadlessHost host;
  engine::Engine e{host};
  Object& tmpl = sceneWithTemplate(e);
  Object& board = Object::create("Board");
  for (int i = 0; i < 81; ++i) Object::instantiate(tmpl, &board).setLocalPosition({i * 100.0f, 0, 0});
  e.runFrame(0);
  for (auto _ : state) e.runFrame(1.0f / 60);
}
BENCHMARK(BM_IdleFrameWith81Copies)->Unit(benchmark::kMicrosecond);

void BM_HitTestOver81Copies(benchmark::State& state) {
  headless::HeadlessHost host;
  engine::Engine e{host};
  Object& tmpl = sceneWithTemplate(e);
  Object& board = Object::create("Board");
  for (int i = 0; i < 81; ++i)
    Object::instantiate(tmpl, &board).setLocalPosition({(i % 9) * 100.0f, (i / 9) * 100.0f, 0});
  for (auto _ : state) benchmark::DoNotOptimize(e.hitTest(450, 450));
}
BENCHMARK(BM_HitTestOver81Copies)->Unit(benchmark::kMicrosecond);

}  // namespace

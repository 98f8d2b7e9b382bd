#include "game/events/GameEvents.h"

// Constant-initialised, so the lists are empty (and usable) before any other
// static object of the game is constructed.
constinit game_events::Event<GameEvents::UpdateSquareNumber> GameEvents::OnUpdateSquareNumber;
constinit game_events::Event<GameEvents::IsNumberFinished> GameEvents::OnIsNumberFinished;
constinit game_events::Event<GameEvents::SquareSelected> GameEvents::OnSquareSelected;
constinit game_events::Event<GameEvents::CheckAutoCorrect> GameEvents::OnCheckAutoCorrect;
constinit game_events::Event<GameEvents::RemoveUsedNote> GameEvents::OnRemoveUsedNote;
constinit game_events::Event<GameEvents::CheckChunkMatch> GameEvents::OnCheckChunkMatch;
constinit game_events::Event<GameEvents::WrongNumber> GameEvents::OnWrongNumber;
constinit game_events::Event<GameEvents::GameOver> GameEvents::OnGameOver;
constinit game_events::Event<GameEvents::ClearNumber> GameEvents::OnClearNumber;
constinit game_events::Event<GameEvents::NotesActive> GameEvents::OnNotesActive;
constinit game_events::Event<GameEvents::ContinueAfterGameOver> GameEvents::OnContinueAfterGameOver;
constinit game_events::Event<GameEvents::BoardCompleted> GameEvents::OnBoardCompleted;

void GameEvents::UpdateSquareNumberMethod(int number) { OnUpdateSquareNumber.raise(number); }

bool GameEvents::IsNumberFinishedMethod(int number) { return OnIsNumberFinished.raise(number); }

void GameEvents::OnSquareSelectedMethod(int square_index) { OnSquareSelected.raise(square_index); }

std::vector<int> GameEvents::OnCheckAutoCorrectMethod(int square_index, int note) {
  return OnCheckAutoCorrect.raise(square_index, note);
}

void GameEvents::OnRemoveUsedNoteMethod(int square_index, int note) { OnRemoveUsedNote.raise(square_index, note); }

void GameEvents::OnCheckChunkMatchMethod(int square_index) { OnCheckChunkMatch.raise(square_index); }

void GameEvents::OnWrongNumberMethod() { OnWrongNumber.raise(); }

void GameEvents::OnGameOverMethod() { OnGameOver.raise(); }

void GameEvents::OnClearNumberMethod() { OnClearNumber.raise(); }

void GameEvents::OnNotesActiveMethod(bool active) { OnNotesActive.raise(active); }

void GameEvents::OnContinueAfterGameOverMethod() { OnContinueAfterGameOver.raise(); }

void GameEvents::OnBoardCompletedMethod() { OnBoardCompleted.raise(); }

void GameEvents::reclaimReplacedLists() { game_events::reclaimReplaced(); }

namespace game_events {
namespace {

// Every replaced list of every event, newest first, linked through next_replaced.
constinit std::atomic<ListHead*> g_replaced{nullptr};
// Subscribe and unsubscribe calls under way, on any thread.
constinit std::atomic<int> g_writing{0};

void pushAll(ListHead* first, ListHead* last) noexcept {
  ListHead* head = g_replaced.load();
  do last->next_replaced = head;
  while (!g_replaced.compare_exchange_weak(head, first));
}

}  // namespace

// All of these use sequentially consistent order, which is what makes the check
// in reclaimReplaced sound. A writer counts itself in before it loads the list,
// and a list is queued only after the swap that unpublished it; so a writer
// that could still be reading a queued list counted itself in before that list
// was queued, and the reclaimer, which takes the queue before it reads the
// count, sees it. A writer that comes later can only load lists that are still
// published.
Writing::Writing() noexcept { g_writing.fetch_add(1); }
Writing::~Writing() { g_writing.fetch_sub(1); }

void retire(ListHead* list) noexcept { pushAll(list, list); }

void reclaimReplaced() noexcept {
  ListHead* batch = g_replaced.exchange(nullptr);
  if (!batch) return;
  if (g_writing.load() != 0) {
    // Some subscriber may be copying one of these: keep them for next time.
    ListHead* last = batch;
    while (last->next_replaced) last = last->next_replaced;
    pushAll(batch, last);
    return;
  }
  while (batch) {
    ListHead* next = batch->next_replaced;
    ::operator delete(batch);
    batch = next;
  }
}

}  // namespace game_events

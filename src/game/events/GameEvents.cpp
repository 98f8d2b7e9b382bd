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

void GameEvents::clearAll() {
  OnUpdateSquareNumber.clear();
  OnIsNumberFinished.clear();
  OnSquareSelected.clear();
  OnCheckAutoCorrect.clear();
  OnRemoveUsedNote.clear();
  OnCheckChunkMatch.clear();
  OnWrongNumber.clear();
  OnGameOver.clear();
  OnClearNumber.clear();
  OnNotesActive.clear();
  OnContinueAfterGameOver.clear();
  OnBoardCompleted.clear();
}

// The one notice the page shows before the game's words can come: the module did not start, so
// no table of words will. It speaks the language the page picked for the player (early.js), in
// the few words of each that it needs, and English elsewhere.
const SAID = {
  de: ['Das Spiel konnte nicht starten', 'Erneut versuchen'],
  es: ['El juego no pudo empezar', 'Reintentar'],
  fr: ["Le jeu n'a pas pu démarrer", 'Réessayer'],
  it: ['Il gioco non è riuscito ad avviarsi', 'Riprova'],
  nl: ['Het spel kon niet starten', 'Opnieuw proberen'],
  pl: ['Nie udało się uruchomić gry', 'Spróbuj ponownie'],
  pt: ['O jogo não conseguiu começar', 'Tentar de novo'],
};

// [the notice's text, its action] for a start that failed for `reason`, which follows the words.
export function cannotStart(reason) {
  const [text, action] = SAID[window.sudokuEarly?.language] || ['The game could not start', 'Try again'];
  return [`${text}: ${reason}`, action];
}

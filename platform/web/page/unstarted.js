// The one notice the page shows before the game's words can come: the module did not start, so
// no table of words will. It speaks the language the game would have (the one chosen in the
// settings, else the phone's), in the few words of each that it needs, and English elsewhere.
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
  let chosen;
  try {
    chosen = /^language (\S+)/m.exec(localStorage.getItem('/data/sudoku-settings.txt'))?.[1];
  } catch {
    // no storage: the phone's language
  }
  if (!chosen || chosen === 'phone') chosen = navigator.language || '';
  const [text, action] = SAID[chosen.toLowerCase().split(/[-_]/)[0]] || ['The game could not start', 'Try again'];
  return [`${text}: ${reason}`, action];
}

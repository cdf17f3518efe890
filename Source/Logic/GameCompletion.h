// The record that the current player completed the main game: the
// player's progress is cleared, GameCompleted set and BonusUnlockCount
// raised by one, at most once per play (the flag is cleared when play
// starts), whichever of the story's end and the final clip gets there
// first.
#pragma once

// True when this call recorded it; false when it was already recorded in
// this play.
bool RecordGameCompletion();
// Play starts: the next completion counts again.
void ResetGameCompletion();
// Whether the completion was recorded in this play.
bool IsGameCompletionRecorded();

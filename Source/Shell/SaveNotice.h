// The notice of a failed save: the first save of a run that fails, and the
// first that fails after one succeeded, are told to the player over
// whatever is shown (CUserList::TakeSaveFailure decides which). While the
// notice is up it takes the frame's input and the state behind it stands
// still; its OK lets play go on. The same notice tells the player when the
// story starts again because the save names a step this story lacks, and
// where the save as it was is kept.
#pragma once

// Opens the notice when a failure is to be told; true while the notice
// takes the frame (the state's own update is then skipped).
bool UpdateSaveFailedNotice(float dt);
void RenderSaveFailedNotice();

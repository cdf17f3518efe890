// Which of the two scene-change sounds a level plays next: alternates
// between 1 and -1 at every scene change through a portal or a hidden-object
// door; 1 at start, for the whole process. Kept out of BaseLevel.h, which
// the scene scripts see: a script never touches it.
#pragma once

extern int g_portalSoundToggle;

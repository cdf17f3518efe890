// The scene scripts the game has, registered with the scene factories under
// the scene files they belong to. The factories call it before their first
// use, so the registrations are in place whatever the order of start-up.
#pragma once

void RegisterScriptClasses();

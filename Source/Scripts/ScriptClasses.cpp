#include "Scripts/ScriptClasses.h"

#include "Logic/Factories.h"
#include "Scripts/Level_1.h"

void RegisterScriptClasses() {
    static const CLevelClass<CLevel_1> level1(L"Back_1.xml");
}

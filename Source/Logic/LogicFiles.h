// Helpers the story controller's loaders share: opening a data file with the
// loader's message and a step of the loading screen.
#pragma once

#include <string>

#include "QRNCore/XmlUtil.h"

class IGameFlow;

namespace logicfiles {

// Opens a story data file. When it is missing or malformed, logs `message`
// (an error) with the path and, for a malformed file, TinyXML's error with
// its row and column; false then.
bool Open(TiXmlDocument& doc, const std::wstring& path, const wchar_t* message);

// One step of the game flow's loading screen; false once the window was
// closed. Without a flow there is no screen: always true.
bool Step(IGameFlow* flow);
// Whether the window was closed during loading.
bool Aborted(const IGameFlow* flow);

// The element's name decoded, for messages.
std::wstring ElementName(const TiXmlElement* element);

}  // namespace logicfiles

#pragma once

#include "search/engine.h"

#include <QString>

// The engines a check asks, in the language of the search site (index 0..6, clamped; 1 and
// 4 share the English texts).
namespace i18n {

// The items of the engine selector beside the site selector.
QString EngineChoiceText(int index, EngineChoice choice);
// Said after what stopped one engine (a challenge, a block, a page that did not come) while
// the other goes on: %1 the engine that waits for the user, %2 the one that goes on.
QString EnginePausedNote(int index, Engine paused, Engine goesOn);

} // namespace i18n

#pragma once

#include "search/engine.h"

#include <QString>

// The engines a check asks, in the language of the search site (index 0..6, clamped; 1 and
// 4 share the English texts).
namespace i18n {

// The items of the engine selector beside the site selector.
QString EngineChoiceText(int index, EngineChoice choice);
// Said when one engine of two waits for the user while the other goes on: after its robot
// check or its block (challenge), or after an error, no page, or a page of no kind it reads.
QString EnginePausedMessage(int index, Engine paused, Engine goesOn, bool challenge);

} // namespace i18n

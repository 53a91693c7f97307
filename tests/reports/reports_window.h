#pragma once

#include "support/fakes.h"

#include <QWidget>

// TestWindow as these tests use it. The fake browser's widget lives in the window's work
// area but is deleted by the fake browser, which the window destroys after the work
// area; taking the widget out of the window first keeps that order safe.
struct ReportsWindow : TestWindow
{
    ~ReportsWindow() { browser->Widget()->setParent(nullptr); }
};

#pragma once

// Makes SIGTERM and SIGINT end the program through its event loop, as closing it does, so
// that the browser's profile (its cookies) is written out and the converter is stopped: a
// desktop session that ends sends SIGTERM.
void QuitOnTerminationSignals();

#pragma once

// Maps the font faces the window and the certificate are designed with to installed
// look-alikes, so code can keep asking for the design faces by name. Safe to call twice.
void InstallFontSubstitutes();

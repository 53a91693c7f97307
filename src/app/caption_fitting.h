#pragma once

class TKorvex1;

// Gives every caption of the main window, its certificate panel and its dialog a face in
// which it fits its control or the room up to the next control (see FitCaption): the
// design font where the caption fits, a condensed or smaller one where it does not.
// Positions and sizes stay as designed. Run whenever the captions change.
void FitCaptions(TKorvex1 &window);

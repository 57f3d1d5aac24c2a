#pragma once
// A stage picture of Spindle's story, 640 x 480: 0 the opening, 1-4 the end of each reef, 5 a lost game,
// 6 the homecoming. The top carries the title and the lower part four lines of text, on darker bands.
#include "image.h"

Image stagePicture(int n);

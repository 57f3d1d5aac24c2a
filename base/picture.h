#pragma once
// The picture the game draws is 640 x 480 pixels whatever the window's size: layouts, tracks, the mouse and
// the sounds' places are all in these units.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Where a sound made at x pixels sits between the left (-1) and the right (1) speaker.
constexpr float panAt(float x) {
    return (x - kPictureWidth / 2) / float(kPictureWidth);
}

#pragma once
// Decoding ahead: a list of image files is read and decoded on a helper thread while the caller goes on
// uploading the ones before. imageLoadFile takes a prefetched image when it asks for that exact name (and
// decodes it itself when the helper has not started on it yet), so what is loaded, in which order, onto
// which pages, stays exactly as without prefetching; only the waiting for files and decoders overlaps.
#include <string>
#include <vector>

class Image;

// Queues files for decoding ahead ("" entries are skipped).
void imagePrefetch(const std::vector<std::string>& fileNames);
// On by default. Off, nothing is queued and every image is decoded where it is asked for: the fuzzers load
// thousands of sprite libraries a second, and a helper thread for each costs more than it saves.
void imagePrefetchEnable(bool on);
// The prefetched image of `fileName`: true when the name was queued (then *image is the result, null when
// the file is missing or does not parse, and *unknownFormat says why), false when it was not.
bool imagePrefetchTake(const char* fileName, Image** image, bool* unknownFormat);
// Waits for the helper and frees what nobody asked for.
void imagePrefetchDrop();

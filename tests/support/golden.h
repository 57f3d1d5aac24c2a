#pragma once
// Golden-image comparison shared by the picture tests: tests/golden/<name>.png against RGB bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Each channel must be within `tolerance`. GOLDEN_UPDATE=1 rewrites the golden file instead; a mismatch
// leaves the frame in <name>.actual.png in the working folder.
::testing::AssertionResult matchesGoldenRgb(const std::string& name, int w, int h,
                                            const std::vector<uint8_t>& rgb, int tolerance);

}  // namespace testsupport

#include "scenepicture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/stepblend.h"
#include "gfx/renderer.h"
#include "scene/gamescene.h"

namespace {

std::vector<uint32_t> remembered;

std::vector<uint32_t> drawScene() {
    if (!gameScene) return {};
    // Screens over the level switch its drawing off; it is drawn here all the same.
    const bool enabled = gameScene->drawingEnabled;
    gameScene->drawingEnabled = true;
    // As the level stands after its latest step, not part of the way there: the frame that comes back
    // from a menu is drawn so, and the two pictures must be of the same moment.
    const float fraction = stepBlendFraction();
    stepBlendSetFraction(1.0f);
    grBeginFrame();
    gameScene->draw();
    stepBlendSetFraction(fraction);
    gameScene->drawingEnabled = enabled;
    int w = 0, h = 0;
    const uint32_t* frame = grReadFrame(&w, &h);
    return frame ? std::vector<uint32_t>(frame, frame + size_t(w) * size_t(h)) : std::vector<uint32_t>();
}

}  // namespace

bool sceneRemember() {
    remembered = drawScene();
    return !remembered.empty();
}

std::string sceneDifference() {
    const std::vector<uint32_t> now = drawScene();
    if (now.empty() || now.size() != remembered.size()) return "no level picture to compare";
    int count = 0;
    size_t first = 0;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != remembered[i] && count++ == 0) first = i;
    if (!count) return {};
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % 640) + "," +
           std::to_string(first / 640);
}

// Music: one looping track, switched with a fade out and a fade in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "config/ini.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_fixtures.h"

using namespace soundtest;

namespace {

class MusicTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        mkdir("data", 0755);
        mkdir("data/snd", 0755);
        mkdir("music", 0755);
        for (const char* name : {"music/menu.ogg", "music/game.ogg", "music/over.ogg"})
            writeOgg(name, 2, 44100, 30000);
        testsupport::writeFile("data/snd/music.ini",
                               "[menu]\nname=music/menu.ogg\nmaxvolume=0.5\n"
                               "[gameplay]\nname=music/game.ogg\n"
                               "[gameover]\nname=music/over.ogg\nmaxvolume=0.005\n");
    }
    void TearDown() override {
        SoundFixture::TearDown();
        iniFreeAll();
    }
    // Runs the worker for `passes` passes of 50 ms with the output rendered in between.
    void run(int passes) {
        for (int i = 0; i < passes; ++i) {
            render(2205);
            sndWorkerPass();
        }
    }
};

}  // namespace

TEST_F(MusicTest, TheCurrentTrackKeepsPlayingWhenAskedForAgain) {
    musicPlay("menu");
    Sound* menu = musicCurrent();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->name, "music/menu.ogg");
    EXPECT_FLOAT_EQ(menu->volume, 0.5f);
    EXPECT_EQ(menu->flags.sndMode, uint32_t(SNDTYPE_MUSIC));
    EXPECT_EQ(menu->flags.fadeMode, 1u);  // fading in from silence
    EXPECT_EQ(peak(render(100), 0), 0);
    run(25);
    EXPECT_EQ(menu->flags.fadeMode, 0u);
    EXPECT_TRUE(sndIsPlaying(menu));
    int64_t played = menu->played;

    // By music.ini name, by path (any case), and with no name at all: no restart, no fade.
    for (const char* name : {"menu", "music/menu.ogg", "MUSIC/Menu.ogg", static_cast<const char*>(nullptr)}) {
        musicPlay(name);
        EXPECT_EQ(musicCurrent(), menu);
        EXPECT_EQ(musicPending(), nullptr);
        EXPECT_EQ(menu->flags.fadeMode, 0u);
    }
    run(2);
    EXPECT_GT(menu->played, played);
    EXPECT_GT(peak(render(2205), 0), 0);
}

TEST_F(MusicTest, AStoppedTrackIsReplacedAtOnce) {
    musicPlay("menu");
    run(25);
    musicStop();
    Sound* menu = musicCurrent();
    EXPECT_FALSE(sndIsPlaying(menu));
    musicPlay("gameplay");
    Sound* game = musicCurrent();
    EXPECT_STREQ(game->name, "music/game.ogg");
    EXPECT_EQ(musicPending(), nullptr);
    EXPECT_EQ(sndFind("music/menu.ogg"), nullptr);
    EXPECT_TRUE(sndIsPlaying(game));
    EXPECT_EQ(game->flags.fadeMode, 1u);
    EXPECT_FLOAT_EQ(game->volume, 1.0f);
    // musicStop and a request without a name start it again.
    musicStop();
    musicPlay(nullptr);
    EXPECT_TRUE(sndIsPlaying(game));
}

TEST_F(MusicTest, TwoQuickSwitchesEndOnTheSecondTrack) {
    sndSetLevel(0.8f, SNDTYPE_MUSIC);
    musicPlay("menu");
    run(25);
    Sound* menu = musicCurrent();
    musicPlay("gameplay");
    EXPECT_EQ(musicCurrent(), menu);
    ASSERT_NE(musicPending(), nullptr);
    EXPECT_STREQ(musicPending()->name, "music/game.ogg");
    run(5);
    musicPlay("music/over.ogg");
    EXPECT_EQ(sndFind("music/game.ogg"), nullptr);
    EXPECT_STREQ(musicPending()->name, "music/over.ogg");
    // The fade out starts again: its first step is 0.95 of the track's volume.
    run(1);
    EXPECT_EQ(menu->buffer->getVolume(), sndVolumeCurve(0.8f * 0.5f * 0.95f));
    run(19);
    Sound* over = musicCurrent();
    EXPECT_STREQ(over->name, "music/over.ogg");
    EXPECT_EQ(musicPending(), nullptr);
    EXPECT_EQ(sndFind("music/menu.ogg"), nullptr);
    EXPECT_TRUE(sndIsPlaying(over));
    EXPECT_EQ(over->flags.fadeMode, 1u);
    run(21);
    EXPECT_EQ(over->flags.fadeMode, 0u);
    EXPECT_EQ(over->buffer->getVolume(), sndVolumeCurve(0.8f));
}

TEST_F(MusicTest, AskingForTheCurrentTrackCallsOffAPendingSwitch) {
    musicPlay("menu");
    run(25);
    Sound* menu = musicCurrent();
    musicPlay("gameplay");
    run(3);
    musicPlay("menu");
    EXPECT_EQ(musicPending(), nullptr);
    EXPECT_EQ(sndFind("music/game.ogg"), nullptr);
    // The track turns back from where its fade out had got to: no drop to silence, no gap.
    EXPECT_EQ(menu->buffer->getVolume(), sndVolumeCurve(0.5f * 0.85f));
    run(1);
    EXPECT_EQ(menu->buffer->getVolume(), sndVolumeCurve(0.5f * 0.9f));
    run(25);
    EXPECT_EQ(musicCurrent(), menu);
    EXPECT_TRUE(sndIsPlaying(menu));
    EXPECT_EQ(menu->buffer->getVolume(), sndVolumeCurve(0.5f));
}

TEST_F(MusicTest, MissingTracksAreSilentAndHarmless) {
    musicPlay("nosuchtrack");
    Sound* none = musicCurrent();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->buffer, nullptr);
    run(25);
    musicPlay("menu");
    EXPECT_STREQ(musicCurrent()->name, "music/menu.ogg");
    musicPlay("missing.ogg");
    run(25);
    EXPECT_STREQ(musicCurrent()->name, "missing.ogg");
}

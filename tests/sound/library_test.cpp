// Sound library files: defaults from "main", groups and their random members, unloading.
#include <gtest/gtest.h>

#include "config/ini.h"
#include "sound/sound.h"
#include "sound/sound_fixtures.h"
#include "sound/soundlib.h"

using namespace soundtest;

namespace {

class LibraryTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WavShape shape;
        for (const char* name : {"click.wav", "hit1.wav", "hit2.wav", "hit3.wav"})
            testsupport::writeFile(name, wavBytes(shape, constantPcm16(500, 1, 1000)));
    }
    void TearDown() override {
        SoundFixture::TearDown();
        iniFreeAll();
    }
};

}  // namespace

TEST_F(LibraryTest, EntriesTakeMainsDefaults) {
    testsupport::writeFile("lib.ini",
                           "[main]\nmaxvolume=0.5\nminvolume=0.25\nloop=3\npan=0.5\nr=2.9\n"
                           "[click]\nname=click.wav\n"
                           "[own]\nname=hit1.wav\nmaxvolume=1\nloop=2\nmaxfrq=1.5\nminfrq=0.5\nr=-4\npan=\n");
    sndLoadLib("lib.ini");
    Sound* click = sndFind("click")->asSound();
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.5f);
    EXPECT_FLOAT_EQ(click->minVolume, 0.25f);
    EXPECT_EQ(click->flags.loop, 1u);
    EXPECT_FLOAT_EQ(click->panFactor, 0.5f);
    EXPECT_EQ(click->rr, 4);
    // maxfrq missing everywhere: both factors 1.
    EXPECT_FLOAT_EQ(click->maxFreq, 1.0f);
    EXPECT_FLOAT_EQ(click->minFreq, 1.0f);
    // The entry starts at pan x pan (0.25 to the right), and so do its copies, played or held.
    EXPECT_EQ(click->buffer->getPan(), -sndVolumeCurve(0.75f));
    Sound* clickCopy = sndClone(click);
    EXPECT_EQ(clickCopy->buffer->getPan(), -sndVolumeCurve(0.75f));
    Sound* played = sndPlay("click", SNDTYPE_SOUND);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->buffer->getPan(), -sndVolumeCurve(0.75f));
    const std::vector<int16_t> out = render(100);
    EXPECT_LT(peak(out, 0), peak(out, 1));
    sndSetPan(clickCopy, 1.0f);
    EXPECT_EQ(clickCopy->buffer->getPan(), -sndVolumeCurve(0.5f));
    EXPECT_STREQ(click->path, "click.wav");

    Sound* own = sndFind("OWN")->asSound();
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->volume, 1.0f);
    EXPECT_EQ(own->flags.loop, 0u);
    EXPECT_FLOAT_EQ(own->maxFreq, 1.5f);
    EXPECT_FLOAT_EQ(own->minFreq, 0.5f);
    EXPECT_EQ(own->rr, 16);
    EXPECT_FLOAT_EQ(own->panFactor, 0.5f);  // empty value: main's

    // Copies carry the ranges; sndSetParams picks inside them and starts the copy.
    Sound* copy = sndClone(own);
    sndSetParams(copy, 0.0f, 1.0f);
    EXPECT_EQ(copy->buffer->getFrequency(), 66150u);
    EXPECT_EQ(copy->buffer->getVolume(), sndVolumeCurve(0.25f));
    EXPECT_TRUE(sndIsPlaying(copy));
}

TEST_F(LibraryTest, GroupsPlayTheirMembersWithTheFixedGenerator) {
    testsupport::writeFile("lib.ini",
                           "[main]\n"
                           "[hit]\nname0=hit1\nname1=hit2\nname2=hit3\nname3=\nname4=click\nr=3\n"
                           "[hit1]\nname=hit1.wav\n"
                           "[hit2]\nname=hit2.wav\n"
                           "[hit3]\nname=hit3.wav\n"
                           "[pair]\nname0=hit1\nname1=nothing\n");
    sndLoadLib("lib.ini");
    auto* group = static_cast<SoundGroup*>(sndFind("hit"));
    ASSERT_EQ(group->asSound(), nullptr);
    EXPECT_EQ(group->flags.members, 3u);
    EXPECT_EQ(group->rr, 9);
    EXPECT_EQ(group->members[0]->rr, 9);
    // Members listed before their own sections were loaded for the group, and again for the section:
    // lookups find the first.
    EXPECT_EQ(sndFind("hit1"), group->members[0]);
    // A member naming a section without a file is an entry without buffer.
    auto* pair = static_cast<SoundGroup*>(sndFind("pair"));
    ASSERT_EQ(pair->flags.members, 2u);
    EXPECT_EQ(pair->members[0], group->members[0]);
    EXPECT_EQ(pair->members[1]->asSound()->buffer, nullptr);

    // The generator starts at 125423: picks 1, 2, 1, 2, 1, 1, 1, 1 of three.
    const char* expected[] = {"hit2", "hit3", "hit2", "hit3", "hit2", "hit2", "hit2", "hit2"};
    for (const char* name : expected) {
        Sound* s = sndPlay("hit", SNDTYPE_SOUND);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->name, name);
        EXPECT_TRUE(sndIsPlaying(s));
    }
    EXPECT_TRUE(sndIsPlaying(group->members[0]) == false);
}

TEST_F(LibraryTest, UnloadFreesEveryEntryOnceWhateverTheOrder) {
    testsupport::writeFile("lib.ini",
                           "[hit1]\nname=hit1.wav\n"
                           "[hit]\nname0=hit1\nname1=hit2\nname2=hit\n"
                           "[hit2]\nname=hit2.wav\n"
                           "[again]\nname0=hit\nname1=hit1\n");
    sndLoadLib("lib.ini");
    auto* group = static_cast<SoundGroup*>(sndFind("hit"));
    EXPECT_EQ(group->flags.members, 2u);  // never itself
    Sound* copy = sndPlay("again", SNDTYPE_SOUND);
    ASSERT_NE(copy, nullptr);
    sndUnloadLib("lib.ini");
    // The copy stays; the second "hit2" (loaded for its own section) is the only template left.
    EXPECT_EQ(sndFind(copy->name), copy);
    EXPECT_EQ(sndFind("hit"), nullptr);
    EXPECT_EQ(sndFind("again"), nullptr);
    sndUnloadLib("lib.ini");
    EXPECT_EQ(sndFind("hit2"), nullptr);
    sndLoadLib("missing.ini");
    sndUnloadLib("missing.ini");
}

TEST_F(LibraryTest, EmptyGroupPlaysNothing) {
    testsupport::writeFile("lib.ini", "[quiet]\nname0=\n");
    sndLoadLib("lib.ini");
    ASSERT_NE(sndFind("quiet"), nullptr);
    EXPECT_EQ(sndPlay("quiet", SNDTYPE_SOUND), nullptr);
    EXPECT_FALSE(sndIsPlaying(sndFind("quiet")));
}

TEST_F(LibraryTest, NumbersThatAreNotNumbersReadAsMissing) {
    testsupport::writeFile("odd.ini", "[odd]\nname=hit2.wav\nr=nan\nloop=1e300\npan=inf\n");
    sndLoadLib("odd.ini");
    Sound* odd = sndFind("odd")->asSound();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->rr, 0);
    EXPECT_EQ(odd->flags.loop, 0u);
    EXPECT_FLOAT_EQ(odd->panFactor, 0.0f);
}

// The demo scene program run headless with scripts: its trace, its exit code
// and message, and its screenshots against reviewed reference images.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

using e2e::RunResult;
using e2e::expectLooksLike;

// Every test in this file works in a folder of its own: run() writes the script there, and the
// program's trace and standard error land beside it. A second run in the same test replaces all
// three, so a RunResult, which holds its own copy of the text, is what to keep from an earlier
// run.
class E2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("doctor-e2e-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed test leaves its folder behind and the system can hand out the same process id
        // again, so whatever is there goes first and the test starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // After a failure the script, trace and standard error stay on disk to be looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs the program with `script`; `env` goes before the command.
    RunResult run(const std::string& script, const std::string& args = "--headless", const std::string& env = "") {
        const fs::path s = dir_ / "test.script";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the program starts. Writing a std::string goes by its length, which lets a script
        // carry a NUL byte.
        std::ofstream(s) << script;
        return e2e::runProgram(DEMO_BINARY, args + " --script '" + s.string() + "'", dir_, env);
    }
    fs::path dir_;
};

TEST_F(E2E, TouchesReachTheirListenersAndMenusFireOnRelease) {
    // The tap gives the pad one touch without moves and the drag one with five, hence two begins
    // and one end of each kind below. The tap at x 40 reaches the layer as 30, that is 40 * 576 /
    // 768.
    const RunResult r = run(
        "wait 0.1\n"
        "tap @pad\n"
        "drag @pad @pad+50,0 5\n"
        "tap 40 300        # on the layer, away from every node\n"
        "down @soundButton\n"
        "wait 0.5\n"
        "up @soundButton\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.find({"\"pad began\""}).size(), 2u);
    EXPECT_EQ(r.find({"pad ended after 0 moves"}).size(), 1u);
    EXPECT_EQ(r.find({"pad ended after 5 moves"}).size(), 1u);
    EXPECT_EQ(r.find({"layer began at 30,300"}).size(), 1u) << "x is scaled by visible width / 768";
    EXPECT_EQ(r.find({"layer began"}).size(), 1u) << "the pad swallows its touches, the menu its own";
    // The button goes down right after the layer's tap and is held for 0.5 s, so a callback fired
    // on the press would give a difference near 0. Without a menu line timeOf returns -1 and the
    // difference is negative, which fails too.
    EXPECT_GE(r.timeOf("menu soundButton") - r.timeOf("layer ended"), 0.5) << "the callback waits for the release";
}

TEST_F(E2E, EffectsGetIdsAndStopTheRightOneAfterChannelReuse) {
    const RunResult r = run("tap @soundButton\nwait 0.1\n", "--headless --audio-channels 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto effects = r.find({"\"ev\":\"effect\""});
    // Asserted, not expected: the lines below index into the list.
    ASSERT_EQ(effects.size(), 4u);
    // The closing brace is part of the pattern so that id 1 cannot match 10 or 12.
    EXPECT_NE(effects[0].find("\"id\":1}"), std::string::npos) << effects[0];
    EXPECT_NE(effects[1].find("\"id\":2}"), std::string::npos) << effects[1];
    EXPECT_NE(effects[2].find("\"id\":3}"), std::string::npos) << effects[2];
    EXPECT_EQ(r.find({"\"stop-effect\",\"id\":2"}).size(), 1u);
    // With two channels the tone took the beep's; stopping the beep's id left it playing.
    EXPECT_EQ(r.find({"playing loop=1 beep=0 tone=1"}).size(), 1u);
    // The trace keeps the value as asked for, 5, while the channel ends at 128, SDL_mixer's full
    // volume.
    EXPECT_EQ(r.find({"\"effects-volume\",\"value\":5"}).size(), 1u);
    EXPECT_EQ(r.find({"channel volume 128"}).size(), 1u) << "5.0 is clamped to full volume";
    EXPECT_EQ(r.find({"\"missing\",\"file\":\"demo_missing.wav\""}).size(), 1u);
}

TEST_F(E2E, BackgroundAndForegroundCallTheApplication) {
    const RunResult r = run("wait 0.2\nbackground\nwait 1\nforeground\nwait 0.2\nexpect-scene EngineDemo\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const double paused = r.timeOf("\"pause-music\"");
    // timeOf gives -1 when no line matches, so this also proves that the music was paused at all.
    EXPECT_GT(paused, 0);
    EXPECT_EQ(r.find({"\"pause-effects\""}).size(), 1u);
    // The script waits a whole second between the two commands, yet both lines must carry the same
    // time.
    EXPECT_NEAR(r.timeOf("\"resume-music\""), paused, 1e-3) << "no game time passes in the background";
    EXPECT_EQ(r.find({"\"resume-effects\""}).size(), 1u);
}

TEST_F(E2E, DumpListsTheSceneAndFiniteParticlesLeaveIt) {
    const RunResult r = run("wait 0.1\ndump\nwait 3\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dumps = r.find({"\"ev\":\"dump\""});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(dumps[0].find("\"name\":\"bg\""), std::string::npos);
    // Positions in the dump line stand for the order of the nodes. A missing zLow would give npos,
    // the largest value, and fail as well.
    EXPECT_LT(dumps[0].find("\"name\":\"zLow\""), dumps[0].find("\"name\":\"zHigh\""));
    EXPECT_NE(dumps[0].find("\"name\":\"sparkle\""), std::string::npos);
    EXPECT_EQ(dumps[1].find("\"name\":\"sparkle\""), std::string::npos) << "the finite system removed itself";
    // The swirl is still listed, so the sparkle is gone by itself and not because the scene lost
    // its particles.
    EXPECT_NE(dumps[1].find("\"name\":\"swirl\""), std::string::npos);
}

TEST_F(E2E, ScriptErrorsNameTheFileAndLine) {
    struct Row {
        std::string script;
        std::string message;
    };
    // 10 << 20 is 10 * 1048576 = 10485760 bytes, the count the message must name after the first
    // 200 characters.
    const std::string huge(10 << 20, 'x'), cut = std::string(200, 'x') + "... (cut, 10485760 bytes in all)";
    const Row rows[] = {
        {"wait 0.1\nbogus 1 2\n", ":2: unknown command 'bogus'"},
        {std::string("tap 100\0" "9 200\n", 14), ":1: bad point at '100"},
        {huge + "\n", ":1: unknown command '" + cut + "'"},
        {"tap @" + huge + "\n", ":1: no node named '" + cut + "' in the running scene"},
        {"slide 1 2 3 4 " + huge + "\n", ":1: MOVES must be a whole number of 1 or more, got '" + cut + "'"},
        {"wait 0.1\n\n# comment\ntap @nobody\n", ":4: no node named 'nobody'"},
        {"expect-scene LevelScreen\n", ":1: expected scene LevelScreen, the running scene is EngineDemo"},
        {"wait\n", ":1: wait needs SECONDS"},
        {"slide 1 2\n", ":1: a point is missing"},
        {"rub @pad @pad\n", ":1: rub needs P1 P2 MOVES"},
        {"tap @pad+5\n", ":1: bad offset"},
        {"wait 1e300\n", ":1: wait needs SECONDS (a number from 0 to 3600)"},
        {"wait 3600.5\n", ":1: wait needs SECONDS"},
        {"wait -1\n", ":1: wait needs SECONDS"},
        {"wait nan\n", ":1: wait needs SECONDS"},
        {"tap 1e39 5\n", ":1: bad point at '1e39' (want X Y, each from -100000 to 100000, or @name)"},
        {"drag 5 5 5 -100001\n", ":1: bad point at '5'"},
        {"tap @pad+1e39,0\n", ":1: bad offset in '@pad+1e39,0'"},
        {"slide 1 2 3 4 1e9\n", ":1: MOVES must be a whole number"},
        {"wait 0.1\nshot /dev/full\n", ":2: cannot save the screenshot: cannot write /dev/full: No space left on device"},
    };
    for (const Row& row : rows) {
        const RunResult r = run(row.script);
        // Some scripts are 10 MB long; failure messages show only the cut form.
        const std::string shown = engine::cutForMessage(row.script);
        EXPECT_EQ(r.exitCode, 1) << shown;
        // The program prints the script's path in front, so the match starts at the file's name
        // and does not depend on the scratch folder.
        EXPECT_NE(r.err.find("test.script" + row.message), std::string::npos) << engine::cutForMessage(r.err, 2000);
        EXPECT_LT(r.err.size(), 2000u) << shown << ": what a message quotes is cut";
    }
}

TEST_F(E2E, CommandLinesThatCannotRunExitWithTheirCodeAndMessage) {
    const fs::path folder = dir_ / "folder.script", fifo = dir_ / "fifo.script", file = dir_ / "plain";
    fs::create_directories(folder);
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here: a program
    // that simply opened it would hang instead of reporting an error.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(file) << "not a folder";
    // A shots folder whose first shot lands on a device that takes no byte:
    // a full disk as the program sees it.
    const fs::path full = dir_ / "full";
    fs::create_directories(full);
    fs::create_symlink("/dev/full", full / "0001.png");
    struct Row {
        std::string args;
        int exitCode;
        std::string message;
    };
    // 4294967306 is 2^32 + 10 and 4294967297 is 2^32 + 1: cut to 32 bits they would become 10 and
    // 1, both within range, so these rows catch a number that wraps. Exit code 2 goes with bad
    // options and an unusable resources folder, 1 with a script that cannot be read or a picture
    // that cannot be saved.
    const Row rows[] = {
        {"--size 4294967306x20", 2, "--size needs WxH with numbers from 1 to 16384, got '4294967306x20'"},
        {"--size 20x4294967306", 2, "--size needs WxH"},
        {"--size 16385x20", 2, "--size needs WxH"},
        {"--size 0x20", 2, "--size needs WxH"},
        {"--size -20x20", 2, "--size needs WxH"},
        {"--size 20x20x20", 2, "--size needs WxH"},
        {"--size 20", 2, "--size needs WxH"},
        {"--audio-channels 4294967297", 2, "--audio-channels needs a number from 1 to 256"},
        {"--audio-channels 8x", 2, "--audio-channels needs a number from 1 to 256"},
        {"--resources '" + (dir_ / "no-such").string() + "'", 2,
         "cannot read the resources folder " + (dir_ / "no-such").string() + ": No such file or directory"},
        {"--resources '" + file.string() + "'", 2,
         "cannot read the resources folder " + file.string() + ": Not a directory"},
        {"--script '" + folder.string() + "'", 1, "cannot read the script " + folder.string()},
        {"--script '" + fifo.string() + "'", 1, "cannot read the script " + fifo.string()},
        {"--script '" + (dir_ / "gone").string() + "'", 1, "cannot read the script " + (dir_ / "gone").string()},
        {"--demo --shots '" + full.string() + "'", 1,
         "cannot save " + (full / "0001.png").string() + ": cannot write " + (full / "0001.png").string() +
             ": No space left on device"},
    };
    for (const Row& row : rows) {
        // Called directly because run() would add a second --script to the rows that bring their
        // own.
        const RunResult r = e2e::runProgram(DEMO_BINARY, "--headless " + row.args, dir_);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args << "\n" << r.err;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << "\n" << r.err;
        // Files that cannot be read stop the program before it starts: their line is all it says.
        if (row.message.rfind("cannot read", 0) == 0) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.args << ": one line\n" << r.err;
        }
    }
}

// Output the disk does not take fails the run (the help too), and leaves no
// picture cut short behind to pass for a screenshot.
TEST_F(E2E, ATraceOrShotTheDiskDoesNotTakeFailsTheRun) {
    const fs::path script = dir_ / "shot.script", cut = dir_ / "cut.png", err = dir_ / "err.txt";
    std::ofstream(script) << "wait 0.1\nshot " << cut.string() << "\n";
    const std::string program = std::string(DEMO_BINARY) + " --headless --script '" + script.string() + "'";
    // runProgram names its own trace file and throws standard output away; these cases need to
    // choose both, so they go through the shell themselves. A program killed by a signal gives -1,
    // which matches no expected code.
    auto exitCodeOf = [](const std::string& cmd) {
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    EXPECT_EQ(exitCodeOf(std::string(DEMO_BINARY) + " --help >/dev/full 2>'" + err.string() + "'"), 1);
    EXPECT_NE(e2e::slurp(err).find("cannot write the help: No space left on device"), std::string::npos)
        << e2e::slurp(err);
    // The same command with an output that takes everything: the failure above comes from the
    // write, not from --help.
    EXPECT_EQ(exitCodeOf(std::string(DEMO_BINARY) + " --help >/dev/null"), 0);

    EXPECT_EQ(exitCodeOf(program + " --trace /dev/full 2>'" + err.string() + "'"), 1);
    EXPECT_NE(e2e::slurp(err).find("cannot write the trace: /dev/full: No space left on device"), std::string::npos)
        << e2e::slurp(err);

    // Files of at most 2 KB: the shot's write stops part way, as on a full disk.
    fs::remove(cut);
    // The shell counts the limit in blocks of 512 bytes, so 4 makes 2048. Going over it raises
    // SIGXFSZ, which by default kills the process; ignored, and inherited as ignored through exec,
    // it lets the write fail with an error the program can report. The limit does not touch
    // /dev/null, where the trace goes. The picture is removed beforehand because the run before
    // this one may have saved it.
    EXPECT_EQ(exitCodeOf("sh -c \"trap '' XFSZ; ulimit -f 4; exec " + program + " --trace - >/dev/null 2>'" +
                         err.string() + "'\""),
              1);
    EXPECT_NE(e2e::slurp(err).find("cannot write " + cut.string()), std::string::npos) << e2e::slurp(err);
    EXPECT_FALSE(fs::exists(cut)) << "a picture cut short was left behind";
}

TEST_F(E2E, WithoutADisplayAWindowIsRefusedWithAClearMessage) {
    // The -u options are for env, which runProgram puts in front. SDL_VIDEODRIVER goes too, since
    // a driver such as dummy named there would open without a display.
    const RunResult r = run("wait 0.1\n", "", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("cannot open a display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(E2E, BrokenAssetsAndNoAudioDeviceLeaveItRunningWithOneLogLineEach) {
    const fs::path res = dir_ / "res";
    // The damage is done to a copy, so the assets other tests use stay whole.
    fs::copy(DEMO_ASSETS, res);
    for (const char* gone : {"demo_red.png", "demo_sparkle.plist", "DemoSans.ttf", "demo_beep.wav"}) fs::remove(res / gone);
    // The eight signature bytes are genuine and the rest is not, so a look at the signature is not
    // enough to find the file broken; decoding it has to fail.
    std::ofstream(res / "demo_blue.png", std::ios::trunc) << "\x89PNG\r\n\x1a\n not really";
    std::ofstream(res / "demo_swirl.plist", std::ios::trunc) << "<plist><dict><key>maxParticles";
    const RunResult r = run("wait 0.2\ntap @soundButton\ntap @fadeButton\nwait 1.2\nexpect-scene EngineDemo\n",
                      "--headless --resources '" + res.string() + "'", "SDL_AUDIODRIVER=no-such-driver");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const char* lines[] = {"missing image: demo_red.png", "missing image: demo_blue.png",
                           "cannot load particle description demo_sparkle.plist",
                           "cannot load particle description demo_swirl.plist", "cannot load font DemoSans.ttf",
                           "no audio device"};
    // The fade builds the scene a second time: each file is still reported once.
    for (const char* line : lines) EXPECT_EQ(r.find({"\"log\"", line}).size(), 1u) << line;
    // The blue picture and the swirl are on disk but unusable, and count as missing just like the
    // files that were removed.
    for (const char* file : {"demo_red.png", "demo_blue.png", "demo_sparkle.plist", "demo_swirl.plist"}) {
        EXPECT_EQ(r.find({"\"missing\",\"file\":\"" + std::string(file) + "\""}).size(), 1u) << file;
    }
    EXPECT_EQ(r.find({"playing: no mixer"}).size(), 1u);
}

TEST_F(E2E, ScreenshotsMatchTheReviewedReferences) {
    // The fade is shot 0.5 s and 0.75 s after the tap.
    const RunResult r = run("wait 0.5\nshot " + (dir_ / "scene.png").string() +
                      "\ntap @fadeButton\nwait 0.5\nshot " + (dir_ / "fade-mid.png").string() +
                      "\nwait 0.25\nshot " + (dir_ / "fade-in.png").string() + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A failed assertion inside expectLooksLike ends only that call, so the other pictures are
    // still compared.
    expectLooksLike(dir_ / "scene.png", "scene.png");
    expectLooksLike(dir_ / "fade-mid.png", "fade-mid.png");
    expectLooksLike(dir_ / "fade-in.png", "fade-in.png");
}

}  // namespace

TEST_F(E2E, ShotsFolderIsMadeAndAShotThatCannotBeSavedFailsTheRun) {
    // Neither folder exists yet, so the program has to make both levels. The script asks for no
    // shot: --shots alone must produce the picture.
    const fs::path nested = dir_ / "new" / "shots";
    const RunResult made = run("wait 0.1\n", "--headless --shots '" + nested.string() + "'");
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(fs::exists(nested / "0001.png"));

    // A plain file where the folder should be: nothing can be saved there.
    const fs::path blocked = dir_ / "blocked";
    std::ofstream(blocked) << "not a folder";
    const RunResult failed = run("wait 0.1\n", "--headless --shots '" + blocked.string() + "'");
    EXPECT_NE(failed.exitCode, 0);
    // Standard error is written afresh for each run, so this text comes from the blocked run
    // alone.
    EXPECT_NE(failed.err.find("shots"), std::string::npos) << failed.err;
}

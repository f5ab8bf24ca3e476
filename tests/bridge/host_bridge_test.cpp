// The host bridge against a real JVM: a small Java class stands in for the
// app's host class. HOST_VARIANT says which host this run loads.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AdmobHelper.h"
#include "LevelScreen.h"
#include "LevelScreen3.h"
#include "Music.h"
#include "engine/host.h"
#include "engine/testing/harness.h"
#include "java_host.h"
#include "jni_helper.h"
#include "start_jvm.h"

namespace {

// Drives the game's screens against a Java host in a JVM inside this process, then compares the
// harness's "host" events with what the Java class itself recorded. The suite setup fills both
// pointers before the first test, and hostReceived depends on them. Each test skips itself unless
// the variant suits it, so one run exercises one host.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

std::string variant() {
    // Unset reads as an empty string, which counts as not "recording", so the broken-host test is
    // the one that runs.
    const char* v = std::getenv("HOST_VARIANT");
    return v ? v : "";
}

// What the host has seen, from its static received().
std::string hostReceived() {
    jclass cls = g_env->FindClass(doctor_android::JavaHost::classPath());
    if (!cls) return "<no class>";
    jmethodID m = g_env->GetStaticMethodID(cls, "received", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, m));
    const char* chars = g_env->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    g_env->ReleaseStringUTFChars(s, chars);
    g_env->DeleteLocalRef(s);
    // This thread is not inside a Java native call that would free local references on return, so
    // they are released by hand.
    g_env->DeleteLocalRef(cls);
    return out;
}

class HostBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A failed assertion returns from here, so no bridge is installed on a null JVM.
        ASSERT_TRUE(test_jvm::start(std::string(HOSTS_DIR) + "/" + variant(), g_vm, g_env));
        doctor_android::JniHelper::setJavaVM(g_vm);
        engine::setHost(std::make_unique<doctor_android::JavaHost>());
    }
    // The JVM cannot be started twice in one process; it stays to the end.

    void openLevelSelectTwice() {
        h.run(LevelScreen::createScene());
        h.step();
        h.run(LevelScreen::createScene());
        h.step();
    }

    engine::testing::Harness h;
};

TEST_F(HostBridgeTest, LevelSelectAndCompletionReachTheHost) {
    if (variant() != "recording") GTEST_SKIP() << "for the recording host";
    MUSIC = 1;
    openLevelSelectTwice();
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_EQ(h.scene()->className(), "LevelScreen");
    h.run(LevelScreen3::createScene());
    h.step();
    auto* level = dynamic_cast<LevelScreen3*>(h.scene()->children().front().get());
    ASSERT_NE(level, nullptr);
    level->LevelCompleted(0);
    // One banner line for each of the two openings, then one line from completing the level.
    EXPECT_EQ(hostReceived(), "test-banner-ad-unit\ntest-banner-ad-unit\nLoadingChartboost");
    for (const auto& e : h.events("host")) EXPECT_TRUE(e.flag("delivered")) << e.text("text");
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(HostBridgeTest, BrokenHostsLeaveTheScreensWorking) {
    if (variant() == "recording") GTEST_SKIP() << "for the broken hosts";
    openLevelSelectTwice();
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_EQ(h.scene()->className(), "LevelScreen");
    // With an exception pending, most JNI calls are not allowed, including those hostReceived
    // makes below.
    EXPECT_FALSE(g_env->ExceptionCheck()) << "no exception may stay pending";
    auto* select = dynamic_cast<LevelScreen*>(h.scene()->children().front().get());
    ASSERT_NE(select, nullptr);
    h.tap(h.at("nextCardButton"));
    EXPECT_EQ(select->cardIndex, 2) << "the screen still reacts";
    const auto host = h.events("host");
    // One event per opening: the first failure does not stop the second attempt.
    ASSERT_EQ(host.size(), 2u);
    for (const auto& e : host) EXPECT_FALSE(e.flag("delivered"));
    if (variant() == "throwing") {
        // Both calls entered the Java method, though neither counts as delivered.
        EXPECT_EQ(hostReceived(), "calls=2");
    }
}

}  // namespace

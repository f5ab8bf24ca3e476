// The Android side on the desktop: JNI_OnLoad against a JVM this test
// starts, the real host activity (compiled against stubs of Android) reached
// through the platform's host, the asset files and the frame loop headless.
// Each test runs in a process of its own (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <android/log.h>
#include <jni.h>
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "AdmobHelper.h"
#include "GameApp.h"
#include "Music.h"
#include "asset_files.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_audio_focus.h"
#include "game_loop.h"
#include "java_host.h"
#include "jni_helper.h"
#include "native_entry.h"
#include "start_jvm.h"

namespace {

struct LogLine {
    int priority;
    std::string tag, text;
    bool operator==(const LogLine& o) const { return priority == o.priority && tag == o.tag && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const LogLine& l) { return os << l.priority << " " << l.tag << ": " << l.text; }

std::vector<LogLine> g_androidLog;

// What liblog is handed, in the app or here.
void keepAndroidLog(const __android_logger_data* data, const char* message) {
    g_androidLog.push_back({data->priority, data->tag ? data->tag : "", message});
}

int recordLine(int priority, const char* tag, const char* text) {
    g_androidLog.push_back({priority, tag, text});
    return 1;
}

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

void startJvm() { ASSERT_TRUE(test_jvm::start(HOST_CLASSES, g_vm, g_env)); }

std::string javaString(jstring s) {
    const char* chars = g_env->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    g_env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The host's lines, from the stub android.util.Log.
std::string hostLog() {
    jclass log = g_env->FindClass("android/util/Log");
    jmethodID lines = g_env->GetStaticMethodID(log, "lines", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(log, lines));
    std::string out = javaString(s);
    g_env->DeleteLocalRef(s);
    g_env->DeleteLocalRef(log);
    return out;
}

TEST(NativeEntry, LoadingTheLibraryLogsUnderMainCreatesTheGameAndGivesTheBridgeTheJvm) {
    startJvm();
    __android_log_set_logger(keepAndroidLog);
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);  // the host's default drops debug lines
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    ASSERT_EQ(doctor_android::JniHelper::getJavaVM(), nullptr);

    EXPECT_EQ(JNI_OnLoad(g_vm, nullptr), JNI_VERSION_1_6);

    const std::vector<LogLine> expected{{ANDROID_LOG_DEBUG, "main", "doctor_native_init"}};
    EXPECT_EQ(g_androidLog, expected);
    EXPECT_NE(dynamic_cast<GameApp*>(engine::Application::getInstance()), nullptr);
    EXPECT_EQ(doctor_android::JniHelper::getJavaVM(), g_vm);

    // The engine's own lines reach the Android log from now on.
    g_androidLog.clear();
    engine::log("x==>%f,y==>%f", 1.5, 2.0);
    const std::vector<LogLine> touch{{ANDROID_LOG_DEBUG, "doctor", "x==>1.500000,y==>2.000000"}};
    EXPECT_EQ(g_androidLog, touch);

    // The game's bridge finds the host class through the JVM the entry was given.
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    EXPECT_EQ(hostLog(), "D/AppActivity: openURL: LoadingChartboost");
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST(NativeEntry, StartAppKeepsOneGame) {
    startJvm();
    // Without the entry the frame loop has nothing to run.
    EXPECT_EQ(doctor_android::runGame({RESOURCE_DIR, true, 576, 1024, 1}), 1);

    engine::Application* first = doctor_android::startApp(g_env, "entry", recordLine);
    engine::Application* second = doctor_android::startApp(g_env, "entry", recordLine);
    EXPECT_NE(dynamic_cast<GameApp*>(first), nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_EQ(g_androidLog.size(), 2u);
    EXPECT_EQ(g_androidLog.at(0), (LogLine{ANDROID_LOG_DEBUG, "main", "entry"}));
    EXPECT_EQ(doctor_android::JniHelper::getJavaVM(), g_vm);
}

// JNI's lookup of a static method fails for an instance method and for any
// other parameter or result type: what it finds is what the bridge calls.
bool hasStaticMethod(const char* classPath, const char* name, const char* signature) {
    jclass cls = g_env->FindClass(classPath);
    if (!cls) {
        g_env->ExceptionClear();
        return false;
    }
    const bool found = g_env->GetStaticMethodID(cls, name, signature) != nullptr;
    if (!found) g_env->ExceptionClear();
    g_env->DeleteLocalRef(cls);
    return found;
}

TEST(HostActivity, OpenUrlHandsBothTextsToTheAdvertising) {
    startJvm();
    JNI_OnLoad(g_vm, nullptr);
    // The bridge names the host class, whose openURL is static, takes one
    // String and returns nothing; the activity keeps SDL's own int openURL.
    EXPECT_STREQ(doctor_android::JavaHost::classPath(), "org/doctorgame/app/Host");
    EXPECT_TRUE(hasStaticMethod(doctor_android::JavaHost::classPath(), "openURL", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(hasStaticMethod("org/doctorgame/app/AppActivity", "openURL", "(Ljava/lang/String;)I"));
    EXPECT_FALSE(hasStaticMethod("org/doctorgame/app/AppActivity", "openURL", "(Ljava/lang/String;)V"));

    // A created activity, as SDL's glue would have made it.
    jclass cls = g_env->FindClass("org/doctorgame/app/AppActivity");
    ASSERT_NE(cls, nullptr);
    jobject activity = g_env->NewObject(cls, g_env->GetMethodID(cls, "<init>", "()V"));
    g_env->CallVoidMethod(activity, g_env->GetMethodID(cls, "onCreate", "(Landroid/os/Bundle;)V"), nullptr);
    ASSERT_FALSE(g_env->ExceptionCheck());

    AdmobHelper::getInstance()->openURL("banner-unit-for-tests");
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    EXPECT_EQ(hostLog(),
              "D/AppActivity: openURL: banner-unit-for-tests\n"
              "D/AppActivity: banner slot: banner-unit-for-tests\n"
              "D/AppActivity: openURL: LoadingChartboost\n"
              "D/AppActivity: level break: LoadingChartboost");

    // Gone: the texts are still logged, nothing else happens.
    g_env->CallVoidMethod(activity, g_env->GetMethodID(cls, "onDestroy", "()V"));
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    EXPECT_NE(hostLog().find("level break: LoadingChartboost\nD/AppActivity: openURL: LoadingChartboost"),
              std::string::npos);
    EXPECT_EQ(hostLog().rfind("level break"), hostLog().find("level break"));

    jobjectArray libs = static_cast<jobjectArray>(
        g_env->CallObjectMethod(activity, g_env->GetMethodID(cls, "getLibraries", "()[Ljava/lang/String;")));
    std::vector<std::string> names;
    for (jsize i = 0; i < g_env->GetArrayLength(libs); ++i)
        names.push_back(javaString(static_cast<jstring>(g_env->GetObjectArrayElement(libs, i))));
    // SDL first, the game last: SDL's activity runs main() from the last one.
    EXPECT_EQ(names, (std::vector<std::string>{"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"}));
    EXPECT_FALSE(g_env->ExceptionCheck());
}

// The focus changes SDL's queue holds, in order (true: gained).
std::vector<bool> queuedFocusChanges() {
    std::vector<bool> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == engine::sdl::audioFocusEvent()) out.push_back(e.user.code != 0);
    }
    return out;
}

// The game asks the host for the device's sound; the host's answer and its
// listener's changes come back through the native the library registered,
// queued for the game's thread.
TEST(HostActivity, AudioFocusAskedByTheGameComesBackAsQueuedChanges) {
    startJvm();
    JNI_OnLoad(g_vm, nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // No activity yet: nothing is asked.
    EXPECT_TRUE(AdmobHelper::getInstance()->requestAudioFocus());
    EXPECT_EQ(queuedFocusChanges(), std::vector<bool>{});

    jclass cls = g_env->FindClass("org/doctorgame/app/AppActivity");
    ASSERT_NE(cls, nullptr);
    jobject activity = g_env->NewObject(cls, g_env->GetMethodID(cls, "<init>", "()V"));
    g_env->CallVoidMethod(activity, g_env->GetMethodID(cls, "onCreate", "(Landroid/os/Bundle;)V"), nullptr);
    ASSERT_FALSE(g_env->ExceptionCheck());

    // The stand-in system's audio service, and what it answers.
    jclass context = g_env->FindClass("android/content/Context");
    jobject audio = g_env->GetStaticObjectField(
        context, g_env->GetStaticFieldID(context, "testAudio", "Landroid/media/AudioManager;"));
    jclass manager = g_env->GetObjectClass(audio);
    jfieldID answer = g_env->GetFieldID(manager, "answer", "I");
    ASSERT_NE(answer, nullptr);

    EXPECT_TRUE(AdmobHelper::getInstance()->requestAudioFocus());
    EXPECT_EQ(queuedFocusChanges(), std::vector<bool>{true}) << "granted at once";
    g_env->SetIntField(audio, answer, 0);  // AUDIOFOCUS_REQUEST_FAILED: a call holds it
    EXPECT_TRUE(AdmobHelper::getInstance()->requestAudioFocus());
    EXPECT_EQ(queuedFocusChanges(), std::vector<bool>{});
    EXPECT_EQ(g_env->GetIntField(audio, g_env->GetFieldID(manager, "requests", "I")), 2);

    jobject listener = g_env->GetObjectField(
        audio, g_env->GetFieldID(manager, "listener", "Landroid/media/AudioManager$OnAudioFocusChangeListener;"));
    ASSERT_NE(listener, nullptr);
    jmethodID change = g_env->GetMethodID(g_env->GetObjectClass(listener), "onAudioFocusChange", "(I)V");
    // LOSS_TRANSIENT, GAIN, LOSS, LOSS_TRANSIENT_CAN_DUCK, something else.
    for (int c : {-2, 1, -1, -3, 7}) g_env->CallVoidMethod(listener, change, c);
    ASSERT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(queuedFocusChanges(), (std::vector<bool>{false, true, false, false}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(AssetFiles, ReadsWholeFilesByBareName) {
    doctor_android::AssetFiles files(RESOURCE_DIR);
    engine::DirectoryFiles directory(RESOURCE_DIR);
    for (const char* name : {"Button Tap.wav", "bg.plist", "Arial.ttf", "Clean Stars.plist"}) {
        auto bytes = files.read(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_GT(bytes->size(), 0u) << name;
        EXPECT_EQ(*bytes, *directory.read(name)) << name;
    }
    for (const char* name : {"", "no such file.png", "."}) EXPECT_FALSE(files.read(name)) << '"' << name << '"';
    // Outside the folder: the parent of Resources/ holds the program's sources.
    EXPECT_FALSE(files.read("../README.md"));
    EXPECT_TRUE(engine::DirectoryFiles(std::string(RESOURCE_DIR) + "/..").read("README.md")) << "the file is there";
    // The APK's own assets: absolute and stepping-out names stay in them
    // (here the working folder stands for them).
    doctor_android::AssetFiles apk;
    EXPECT_FALSE(apk.read("/etc/passwd"));
    EXPECT_FALSE(apk.read(std::string(RESOURCE_DIR) + "/bg.plist"));
    EXPECT_FALSE(apk.read("../../../../../../../../etc/passwd"));
    EXPECT_FALSE(apk.read("/"));
}

TEST(GameLoop, HeadlessRunsTheTitleScreenFromTheAssets) {
    std::vector<std::string> lines;
    const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    auto app = std::make_unique<GameApp>();
    // Back as SDL's activity sends it, waiting for the first frame: on the
    // title it is the system's.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.state = SDL_PRESSED;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    back.key.keysym.sym = SDLK_AC_BACK;
    ASSERT_EQ(SDL_PushEvent(&back), 1);
    int systemBacks = 0;
    doctor_android::LoopOptions options{RESOURCE_DIR, true, 576, 1024, 30};
    options.systemBack = [&] { ++systemBacks; };
    EXPECT_EQ(doctor_android::runGame(options), 0);
    EXPECT_EQ(systemBacks, 1);
    engine::removeLogSink(sink);
    for (const auto& line : lines) {
        EXPECT_EQ(line.rfind("missing", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("cannot", 0), std::string::npos) << line;
    }
}

TEST(GameLoop, HeadlessRelaunchInTheSameProcessStartsAfresh) {
    auto app = std::make_unique<GameApp>();
    for (int launch = 1; launch <= 2; ++launch) {
        MUSIC = 0;  // switched off in a level before the activity went away
        EXPECT_EQ(doctor_android::runGame({RESOURCE_DIR, true, 576, 1024, 5}), 0) << "launch " << launch;
        EXPECT_EQ(MUSIC, 1) << "launch " << launch;
    }
}

}  // namespace

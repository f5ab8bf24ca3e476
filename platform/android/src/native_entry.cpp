// The native entry and JNI_OnLoad.
#include "native_entry.h"

#include <android/log.h>

#include "GameApp.h"
#include "java_host.h"
#include "jni_helper.h"
#include "engine/log.h"
#include "engine/sdl/sdl_audio_focus.h"

namespace doctor_android {

// Brings up the native side while the library loads: JNI_OnLoad gets the thread's environment and
// passes it to doctor_native_init. That routes the log first, so messages from the later steps
// reach the Android log, then installs the Java host and the application, and finally registers
// the focus callback. A repeated start installs a new host but returns the application already
// there.
engine::Application* startApp(JNIEnv* env, const char* entryName, LogWriter write) {
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK) JniHelper::setJavaVM(vm);
    engine::setHost(std::make_unique<JavaHost>());
    write(ANDROID_LOG_DEBUG, "main", entryName);
    if (engine::Application* app = engine::Application::getInstance()) return app;
    return new GameApp();  // never deleted: it lives as long as the process
}

namespace {

// On the host's thread (its audio-focus listener): only queued here.
void JNICALL soundFocusChanged(JNIEnv*, jclass, jboolean gained) { engine::sdl::pushAudioFocusChange(gained); }

}  // namespace

bool registerSoundFocus(JNIEnv* env) {
    jclass cls = env->FindClass("org/doctorgame/app/SoundFocus");
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    // Name and signature must match the Java declaration, here one boolean and no result, or
    // RegisterNatives fails with an exception pending.
    JNINativeMethod method{const_cast<char*>("nativeFocusChanged"), const_cast<char*>("(Z)V"),
                           reinterpret_cast<void*>(soundFocusChanged)};
    const bool registered = env->RegisterNatives(cls, &method, 1) == JNI_OK;
    if (!registered) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return registered;
}

int routeEngineLog(LogWriter write) {
    engine::setLogToStderr(false);
    // The sink outlives this call, so it captures the function pointer by value.
    return engine::addLogSink([write](const std::string& line) { write(ANDROID_LOG_DEBUG, "doctor", line.c_str()); });
}

}  // namespace doctor_android

extern "C" void doctor_native_init(JNIEnv* env) {
    doctor_android::routeEngineLog(__android_log_write);
    doctor_android::startApp(env, __func__, __android_log_write);
    if (!doctor_android::registerSoundFocus(env)) engine::log("no SoundFocus class: the sound ignores audio focus");
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    // Returning JNI_ERR makes the library's loading fail in Java, before any setup has run.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    doctor_native_init(env);
    return JNI_VERSION_1_6;
}

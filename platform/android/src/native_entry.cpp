// The native entry and JNI_OnLoad.
#include "native_entry.h"

#include <android/log.h>

#include "GameApp.h"
#include "engine/java_bridge.h"
#include "engine/log.h"

namespace doctor_android {

engine::Application* startApp(JNIEnv* env, const char* entryName, LogWriter write) {
    JavaVM* vm = nullptr;
    // With a null `env`, or when the JVM cannot be had, the bridge is left unset but the
    // application is still created.
    if (env && env->GetJavaVM(&vm) == JNI_OK) engine::JniHelper::setJavaVM(vm);
    write(ANDROID_LOG_DEBUG, "main", entryName);
    if (engine::Application* app = engine::Application::getInstance()) return app;
    return new GameApp();  // never deleted: it lives as long as the process
}

int routeEngineLog(LogWriter write) {
    engine::setLogToStderr(false);
    // The sink captures the function pointer by value, so it stays usable after this call returns.
    return engine::addLogSink([write](const std::string& line) { write(ANDROID_LOG_DEBUG, "doctor", line.c_str()); });
}

}  // namespace doctor_android

extern "C" void doctor_native_init(JNIEnv* env) {
    // Routing comes first, so lines the engine logs while the application is constructed already
    // go to the Android log.
    doctor_android::routeEngineLog(__android_log_write);
    doctor_android::startApp(env, __func__, __android_log_write);
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    // Failing here makes the VM reject the library, before an application exists.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    doctor_native_init(env);
    return JNI_VERSION_1_6;
}

// The JNI bridge to the host's static methods.
#include "jni_helper.h"

#include "engine/log.h"

namespace doctor_android {
namespace {

// Keeps the process's one JVM pointer and derives from it an environment for whichever thread
// asks; the method lookup builds on that. The pointer has to be set before the first lookup, since
// getEnv returns null until then.
JavaVM* g_vm = nullptr;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    const jint got = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching helps only a detached thread; any other error, such as an unsupported JNI version,
    // ends in null.
    if (got != JNI_EDETACHED) return nullptr;
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // branches.
    JNIEnv* attached = nullptr;
    if (g_vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
    return attached;
#else
    void* attached = nullptr;
    if (g_vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(attached);
#endif
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature) {
    if (!classPath || !method || !signature) {
        engine::log("JniHelper::getStaticMethodInfo: missing class, method or signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    // FindClass uses the class loader of the calling Java code. On a natively attached thread with
    // no Java frame it sees only system classes, not the app's.
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        clearException(env);
        engine::log("JniHelper::getStaticMethodInfo: no class %s", classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        clearException(env);
        // The class was found, so its reference must go before this failure returns.
        env->DeleteLocalRef(cls);
        engine::log("JniHelper::getStaticMethodInfo: no static %s%s in %s", method, signature, classPath);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

}  // namespace doctor_android

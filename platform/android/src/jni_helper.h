// The Java bridge: static methods of the host's classes through JNI. The
// JavaVM is registered at start (on Android when the library loads; in tests,
// a JVM the test starts). Without a JVM every lookup fails.
//
//   doctor_android::JniMethodInfo info;
//   if (doctor_android::JniHelper::getStaticMethodInfo(info, "org/example/Host", "openURL",
//                                                      "(Ljava/lang/String;)V")) {
//       jstring s = info.env->NewStringUTF("hello");
//       info.env->CallStaticVoidMethod(info.classID, info.methodID, s);
//       doctor_android::JniHelper::clearException(info.env);
//       info.env->DeleteLocalRef(s);
//       info.env->DeleteLocalRef(info.classID);
//   }
#pragma once

#include <jni.h>

namespace doctor_android {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The current thread's environment, attaching the thread if needed; null
    // without a JVM.
    static JNIEnv* getEnv();
    // On failure the pending Java exception is cleared, no local reference is
    // left behind and `info` is untouched.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    // Clears a pending Java exception; true if there was one.
    static bool clearException(JNIEnv* env);
};

}  // namespace doctor_android

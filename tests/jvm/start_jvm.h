// A JVM started by a test, with `classPath` as its class path: the host
// bridge's and the Android side's tests reach real Java classes through it.
// A process can start one JVM only; it stays to the end.
//
//   JavaVM* vm = nullptr;
//   JNIEnv* env = nullptr;
//   ASSERT_TRUE(test_jvm::start(HOST_CLASSES, vm, env));
#pragma once

#include <jni.h>

#include <string>

namespace test_jvm {

inline bool start(const std::string& classPath, JavaVM*& vm, JNIEnv*& env) {
    static std::string option;
    option = "-Djava.class.path=" + classPath;
    JavaVMOption options[1];
    options[0].optionString = option.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) == JNI_OK;
}

}  // namespace test_jvm

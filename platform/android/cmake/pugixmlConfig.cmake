# The engine asks for pugixml with find_package; in the APK build pugixml is a
# subproject of app/jni/CMakeLists.txt, so its target exists already.
if(NOT TARGET pugixml::pugixml)
  set(pugixml_FOUND FALSE)
  set(pugixml_NOT_FOUND_MESSAGE "add pugixml's source release with add_subdirectory before the engine")
endif()

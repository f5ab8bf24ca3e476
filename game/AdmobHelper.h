// The game's one channel to the host activity: hands a text to the host's
// static openURL(String). The host uses it for advertising; the game needs
// nothing back and goes on whether or not the host took it.
//
//   AdmobHelper::getInstance()->openURL("LoadingChartboost");
#pragma once

class AdmobHelper {
public:
    static AdmobHelper* getInstance();

    void openURL(const char* text);
    void showBanner() {}
    void hideBanner() {}

    // Build settings: the host activity's JNI class path and the banner
    // ad-unit identifier sent when the level select opens.
    static const char* hostClassPath();
    static const char* bannerAdUnitId();

private:
    AdmobHelper() = default;
    static AdmobHelper* instance_;
};

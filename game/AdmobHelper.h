// The game's one channel to the host app: hands a text to the static
// openURL(String) of the host's class (org.doctorgame.app.Host). The host uses it for advertising; the game needs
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

    // Build settings: the JNI class path of the host's class and the banner
    // ad-unit identifier sent when the level select opens.
    static const char* hostClassPath();
    static const char* bannerAdUnitId();

private:
    AdmobHelper() = default;
    static AdmobHelper* instance_;
};

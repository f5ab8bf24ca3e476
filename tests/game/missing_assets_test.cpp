// A damaged install: every picture a screen loads, taken away in turn. The
// screen still builds with a placeholder, says so once, and plays on.
#include <cstdio>
#include <set>

#include "HelloWorld.h"
#include "Levels.h"
#include "LevelScreen.h"
#include "engine/resources.h"
#include "game_fixture.h"

namespace {

// The repository's assets with one file gone.
class FilesWithout : public engine::FileSource {
public:
    explicit FilesWithout(std::string missing) : missing_(std::move(missing)), real_(engine::testing::resourceDir()) {}
    std::optional<std::string> read(const std::string& name) override {
        if (name == missing_) return std::nullopt;
        return real_.read(name);
    }

private:
    std::string missing_;
    engine::DirectoryFiles real_;
};

// -1 the title, 0 the level select, then the levels.
std::unique_ptr<engine::Scene> makeScreen(int k) {
    if (k == -1) return HelloWorld::createScene();
    if (k == 0) return LevelScreen::createScene();
    return createLevelScene(k);
}

// Everything a screen loads in its first seconds: pictures and descriptions.
std::set<std::string> loadedBy(int k) {
    std::set<std::string> files;
    engine::testing::Harness h;
    h.run(makeScreen(k));
    h.advance(2);
    h.director().textures().forEach([&](const engine::Texture& t) { files.insert(t.name()); });
    std::vector<engine::Node*> nodes;
    engine::collectInDrawOrder(*h.scene(), nodes);
    for (engine::Node* n : nodes) {
        if (std::string(n->kind()) == "ParticleSystem") files.insert(n->imageName());
    }
    for (const auto& e : h.events("missing")) ADD_FAILURE() << "missing in a whole install: " << e.text("file");
    return files;
}

}  // namespace

TEST(MissingAssets, EveryScreenBuildsWithAnyOnePictureGone) {
    int broken = 0;
    for (int k = -1; k <= int(kLevels.size()); ++k) {
        for (const std::string& file : loadedBy(k)) {
            ++broken;
            SCOPED_TRACE("screen " + std::to_string(k) + " without " + file);
            engine::testing::Harness h({1080, 1920}, std::make_unique<FilesWithout>(file));
            h.run(makeScreen(k));
            ASSERT_NE(h.scene(), nullptr);
            h.advance(2);
            h.tap({384, 512});
            h.drag({100, 80}, {400, 500});
            EXPECT_EQ(h.count("missing", "file", file), 1);
            int lines = 0;
            for (const auto& l : h.logLines()) lines += l.find(file) != std::string::npos;
            EXPECT_EQ(lines, 1);
        }
    }
    std::printf("%d installs with one file missing, each built and played\n", broken);
}

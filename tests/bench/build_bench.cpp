// Building each screen: with its images already in the texture cache,
// beside creating the same nodes bare; with an empty cache, beside decoding
// the same PNG files alone.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_image.h>

#include "phone.h"

namespace {

using bench::Phone;
using bench::Screen;

// The shape of a built scene: per node, its image (empty: a plain node) and
// the index of its parent.
struct Shape {
    std::vector<std::string> images;
    std::vector<int> parents;
};

void record(const engine::Node& n, int parent, Shape& out) {
    const int me = int(out.images.size());
    out.images.push_back(dynamic_cast<const engine::Sprite*>(&n) ? n.imageName() : std::string());
    out.parents.push_back(parent);
    for (const auto& c : n.children()) record(*c, me, out);
}

std::unique_ptr<engine::Node> createBare(const Shape& shape) {
    std::vector<engine::Node*> made;
    std::unique_ptr<engine::Node> root;
    for (size_t i = 0; i < shape.images.size(); ++i) {
        std::unique_ptr<engine::Node> n =
            shape.images[i].empty() ? engine::Node::create() : engine::Sprite::create(shape.images[i]);
        made.push_back(n.get());
        if (shape.parents[i] < 0) {
            root = std::move(n);
        } else {
            made[size_t(shape.parents[i])]->addChild(std::move(n));
        }
    }
    return root;
}

void buildWarm(benchmark::State& state, const Screen* screen) {
    Phone phone;
    auto keep = screen->build();  // holds the images in the cache
    for (auto _ : state) benchmark::DoNotOptimize(screen->build());
}

void bareNodes(benchmark::State& state, const Screen* screen) {
    Phone phone;
    auto keep = screen->build();
    Shape shape;
    record(*keep, -1, shape);
    for (auto _ : state) benchmark::DoNotOptimize(createBare(shape));
    state.counters["nodes"] = double(shape.images.size());
}

void buildCold(benchmark::State& state, const Screen* screen) {
    Phone phone;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen->build());
        phone.director().textures().removeUnused();
    }
}

void decodeAlone(benchmark::State& state, const Screen* screen) {
    Phone phone;
    std::vector<std::string> images;
    {
        auto scene = screen->build();
        images = bench::imagesOf(*scene);
    }
    for (auto _ : state) {
        for (const std::string& name : images) {
            auto bytes = phone.director().files().read(name);
            if (!bytes) continue;
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
    state.counters["images"] = double(images.size());
}

const bool registered = [] {
    for (const Screen& s : bench::screens()) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("BuildWarm/" + n).c_str(), buildWarm, &s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareNodes/" + n).c_str(), bareNodes, &s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BuildCold/" + n).c_str(), buildCold, &s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DecodeAlone/" + n).c_str(), decodeAlone, &s)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

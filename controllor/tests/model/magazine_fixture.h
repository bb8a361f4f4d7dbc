#pragma once
// A magazine on a small disc with a fake tool library, language texts and
// label factory, and a recording notifier for its boxes.
#include "tool_figures.h"

#include <controllor/machine_turret.h>
#include <controllor/text_lookup.h>
#include <controllor/text_mesh_factory.h>
#include <controllor/tool.h>
#include <controllor/tool_library.h>
#include <engine/d3dx_math.h>
#include <engine/machine_texts.h>
#include <platform/notifier.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace magazine_fixture {

class FakeLibrary final : public ToolLibrary {
public:
    CTool* FindTool(std::int32_t number) override {
        const auto it = tools.find(number);
        // The address stays valid while other tools are added, because a std::map does not move
        // its entries.
        return it == tools.end() ? nullptr : &it->second;
    }
    void SetStation(std::int32_t number, unsigned char station) override { stations[number] = station; }
    void ClearStation(std::int32_t number) override {
        stations[number] = 0;
        // The list keeps order and repeats, which the stations map alone would hide.
        cleared.push_back(number);
    }
    // An end mill of that number, 100 long and 10 across.
    CTool& Add(std::int32_t number, unsigned char type = 14) {
        TOOL_INFO r = tool_figures::Record(type, 100, 10);
        r.T_TN = number;
        r.T_PlaceRatio = 0.8;
        // Adding a number again rewrites the record of the same CTool, so references from an
        // earlier Add remain valid.
        tools[number].SetToolInfo(r);
        return tools[number];
    }

    std::map<std::int32_t, CTool> tools;
    std::map<std::int32_t, unsigned char> stations;
    std::vector<std::int32_t> cleared;
};

class FakeTexts final : public TextLookup {
public:
    // The brackets let a test derive the expected text from the key and show that the text went
    // through the lookup.
    std::wstring Text(std::wstring_view key) const override { return L"<" + std::wstring(key) + L">"; }
};

class FakeTextMeshes final : public TextMeshFactory {
public:
    // Notes what was asked for and returns a label without a mesh, so no device is needed. The
    // caller owns the label.
    std::unique_ptr<CMachineTexts> MakeTextMesh(const wchar_t* text, const D3DMATERIAL9& material) override {
        labels.emplace_back(text);
        materials.push_back(material);
        return std::make_unique<CMachineTexts>(nullptr);
    }
    std::vector<std::wstring> labels;
    std::vector<D3DMATERIAL9> materials;
};

// Disc centre (10, 20, 30); pocket 1 hangs 2.5 below it, so pocket 13 sits
// on top, at the change position.
inline const D3DXVECTOR3 kCentre{10.0f, 20.0f, 30.0f};
inline constexpr float kRadius = 2.5f;

inline D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

class MagazineTest : public testing::Test {
protected:
    // Installing returns the notifier that was active, which TearDown has to put back.
    void SetUp() override { previous_ = platform::installNotifier(notifier); }
    void TearDown() override {
        // The turret goes first, so that anything posted during its destruction would still reach
        // the recorder.
        turret.reset();
        platform::installNotifier(previous_);
    }

    // Each call replaces the turret, so a reference from an earlier call is dead afterwards.
    CMachineTurret& Make(int pockets = 24, std::filesystem::path defaultFile = {}) {
        turret = std::make_unique<CMachineTurret>(library, texts, textMeshes, std::move(defaultFile));
        // Pocket 1 starts at y = 20 - 2.5 = 17.5, straight below the centre, and the last matrix
        // puts the spindle at (100, 500, 40).
        turret->SetMatrix(Translation(kCentre.x, kCentre.y - kRadius, kCentre.z), Translation(0, 0, 0),
                          Translation(100.0f, 500.0f, 40.0f));
        // The two corners span the holder box. Its half width of 20 and its top at 60 return in
        // the figures the tests expect.
        readDefault = turret->InitToolStationMesh(pockets, &disc, D3DXVECTOR3{20.0f, 60.0f, 5.0f},
                                                  D3DXVECTOR3{-20.0f, -8.0f, -5.0f});
        return *turret;
    }
    // Offset of a holder's pocket from the disc centre, (dy, dz).
    std::pair<float, float> Offset(int index) const {
        D3DXMATRIX m;
        EXPECT_TRUE(turret->GetPocketMatrix(index, m));
        // Pocket 1 gives (17.5 - 20, 30 - 30) = (-2.5, 0).
        return {m._42 - kCentre.y, m._43 - kCentre.z};
    }
    // Counts the posted boxes whose text is what FakeTexts makes of the key.
    std::size_t Boxes(const wchar_t* key) const {
        std::size_t n = 0;
        for (const auto& box : notifier->posted())
            if (box.text == L"<" + std::wstring(key) + L">") ++n;
        return n;
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    FakeLibrary library;
    FakeTexts texts;
    FakeTextMeshes textMeshes;
    D3DXMATRIX disc = Translation(kCentre.x, kCentre.y, kCentre.z);
    // Declared after the fakes it is built on, and so destroyed before them even without the reset
    // in TearDown.
    std::unique_ptr<CMachineTurret> turret;
    bool readDefault = false;

private:
    std::shared_ptr<platform::Notifier> previous_;
};

}  // namespace magazine_fixture

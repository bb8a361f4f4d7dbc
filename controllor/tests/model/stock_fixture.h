#pragma once
// A stock on an identity table with no vise, the state it shares and the
// chips calls it makes, for the stock, cut and contact tests.
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>

#include <memory>
#include <vector>

inline WORKPIECE_INFO BlockInfo(float width, float height, float length, int split, float quality) {
    WORKPIECE_INFO info;
    info.width = width;
    info.height = height;
    info.length = length;
    info.splitCount = split;
    info.quality = quality;
    info.shape = 0;
    return info;
}

inline WORKPIECE_INFO CylinderInfo(float radius, float height, int split, float quality) {
    WORKPIECE_INFO info;
    info.radius = radius;
    info.height = height;
    info.splitCount = split;
    info.quality = quality;
    info.shape = 1;
    return info;
}

struct StockFixture {
    StockSharedState shared;
    std::vector<int> chips;
    std::unique_ptr<CMachineWorkpiece> stock;
    D3DXMATRIX toolMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    explicit StockFixture(const WORKPIECE_INFO& info) {
        shared.chips = [this](int on) { chips.push_back(on); };
        shared.diffuse = 0xFF101010;
        shared.specular = 0xFF202020;
        shared.machined = 0xFF303030;
        shared.highlight = 0xFF404040;
        if (info.shape == 1)
            stock = std::make_unique<CWPCyclinder>(shared);
        else
            stock = std::make_unique<CWPCube>(shared);
        built = stock->Build(info, false);
    }
    StockFixture(const StockFixture&) = delete;
    StockFixture& operator=(const StockFixture&) = delete;

    void Tool(unsigned char type, double radius) { stock->SetCutter(type, nullptr, radius, 50.0, &toolMatrix); }

    // Every height of every face, face after face.
    std::vector<std::vector<float>> Heights() const {
        std::vector<std::vector<float>> all;
        for (const auto& face : stock->Faces()) all.push_back(face->Heights());
        return all;
    }

    // The lowest height over all top faces.
    float MinTop() const {
        float low = 1e30f;
        for (const auto& face : stock->Faces())
            if (face->Kind() == 0)
                for (float h : face->Heights()) low = h < low ? h : low;
        return low;
    }

    bool built = false;
};

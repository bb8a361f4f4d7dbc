/*
 * Builds a small machine, a grid of blocks and a checker picture in code, and lists the models by
 * file name with the function that makes each text. The list holds function pointers, so no model
 * is built until a caller calls text(). Each builder here fills a writer of its own; frames nest,
 * a child's position counts from its parent, and each one must be ended before Text(), which
 * throws otherwise.
 */
#include "scenes.h"

#include "frame_contract.h"
#include "model_parts.h"
#include "models.h"
#include "x_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace modelgen {
std::string ViewerMachine() {
    XWriter x;
    x.BeginFrameAt("Machine", 0, 0, 0);
    x.BeginFrameAt("Base", 0, 0, 0);
    x.AddMesh("BaseMesh", Box({-4, 0, -3}, {4, 1, 3}), {Paint("BaseGrey", 0.45f, 0.47f, 0.5f)});
    x.BeginFrameAt("Table", 0, 1, 0);
    Shape table = Box({-3, 0, -2}, {3, 0.5f, 2});
    // The table's top carries the textured panel as a second material.
    for (size_t f = 0; f < table.faces.size(); ++f) {
        // Box gives each side its own corners with that side's normal, so a face's first corner
        // tells which side it is on. Only the two top triangles have a normal with y 1; they take
        // index 1, the second material below.
        if (table.normals[table.faces[f][0]].y > 0.5f) table.faceMaterials[f] = 1;
    }
    x.AddMesh("TableMesh", table,
              {Paint("TableSteel", 0.6f, 0.62f, 0.66f), Paint("TablePanel", 1, 1, 1, 1, "panel.png")});
    x.EndFrame();
    x.EndFrame();
    x.BeginFrameAt("Column", 0, 1, 2.5f);
    x.AddMesh("ColumnMesh", Box({-1, 0, -0.5f}, {1, 6, 0.5f}), {Paint("ColumnBlue", 0.2f, 0.35f, 0.6f)});
    x.BeginFrameAt("SpindleHead", 0, 5, -1.5f);
    x.AddMesh("HeadMesh", Box({-0.6f, -1, -0.6f}, {0.6f, 1, 0.6f}), {Paint("HeadBlue", 0.25f, 0.4f, 0.65f)});
    // Offsets add up through the parents: 1 + 5 - 1 puts this frame at y 5, and the cylinder hangs
    // from there down to 3.5.
    x.BeginFrameAt("Spindle", 0, -1, 0);
    x.AddMesh("SpindleMesh", Cylinder(0.2f, -1.5f, 1.5f, 16), {Paint("SpindleChrome", 0.8f, 0.8f, 0.85f)});
    x.EndFrame();
    x.EndFrame();
    x.EndFrame();
    x.EndFrame();
    return x.Text();
}

std::string BenchGrid() {
    XWriter x;
    x.BeginFrameAt("Grid", 0, 0, 0);
    constexpr int kSide = 16;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const std::string name = "Block_" + std::to_string(i) + "_" + std::to_string(j);
            x.BeginFrameAt(name, static_cast<float>(i) * 2.0f, 0, static_cast<float>(j) * 2.0f);
            Shape block = Box({0, 0, 0}, {1, 1, 1});
            // Material base 1 moves the cylinder's faces from index 0 to 1, the red material; the
            // box stays on 0.
            Append(block, Cylinder(0.3f, 1, 0.5f, 12), 1);
            x.AddMesh(name + "_Mesh", block,
                      {Paint("BlockGrey", 0.5f, 0.5f, 0.55f), Paint("BlockRed", 0.7f, 0.2f, 0.2f)});
            x.EndFrame();
        }
    }
    x.EndFrame();
    return x.Text();
}

std::string PanelPicture() {
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            painter.fillRect(x * 8, y * 8, 8, 8, (x + y) % 2 ? QColor(40, 40, 48) : QColor(210, 210, 200));
        }
    }
    // Painting has to be finished before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

const std::vector<Scene>& Scenes() {
    namespace fc = frame_contract;
    static const std::vector<Scene> scenes = {
        {"viewer_machine.x", ViewerMachine},
        {"bench_grid.x", BenchGrid},
        {"dense_machine.x", DenseMachine},
        {std::string(fc::kMachineFile), MachineModel},
        {std::string(fc::kPendantFile), PendantModel},
        {std::string(fc::kToolIconFile), ToolIcon},
        {std::string(fc::kViseFiles[0]), SmallVise},
        {std::string(fc::kViseFiles[1]), LargeVise},
    };
    return scenes;
}

}  // namespace modelgen

// The tool mesh dump as a developer runs it: the OBJ it prints for a placed
// tool or one of its parts, and its answers to bad usage.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs tool_mesh_dump as a separate process and judges it by its exit code and its standard
// output. Dump collects both, and Parse reduces the OBJ text to counts, extents and a check of the
// face indices, which the tests compare with the size asked for. Bad usage must give exit code 2
// and a type without geometry 0; both print nothing, so only the code tells them apart.
struct DumpRun {
    int exitCode = -1;
    std::string output;
};

DumpRun Dump(const std::string& arguments) {
    // The shell splits the arguments at spaces, so one string can carry several options. Error
    // messages are dropped and never mix with the OBJ text.
    const std::string command = std::string(NCSIM_BIN_DIR) + "/tool_mesh_dump " + arguments + " 2>/dev/null";
    DumpRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The output is read to its end first: closing the pipe early could kill a program still
    // writing and spoil its exit code.
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code and keeps -1, which no test expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Obj {
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t faces = 0;
    // The limits start beyond any real size, so the first vertex sets both.
    double minY = 1e300;
    double maxY = -1e300;
    double maxRadius = 0.0;
    bool indicesValid = true;
};

Obj Parse(const std::string& text) {
    Obj obj;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "v") {
            double x = 0, y = 0, z = 0;
            in >> x >> y >> z;
            ++obj.vertices;
            obj.minY = std::min(obj.minY, y);
            obj.maxY = std::max(obj.maxY, y);
            obj.maxRadius = std::max(obj.maxRadius, std::hypot(x, z));
        } else if (kind == "vn") {
            ++obj.normals;
        } else if (kind == "f") {
            ++obj.faces;
            std::string corner;
            for (int c = 0; c < 3; ++c) {
                in >> corner;
                // Takes the vertex index before the first slash: 12//7 gives 12. Without a slash,
                // find returns npos and the whole corner is taken.
                const std::size_t index = std::stoul(corner.substr(0, corner.find('/')));
                // OBJ counts from 1. Comparing with the vertices read so far also demands that a
                // face comes after its vertices.
                if (index < 1 || index > obj.vertices) obj.indicesValid = false;
            }
        }
    }
    return obj;
}

TEST(tool_geometry_MeshDump, EndMillSpansTheToolWithTheBodyWidest) {
    const DumpRun run = Dump("--type 14 --L 100 --D 20");
    ASSERT_EQ(run.exitCode, 0);
    const Obj obj = Parse(run.output);
    EXPECT_GT(obj.faces, 0u);
    EXPECT_EQ(obj.normals, obj.vertices);
    EXPECT_TRUE(obj.indicesValid);
    EXPECT_NEAR(obj.minY, 0.0, 1e-6);
    EXPECT_NEAR(obj.maxY, 100.0, 1e-4);
    // The cutting radius is only 10; the body reaches 15.
    EXPECT_NEAR(obj.maxRadius, 15.0, 1e-4);
}

TEST(tool_geometry_MeshDump, OnePartAlone) {
    struct Case {
        const char* part;
        double minY;
        double maxY;
    };
    // No shank length is given, yet the parts must meet at 45 without a gap.
    for (const Case c : {Case{"--shank", 0.0, 45.0}, Case{"--insert", 45.0, 100.0}}) {
        const DumpRun run = Dump(std::string("--type 4 --L 100 --D 10 ") + c.part);
        ASSERT_EQ(run.exitCode, 0) << c.part;
        const Obj obj = Parse(run.output);
        EXPECT_TRUE(obj.indicesValid);
        EXPECT_NEAR(obj.minY, c.minY, 1e-4) << c.part;
        EXPECT_NEAR(obj.maxY, c.maxY, 1e-4) << c.part;
        EXPECT_NEAR(obj.maxRadius, 5.0, 1e-4) << c.part;
    }
    // The edge finder's shank includes its pads.
    const Obj finder = Parse(Dump("--type 18 --L 60 --D 10 --shank").output);
    // The farthest corner lies 3 to one side and 12.5 out, about 12.85 from the axis; the tool's
    // own radius is 5.
    EXPECT_NEAR(finder.maxRadius, std::hypot(3.0, 12.5), 1e-4);
}

TEST(tool_geometry_MeshDump, TypeWithoutGeometryPrintsNothing) {
    const DumpRun run = Dump("--type 5 --L 100 --D 10 --W 20");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
}

TEST(tool_geometry_MeshDump, BadUsage) {
    // 300 does not fit the one-byte type and would become 44 if it were cut down. nan reads as a
    // number in the usual conversions, so it has to be refused separately.
    for (const char* arguments : {"", "--type 4 --L 100", "--type 4 --L 100 --D", "--type 4 --L abc --D 10",
                                  "--type 300 --L 100 --D 10", "--type 4 --L 100 --D 10 --shank --insert",
                                  "--type 4 --L 100 --D 10 --depth 3", "--type 4 --L nan --D 10"}) {
        const DumpRun run = Dump(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.output, "") << arguments;
    }
}

}  // namespace

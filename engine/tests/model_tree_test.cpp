// The model tree: insertion order, counting, removal by name with what the
// caller gets back, the walk order and the view resets.
#include "machine_scene_fixture.h"

#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/model_manager.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

namespace {

using engine_test::MachineScene;
using engine_test::XFixture;

// Records which nodes the frame-move walk visits.
class WalkRecorder : public CModelManager {
public:
    // Replaces the base hook without calling it, so a walk here does nothing but note names. The
    // order of visited is therefore the order of the walk.
    void OnModelEventFrameMove(CMeshInfo* node) override { visited.push_back(node->szName); }
    std::vector<std::wstring> visited;
};

// Each test gets a fresh scene whose model is the recorder. Tests go through tree() for the
// manager's interface and through scene.model when they need the recorded names.
class ModelTree : public ::testing::Test {
protected:
    // ASSERT_ macros cannot be used in a constructor, so a scene that was not created is reported
    // here but does not stop the test body.
    ModelTree() { EXPECT_TRUE(scene.created); }

    CModelManager& tree() { return *scene.model; }
    // Without a file the path names one that does not load, which still yields a node, just with a
    // null pMesh. That is enough for tests of links and order. The last two arguments make the
    // node rotatable and leave its normals undrawn.
    CMeshInfo* add(CMeshInfo* parent, const wchar_t* name, const char* file = nullptr) {
        const std::wstring path = file ? XFixture(file).wstring() : std::wstring(L"missing.x");
        return tree().InsertChildMesh(parent, path.c_str(), name, true, false);
    }
    // Follows pNextSibling from the given node to the end, so passing pFirstChild lists all the
    // children in link order, and passing null gives an empty list.
    static std::vector<std::wstring> chain(CMeshInfo* first) {
        std::vector<std::wstring> names;
        for (; first; first = first->pNextSibling) names.push_back(first->szName);
        return names;
    }

    MachineScene<WalkRecorder> scene;
};

TEST_F(ModelTree, ChildrenKeepInsertionOrderAndOnlyTopLevelNodesCount) {
    CMeshInfo* machine = add(nullptr, L"machine", "hierarchy.x");
    add(nullptr, L"pendant");
    CMeshInfo* a = add(machine, L"a");
    add(machine, L"b");
    add(machine, L"c");
    EXPECT_EQ(chain(machine->pFirstChild), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(a->pParent, machine);
    // Five nodes exist, but a, b and c hang below machine, so the count is 2 and the valid indices
    // are 0 and 1. An index on either side of that range gives null.
    EXPECT_EQ(tree().GetMeshCount(), 2);
    EXPECT_EQ(tree().GetMeshInfo(0), machine);
    EXPECT_EQ(tree().GetMeshInfo(2), nullptr);
    EXPECT_EQ(tree().GetMeshInfo(-1), nullptr);
    // A file that does not load leaves its node without mesh.
    EXPECT_NE(machine->pMesh, nullptr);
    EXPECT_EQ(a->pMesh, nullptr);
    // Index 1 is pendant, which was added without a file and so has no frame to return.
    EXPECT_EQ(tree().GetMeshData(1), nullptr);
    EXPECT_EQ(tree().GetMeshData(0), machine->pMesh->GetFrame());
}

TEST_F(ModelTree, RemovingTheMiddleChildKeepsTheLastLinkedAndHandsBackItsTransforms) {
    CMeshInfo* machine = add(nullptr, L"machine");
    add(machine, L"first");
    CMeshInfo* second = add(machine, L"second", "plain.x");
    CMeshInfo* third = add(machine, L"third");
    // Values other than identity, so that transforms lost in the removal could not pass for ones
    // handed back.
    D3DXMatrixTranslation(&second->matTranslation, 1.0f, 2.0f, 3.0f);
    D3DXMatrixRotationX(&second->matRotation, 0.5f);
    const D3DXMATRIX translation = second->matTranslation;
    const D3DXMATRIX rotation = second->matRotation;

    CMeshInfo removed;
    // The node itself goes away, so its transforms are saved above and second must not be used
    // after this call. What the caller receives in removed is the name and the transforms, with
    // the mesh and all links null, so it leads to no node of the tree.
    tree().DeleteMesh(L"second", removed);

    EXPECT_EQ(chain(machine->pFirstChild), (std::vector<std::wstring>{L"first", L"third"}));
    // Compares the pointer as well as the name: third must be the same node relinked, since
    // callers may still hold its address.
    EXPECT_EQ(machine->pFirstChild->pNextSibling, third);
    EXPECT_EQ(std::wstring(removed.szName), L"second");
    EXPECT_EQ(removed.matTranslation, translation);
    EXPECT_EQ(removed.matRotation, rotation);
    EXPECT_EQ(removed.pMesh, nullptr);
    EXPECT_EQ(removed.pParent, nullptr);
    EXPECT_EQ(removed.pNextSibling, nullptr);
    EXPECT_EQ(removed.pFirstChild, nullptr);
}

// Deleting a top-level node found this way keeps the node, its children and its index. Code that
// addresses top-level nodes by number, such as GetMeshInfo(0), goes on finding the same one.
TEST_F(ModelTree, TheFirstTopLevelNodeOfThatNameOnlyLosesItsMesh) {
    CMeshInfo* machine = add(nullptr, L"machine", "hierarchy.x");
    CMeshInfo* vise = add(machine, L"vise", "plain.x");
    CMeshInfo* pendant = add(nullptr, L"pendant", "plain.x");
    CMeshInfo removed;
    tree().DeleteMesh(L"Machine", removed);
    EXPECT_EQ(tree().GetMeshInfo(0), machine);
    EXPECT_EQ(machine->pMesh, nullptr);
    EXPECT_EQ(machine->pFirstChild, vise);
    EXPECT_NE(vise->pMesh, nullptr);
    EXPECT_NE(pendant->pMesh, nullptr);
    EXPECT_EQ(tree().GetMeshCount(), 2);
}

// Names match without regard to case. Once clamp is unlinked, CLAMP is the first child and matches
// too, so it goes as well. Both write to the same removed, and the name left in it is that of the
// second.
TEST_F(ModelTree, ANameHeldByTwoConsecutiveFirstChildrenRemovesBoth) {
    CMeshInfo* machine = add(nullptr, L"machine");
    add(machine, L"clamp", "plain.x");
    add(machine, L"CLAMP", "plain.x");
    add(machine, L"door");
    CMeshInfo removed;
    tree().DeleteMesh(L"clamp", removed);
    EXPECT_EQ(chain(machine->pFirstChild), (std::vector<std::wstring>{L"door"}));
    EXPECT_EQ(std::wstring(removed.szName), L"CLAMP");
}

// The removed node has children two levels deep and a mesh at each level, so the removal has to
// reach grandchildren and siblings, not just the node named.
TEST_F(ModelTree, ARemovedNodeTakesItsSubtreeAndMeshesWithIt) {
    CMeshInfo* machine = add(nullptr, L"machine");
    CMeshInfo* turret = add(machine, L"turret", "plain.x");
    CMeshInfo* tool = add(turret, L"tool", "hierarchy.x");
    add(tool, L"insert", "plain.x");
    add(turret, L"holder", "plain.x");
    add(machine, L"door");
    CMeshInfo removed;
    tree().DeleteMesh(L"turret", removed);  // the sanitizer reports what stayed behind
    EXPECT_EQ(chain(machine->pFirstChild), (std::vector<std::wstring>{L"door"}));
    EXPECT_EQ(tree().GetMeshData(L"tool"), nullptr);
    EXPECT_EQ(removed.pFirstChild, nullptr);
}

TEST_F(ModelTree, UnknownNamesChangeNothing) {
    CMeshInfo* machine = add(nullptr, L"machine", "plain.x");
    add(machine, L"door", "plain.x");
    CMeshInfo removed;
    // A name set beforehand shows that a failed search leaves the caller's output untouched
    // instead of clearing it.
    removed.SetName(L"before");
    tree().DeleteMesh(L"window", removed);
    EXPECT_EQ(std::wstring(removed.szName), L"before");
    EXPECT_NE(machine->pMesh, nullptr);
    EXPECT_EQ(chain(machine->pFirstChild), (std::vector<std::wstring>{L"door"}));
    EXPECT_EQ(tree().GetMeshData(L"window"), nullptr);
}

// A node comes before its children, and its children before its next sibling. Starting at a node
// also takes in its later siblings with their subtrees, which is why a start at the first
// top-level node covers the whole tree.
TEST_F(ModelTree, WalksInPreOrderAndAWalkFromTheSecondTopLevelNodeSkipsTheFirst) {
    CMeshInfo* machine = add(nullptr, L"machine");
    CMeshInfo* turret = add(machine, L"turret");
    add(turret, L"tool");
    add(machine, L"door");
    CMeshInfo* pendant = add(nullptr, L"pendant");
    add(pendant, L"wheel");
    add(nullptr, L"light");

    scene.model->MeshFrameMove(tree().GetMeshInfo(0));
    EXPECT_EQ(scene.model->visited, (std::vector<std::wstring>{L"machine", L"turret", L"tool", L"door", L"pendant",
                                                               L"wheel", L"light"}));
    // The recorder appends, so the names of the previous walk have to be cleared before the next
    // one.
    scene.model->visited.clear();
    scene.model->MeshFrameMove(pendant);
    EXPECT_EQ(scene.model->visited, (std::vector<std::wstring>{L"pendant", L"wheel", L"light"}));
    scene.model->visited.clear();
    // From a nested node: its later siblings, nothing above it.
    scene.model->MeshFrameMove(turret);
    EXPECT_EQ(scene.model->visited, (std::vector<std::wstring>{L"turret", L"tool", L"door"}));
}

TEST_F(ModelTree, RotationResetToTheTopViewGivesIdentities) {
    CMeshInfo* machine = add(nullptr, L"machine");
    CMeshInfo* door = add(machine, L"door");
    // Puts the fields checked below into a state far from the reset one, on a top-level node and
    // on a child, so that a field or a level the reset skipped would show.
    for (CMeshInfo* node : {machine, door}) {
        D3DXMatrixRotationY(&node->matRotation, 1.0f);
        D3DXMatrixTranslation(&node->matTranslation, 4.0f, 5.0f, 6.0f);
        D3DXMatrixMultiply(&node->matWorld, &node->matTranslation, &node->matRotation);
        node->matBaseWorld = node->matWorld;
        node->ptLast = POINT{7, 8};
    }
    tree().RotationReset(static_cast<unsigned char>(0));
    for (CMeshInfo* node : {machine, door}) {
        EXPECT_TRUE(D3DXMatrixIsIdentity(&node->matRotation));
        EXPECT_TRUE(D3DXMatrixIsIdentity(&node->matTranslation));
        EXPECT_TRUE(D3DXMatrixIsIdentity(&node->matWorld));
        EXPECT_TRUE(D3DXMatrixIsIdentity(&node->matBaseWorld));
        EXPECT_EQ(node->ptLast.x, 0);
        EXPECT_EQ(node->qCurrentRotation, D3DXQUATERNION(0, 0, 0, 1));
    }
}

// View 1 is a turn of minus 90 degrees about X. It must end up in matBaseWorld as well as in
// matRotation.
TEST_F(ModelTree, SideViewsTurnEveryNodeAQuarterAndKeepItAsTheBaseWorld) {
    CMeshInfo* machine = add(nullptr, L"machine");
    tree().RotationReset(static_cast<unsigned char>(1));
    D3DXMATRIX expected;
    D3DXMatrixRotationX(&expected, -D3DX_PI / 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(machine->matRotation(r, c), expected(r, c), 1e-6f);
            EXPECT_NEAR(machine->matBaseWorld(r, c), expected(r, c), 1e-6f);
        }
    // Selector 3 returns the address of the node's own matBaseWorld, not a copy, so writing
    // through it changes the node. Selector 4 is past the last matrix and gives null.
    EXPECT_EQ(tree().GetMeshMatrix(0, 3), &machine->matBaseWorld);
    EXPECT_EQ(tree().GetMeshMatrix(0, 4), nullptr);
}

TEST_F(ModelTree, NamesCompareWithoutCaseAndKeepFifteenCharacters) {
    CMeshInfo* machine = add(nullptr, L"machine", "plain.x");
    EXPECT_EQ(tree().GetMeshData(L"MACHINE"), machine->pMesh->GetFrame());
    // The name has 20 letters and is cut after the fifteenth, o. Longer names that share their
    // first fifteen characters therefore become the same name.
    CMeshInfo* longName = add(nullptr, L"abcdefghijklmnopqrst");
    EXPECT_EQ(std::wstring(longName->szName), L"abcdefghijklmno");
    // The 8-bit overload decodes its texts as the program's files are decoded.
    CMeshInfo* narrow = tree().InsertChildMesh(nullptr, XFixture("plain.x").string().c_str(), "Pendant", false, true);
    EXPECT_EQ(std::wstring(narrow->szName), L"Pendant");
    ASSERT_NE(narrow->pMesh, nullptr);
    // The flags passed here are the reverse of those in add(): false makes the node not rotatable
    // and true turns its normals on.
    EXPECT_TRUE(narrow->pMesh->m_bRenderNormal);
    EXPECT_FALSE(narrow->bRotatable);
}

// The nearest hit wins; on equal distances the node met first stays.
class ClickDistances : public CModelManager {
public:
    // Stands in for the real hit test. The lookup uses at(), which throws for a name that is not
    // in the table, so a case has to list each node of the tree.
    float OnModelEventClick(CMeshInfo* node, POINT) override { return distances.at(node->szName); }
    std::map<std::wstring, float> distances;
};

TEST(ModelTreeClick, TheNearestNodeIsKept) {
    struct Case {
        std::map<std::wstring, float> distances;
        const wchar_t* kept;  // null: no hit
    };
    // FLT_EPSILON is the distance that means no hit, although it is smaller than any real distance
    // in the table, so it must not win as the nearest. In the third case b and c are both at 4,
    // and b stays because the walk reaches it, as a child of a, before c.
    const Case cases[] = {
        {{{L"a", FLT_EPSILON}, {L"b", FLT_EPSILON}, {L"c", FLT_EPSILON}}, nullptr},
        {{{L"a", 5.0f}, {L"b", 2.0f}, {L"c", 3.0f}}, L"b"},
        {{{L"a", FLT_EPSILON}, {L"b", 4.0f}, {L"c", 4.0f}}, L"b"},
        {{{L"a", 1.0f}, {L"b", FLT_EPSILON}, {L"c", 0.5f}}, L"c"},
    };
    for (const Case& c : cases) {
        ClickDistances tree;
        CMeshInfo* a = tree.InsertChildMesh(nullptr, L"missing.x", L"a", true, false);
        tree.InsertChildMesh(a, L"missing.x", L"b", true, false);
        tree.InsertChildMesh(nullptr, L"missing.x", L"c", true, false);
        tree.distances = c.distances;
        // The distance goes in as the no-hit value and comes back unchanged when nothing is hit;
        // otherwise it holds the distance of the node returned.
        float distance = FLT_EPSILON;
        CMeshInfo* kept = tree.MouseClick(POINT{1, 1}, distance);
        if (!c.kept) {
            EXPECT_EQ(kept, nullptr);
            EXPECT_EQ(distance, FLT_EPSILON);
        } else {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(std::wstring(kept->szName), c.kept);
            EXPECT_EQ(distance, c.distances.at(c.kept));
        }
    }
}

}  // namespace

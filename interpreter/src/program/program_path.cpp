// The passes after parsing: the tool path of every block, the highlight of
// one block's path, and the replay into the controller.
#include "block/block.h"
#include "library.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

namespace {

constexpr D3DCOLORVALUEEX kHighlightColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kHighlightWidth = 3.0f;

void DeleteEntry(ToolPathElementArray* entry) {
    if (entry == nullptr) return;
    for (ToolPathElement* element : *entry) delete element;
    delete entry;
}

}  // namespace

void CGCProgram::FreePathList() {
    for (ToolPathElementArray* entry : pathList_) DeleteEntry(entry);
    pathList_.clear();
    for (auto& entry : droppedArrays_) {
        for (ToolPathElement* element : *entry) delete element;
    }
    droppedArrays_.clear();
    for (ToolPathElementArray* entry : secondPathList_) DeleteEntry(entry);
    secondPathList_.clear();
    savedStyles_.clear();
    highlighted_ = -1;
}

void CGCProgram::BuildPath() {
    // Every build starts afresh, so that building twice gives the same path.
    FreePathList();
    for (CGCBlock* block : blocks_) block->BeginPathBuild();
    pathList_.reserve(blocks_.size());
    for (CGCBlock* block : blocks_) {
        auto entry = std::make_unique<ToolPathElementArray>();
        block->BuildPath(*entry);
        if (block->HasErrors()) {
            droppedArrays_.push_back(std::move(entry));
            return;
        }
        pathList_.push_back(entry.release());
    }
}

void CGCProgram::AppendPathPoints(ToolPathElement& element) {
    for (CGCBlock* block : blocks_) block->BuildPathUntilSubEnd(element);
    element.style.count = static_cast<int>(element.points.size());
}

void CGCProgram::ReleasePathLists() {
    for (ToolPathElementArray* entry : pathList_) delete entry;
    pathList_.clear();
    savedStyles_.clear();
    highlighted_ = -1;
}

ToolPathList* CGCProgram::SelectBlock(int index) {
    if (highlighted_ >= 0 && highlighted_ < static_cast<int>(pathList_.size())) {
        ToolPathElementArray* entry = pathList_[static_cast<size_t>(highlighted_)];
        for (size_t i = 0; i < entry->size() && i < savedStyles_.size(); ++i) {
            (*entry)[i]->style.colour = savedStyles_[i].first;
            (*entry)[i]->style.width = savedStyles_[i].second;
        }
    }
    savedStyles_.clear();
    highlighted_ = -1;
    if (index >= 0 && index < static_cast<int>(pathList_.size())) {
        for (ToolPathElement* element : *pathList_[static_cast<size_t>(index)]) {
            savedStyles_.emplace_back(element->style.colour, element->style.width);
            element->style.colour = kHighlightColour;
            element->style.width = kHighlightWidth;
        }
        highlighted_ = index;
    }
    return &pathList_;
}

bool CGCProgramPath::Replay() {
    lomdrak::PostProgressMessage(WM_CODE_AUTORUN_BEGIN);
    bool result = false;
    for (CGCBlock* block : blocks_) {
        // The run stops where the path build stopped: a block with errors
        // is reported, never carried out, and nothing after it runs.
        if (block->HasErrors()) break;
        result = block->Replay();
        if (!result) break;
    }
    return result;
}

// The passes after parsing: the tool path of every block, the highlight of
// one block's path, and the replay into the controller.
#include "block/block.h"
#include "library.h"
#include "program/program.h"
#include "storage/path_elements.h"

#include <lomdrak/Lomdrak.h>

namespace {

constexpr D3DCOLORVALUEEX kHighlightColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kHighlightWidth = 3.0f;

void DeleteEntry(ToolPathElementArray* entry) {
    if (entry == nullptr) return;
    for (ToolPathElement* element : *entry) DeletePathElement(element);
    delete entry;
}

}  // namespace

void CGCProgram::FreePathList() {
    for (ToolPathElementArray* entry : pathList_) DeleteEntry(entry);
    pathList_.clear();
    for (auto& entry : droppedArrays_) {
        for (ToolPathElement* element : *entry) DeletePathElement(element);
    }
    droppedArrays_.clear();
    for (ToolPathElementArray* entry : secondPathList_) DeleteEntry(entry);
    secondPathList_.clear();
    savedStyles_.clear();
    highlighted_ = -1;
}

void CGCProgram::BuildPath() {
    // Every build starts afresh, so that building twice gives the same path.
    const ParseArenaScope arena(*arena_);
    FreePathList();
    pathAbandoned_ = false;
    // A called program's path is part of its caller's build.
    if (!called_) budget_->BeginPathBuild();
    for (CGCBlock* block : blocks_) block->BeginPathBuild();
    pathList_.reserve(blocks_.size());
    for (CGCBlock* block : blocks_) {
        // The entry is held among the dropped ones until it is complete, so
        // that its elements are freed with the path whatever stops its build.
        droppedArrays_.push_back(std::make_unique<ToolPathElementArray>());
        block->BuildPath(*droppedArrays_.back());
        if (block->HasErrors()) return;
        pathList_.push_back(droppedArrays_.back().release());
        droppedArrays_.pop_back();
    }
}

void CGCProgram::AddErrorBlock(int lineIndex, std::wstring text) {
    CGCBlock* block = NewBlock();
    block->SetLineIndex(lineIndex);
    block->AddError(std::move(text));
    AddBlock(block);
}

void CGCProgram::AbandonPath(const std::wstring& text) {
    const std::size_t reached = pathList_.size();
    FreePathList();
    pathAbandoned_ = true;
    ErrorCallback error = lomdrak::Library().error.load();
    if (error == nullptr) return;
    int lineIndex = reached < blocks_.size() ? blocks_[reached]->LineIndex() : 0;
    int sequence = reached < blocks_.size() ? blocks_[reached]->SequenceNumber() : 0;
    error(name_.c_str(), &lineIndex, &sequence, text.c_str());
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
    const ParseArenaScope arena(*arena_);
    bool result = false;
    if (pathAbandoned_) return result;
    for (CGCBlock* block : blocks_) {
        // The run stops where the path build stopped: a block with errors
        // is reported, never carried out, and nothing after it runs.
        if (block->HasErrors()) break;
        result = block->Replay();
        if (!result) break;
    }
    return result;
}

#pragma once
// The points where the dispatch reaches instruction families that are built
// elsewhere: arcs, canned cycles, reference returns, macro calls, parameter
// setting, the address and M codes, and the modal transforms. Each maker
// answers null while its family is not available; the dispatch then records
// the code as not supported, so that a program never runs with a code
// silently dropped.
#include "block/dispatch_context.h"
#include "instructions/transform.h"

#include <memory>
#include <string>

class CGCBlock;
class CGCInstruction;

namespace lomdrak {

// Group 98: T, S, F, D, H and the arguments of a macro call.
int DispatchAddressCode(DispatchContext& context);
// Group 100: the M codes; -1000 for the end of the program.
int DispatchMCode(DispatchContext& context);

// A circular move of kind 3 or 4.
std::unique_ptr<CGCInstruction> MakeCircularMove(TransformList transforms, CGCInstruction* previous,
                                                 CGCBlock* owner, short kind);
// A canned cycle; returnLevel is the value of modal kind 29 (-1 without).
std::unique_ptr<CGCInstruction> MakeCannedCycle(TransformList transforms, CGCInstruction* previous,
                                                CGCBlock* owner, short returnLevel, const std::wstring& codename);
// A reference return of the code function ("GRefPosReturn", ...).
std::unique_ptr<CGCInstruction> MakeReferenceReturn(const std::wstring& codefunc, TransformList transforms,
                                                    CGCInstruction* previous, CGCBlock* owner);
// A macro call (single or modal), kind 13.
std::unique_ptr<CGCInstruction> MakeMacroCall(CGCInstruction* previous, CGCBlock* owner);
// A parameter setting, kind 18.
std::unique_ptr<CGCInstruction> MakeParameterSetting(CGCInstruction* previous, CGCBlock* owner);
// Whether MakeModalTransform makes transforms; while it does not, the codes
// that switch scaling, rotation, mirror or polar coordinates on are not
// supported.
bool ModalTransformsAvailable();
// The transform of modal kind 22 (scaling), 23 (rotation), 24 (mirror) or 27
// (polar, defined by the work zero), reading a copy of the defining
// instruction that other transforms may read as well (null allowed).
std::unique_ptr<CGCTransform> MakeModalTransform(short modalKind, std::shared_ptr<CGCInstruction> snapshot);
// The first motion of a subprogram or macro call's called program.
CGCInstruction* FirstMotionOfCall(CGCInstruction& call);

}  // namespace lomdrak

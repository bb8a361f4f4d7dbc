#pragma once
// The controller's answer for a tool: the height the spindle goes to for a
// tool change, the reference height less that tool's length.

namespace lomdrak {

// The tool number as the offset callback takes it (one byte). Inside the
// interpreter tool numbers keep their full value; a number the byte cannot
// hold is given as 255 (above) or 0 (negative), never wrapped onto another
// tool.
unsigned char ToolNumberForController(double tool);

// The z the offset callback answers for the tool (its x and y are not used);
// 0 while no callback is set.
double ToolChangeHeight(double tool);

}  // namespace lomdrak

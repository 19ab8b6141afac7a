#pragma once
// The GLSL 3.30 programs of the GL backend. Each function compiles and links its program in the
// current context and throws std::runtime_error with the driver's log when that fails.
//
// Vertex attribute locations shared by every mesh program: 0 position, 1 normal; per instance
// 2-5 model matrix, 6-8 normal matrix, 9 base colour, 10 emission (w: lit), 11 parameters
// (x: receives shadows). The overlay program takes 0 position and 1 colour.
namespace engine::gl {

unsigned LitProgram();
unsigned DepthProgram();
unsigned OverlayProgram();

} // namespace engine::gl

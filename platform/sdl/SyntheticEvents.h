// Window events made by the program itself, queued as though the window system had sent them:
// tests and demos drive the real window's input path with them.
#pragma once

namespace engine::synthetic {

// The mouse moved to (x, y), in window points with the origin top-left.
void MouseMove(int x, int y);
// The left mouse button went down (or up) at (x, y).
void MouseButton(bool down, int x, int y);
// The window system asks for the window's contents to be drawn again.
void WindowExposed();
// The back key (Android's back, the browser's back gesture) was pressed.
void BackKey();

}  // namespace engine::synthetic

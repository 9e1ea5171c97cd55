"""A host with mistakes that mypy must catch, one a line."""
import flatsdl as f

renderer = f.createRenderer(None)
f.renderFillRect(renderer, "0", 0, 8, 8, 255, 0, 0, 255)  # refused: a string where an int goes
f.setRenderDrawColor(renderer, 1, 2, 3)  # refused: a missing argument
window = f.createWin(b"typed", 0, 0, 8, 8, 0)
f.renderClear(window)  # refused: a window where a renderer goes
f.freeRender(12345)  # refused: an int where a handle goes
f.SDL_QUIT = 1  # refused: a constant is Final

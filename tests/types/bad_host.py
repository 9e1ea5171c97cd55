"""A host with two mistakes that mypy must catch, one a line."""
import flatsdl as f

renderer = f.createRenderer(None)
f.renderFillRect(renderer, "0", 0, 8, 8, 255, 0, 0, 255)  # refused: a string where an int goes
f.setRenderDrawColor(renderer, 1, 2, 3)  # refused: a missing argument

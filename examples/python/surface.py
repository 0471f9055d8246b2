"""Load a fuzzy logic system, evaluate it on a grid and plot its surface to a PNG.

    python3 surface.py system.dif surface.png

The first output is drawn against the first two inputs, the other inputs held
at the middle of their ranges (a system of one input gives a curve).
"""

import sys

import matplotlib

matplotlib.use("Agg")  # files only, no window
import matplotlib.pyplot as plt
import numpy as np

import brumiax

# %% Load the system and look at it
system = brumiax.load(sys.argv[1] if len(sys.argv) > 1 else "system.dif")
destination = sys.argv[2] if len(sys.argv) > 2 else "surface.png"
print(system)
for variable in system.inputs + system.outputs:
    print(f"  {variable.name}: {variable.range}, sets {[s.name for s in variable.sets]}")

# %% Evaluate a grid: one row per point, every point in one call
points = 41
middles = [sum(v.range) / 2 for v in system.inputs]
axes = [np.linspace(*v.range, points) for v in system.inputs[:2]]
grid = np.meshgrid(*axes, indexing="ij")
x = np.tile(np.asarray(middles, dtype=np.float32), (grid[0].size, 1))
for column, values in enumerate(grid):
    x[:, column] = values.ravel()
y = system.evaluate(x)[:, 0].reshape(grid[0].shape)

# %% Plot the first output
output = system.outputs[0]
figure = plt.figure(figsize=(7, 5))
if len(axes) == 2:
    plot = figure.add_subplot(projection="3d")
    plot.plot_surface(grid[0], grid[1], y, cmap="viridis")
    plot.set_ylabel(system.inputs[1].name)
    plot.set_zlabel(output.name)
else:
    plot = figure.add_subplot()
    plot.plot(axes[0], y)
    plot.set_ylabel(output.name)
plot.set_xlabel(system.inputs[0].name)
plot.set_title(system.description)
figure.savefig(destination, dpi=100)
print(f"wrote {destination}")

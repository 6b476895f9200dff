"""Measures how smoothly a loop's last sample flows into its first: the step across the seam
against the largest step nearby, and the same for the change of slope (a click shows in both)."""


def seam_figures(x, window=441):
    """(seam step, largest step within `window` samples of the seam, seam curvature, largest
    curvature nearby) of a circular buffer; steps are sample-to-sample differences."""
    n = len(x)
    if n < 2 * window + 3:
        raise ValueError("loop too short to measure its seam")

    def step(i):  # difference from sample i-1 to sample i, i taken around the loop
        return x[i % n] - x[(i - 1) % n]

    def curve(i):  # second difference centred on sample i
        return x[(i + 1) % n] - 2.0 * x[i % n] + x[(i - 1) % n]

    near = [i for i in range(-window, window + 1) if i not in (0, -1, 1)]
    return (abs(step(0)), max(abs(step(i)) for i in near),
            max(abs(curve(0)), abs(curve(-1))), max(abs(curve(i)) for i in near))


def seam_is_smooth(figures, slack=1.0):
    """True when neither figure at the seam exceeds what the music does nearby (times slack)."""
    seam_step, near_step, seam_curve, near_curve = figures
    return seam_step <= slack * near_step and seam_curve <= slack * near_curve

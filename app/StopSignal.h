// SIGTERM and SIGINT as a request to stop: the run ends between frames and its saves drain.
#pragma once

struct StopSignal {
  // Catches SIGTERM and SIGINT from now on (installed before SDL, which then leaves them).
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
};

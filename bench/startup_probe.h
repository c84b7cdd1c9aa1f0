// What both start-up probes share: wait for the first frame of their window, then say when it came
// and how much memory the process had used, and end.
#pragma once

class QApplication;
class QWidget;

namespace cranebase::bench {

// Shows the window and runs the event loop until its first frame has been drawn and handed to the
// platform; then prints one line and returns. The line holds
//   frame_ns    the steady clock at that moment, which the benchmark compares with the moment it
//               created the process (both read CLOCK_MONOTONIC)
//   main_ns     nanoseconds from the start of main to the frame
//   cpu_us      processor time in microseconds used by the process up to the frame
//   vmhwm_kb    peak resident memory, vmrss_kb resident memory at the frame
// A window that never draws ends the process with status 3 after 30 s.
int ShowUntilFirstFrame(QApplication& application, QWidget& window);

// Marks the start of main, for main_ns.
void MarkMainEntered();

}  // namespace cranebase::bench

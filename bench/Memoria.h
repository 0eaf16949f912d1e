#pragma once
#include <functional>

// The peak memory a road adds, in MB, and the page faults it takes: the process's peak is
// reset to its current size first (free memory handed back beforehand), so that what it holds
// already (Google Benchmark, earlier figures) is not counted. No child process: a fork of a
// process with Qt's threads may wait forever on a lock another thread held.
struct TMemoria {
    double picoMB = -1;
    double faltas = -1; // page faults the road took (fresh memory faulted in by the kernel)
};

TMemoria MemoriaDe(const std::function<void()> &estrada);

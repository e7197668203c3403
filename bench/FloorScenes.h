#pragma once

// The floors that frames are set against: the least a frame of each kind can cost on the same machine.
#include "BenchWindow.h"
#include "engine/runtime/Engine.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace benchmark
{
class State;
}

/// What a floor's scene holds.
enum class FloorKind
{
    /// A camera whose lens bends so little that its pass is a plain read of an empty scene, drawn at the
    /// game's share of the screen: what the lens costs before anything is drawn under it.
    FullScreenPass,
    /// One opaque textured quad over the whole screen, no pass: what drawing anything at all costs.
    FullScreenQuad,
};

/// A floor's scene in its own engine and window, drawn a few times so that its shaders and pictures are in.
class FloorScene
{
public:
    FloorScene(FloorKind kind, int width, int height);
    ~FloorScene();
    FloorScene(const FloorScene&) = delete;
    FloorScene& operator=(const FloorScene&) = delete;

    bool IsOpen() const { return m_Window.IsOpen(); }
    BenchWindow::FrameTime TimedFrame() { return m_Window.TimedFrame(*m_Engine); }

private:
    BenchWindow m_Window;
    std::filesystem::path m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

/// Frame times of a benchmark's frame and of its floor, taken in turn so that the load of a shared machine
/// falls on both alike; reports the medians and their ratio.
class FramesAgainstFloor
{
public:
    void Add(BenchWindow::FrameTime frame, BenchWindow::FrameTime floor);
    /// Sets median_ms, floor_ms and ratio_to_floor (wall time), and the same of the CPU time.
    void Report(benchmark::State& state) const;

private:
    std::vector<double> m_Frame;
    std::vector<double> m_Floor;
    std::vector<double> m_FrameCpu;
    std::vector<double> m_FloorCpu;
};

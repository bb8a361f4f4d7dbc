#pragma once
// CKeyPanelPort: the serial port of the key panel and its listen thread.
// The port object lives on the listen thread alone: the thread opens and
// configures it, waits for input in short slices (so that a stop request is
// seen within one), hands every complete frame to the frame handler, writes
// the queued lamp frames and closes the port when it ends. Lamp frames may be
// queued from any thread.
#include "panelhost/key_frame.h"
#include "panelhost/key_panel_settings.h"

#include <platform/worker_thread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QSerialPort;

class CKeyPanelPort {
public:
    // Called on the listen thread.
    using FrameHandler = std::function<void(const KeyFrame&)>;
    // Lamp frames beyond this many waiting are dropped.
    static constexpr std::size_t kMaxQueuedWrites = 64;

    explicit CKeyPanelPort(FrameHandler handler);
    ~CKeyPanelPort();
    CKeyPanelPort(const CKeyPanelPort&) = delete;
    CKeyPanelPort& operator=(const CKeyPanelPort&) = delete;

    // Starts the listen thread, which opens and configures the port. False,
    // with no thread left, when the port cannot be opened or configured;
    // also false while already listening.
    bool Open(const KeyPanelSettings& settings);
    // Stops the listen thread, which closes the port; returns when it has ended.
    void Close();
    bool IsListening() const { return thread_.HasThread(); }
    // Queues the frame for the listen thread; dropped while not listening.
    void Write(const KeyFrame& frame);

private:
    static DWORD KeyPanelListenThread(CWorkerThread* task);
    bool OpenOnThread(QSerialPort& port) const;
    void Listen(QSerialPort& port);
    void WriteQueued(QSerialPort& port);

    FrameHandler handler_;
    KeyPanelSettings settings_;
    std::atomic<bool> stop_{false};
    // Set by the listen thread once it has tried to open the port.
    std::mutex openMutex_;
    std::condition_variable openDone_;
    bool openTried_ = false;
    bool opened_ = false;
    std::mutex writeMutex_;
    std::deque<KeyFrame> writes_;
    CWorkerThread thread_;
};

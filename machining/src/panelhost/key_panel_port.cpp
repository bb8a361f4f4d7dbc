#include "panelhost/key_panel_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSerialPort>

#include <chrono>
#include <thread>

namespace {

// How long one wait for input may block before the stop flag is looked at.
constexpr int kWaitSliceMs = 50;
// Lamp bytes the port may hold that the device has not taken yet.
constexpr qint64 kMaxBufferedOutput = 1024;

}  // namespace

CKeyPanelPort::CKeyPanelPort(FrameHandler handler)
    : handler_(std::move(handler)), thread_(&CKeyPanelPort::KeyPanelListenThread, this) {}

CKeyPanelPort::~CKeyPanelPort() { Close(); }

bool CKeyPanelPort::Open(const KeyPanelSettings& settings) {
    if (IsListening()) return false;
    settings_ = settings;
    stop_.store(false);
    {
        std::lock_guard lock(openMutex_);
        openTried_ = false;
        opened_ = false;
    }
    thread_.Start(this);
    if (!thread_.HasThread()) return false;
    bool opened = false;
    {
        std::unique_lock lock(openMutex_);
        openDone_.wait(lock, [this] { return openTried_; });
        opened = opened_;
    }
    // A thread that could not open the port has ended already.
    if (!opened) thread_.Close();
    return opened;
}

void CKeyPanelPort::Close() {
    stop_.store(true);
    thread_.Close();
    std::lock_guard lock(writeMutex_);
    writes_.clear();
}

void CKeyPanelPort::Write(const KeyFrame& frame) {
    if (!IsListening()) return;
    std::lock_guard lock(writeMutex_);
    if (writes_.size() < kMaxQueuedWrites) writes_.push_back(frame);
}

DWORD CKeyPanelPort::KeyPanelListenThread(CWorkerThread* task) {
    auto* self = static_cast<CKeyPanelPort*>(task->Argument());
    // The port's notifiers want an event dispatcher on their thread; making
    // an event loop (never run) gives the thread one.
    if (QCoreApplication::instance() != nullptr) QEventLoop dispatcherForThisThread;
    QSerialPort port;
    const bool opened = self->OpenOnThread(port);
    {
        std::lock_guard lock(self->openMutex_);
        self->openTried_ = true;
        self->opened_ = opened;
    }
    self->openDone_.notify_all();
    if (!opened) return 1;
    self->Listen(port);
    port.close();
    return 0;
}

bool CKeyPanelPort::OpenOnThread(QSerialPort& port) const {
    port.setPortName(QString::fromStdString(settings_.device));
    if (!port.open(QIODevice::ReadWrite)) return false;
    const bool configured = port.setBaudRate(settings_.baud) &&
                            port.setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits)) &&
                            port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop) &&
                            port.setFlowControl(QSerialPort::NoFlowControl) && port.clear();
    if (!configured) port.close();
    return configured;
}

void CKeyPanelPort::Listen(QSerialPort& port) {
    KeyFrameAssembler assembler;
    char buffer[256];
    while (!stop_.load()) {
        WriteQueued(port);
        if (!port.waitForReadyRead(kWaitSliceMs)) {
            assembler.DropStale(KeyFrameAssembler::Clock::now());
            // A device that went away reports at once: do not spin on it.
            if (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError) {
                port.clearError();
                std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
            }
            continue;
        }
        for (qint64 got; (got = port.read(buffer, sizeof buffer)) > 0;) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
            for (const KeyFrame& frame :
                 assembler.Add(bytes, static_cast<std::size_t>(got), KeyFrameAssembler::Clock::now()))
                handler_(frame);
            assembler.ListeningFrom(KeyFrameAssembler::Clock::now());
        }
    }
}

void CKeyPanelPort::WriteQueued(QSerialPort& port) {
    std::deque<KeyFrame> writes;
    {
        std::lock_guard lock(writeMutex_);
        writes.swap(writes_);
    }
    // The port sends its buffer while it waits for input, frame after whole
    // frame. A device that reads nothing fills it: lamps are dropped then,
    // rather than keys left waiting.
    for (const KeyFrame& frame : writes) {
        if (port.bytesToWrite() + static_cast<qint64>(frame.size()) > kMaxBufferedOutput) break;
        port.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    }
}

/*
 * Turns the installer's window and progress calls into changes to the frame's widgets, each also
 * written to the frame's trace. Every change goes through OnGuiThread, so worker threads wait
 * until the GUI thread has applied it. Widgets are looked up on the current page at each call, and
 * a page without the widget only gets the trace entry.
 */
#include "wizard_window.h"

#include "wizard_frame.h"

#include <QEventLoop>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {
// Passes the size explicitly and decodes the bytes as UTF-8.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

void WizardWindow::OnGuiThread(const std::function<void()>& change) {
    // On the GUI thread the change runs at once, because a blocking queued call to the caller's
    // own thread would deadlock.
    if (QThread::currentThread() == frame_.thread())
        change();
    else
        QMetaObject::invokeMethod(&frame_, change, Qt::BlockingQueuedConnection);
}

void WizardWindow::HideFrame() {
    OnGuiThread([this] { frame_.hide(); });
}

void WizardWindow::ShowFrame() {
    OnGuiThread([this] { frame_.show(); });
}

void WizardWindow::SetHeader(const std::string& title, const std::string& subtitle) {
    // Capturing by reference is sound because OnGuiThread returns only after the lambda has run.
    OnGuiThread([&] {
        frame_.SetHeader(FromUtf8(title), FromUtf8(subtitle));
        frame_.Trace("header", title + " | " + subtitle);
    });
}

void WizardWindow::SetDescription(const std::string& text) {
    OnGuiThread([&] {
        // Looked up at each call because pages are rebuilt on each visit; the label is null on
        // pages without a description.
        if (QLabel* label = frame_.page()->descriptionLabel)
            label->setText(FromUtf8(text));
        frame_.Trace("description", text);
    });
}

void WizardWindow::SetStatus(const std::string& text) {
    OnGuiThread([&] {
        if (QLabel* label = frame_.page()->statusLabel)
            label->setText(FromUtf8(text));
        frame_.Trace("status", text);
    });
}

void WizardWindow::SetProgressRange(std::uint32_t total) {
    OnGuiThread([&] {
        if (QProgressBar* bar = frame_.page()->progressBar) {
            // A range of 0 .. 0 would make the bar a busy indicator; it stays empty.
            bar->setRange(0, total == 0 ? 1 : static_cast<int>(total));
            bar->setValue(0);
        }
        frame_.Trace("range", std::to_string(total));
    });
}

void WizardWindow::SetProgressPosition(std::uint32_t done) {
    OnGuiThread([&] {
        if (QProgressBar* bar = frame_.page()->progressBar)
            bar->setValue(static_cast<int>(std::min<std::uint32_t>(done, bar->maximum())));
        frame_.Trace("position", std::to_string(done));
    });
}

void WizardWindow::Pause(int milliseconds) {
    if (QThread::currentThread() == frame_.thread()) {
        // The window keeps painting and answering meanwhile.
        QEventLoop loop;
        // The timer quits the local loop after the delay, so Pause returns then.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    } else {
        // Off the GUI thread, a plain sleep blocks only the calling thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void WizardWindow::Complete() {
    // Queued even from the GUI thread, so Next runs only after control returns to the event loop.
    QMetaObject::invokeMethod(
        &frame_, [this] { frame_.Next(); }, Qt::QueuedConnection);
}

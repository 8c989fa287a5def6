#pragma once

// Raw ESC/P output for dot-matrix printers, sent to a print queue or straight to a device.

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/dotmatrix/Output.h"

namespace dotmatrix {

// Where raw printer bytes go.
class RawSink {
public:
    virtual ~RawSink() = default;
    virtual void send(const QByteArray& bytes) = 0;
};

// A print queue, through "lp -o raw" (the default queue when `queue` is empty).
class LpSink : public RawSink {
public:
    explicit LpSink(QString queue = QString(), QString program = QStringLiteral("lp"))
        : queue_(std::move(queue))
        , program_(std::move(program))
    {
    }
    void send(const QByteArray& bytes) override;

private:
    QString queue_;
    QString program_;
};

// A device or file path (a printer port such as /dev/usb/lp0), written directly.
class DeviceSink : public RawSink {
public:
    explicit DeviceSink(QString path)
        : path_(std::move(path))
    {
    }
    void send(const QByteArray& bytes) override;

private:
    QString path_;
};

// Hands the bytes to a callback (tests capture them this way).
class FunctionSink : public RawSink {
public:
    explicit FunctionSink(std::function<void(const QByteArray&)> fn)
        : fn_(std::move(fn))
    {
    }
    void send(const QByteArray& bytes) override { fn_(bytes); }

private:
    std::function<void(const QByteArray&)> fn_;
};

struct EscPOptions {
    // Accented letters printed as plain ones, for printers without a code page; otherwise sent as
    // ISO 8859-1 bytes. Characters with no single-byte form print as "?".
    bool transliterate = true;
    // Used when no sink is given: queue for UsaGerenciadorImpr, device path otherwise.
    QString queue;
    QString device = QStringLiteral("/dev/usb/lp0");
};

class EscPOutput : public Output {
public:
    explicit EscPOutput(std::shared_ptr<RawSink> sink = nullptr, EscPOptions options = {})
        : sink_(std::move(sink))
        , options_(std::move(options))
    {
    }
    void print(const Document& document) override;
    // Encodes each page as it ends; the bytes go to the sink when the job finishes.
    std::unique_ptr<PageStream> stream() override;

    // The job's bytes: reset, line spacing and page length, then per line the texts at their
    // absolute positions with the pitch and attribute commands of their fonts, CR LF; a form feed
    // ends each page.
    static QByteArray encode(const Document& document, const EscPOptions& options = {});

    // Sends a job's bytes to the sink, or without one to the queue or the device.
    static void send(
        const QByteArray& bytes, bool usaGerenciadorImpr, RawSink* sink, const EscPOptions& options);

private:
    std::shared_ptr<RawSink> sink_;
    EscPOptions options_;
};

// Portuguese (and other Latin) accented letters to plain ones: "Ação" -> "Acao", "º" -> "o".
QString transliterate(const QString& text);

} // namespace dotmatrix

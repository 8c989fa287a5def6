#pragma once

// Where a closed job goes, and the points where the printer waits on a person.

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QString>

#include "platform/dotmatrix/Page.h"

namespace dotmatrix {

class Printer;

// A printer or output failure (queue refused the job, device not writable, ...).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A job's pages handed over one at a time as each ends, for an output that encodes a page at once
// and so never holds the job whole. finish() prints the job; a stream dropped without it prints
// nothing.
class PageStream {
public:
    virtual ~PageStream() = default;
    // A text placed on the page being written (`font` resolved, `defaultPitch` the printer's at the
    // time), offered before the page takes it: a stream that encodes it at once answers true, and
    // the page does not hold it. Before it first answers false on a page, the stream gives the page
    // back every text of it that it took, and from then on it leaves the page's texts to the page.
    virtual bool text(Page& /*page*/, int /*line*/, int /*column*/, const QString& /*text*/, TFonte /*font*/,
        int /*lastColumn*/, TTamanhoFonte /*defaultPitch*/)
    {
        return false;
    }
    // The page is the printer's: it is read here and reused for the next page afterwards.
    virtual void page(const Page& page) = 0;
    virtual void finish(bool usaGerenciadorImpr) = 0;
};

// Receives every job that is printed.
class Output {
public:
    virtual ~Output() = default;
    virtual void print(const Document& document) = 0;
    // Prints a job its caller hands over; an output that keeps jobs keeps this one without a copy.
    virtual void take(Document&& document) { print(document); }
    // A stream for a job whose pages come one at a time, or null when the output takes jobs whole.
    virtual std::unique_ptr<PageStream> stream() { return nullptr; }
};

// Keeps the printed jobs in memory; tests compare dumpDocument(last()) with golden files.
class RecordingOutput : public Output {
public:
    void print(const Document& document) override { jobs_.push_back(document); }
    void take(Document&& document) override { jobs_.push_back(std::move(document)); }
    const std::vector<Document>& jobs() const { return jobs_; }
    const Document& last() const;
    QString dump() const { return jobs_.empty() ? QString() : dumpDocument(jobs_.back()); }

private:
    std::vector<Document> jobs_;
};

// Writes each job as plain UTF-8 text to a file, replacing it: the pages' lines ended by "\n",
// pages separated by a form feed. Fonts are not marked.
class TextFileOutput : public Output {
public:
    explicit TextFileOutput(QString path)
        : path_(std::move(path))
    {
    }
    void print(const Document& document) override;
    static QByteArray render(const Document& document);

private:
    QString path_;
};

// The print set-up dialog: true when the person confirms it.
class SetupHost {
public:
    virtual ~SetupHost() = default;
    virtual bool setup(Printer& printer) = 0;
};

// The preview: shows the pages and answers true when the person asks to print them.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    virtual bool preview(const Document& document) = 0;
};

} // namespace dotmatrix

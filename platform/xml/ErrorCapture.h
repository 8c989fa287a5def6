/*
 * Diverts libxml2's process of reporting errors into an object for the length of a scope, so that
 * a failed call can be explained in an exception. The constructor saves the handlers in force and
 * installs its own, libxml2 then calls record() while it works, and the destructor puts the saved
 * handlers back.
 */
#pragma once

// Private to platform/xml.

#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include <QString>

namespace xml::detail {

// While it lives, libxml2's messages on this thread come here instead of stderr; the first error
// (not warning) is kept with its line.
class ErrorCapture {
    xmlStructuredErrorFunc m_previousStructured;
    void* m_previousStructuredContext;
    xmlGenericErrorFunc m_previousGeneric;
    void* m_previousGenericContext;
    int m_line = 0;
    QString m_reason;

public:
    ErrorCapture()
        : m_previousStructured(xmlStructuredError)
        , m_previousStructuredContext(xmlStructuredErrorContext)
        , m_previousGeneric(xmlGenericError)
        , m_previousGenericContext(xmlGenericErrorContext)
    {
        // The object's own address is the context that comes back as record()'s first argument, so
        // the object must stay where it was built; hence no copying.
        xmlSetStructuredErrorFunc(this, &ErrorCapture::record);
        xmlSetGenericErrorFunc(nullptr, &ErrorCapture::ignore);
    }
    ~ErrorCapture()
    {
        xmlSetGenericErrorFunc(m_previousGenericContext, m_previousGeneric);
        xmlSetStructuredErrorFunc(m_previousStructuredContext, m_previousStructured);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    bool failed() const { return !m_reason.isEmpty(); }
    int line() const { return m_line; }
    QString reasonOr(const QString& fallback) const { return m_reason.isEmpty() ? fallback : m_reason; }

private:
    static void record(void* self, xmlErrorPtr error)
    {
        auto* capture = static_cast<ErrorCapture*>(self);
        // Once a reason is held, later errors are dropped, since they often follow from the first.
        if (!error || error->level < XML_ERR_ERROR || !capture->m_reason.isEmpty())
            return;
        capture->m_reason
            = QString::fromUtf8(error->message ? error->message : "erro desconhecido").trimmed();
        capture->m_line = error->line;
    }
    static void ignore(void*, const char*, ...) { }
};

} // namespace xml::detail

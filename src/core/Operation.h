#pragma once

#include "FunStatContext.h"

#include <exception>
#include <string>

// The program's exception: a message and, where known, the place it was thrown.
class TException : public std::exception {
public:
    explicit TException(QString message, const char* file = nullptr, int line = 0);
    const char* what() const noexcept override { return m_what.c_str(); }
    const QString& Message() const { return m_message; }
    const QString& File() const { return m_file; }
    int Line() const { return m_line; }

private:
    QString m_message;
    QString m_file;
    int m_line;
    std::string m_what;
};

#define TM_THROW(message) throw TException((message), __FILE__, __LINE__)

// One operation of note: begins on the global context, keeps a local one, turns every
// exception of its body into an Error, and ends by reporting or by showing.
//
//   TOperation op(__FILE__, "TStoredTextList::Load", __LINE__);
//   op.Run(__LINE__, [&] { ... op.Fail(__LINE__, "Failed to ...", path); ... });
//   op.Show(__LINE__, "Failed to load file.");     // or op.Report();
class TOperation {
public:
    TOperation(const char* file, const char* function, int line) noexcept;
    // Names made once by the caller: for operations that run often and must not allocate.
    TOperation(const QString& file, const QString& function, int line) noexcept;
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

    template <class Body> void Run(int handlerLine, Body&& body) noexcept {
        try {
            body();
        } catch (const TException& e) {
            RecordException(handlerLine, e.Message(), e.File(), e.Line());
        } catch (const std::exception& e) {
            RecordException(handlerLine, QString::fromLocal8Bit(e.what()), QString(), 0);
        } catch (...) {
            RecordGenericException(handlerLine);
        }
    }

    // After a reporting callee: adopts its failure from the global context; true if it failed.
    bool Adopt() noexcept;
    // Records a failure the body detected itself.
    void Fail(int line, const QString& description, const QString& parameter1 = QString(),
              const QString& parameter2 = QString(), quint32 systemErrorCode = 0,
              qint32 status = fsError) noexcept;
    bool Failed() const { return Local.Failed(); }

    // Reporting exit: hands the local context to the caller.
    void Report() noexcept;
    // Showing exit: shows a failure with the failure message, then clears it.
    void Show(int handlerLine, const QString& failureMessage) noexcept;

    TFunStatContext Local;

private:
    void RecordException(int handlerLine, const QString& message, const QString& file,
                         int line) noexcept;
    void RecordGenericException(int handlerLine) noexcept;

    QString m_file;
    QString m_function;
};

#pragma once

#include "FileDialogs.h"

#include <QStringList>

// Records every file and input dialog and answers with a chosen text (empty: cancelled; for
// the input box, the default is kept when no answer is set).
class TFakeFileDialogs final : public TFileDialogs {
public:
    struct Request {
        QString kind;  // "directory", "open", "save" or "input"
        QString title; // the description of a file dialog's filter
        QString filter;
        QString preset;
        QString caption; // a file dialog's own title
    };

    TFakeFileDialogs() : m_previous(SetFileDialogs(this)) {}
    ~TFakeFileDialogs() override { SetFileDialogs(m_previous); }

    QString ChooseDirectory(const QString& title) override {
        requests.append({QStringLiteral("directory"), title, QString(), QString(), QString()});
        return answer;
    }
    QString ChooseOpenFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title) override {
        requests.append({QStringLiteral("open"), description, filter, presetFile, title});
        return answer;
    }
    QString ChooseSaveFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title) override {
        requests.append({QStringLiteral("save"), description, filter, presetFile, title});
        return answer;
    }
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override {
        requests.append(
            {QStringLiteral("input"), caption + u'|' + prompt, QString(), defaultText, QString()});
        return inputAnswered ? answer : defaultText;
    }

    QList<Request> requests;
    QString answer;
    bool inputAnswered = true;

private:
    TFileDialogs* m_previous;
};

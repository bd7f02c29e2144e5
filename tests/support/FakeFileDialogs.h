#pragma once

#include "FileDialogs.h"

#include <QStringList>

// Records every file and input dialog and answers with a chosen text (empty: cancelled; for
// the input box, the default is kept when no answer is set).
class TFakeFileDialogs final : public TFileDialogs {
public:
    struct Request {
        QString kind;  // "directory", "open", "save", "input" or "color"
        QString title; // the description of a file dialog's filter
        QString filter;
        QString preset;  // a directory dialog's start, the colour a colour dialog starts from
        QString caption; // a file dialog's own title
        bool anyName = false;
    };

    TFakeFileDialogs() : m_previous(SetFileDialogs(this)) {}
    ~TFakeFileDialogs() override { SetFileDialogs(m_previous); }

    QString ChooseDirectory(const QString& title, const QString& startDirectory) override {
        requests.append({QStringLiteral("directory"), title, QString(), startDirectory, QString()});
        return answer;
    }
    QString ChooseOpenFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title,
                           TOpenFileName name) override {
        requests.append({QStringLiteral("open"), description, filter, presetFile, title,
                         name == TOpenFileName::Any});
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
    bool ChooseColor(TColor& colour) override {
        requests.append(
            {QStringLiteral("color"), QString(), QString(), QString::number(colour), QString()});
        if (colorAnswer < 0)
            return false;
        colour = colorAnswer;
        return true;
    }

    QList<Request> requests;
    QString answer;
    bool inputAnswered = true;
    TColor colorAnswer = -1; // below zero: the colour dialog is cancelled

private:
    TFileDialogs* m_previous;
};

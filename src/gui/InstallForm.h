#pragma once

#include "ProgramPath.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TInstallManifest;

// The installer window: installs the package folder the program runs from, or, started with
// "/Uninstall", deletes the installation it runs from.
class TInstallForm final : public QWidget {
    Q_OBJECT
public:
    // programPath: the running program file, whose folder is the package.
    explicit TInstallForm(const QString& programPath = GetProgramPath());

    void SetProgramInfo(const QString& name, const QString& description, const QString& version);
    // Copies the package, makes the program and its desktop entries, then starts the program.
    // Showing operation.
    void Install();
    // Deletes the installation, its entries and the uninstall entry. Showing operation.
    void Uninstall();

    // Starts the installed program in its folder; false when it could not be started. By
    // default the installer first gives back its single-instance lock.
    std::function<bool(const QString& program, const QString& directory)> StartProgram;

private:
    bool IsUninstallMode() const;
    void BrowseButtonClick();
    void InstallButtonClick();
    // The desktop starter and the menu folder's entries, listed in the manifest.
    void MakeEntries(const QString& target, const QString& packageName,
                     TInstallManifest& manifest) const;

    QString m_programFileName;
    QString m_sourceDirectory; // ends with "/"
    QString m_programName;
    QString m_description;
    QLabel* MainPanel;
    QLabel* DescriptionLabel;
    QLabel* VersionLabel;
    QLabel* InstructionsLabel;
    QPlainTextEdit* ReadmeMemo;
    QLabel* InstallToLabel;
    QLineEdit* InstallToEdit;
    QPushButton* BrowseButton;
    QPushButton* InstallButton;
    QPushButton* CancelButton;
};

extern TInstallForm* InstallForm;

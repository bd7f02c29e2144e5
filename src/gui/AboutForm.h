#pragma once

#include <QDialog>

class QLabel;

// The About box: the program's name and version text.
class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    void SetProgramName(const QString& name);
    void SetVersionText(const QString& text);

private:
    QLabel* m_nameLabel;
    QLabel* m_versionLabel;
};

extern TAboutForm* AboutForm;

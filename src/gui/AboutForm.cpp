/*
 * Builds a fixed-size dialog with the icon on the left, three lines of text beside it and an OK
 * button below. The name and version labels start empty. SetProgramName and SetVersionText fill
 * them, in either order and at any time after construction.
 */
#include "AboutForm.h"

#include "AppIcon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

// Starts null; the constructor does not set it.
TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent), m_nameLabel(new QLabel(this)), m_versionLabel(new QLabel(this)) {
    setWindowTitle(QStringLiteral("About"));
    setObjectName(QStringLiteral("AboutForm"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(PaintAppIcon(64)));
    QFont big = m_nameLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_nameLabel->setFont(big);
    auto* description = new QLabel(QStringLiteral("Manage your desktop wallpapers"), this);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_nameLabel);
    texts->addWidget(description);
    texts->addWidget(m_versionLabel);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Keeps the dialog at its layout's size hint, so it grows or shrinks when a label's text
    // changes later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutForm::SetProgramName(const QString& name) {
    m_nameLabel->setText(name);
}

void TAboutForm::SetVersionText(const QString& text) {
    m_versionLabel->setText(text);
}

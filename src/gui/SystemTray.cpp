#include "SystemTray.h"

#include "Logging.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

TSystemTray::TSystemTray(QObject* parent)
    : QObject(parent), m_available(&QSystemTrayIcon::isSystemTrayAvailable) {}

TSystemTray::~TSystemTray() {
    DeleteIcon();
}

void TSystemTray::SetTip(const QString& tip) {
    // The shell's tip holds 127 characters.
    m_tip = tip.left(127);
}

bool TSystemTray::AddIcon() {
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(this);
        m_trayIcon->setObjectName(QStringLiteral("SystemTrayIcon"));
        connect(m_trayIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    switch (reason) {
                    case QSystemTrayIcon::Trigger:
                        HandleNotification(TTrayNotification::LeftButtonUp);
                        break;
                    case QSystemTrayIcon::Context:
                        HandleNotification(TTrayNotification::RightButtonUp);
                        break;
                    default:
                        HandleNotification(TTrayNotification::Other);
                        break;
                    }
                });
    }
    m_trayIcon->setIcon(m_icon);
    m_trayIcon->setToolTip(m_tip);
    // Hosts that draw the menu themselves (StatusNotifierItem) need it handed over.
    m_trayIcon->setContextMenu(m_menu);
    // Shown even without a notification area: Qt embeds it once one appears.
    m_trayIcon->show();
    const bool inTray = IsInTray();
    if (inTray)
        qCInfo(lcTray) << "Icon added to the notification area";
    else
        qCInfo(lcTray) << "No notification area: the window shows at start and minimizes "
                          "normally; the icon comes when a notification area appears";
    return inTray;
}

bool TSystemTray::IsInTray() const {
    return m_trayIcon && m_trayIcon->isVisible() && m_available();
}

void TSystemTray::DeleteIcon() {
    if (m_trayIcon)
        m_trayIcon->hide();
}

void TSystemTray::HandleNotification(TTrayNotification notification) {
    switch (notification) {
    case TTrayNotification::LeftButtonUp:
        RestoreWindow();
        break;
    case TTrayNotification::RightButtonUp:
        // With a context menu set, the icon opens it at the cursor itself.
        if (!m_menu)
            RestoreWindow();
        break;
    case TTrayNotification::Other:
        break;
    }
}

void TSystemTray::RestoreWindow() {
    if (!m_owner)
        return;
    m_showMainForm = true;
    m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
    m_owner->show();
    m_owner->raise();
    m_owner->activateWindow();
}

void TSystemTray::HideToTray() {
    m_showMainForm = false;
    if (m_owner)
        m_owner->hide();
}

#include "SystemTray.h"

#include "Logging.h"
#include "NotificationAreaWatch.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

TSystemTray::TSystemTray(QObject* parent)
    : QObject(parent), m_available(&QSystemTrayIcon::isSystemTrayAvailable) {
    m_waitLimit.setSingleShot(true);
    connect(&m_waitLimit, &QTimer::timeout, this, [this] {
        qCInfo(lcTray) << "No notification area came: the window shows";
        RestoreWindow();
    });
}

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
        qCInfo(lcTray) << "No notification area: the window minimizes normally; the icon comes "
                          "when a notification area appears";
    return inTray;
}

bool TSystemTray::IsInTray() const {
    return m_trayIcon && m_trayIcon->isVisible() && m_available();
}

void TSystemTray::WaitForNotificationArea(std::chrono::milliseconds limit) {
    if (!m_watch)
        SetNotificationAreaWatch(CreateNotificationAreaWatch());
    // One may have come since the icon was added.
    if (IsInTray()) {
        HideToTray();
        return;
    }
    m_showMainForm = false;
    m_waitLimit.start(limit);
    qCInfo(lcTray).noquote() << QStringLiteral(
                                    "No notification area yet: the window waits up to %1 s for one")
                                    .arg(limit.count() / 1000.0);
}

void TSystemTray::SetNotificationAreaWatch(std::unique_ptr<TNotificationAreaWatch> watch) {
    m_watch = std::move(watch);
    connect(m_watch.get(), &TNotificationAreaWatch::Appeared, this, [this] {
        // An area the icon cannot use (the desktop's kind the toolkit did not pick) is no way
        // to the window: the wait goes on, and ends with the window shown.
        if (!m_waitLimit.isActive() || !IsInTray())
            return;
        m_waitLimit.stop();
        qCInfo(lcTray) << "The icon went to the notification area that appeared; the window "
                          "stays hidden";
    });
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
    m_waitLimit.stop();
    if (!m_owner)
        return;
    m_showMainForm = true;
    m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
    m_owner->show();
    m_owner->raise();
    m_owner->activateWindow();
}

void TSystemTray::HideToTray() {
    m_waitLimit.stop();
    m_showMainForm = false;
    if (m_owner)
        m_owner->hide();
}

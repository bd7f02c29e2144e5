#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QSystemTrayIcon;
class TNotificationAreaWatch;
class QWidget;

// Notifications of the tray icon that the program reacts to.
enum class TTrayNotification { LeftButtonUp, RightButtonUp, Other };

// The one icon in the notification area and the hiding and restoring of its owner window.
class TSystemTray final : public QObject {
    Q_OBJECT
public:
    explicit TSystemTray(QObject* parent = nullptr);
    ~TSystemTray() override;

    void SetOwner(QWidget* owner) { m_owner = owner; }
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    void SetPopupMenu(QMenu* menu) { m_menu = menu; }
    void SetTip(const QString& tip);

    // Shows the icon; true when a notification area took it. Without one the icon waits, and
    // comes when a notification area appears.
    bool AddIcon();
    void DeleteIcon();
    // True while the icon sits in a notification area, so that the user can reach the window
    // through it.
    bool IsInTray() const;
    // Tells whether the desktop has a notification area; tests replace the system's answer.
    void SetTrayAvailable(std::function<bool()> available) { m_available = std::move(available); }
    // Started hidden before the desktop has a notification area (the panel of a login comes
    // later): the window stays hidden until one appears, and shows when none came in time.
    void WaitForNotificationArea(std::chrono::milliseconds limit);
    bool WaitsForNotificationArea() const { return m_waitLimit.isActive(); }
    // The desktop's by default; tests give their own.
    void SetNotificationAreaWatch(std::unique_ptr<TNotificationAreaWatch> watch);
    void HandleNotification(TTrayNotification notification);
    void RestoreWindow();
    void HideToTray();

    // False once HideToTray ran: the program then does not show its window by itself.
    bool ShowsMainForm() const { return m_showMainForm; }

private:
    QPointer<QWidget> m_owner;
    QIcon m_icon;
    QPointer<QMenu> m_menu;
    QString m_tip;
    QSystemTrayIcon* m_trayIcon = nullptr;
    std::function<bool()> m_available;
    bool m_showMainForm = true;
    std::unique_ptr<TNotificationAreaWatch> m_watch;
    QTimer m_waitLimit;
};

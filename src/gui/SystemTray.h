#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;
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

    bool AddIcon();
    void DeleteIcon();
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
    bool m_showMainForm = true;
};

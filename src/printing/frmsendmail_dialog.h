#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The mail window: sends one message with the files of a folder that match
// a pattern, naming each step while it works. One shared instance.
class frmSendMail : public QDialog {
    Q_OBJECT
public:
    // A positive value when the message went out; 0 otherwise. A call made
    // while a message is being sent returns 0 at once.
    static qint16 SendMail(const QString& mstrSMTPServer, const QString& mstrTO, const QString& mstrFrom,
                           const QString& mstrSubject, const QString& mstrText = QString(),
                           const QString& mstrCC = QString(), const QString& mstrAttachPath = QString(),
                           const QString& mstrAttachPattern = QString(), const QString& Uid = QString(),
                           const QString& Pwd = QString());
    // The shared instance, created when absent.
    static frmSendMail& instance();
    static bool isLoaded();
    // Releases the shared instance.
    static void unload();

    QLabel* lblInfo() const { return m_info; }
    QPushButton* cmdCancelar() const { return m_cancel; }

signals:
    // Each text the status label takes, as it takes it.
    void stepShown(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmSendMail();
    qint16 run();
    void showStep(const QString& text);
    qint16 cancelEnding();

    QStringList m_args;  // the ten arguments, in order
    bool m_cancel_ = false;
    QLabel* m_info;
    QPushButton* m_cancel;
    QProgressBar* m_bar;
    QStatusBar* m_status;
};

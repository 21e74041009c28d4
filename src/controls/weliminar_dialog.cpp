#include "controls/weliminar_dialog.h"

#include "common/ediv_system.h"
#include "common/widgets/ediv_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using EDivWidgets::TwipsToPixels;

WEliminarDialog::WEliminarDialog(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WEliminar"));
    setWindowTitle(FormCaption);
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(TwipsToPixels(4695), TwipsToPixels(1455));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Picture1->setGeometry(TwipsToPixels(120), TwipsToPixels(240), TwipsToPixels(480), TwipsToPixels(480));
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Picture1->installEventFilter(this);

    lblConfirma = new QLabel(ShowRegisto, this);
    lblConfirma->setObjectName(QStringLiteral("lblConfirma"));
    lblConfirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblConfirma->setWordWrap(true);
    lblConfirma->setGeometry(TwipsToPixels(720), TwipsToPixels(240), TwipsToPixels(3915), TwipsToPixels(675));

    cmdOK = new QPushButton(QStringLiteral("&Sim"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsToPixels(1320), TwipsToPixels(960), TwipsToPixels(975), TwipsToPixels(375));
    cmdCancelar = new QPushButton(QStringLiteral("&Não"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(TwipsToPixels(2400), TwipsToPixels(960), TwipsToPixels(975), TwipsToPixels(375));
    // Enter presses the button that has the focus; neither is the default.
    for (QPushButton* b : {cmdOK, cmdCancelar}) {
        b->setAutoDefault(true);
        b->setDefault(false);
    }
    setTabOrder(cmdCancelar, cmdOK);
    cmdCancelar->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_result = true;
        QApplication::processEvents();
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_result = false;
        reject();
    });
}

bool WEliminarDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::FocusIn)
        cmdOK->setFocus();
    return QDialog::eventFilter(watched, event);
}

namespace WEliminar {

bool ShowWEliminar(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent)
{
    WEliminarDialog dialog(ShowRegisto, FormCaption, parent);
    EDivWidgets::CenterForm(&dialog, nullptr);
    dialog.exec();
    return dialog.result();
}

}  // namespace WEliminar

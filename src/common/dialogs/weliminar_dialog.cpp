#include "common/dialogs/weliminar_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WEliminarDialog::WEliminarDialog(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WEliminar"));
    setWindowTitle(FormCaption);
    m_text = new QLabel(ShowRegisto, this);
    m_text->setObjectName(QStringLiteral("lblRegisto"));
    m_text->setWordWrap(true);
    m_yes = new QPushButton(QStringLiteral("&Sim"), this);
    m_yes->setObjectName(QStringLiteral("cmdSim"));
    m_no = new QPushButton(QStringLiteral("&Não"), this);
    m_no->setObjectName(QStringLiteral("cmdNao"));
    m_no->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    InstallKeyPreview(this, m_no);
}

namespace WEliminar {

bool ShowWEliminar(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent)
{
    WEliminarDialog dialog(ShowRegisto, FormCaption, parent);
    EDivWidgets::CenterForm(&dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace WEliminar

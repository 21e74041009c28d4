#include "controls/frmseefile_dialog.h"

#include "common/ediv_system.h"
#include "common/files/text_encodings.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmSeeFile::FrmSeeFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeeFile"));
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(EDivWidgets::TwipsToPixels(9285), EDivWidgets::TwipsToPixels(3975));
    txtConteudo = new QPlainTextEdit(this);
    txtConteudo->setObjectName(QStringLiteral("txtConteudo"));
    txtConteudo->setReadOnly(true);
    txtConteudo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtConteudo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtConteudo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    txtConteudo->setFont(mono);
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtConteudo);
    layout->addLayout(buttons);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::accept);
}

bool FrmSeeFile::ShowFile(const QString& FilePath, QWidget* parent)
{
    const QFileInfo info(FilePath);
    if (FilePath.isEmpty() || !info.exists())
        return false;
    QFile file(FilePath);
    QByteArray bytes;
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString why = info.isDir() ? QStringLiteral("O caminho indicado é uma pasta.") : file.errorString();
        UserPrompt::current().message(QString::number(75) + QStringLiteral(" - ") + why, QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        UserPrompt::current().message(QString::number(57) + QStringLiteral(" - ") + file.errorString(), QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    FrmSeeFile viewer(parent);
    // The name after the last separator, either kind; the whole path when none.
    const qsizetype cut = std::max(FilePath.lastIndexOf(QLatin1Char('/')), FilePath.lastIndexOf(QLatin1Char('\\')));
    viewer.setWindowTitle(QStringLiteral("Conteúdo do Ficheiro [") + FilePath.mid(cut + 1) + QLatin1Char(']'));
    viewer.txtConteudo->setPlainText(TextEncodings::fromWindows1252(bytes));
    EDivWidgets::CenterForm(&viewer, nullptr);
    viewer.exec();
    return true;
}

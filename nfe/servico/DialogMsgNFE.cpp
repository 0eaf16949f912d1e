#include "nfe/servico/DialogMsgNFE.h"

#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TDialogMsgNFE::TDialogMsgNFE(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("DialogMsgNFE"));
    setWindowTitle(QStringLiteral("Erro de incompatibilidade de versão da DLL FlexDocs"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    lblMsg = new QLabel(QStringLiteral("A DLL da Nota Fiscal Eletrônica instalada não está com uma versão compatível com o sistema. "
                                       "Para atualiza-la, acesse o link abaixo e siga as instruções"),
                        this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    layout->addWidget(lblMsg);
    lblLink = new QLabel(QStringLiteral("Como instalar a DLL da Nota Fiscal Eletrônica (FlexDocs)"), this);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->installEventFilter(this);
    layout->addWidget(lblLink);
    auto *painel = new QHBoxLayout;
    painel->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    painel->addWidget(btnOk);
    layout->addLayout(painel);
    setMinimumWidth(420);
}

QString TDialogMsgNFE::EnderecoDaAjuda()
{
    const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
    return EnderecoDaAjudaNoSite(ini.value(QStringLiteral("Ajuda"), QStringLiteral("SiteDeAjuda")));
}

QString TDialogMsgNFE::EnderecoDaAjudaNoSite(QString site)
{
    site = site.trimmed();
    if (site.isEmpty())
        return {};
    if (site.endsWith(u'/'))
        site.chop(1);
    return site + QStringLiteral("/adendo/atualizacao/#2-dll-da-nota-fiscal-eletronica");
}

void TDialogMsgNFE::lblLinkClick()
{
    const QString endereco = EnderecoDaAjuda();
    if (!endereco.isEmpty())
        QDesktopServices::openUrl(QUrl(endereco));
}

bool TDialogMsgNFE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblLink && evento->type() == QEvent::MouseButtonRelease)
        lblLinkClick();
    return QDialog::eventFilter(objeto, evento);
}

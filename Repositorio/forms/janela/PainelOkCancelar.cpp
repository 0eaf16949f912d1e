#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/ui/ClassName.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget *CriarPainelOkCancelar(QWidget *dono, QPushButton *&ok, QPushButton *&cancelar, int margem)
{
    auto *painel = new QWidget(dono);
    painel->setObjectName(QStringLiteral("pnlInferior"));
    ui::setVclClassName(painel, QStringLiteral("TPanel"));
    ok = new QPushButton(QStringLiteral("OK"), painel);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout(painel);
    botoes->setContentsMargins(0, margem, 0, margem);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    botoes->addStretch();
    return painel;
}

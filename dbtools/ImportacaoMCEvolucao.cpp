#include "dbtools/ImportacaoMCEvolucao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

TImportacaoMCEvolucao::TImportacaoMCEvolucao(QWidget *dono) : TImportacaoComResultado(EImportacaoComResultado::MapaDeCotacao, dono)
{
    lblRegistros = lblErros;
    lblRegistros->setText(QStringLiteral("Registros importados: 0"));
}

QStringList TImportacaoMCEvolucao::Colunas()
{
    QStringList r;
    for (const TColunaDoResultado &c : ModelosDoResultado()[size_t(EImportacaoComResultado::MapaDeCotacao)].Colunas)
        r << QString::fromUtf8(c.Titulo);
    return r;
}

void TImportacaoMCEvolucao::ContarRegistro()
{
    lblRegistros->setText(QStringLiteral("Registros importados: ") + QString::number(++registros_));
}

void TImportacaoMCEvolucao::PrepararBarra(int maximo, int passo)
{
    pgbEvolucao->setRange(0, maximo);
    pgbEvolucao->setValue(0);
    Incremento = passo;
}

void TImportacaoMCEvolucao::AvancarBarra()
{
    pgbEvolucao->setValue(std::min(pgbEvolucao->maximum(), pgbEvolucao->value() + 1));
    if (Incremento <= 1 || pgbEvolucao->value() % Incremento == 0)
        QCoreApplication::processEvents();
}

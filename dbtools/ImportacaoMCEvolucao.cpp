#include "dbtools/ImportacaoMCEvolucao.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTreeWidget>

TImportacaoMCEvolucao::TImportacaoMCEvolucao(QWidget *dono) : TEvolucaoComLista(dono)
{
    setObjectName(QStringLiteral("ImportacaoMCEvolucao"));
    setWindowTitle(QString::fromUtf8("Mapa de Cotação"));
    resize(760, 380);
    lstOcorrencias->clear();
    lstOcorrencias->setHeaderLabels(Colunas());
    lstOcorrencias->headerItem()->setTextAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
    lblRegistros = new QLabel(QStringLiteral("Registros importados: 0"), pnlPrincipal);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    pnlPrincipal->layout()->addWidget(lblRegistros);
    lblImprimirLista->setText(QStringLiteral("Imprimir"));
}

QStringList TImportacaoMCEvolucao::Colunas()
{
    return {QStringLiteral("Erro"),    QStringLiteral("Mapa"),        QStringLiteral("Local"),
            QStringLiteral("Data"),    QStringLiteral("Data de fechamento"), QStringLiteral("Produto"),
            QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Complemento"),
            QStringLiteral("Quantidade")};
}

void TImportacaoMCEvolucao::AdicionarLinha(const QStringList &linha)
{
    AdicionarOcorrencia(linha.value(0), linha.mid(1));
    lstOcorrencias->topLevelItem(lstOcorrencias->topLevelItemCount() - 1)->setTextAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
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

void TImportacaoMCEvolucao::CompletarBarra()
{
    pgbEvolucao->setValue(pgbEvolucao->maximum());
}

void TImportacaoMCEvolucao::MostrarImprimir(const QString &texto)
{
    lblImprimirLista->setText(texto);
    lblImprimirLista->setVisible(true);
}

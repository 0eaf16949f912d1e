/*
 * Sets up a progress window from one of two fixed models, takes result lines while an import runs
 * and words its ending. The list and the print link are those of the base class, renamed and
 * refitted in the constructor; lines then come in through AdicionarLinha, and Concluir closes the
 * run.
 */
#include "dbtools/ImportacaoComResultado.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTreeWidget>

// The enum value is the index into this vector, so the models must stand in the order of
// EImportacaoComResultado. The vector is static because each window keeps a reference to its
// model.
const std::vector<TModeloDoResultado> &ModelosDoResultado()
{
    static const std::vector<TModeloDoResultado> modelos{
        {"ImportacaoDadosEvolucao", "Importação de Lançamentos", "Imprimir erros", "Lançamentos Importação: Listagem de erros",
         {{"Erro", 220}, {"Interno", 0}, {"Emissão", 80}, {"Local", 0}, {"Documento", 70}, {"Número", 0}, {"Série", 0},
          {"Fornecedor", 70}, {"Valor", 0}, {"Historico", 100}, {"Conta", 0}}},
        {"ImportacaoMCEvolucao", "Mapa de Cotação", "Imprimir", "Mapa de Cotação: Importação",
         {{"Erro", 150}, {"Mapa", 80}, {"Local", 0}, {"Data", 0}, {"Data de fechamento", 0}, {"Produto", 60}, {"Código", 60},
          {"Descrição", 120}, {"Complemento", 100}, {"Quantidade", 80, true}}},
    };
    return modelos;
}

TImportacaoComResultado::TImportacaoComResultado(EImportacaoComResultado modelo, QWidget *dono)
    : TEvolucaoComLista(dono), modelo_(ModelosDoResultado()[size_t(modelo)])
{
    setObjectName(QString::fromUtf8(modelo_.Nome));
    setWindowTitle(QString::fromUtf8(modelo_.Titulo));
    TituloDaImpressao = QString::fromUtf8(modelo_.Relatorio);
    resize(760, 380);
    // An alias and not a second list: lines added through the base class appear here too.
    lstInfo = lstOcorrencias;
    lstInfo->setObjectName(QStringLiteral("lstInfo"));
    lstInfo->clear();
    QStringList titulos;
    for (const TColunaDoResultado &c : modelo_.Colunas)
        titulos << QString::fromUtf8(c.Titulo);
    lstInfo->setHeaderLabels(titulos);
    for (int i = 0; i < int(modelo_.Colunas.size()); ++i) {
        // A width of 0 leaves the column as the list made it; Erro at 220 is set, Interno at 0 is
        // not.
        if (modelo_.Colunas[size_t(i)].Largura > 0)
            lstInfo->setColumnWidth(i, modelo_.Colunas[size_t(i)].Largura);
        if (modelo_.Colunas[size_t(i)].ADireita)
            lstInfo->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    lblErros = new QLabel(QStringLiteral("Registros importados:"), pnlPrincipal);
    lblErros->setObjectName(QStringLiteral("lblErros"));
    pnlPrincipal->layout()->addWidget(lblErros);
    lblImprimirInfo = lblImprimirLista;
    lblImprimirInfo->setObjectName(QStringLiteral("lblImprimirInfo"));
    lblImprimirInfo->setText(QString::fromUtf8(modelo_.Imprimir));
    lblImprimirInfo->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
}

// The base class adds the line, and the new item is then fetched as the last one at the top level
// to align its columns. An empty list gives a line with an empty message.
void TImportacaoComResultado::AdicionarLinha(const QStringList &linha)
{
    AdicionarOcorrencia(linha.value(0), linha.mid(1));
    QTreeWidgetItem *item = lstInfo->topLevelItem(lstInfo->topLevelItemCount() - 1);
    for (int i = 0; i < int(modelo_.Colunas.size()); ++i)
        if (modelo_.Colunas[size_t(i)].ADireita)
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

void TImportacaoComResultado::Concluir(bool erros)
{
    const bool cancelado = PedidoDeCancelamento;
    // After a cancel the bar stays where the import stopped.
    if (!cancelado)
        pgbEvolucao->setValue(pgbEvolucao->maximum());
    DefinirFase(cancelado ? QString::fromUtf8("Importação cancelada") : QString::fromUtf8("Importação concluída"));
    // With errors the link ends in "realizada, há erros)"; a cancel without errors ends in
    // "realizada)". A complete run keeps the model's own caption.
    if (erros || cancelado)
        lblImprimirInfo->setText(QString::fromUtf8("Imprimir (Importação não foi totalmente realizada") +
                                 (erros ? QString::fromUtf8(", há erros") : QString()) + u')');
    Terminar(true);
    lblImprimirInfo->setVisible(true);
}

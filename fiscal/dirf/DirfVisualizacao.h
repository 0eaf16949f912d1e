#pragma once
// The data form of the DIRF up to 2010 and of its layout kept in PARFN.ModeloDirf: the layout
// is the operator's to edit, and every text it prints becomes one line of the file.
#include "fiscal/dirf/ArquivoDirfAte2010.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace fiscal::dirf {

// "Emissão de DIRF -  Visualização". Offers the layout `frpCampos` (Movimento: a row per
// beneficiary, code and kind, the months' income, INSS and tax in reais), `frpEmpresa` (with
// "Ano Base" and "Ano Referencia"), `frpFilial`, `frpCadastro` (the current row's registration)
// and `frpResponsavel`; the variable `Sequencial`, the record's number in the file (1 at the
// report title, one more at each data band and group footer printed); and the function
// CENTAVOS(valor), the amount's whole cents read as its decimal, so 0.29 is 29.
class TDirfVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // On the operator's company connection unless another is given.
    explicit TDirfVisualizacao(QWidget *dono = nullptr, db::Connection *conexao = nullptr);

    db::Dataset &Movimento;
    db::Dataset Empresa{QStringLiteral("Empresa")};
    db::Dataset Filial{QStringLiteral("Filial")};
    db::Dataset &Cadastro;
    db::Dataset Responsavel{QStringLiteral("Responsavel")};
    db::Dataset Parfn{QStringLiteral("Parfn")};
    // What the printed texts gave, one a line, in the order printed.
    QStringList Linhas;

    // The built-in layout: the header, a band per Movimento row, the totals after a code's rows.
    void MontarModeloPadrao();
    // The rows of the run and the declarant's datasets, opened.
    void AbrirConjuntos(const TOpcoesDaDirf2010 &opcoes);
    // The layout of PARFN.ModeloDirf in place of the built-in one; none stored keeps the built-in.
    // Another engine's model raises.
    void CarregarModeloGravado();
    // Prepares the report, keeping no page, and fills Linhas.
    bool PrepararLinhas();

private:
    void PreencherMovimento(const std::vector<TLinhaDaDirf2010> &linhas);
    db::Connection *conexao_;
    int sequencial_ = 0;
    int inicioDaBanda_ = 0;
    std::vector<const report::ReportObject *> objetosDaBanda_;
};

// The built-in layout as the designer saves it.
QByteArray ModeloPadraoDaDirf2010();

// Registers "DirfVisualizacao", the form the designer of PARFN.ModeloDirf opens over.
void RegistrarDirfVisualizacao();

}

#pragma once
// The DPMP file of a branch and month for the ANP: the month's movement of the products with
// an ANP code, its totals and the stock, turned into lines by the company's template
// (PARFN.ModeloArquivoDPMP, our own model form). The file is written whole under a temporary
// name and renamed at the end, so an error leaves any older file as it was.
#include "fiscal/sintegra/ExecucaoDoModelo.h"

#include "platform/db/Dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class TSolicitante;

namespace db {
class Connection;
}

namespace fiscal {

// A column of the ANP record, in the record's order, and what a null value is written as.
struct TColunaDoDPMP {
    const char *Nome;
    const char *Nulo;
};
// The 31 columns every movement-shaped dataset offers.
std::span<const TColunaDoDPMP> ColunasDoDPMP();

// The names of the generator's datasets, as the template's bands name them.
QStringList ConjuntosDoDPMP();

class TArquivoDPMPGerar : public TConjuntosDoModelo {
public:
    // On the operator's company connection unless another is given.
    explicit TArquivoDPMPGerar(db::Connection *conexao = nullptr);

    db::Dataset RegistroControle{QStringLiteral("RegistroControle")};
    db::Dataset RegistroMovimentacao{QStringLiteral("RegistroMovimentacao")};
    db::Dataset qryTotais998{QStringLiteral("qryTotais998")};
    db::Dataset qryTotalGeral{QStringLiteral("qryTotalGeral")};
    db::Dataset qryEstoque{QStringLiteral("qryEstoque")};

    db::Dataset *Conjunto(const QString &nome) const override;

    // The steps of a generation: the datasets of the branch and month opened; the template
    // read (none, or one of another engine, raises saying so); the lines.
    void AbrirConjuntos(const QString &filial, const QDate &mes);
    TModeloDoArquivoFiscal Modelo() const;
    QStringList Linhas(const TModeloDoArquivoFiscal &modelo, const QDate &mes);

    // Runs them all and writes the file; raises on any database, template or file error,
    // having written nothing.
    void MontarArquivoDPMP(const QString &filial, const QDate &mes, const QString &arquivo);

private:
    db::Connection *conexao_;
};

// Shows the dialog modally and, on OK, writes the file and says so. Refused while the company's
// parameters do not ask for the DPMP.
void GerarArquivoDPMP(std::unique_ptr<TSolicitante> solicitante = {});

}

#pragma once
// The DIRF files from 2011: one gathering of the beneficiaries' months by a statement built from
// the table of its rows, and one writer of the pipe-delimited records of each generation.
#include "fiscal/dirf/TabelasDaDirf.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace fiscal::dirf {

// The options of a generation, as the window reads them.
struct TOpcoesDaDirf {
    QString Filial = QStringLiteral("Nenhuma");  // "Nenhuma": every branch
    QDate DataInicial, DataFinal;
    int AnoReferencia = 0;
    double ValorMinimo = 0;  // a person's RPAs of the period must total more than this
    QString Recibo;
    bool Retificadora = false;
    qint64 Responsavel = 0;            // who fills in the declaration
    qint64 ResponsavelPelaEmpresa = 0;
    bool SocioOstensivo = false;
    bool BaseReduzida = false;  // the RPA income by its reduced IRRF base (from 2013 only)
};

// The statement of the gathering: a row per document or withholding with the month's date,
// the amount, the rate it is grossed up by and the RPA's reduction; the branch condition only for
// one branch.
QString ComandoDaColeta(TGeracaoDirf geracao, bool umaFilial);

// One value record of a beneficiary under a code.
struct TLinhaDaDirf {
    char Pessoa = 'J';
    int Ordem = 1;
    QString TipoRegistro2;
    qint64 Numcad = 0;
    QString Nome, CgcCpf;
    QString Codigo;  // empty when the supplier has none
    std::array<std::int64_t, 12> Centavos{};
};

// The period's value records in the file's order (from 2013: code, person kind, CNPJ/CPF, order;
// 2011 and 2012: person kind first).
std::vector<TLinhaDaDirf> ColetarDirf(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &opcoes);

// The suppliers of the period without a withholding code ("numcad - name"), in number order;
// every branch, persons included.
QStringList FornecedoresSemCodigoDeRetencao(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &opcoes);
// The same as registration number and the name's first 50 characters.
std::vector<std::pair<qint64, QString>> ListaDeFornecedoresSemCodigo(db::Connection &conexao, TGeracaoDirf geracao,
                                                                     const TOpcoesDaDirf &opcoes);

// The file's lines; refuses, naming them, while a supplier of the period lacks a code.
QStringList LinhasDaDirf(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &opcoes);

// Writes the lines, code page 1252 and CR LF, whole or not at all.
void GravarDirf(const QStringList &linhas, const QString &arquivo);

}
